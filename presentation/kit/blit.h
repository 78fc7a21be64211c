// Private helpers of the kit: clipped, colour-keyed and stretched copies
// between surfaces, shared by the sprite registry and the background.
#pragma once

#include <cstdint>

#include "presentation/kit/surface.h"

namespace avn::kit::detail {

// Copies n pixels from src to dst, leaving dst where a pixel's colour
// matches the key's (its alpha byte aside).
void CopyKeyed(Pixel* dst, const Pixel* src, int n, Pixel key);

// Copies source (a rectangle of `from`, in its coordinates) to (x, y) of
// `to`, stretched (nearest) to width x height. Parts of the source rectangle
// outside `from` count as transparent; with keyed set, pixels matching the
// colour key of `from` are skipped. Everything is clipped to `to` and to
// the rows of the band; 64-bit arithmetic, so any values are safe.
void Blit(Surface& to, const Surface& from, Rect source, std::int64_t x, std::int64_t y,
          std::int64_t width, std::int64_t height, bool keyed, RowBand band);

}  // namespace avn::kit::detail
