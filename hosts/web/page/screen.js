// The guide's screen: the 640x400 picture on a canvas shown at 4:3, as large
// as its area allows, centred, in whole CSS pixels, nearest neighbour; and
// the switch to full screen.

export const PICTURE_WIDTH = 640;
export const PICTURE_HEIGHT = 400;
const SHOWN_HEIGHT = 480;  // the picture's height at 4:3 for its width

// The largest 4:3 size that fits width x height, in whole pixels.
export function fitSize(width, height) {
  if (width * SHOWN_HEIGHT > height * PICTURE_WIDTH)
    return { width: Math.floor(height * PICTURE_WIDTH / SHOWN_HEIGHT), height };
  return { width, height: Math.floor(width * SHOWN_HEIGHT / PICTURE_WIDTH) };
}

export function createScreen({ canvas, area, document }) {
  const context = canvas.getContext('2d', { alpha: false });
  const image = context.createImageData(PICTURE_WIDTH, PICTURE_HEIGHT);

  function layout() {
    const shown = fitSize(area.clientWidth, area.clientHeight);
    canvas.style.width = shown.width + 'px';
    canvas.style.height = shown.height + 'px';
  }

  function show(rgba) {
    image.data.set(rgba);
    context.putImageData(image, 0, 0);
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else if (area.requestFullscreen) area.requestFullscreen().catch(() => {});
    canvas.focus();
  }

  return { layout, show, toggleFullScreen };
}
