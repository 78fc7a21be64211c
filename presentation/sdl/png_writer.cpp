#include "presentation/sdl/png_writer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace avn::sdl {

bool WritePng(const kit::Surface& picture, const std::string& path) {
  if (picture.empty()) return false;
  // The frame's alpha means nothing on screen: write it opaque.
  kit::Surface opaque = picture;
  for (int y = 0; y < opaque.height(); ++y) {
    kit::Pixel* row = opaque.row(y);
    for (int x = 0; x < opaque.width(); ++x) row[x] |= 0xFF000000u;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
      opaque.data(), opaque.width(), opaque.height(), 32, opaque.width() * 4,
      SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) return false;
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace avn::sdl
