// Prints how many pixels of a PNG have each of the colours given as
// RRGGBB, then how many are not white: "RRGGBB COUNT" lines and
// "other COUNT". Used to check that a browser drew a report's charts.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: png_colours FILE.png [RRGGBB...]\n");
    return 2;
  }
  SDL_Surface* loaded = IMG_Load(argv[1]);
  if (!loaded) {
    std::fprintf(stderr, "png_colours: %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) {
    std::fprintf(stderr, "png_colours: %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  std::vector<unsigned long> wanted;
  for (int i = 2; i < argc; ++i) wanted.push_back(std::strtoul(argv[i], nullptr, 16));
  std::vector<long> counts(wanted.size(), 0);
  long notWhite = 0;
  SDL_LockSurface(rgb);
  for (int y = 0; y < rgb->h; ++y) {
    const auto* row = static_cast<const unsigned char*>(rgb->pixels) + y * rgb->pitch;
    for (int x = 0; x < rgb->w; ++x) {
      const unsigned long c = (static_cast<unsigned long>(row[3 * x]) << 16) |
                              (static_cast<unsigned long>(row[3 * x + 1]) << 8) | row[3 * x + 2];
      if (c != 0xFFFFFF) ++notWhite;
      for (std::size_t k = 0; k < wanted.size(); ++k) {
        if (c == wanted[k]) ++counts[k];
      }
    }
  }
  SDL_UnlockSurface(rgb);
  for (std::size_t k = 0; k < wanted.size(); ++k) std::printf("%s %ld\n", argv[k + 2], counts[k]);
  std::printf("other %ld\n", notWhite);
  SDL_FreeSurface(rgb);
  return 0;
}
