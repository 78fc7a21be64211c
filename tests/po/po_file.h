// A gettext catalogue source (.po or .pot) read into its entries, enough
// for the catalogue check: contexts, ids, first translations, the fuzzy flag.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace avn::po {

struct PoEntry {
  std::string context;
  std::string id;
  std::string text;  // msgstr, or msgstr[0]
  bool fuzzy = false;
  int line = 0;      // where msgid stands
};

struct PoFile {
  std::vector<PoEntry> entries;  // without the header entry
  std::map<std::string, std::string> header;
  std::vector<std::string> errors;
};

PoFile ParsePo(std::string_view text);

// The key the compiled catalogue uses: context, \x04, id.
std::string KeyOf(const PoEntry& e);

// The numbered marks ("{0}") a text holds, sorted.
std::vector<std::string> MarksOf(std::string_view text);

}  // namespace avn::po
