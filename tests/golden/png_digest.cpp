// Prints "WIDTHxHEIGHT DIGEST" for a PNG: FNV-1a over its decoded pixels as
// RGB rows, so the check does not depend on how the file was compressed.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: png_digest FILE.png\n");
    return 2;
  }
  SDL_Surface* loaded = IMG_Load(argv[1]);
  if (!loaded) {
    std::fprintf(stderr, "png_digest: %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) {
    std::fprintf(stderr, "png_digest: %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  std::uint64_t hash = 0xCBF29CE484222325ull;
  SDL_LockSurface(rgb);
  for (int y = 0; y < rgb->h; ++y) {
    // Rows only: the padding at the end of each row is not picture.
    const auto* row = static_cast<const unsigned char*>(rgb->pixels) + y * rgb->pitch;
    for (int i = 0; i < rgb->w * 3; ++i) {
      hash ^= row[i];
      hash *= 0x100000001B3ull;
    }
  }
  SDL_UnlockSurface(rgb);
  std::printf("%dx%d %016llx\n", rgb->w, rgb->h, static_cast<unsigned long long>(hash));
  SDL_FreeSurface(rgb);
  return 0;
}
