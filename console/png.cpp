// PNG reading and writing through SDL2_image. Images travel as 0xRRGGBB;
// any PNG that is read, indexed or true colour, is converted to that form.
#include "console/png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <stdexcept>

namespace con {
namespace {

// Lets unique_ptr free SDL surfaces, so each exit from the functions below, a throw from Fail
// included, releases them.
struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// SDL_GetError gives the latest message, so call this straight after the call that failed, before
// another SDL call can replace it.
[[noreturn]] void Fail(const std::string& what, const std::string& path) {
  throw std::runtime_error(what + " " + path + ": " + SDL_GetError());
}

// Pixel rows of a 32-bit XRGB surface.
std::uint32_t* Row(SDL_Surface* surface, int y) {
  // pitch counts bytes and can exceed width * 4 through row padding, so the step is made on a byte
  // pointer before the cast to 32-bit pixels.
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                          y * surface->pitch);
}

}  // namespace

void WritePng(const std::string& path, const RgbImage& image) {
  // The sign tests come first because a negative size would turn huge as size_t; the product is
  // formed in size_t so that it does not overflow int.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
    throw std::runtime_error("cannot write " + path + ": image size does not match its pixels");
  Surface surface(
      SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGB888));
  if (!surface) Fail("cannot write", path);
  for (int y = 0; y < image.height; ++y) {
    std::uint32_t* row = Row(surface.get(), y);
    for (int x = 0; x < image.width; ++x) row[x] = image.pixels[y * image.width + x] & 0xFFFFFF;
  }
  if (IMG_SavePNG(surface.get(), path.c_str()) != 0) Fail("cannot write", path);
}

RgbImage ReadPng(const std::string& path) {
  Surface loaded(IMG_Load(path.c_str()));
  if (!loaded) Fail("cannot read", path);
  // After this conversion the loop can read one 32-bit value per pixel, whatever layout the file
  // had.
  Surface surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB888, 0));
  if (!surface) Fail("cannot read", path);
  RgbImage image{surface->w, surface->h, {}};
  image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
  // Some surfaces, such as RLE-encoded ones, give valid pixels only while locked.
  if (SDL_MUSTLOCK(surface.get())) SDL_LockSurface(surface.get());
  for (int y = 0; y < image.height; ++y) {
    const std::uint32_t* row = Row(surface.get(), y);
    for (int x = 0; x < image.width; ++x) image.pixels.push_back(row[x] & 0xFFFFFF);
  }
  if (SDL_MUSTLOCK(surface.get())) SDL_UnlockSurface(surface.get());
  return image;
}

}  // namespace con
