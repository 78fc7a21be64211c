// The start-up log "bootlog.txt": numbered lines ending in "...成功", or
// "...失敗" for a step that could not do all it should, the file closed
// after each, so the last line names the last step that completed. The
// first line of a run replaces the previous run's file.
#pragma once

#include <string>
#include <string_view>

#include "common/text_catalogue.h"

namespace avn::shell {

class BootLog {
 public:
  explicit BootLog(std::string path = {}) : path_(std::move(path)) {}
  void setPath(std::string path) { path_ = std::move(path); }

  // Text in UTF-8; written in CP932, its ending in the language of
  // `texts`. false when the file cannot be written (the game goes on).
  bool write(std::string_view text, bool succeeded = true, const common::TextCatalogue& texts = {});

  int lines() const { return BootLogLines; }

  // The line as it stands in the file, in UTF-8, without the line end.
  static std::string FormatLine(int number, std::string_view text, bool succeeded = true,
                                const common::TextCatalogue& texts = {});

 private:
  std::string path_;
  int BootLogLines = 0;
};

}  // namespace avn::shell
