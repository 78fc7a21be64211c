#include "presentation/sdl/png_writer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <vector>

#include "common/file_write.h"

namespace avn::sdl {

bool WritePng(const kit::Surface& picture, const std::string& path, std::string& error) {
  if (picture.empty()) {
    error = "cannot write " + path + ": there is no picture";
    return false;
  }
  // The frame's alpha means nothing on screen: write it opaque.
  kit::Surface opaque = picture;
  for (int y = 0; y < opaque.height(); ++y) {
    kit::Pixel* row = opaque.row(y);
    for (int x = 0; x < opaque.width(); ++x) row[x] |= 0xFF000000u;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
      opaque.data(), opaque.width(), opaque.height(), 32, opaque.width() * 4,
      SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) {
    error = "cannot write " + path + ": " + SDL_GetError();
    return false;
  }
  // Encoded in memory first, so that the file goes through the one safe
  // writer. Even stored without compression a PNG is no larger than its
  // pixels and a little framing per row.
  std::vector<char> buffer(static_cast<std::size_t>(opaque.width() + 8) *
                               static_cast<std::size_t>(opaque.height() + 8) * 4 +
                           (64u << 10));
  SDL_RWops* memory = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  const bool encoded = memory != nullptr && IMG_SavePNG_RW(s, memory, 0) == 0;
  const Sint64 size = encoded ? SDL_RWtell(memory) : -1;
  if (memory != nullptr) SDL_RWclose(memory);
  SDL_FreeSurface(s);
  if (size < 0) {
    error = "cannot write " + path + ": the picture could not be encoded";
    return false;
  }
  return common::WriteFileAtomically(path, {buffer.data(), static_cast<std::size_t>(size)}, error);
}

}  // namespace avn::sdl
