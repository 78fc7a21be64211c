/*
 * Reads a compiled gettext catalogue, held whole in memory, into a map from each Japanese text to
 * its translation, and answers lookups that fall back to the text itself. FromMo checks the size,
 * tells the byte order from the first word, reads the header words through MoBytes, which
 * bounds-checks every read, and walks the original and translated tables in step; the entry with
 * an empty key gives the language. Tr and Has search the same map. The context overload builds
 * gettext's key of context, kContextEnd and id, and the LocalText overload translates the pattern
 * and each argument before FormatText joins them.
 */
#include "common/text_catalogue.h"

#include <algorithm>
#include <cstdint>

namespace avn::common {
namespace {

constexpr std::uint32_t kMoMagic = 0x950412de;
constexpr char kContextEnd = '\x04';

// A compiled catalogue is read whole; none of ours comes near this.
constexpr std::size_t kMaxMoBytes = 16u << 20;

class MoBytes {
 public:
  MoBytes(std::string_view bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}

  std::optional<std::uint32_t> Word(std::size_t offset) const {
    // The offset is compared with the size before the subtraction, so the subtraction cannot wrap:
    // for a size of 10 and an offset of 7 it leaves 3, under 4, and the read gives nullopt.
    if (offset > bytes_.size() || bytes_.size() - offset < 4) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + offset);
    if (swapped_) return std::uint32_t{p[3]} | std::uint32_t{p[2]} << 8 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[0]} << 24;
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
  }

  // String `index` of the table at `table`: its length and offset words.
  std::optional<std::string_view> String(std::uint32_t table, std::uint32_t index) const {
    // Computed in size_t rather than uint32_t, so a large table word plus index*8 does not wrap
    // back into the file; Word then rejects it as out of range.
    const std::size_t entry = std::size_t{table} + std::size_t{index} * 8;
    const auto length = Word(entry);
    const auto offset = Word(entry + 4);
    // The offset is tested before the length is subtracted, so a huge length or offset gives
    // nullopt rather than a substring past the end.
    if (!length || !offset || *offset > bytes_.size() || bytes_.size() - *offset < *length) return std::nullopt;
    return bytes_.substr(*offset, *length);
  }

 private:
  std::string_view bytes_;
  bool swapped_;
};

// Plural forms are stored separated by NUL bytes; only the text before the first NUL is kept, or
// the whole string when there is none, because find gives npos.
std::string_view FirstForm(std::string_view s) { return s.substr(0, s.find('\0')); }

// "Language: en" from the catalogue's header entry.
std::string HeaderLanguage(std::string_view header) {
  constexpr std::string_view kKey = "Language:";
  std::size_t at = 0;
  while (at < header.size()) {
    // On the last line find gives npos, and min caps it at the size, so the line runs to the end.
    const std::size_t end = std::min(header.find('\n', at), header.size());
    std::string_view line = header.substr(at, end - at);
    // The key must start the line, and it is matched case-sensitively.
    if (line.substr(0, kKey.size()) == kKey) {
      line.remove_prefix(kKey.size());
      while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
      while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.remove_suffix(1);
      return std::string(line);
    }
    // end+1 steps past the newline; on the last line end equals the size, so the loop stops.
    at = end + 1;
  }
  return {};
}

bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

}  // namespace

std::string FormatText(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // Only single-digit marks are recognised, and "}}" is not special; "{{0}" gives "{0}", because
    // the doubled brace is consumed first.
    if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    if (c == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '0' && pattern[i + 1] <= '9' &&
        pattern[i + 2] == '}') {
      const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '0');
      // A mark past the arguments stays as written: "{3}" with two arguments is copied character
      // by character.
      if (n < args.size()) {
        out += args[n];
        i += 2;
        continue;
      }
    }
    out += c;
  }
  return out;
}

// With no arguments the pattern is returned unformatted, so a "{{" in it stays doubled.
std::string LocalText::Text() const { return args.empty() ? pattern : FormatText(pattern, args); }

std::optional<TextCatalogue> TextCatalogue::FromMo(std::string_view bytes, std::string* error) {
  const auto fail = [error](const char* why) -> std::optional<TextCatalogue> {
    Fail(error, why);
    return std::nullopt;
  };
  if (bytes.size() > kMaxMoBytes) return fail("the catalogue is too large");
  // The magic word is read little-endian first; when it does not match, the reverse order is
  // tried.
  const auto magic = MoBytes(bytes, false).Word(0);
  if (!magic) return fail("not a compiled catalogue (too short)");
  bool swapped = false;
  if (*magic != kMoMagic) {
    swapped = true;
    if (MoBytes(bytes, true).Word(0) != kMoMagic) return fail("not a compiled catalogue (no .mo magic number)");
  }
  const MoBytes mo(bytes, swapped);
  const auto revision = mo.Word(4);
  const auto count = mo.Word(8);
  const auto ids = mo.Word(12);
  const auto texts = mo.Word(16);
  if (!revision || !count || !ids || !texts) return fail("the catalogue's header is cut short");
  // The major revision sits in the high 16 bits, and only 0 and 1 are accepted.
  if ((*revision >> 16) > 1) return fail("the catalogue's format revision is unknown");
  // Each entry takes 8 bytes in each table; a count the file cannot hold
  // is damage, found before any table is walked.
  if (*count > bytes.size() / 16) return fail("the catalogue's entry count is larger than the file");

  TextCatalogue catalogue;
  // The count has already been bounded by the file size over 16, so this reservation stays in
  // proportion to the input.
  catalogue.entries_.reserve(*count);
  for (std::uint32_t k = 0; k < *count; ++k) {
    const auto id = mo.String(*ids, k);
    const auto text = mo.String(*texts, k);
    if (!id || !text) return fail("an entry of the catalogue lies outside the file");
    const std::string_view key = FirstForm(*id);
    const std::string_view value = FirstForm(*text);
    // The entry with an empty key is the header; its text is searched for the language and is not
    // stored as a translation.
    if (key.empty()) {
      catalogue.language_ = HeaderLanguage(*text);
      continue;
    }
    // An empty translation is not stored, so Tr falls back to the Japanese rather than showing
    // nothing.
    if (value.empty()) continue;
    // try_emplace keeps the first of any duplicate keys.
    catalogue.entries_.try_emplace(std::string(key), value);
  }
  return catalogue;
}

std::string TextCatalogue::Tr(std::string_view id) const {
  const auto found = entries_.find(id);
  return found == entries_.end() ? std::string(id) : found->second;
}

std::string TextCatalogue::Tr(std::string_view context, std::string_view id) const {
  std::string key;
  key.reserve(context.size() + 1 + id.size());
  key.append(context).push_back(kContextEnd);
  key.append(id);
  const auto found = entries_.find(key);
  return found == entries_.end() ? std::string(id) : found->second;
}

std::string TextCatalogue::Tr(const LocalText& text) const {
  if (text.args.empty()) return Tr(text.pattern);
  std::vector<std::string> args;
  args.reserve(text.args.size());
  // Each argument is looked up as a whole text of its own, so a side's name or a place is
  // translated separately from the pattern.
  for (const std::string& arg : text.args) args.push_back(Tr(arg));
  return FormatText(Tr(text.pattern), args);
}

bool TextCatalogue::Has(std::string_view id) const { return entries_.find(id) != entries_.end(); }

}  // namespace avn::common
