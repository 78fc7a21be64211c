/*
 * Turns UTF-8 text into an 8-bit coverage mask for the kit's canvas text, using SDL2_ttf. open
 * starts the library once and checks that every configured file exists and opens. render then
 * picks a file and the style still to add through facePath, splits the text into runs by whether
 * that face has each glyph (falling back to gothic), renders each run in white and copies its
 * alpha into one mask on a shared baseline. openFont caches every opened font by path, point size
 * and style, and the destructor closes them and stops the library only if open started it.
 */
#include "presentation/sdl/ttf_fonts.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "common/file_write.h"

namespace avn::sdl {
namespace {

// Decodes one UTF-8 code point; malformed bytes count as one '?'.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  // The count of continuation bytes comes from the lead byte's high bits: 0xE3 >> 4 is 14, giving
  // 2. A stray continuation byte or 0xF8 and above gives -1.
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  // A sequence whose last byte would fall at or past the end is malformed: with size 2, i 0 and
  // extra 2, 2 >= 2 holds. Only one byte is consumed, so the next byte is decoded on its own.
  if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
    ++i;
    return U'?';
  }
  // The mask keeps the lead byte's payload bits: for extra 2, 0x3F >> 2 is 0x0F, the low four
  // bits.
  char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return U'?';
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += extra + 1;
  return cp;
}

int StyleBits(const kit::Font& font) {
  return (font.bold ? TTF_STYLE_BOLD : 0) | (font.italic ? TTF_STYLE_ITALIC : 0);
}

}  // namespace

FontFiles DefaultFontFiles() {
  return {{"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf", "fonts-ipafont-gothic"},
          {"/usr/share/fonts/truetype/aoyagi-kouzan-t/AoyagiKouzanT.ttf", "fonts-aoyagi-kouzan-t"},
          {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"},
          {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"},
          {"/usr/share/fonts/truetype/dejavu/DejaVuSerif-BoldItalic.ttf", "fonts-dejavu-extra"}};
}

TtfFonts::~TtfFonts() {
  for (auto& entry : fonts_) TTF_CloseFont(entry.second);
  if (started_) TTF_Quit();
}

bool TtfFonts::open(const FontFiles& files, std::string& error) {
  files_ = files;
  if (!started_) {
    if (TTF_Init() != 0) {
      error = std::string("cannot start the font library: ") + TTF_GetError();
      return false;
    }
    started_ = true;
  }
  for (const FontFile* file : {&files_.gothic, &files_.brush, &files_.latin, &files_.latinBold, &files_.heading}) {
    if (!common::FileExists(file->path)) {
      error = "the font file " + file->path + " is missing: install the Debian package " +
              file->package;
      return false;
    }
    if (openFont(file->path, kit::Font{}, 0) == nullptr) {
      error = "cannot open the font file " + file->path + " (from the Debian package " +
              file->package + "): " + TTF_GetError();
      return false;
    }
  }
  return true;
}

const std::string& TtfFonts::facePath(const kit::Font& font, int& styleBits) const {
  styleBits = StyleBits(font);
  switch (font.face) {
    case kit::FontFace::Brush: return files_.brush.path;
    case kit::FontFace::Latin:
      if (!font.bold) return files_.latin.path;
      // A bold Latin face comes from its own drawn-bold file, so the library's bold is dropped
      // while italic stays.
      styleBits &= ~TTF_STYLE_BOLD;
      return files_.latinBold.path;
    case kit::FontFace::LatinHeading:
      // The face is bold italic of its own.
      styleBits = 0;
      return files_.heading.path;
    case kit::FontFace::Gothic: break;
  }
  return files_.gothic.path;
}

TTF_Font* TtfFonts::openFont(const std::string& path, const kit::Font& font, int styleBits) {
  const auto key = std::make_tuple(path, font.pointSize, styleBits);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // The key keeps the unclamped size; only the opened font is clamped to 1..200 points at 96 dpi.
  TTF_Font* f = TTF_OpenFontDPI(path.c_str(), std::clamp(font.pointSize, 1, 200), 96, 96);
  if (f != nullptr) {
    TTF_SetFontStyle(f, styleBits);
    TTF_SetFontHinting(f, TTF_HINTING_NORMAL);
  }
  // A failed open is cached as null too, so a bad file is not reopened on every call.
  fonts_[key] = f;
  return f;
}

bool TtfFonts::render(std::string_view utf8, const kit::Font& font, kit::GlyphRun& out) {
  out = kit::GlyphRun{};
  if (!started_ || utf8.empty()) return false;
  int styleBits = 0;
  const std::string& path = facePath(font, styleBits);
  TTF_Font* primary = openFont(path, font, styleBits);
  // The fallback takes the plain style bits, not those facePath adjusted, so it can differ in
  // style from the primary face.
  TTF_Font* fallback = openFont(files_.gothic.path, font, StyleBits(font));
  if (primary == nullptr || fallback == nullptr) return false;

  // Split the text into runs by the font that has their glyphs.
  struct Run {
    TTF_Font* font;
    std::string text;
  };
  std::vector<Run> runs;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    const char32_t cp = NextCodePoint(utf8, i);
    // When the primary face is gothic itself, both pointers come from the same cache entry and no
    // glyph check is needed.
    TTF_Font* f = (primary == fallback || TTF_GlyphIsProvided32(primary, cp)) ? primary : fallback;
    // A malformed byte decoded as '?' is replaced by a literal "?" rather than its raw bytes; a
    // real '?' in the text keeps its byte.
    std::string piece = cp == U'?' && utf8[start] != '?' ? std::string("?")
                                                         : std::string(utf8.substr(start, i - start));
    if (runs.empty() || runs.back().font != f) runs.push_back({f, ""});
    runs.back().text += piece;
  }

  // The tallest ascent and deepest descent over all runs give one height and one baseline for the
  // mixed fonts.
  int ascent = 0;
  int descent = 0;
  for (const Run& run : runs) {
    ascent = std::max(ascent, TTF_FontAscent(run.font));
    descent = std::max(descent, -TTF_FontDescent(run.font));
  }
  std::vector<SDL_Surface*> rendered;
  int width = 0;
  for (const Run& run : runs) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
    rendered.push_back(s);
    if (s != nullptr) width += s->w;
  }
  const int height = ascent + descent;
  if (width <= 0 || height <= 0) {
    for (SDL_Surface* s : rendered) SDL_FreeSurface(s);
    return false;
  }
  out.width = width;
  out.height = height;
  out.coverage.assign(static_cast<std::size_t>(width) * height, 0);
  int x = 0;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    SDL_Surface* s = rendered[r];
    if (s == nullptr) continue;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (argb == nullptr) continue;
    // A run whose font has a smaller ascent is pushed down to share the baseline: overall ascent
    // 20 and run ascent 16 give top 4.
    const int top = ascent - TTF_FontAscent(runs[r].font);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
      const int ty = y + top;
      if (ty < 0 || ty >= height) continue;
      const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                         static_cast<std::ptrdiff_t>(y) * argb->pitch);
      for (int px = 0; px < argb->w && x + px < width; ++px) {
        // The runs were drawn in white, so the alpha byte of each ARGB8888 pixel alone is its
        // coverage.
        out.coverage[static_cast<std::size_t>(ty) * width + x + px] =
            static_cast<std::uint8_t>(src[px] >> 24);
      }
    }
    SDL_UnlockSurface(argb);
    x += argb->w;
    SDL_FreeSurface(argb);
  }
  return true;
}

}  // namespace avn::sdl
