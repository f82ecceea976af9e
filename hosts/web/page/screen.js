// The guide's screen: the 640x400 picture on a canvas, which page.css shows
// at 4:3 as large as its area allows, nearest neighbour; and the switch to
// full screen, of the picture with the keys beside it.

export const PICTURE_WIDTH = 640;
export const PICTURE_HEIGHT = 400;

export function createScreen({ canvas, view, document }) {
  const context = canvas.getContext('2d', { alpha: false });
  const image = context.createImageData(PICTURE_WIDTH, PICTURE_HEIGHT);

  function show(rgba) {
    image.data.set(rgba);
    context.putImageData(image, 0, 0);
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else if (view.requestFullscreen) view.requestFullscreen().catch(() => {});
    canvas.focus();
  }

  return { show, toggleFullScreen };
}
