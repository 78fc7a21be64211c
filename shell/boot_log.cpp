/*
 * Formats the numbered start-up log lines and writes each in CP932 with a CRLF ending.
 */
#include "shell/boot_log.h"

#include "common/cp932.h"
#include "common/file_write.h"

namespace avn::shell {

std::string BootLog::FormatLine(int number, std::string_view text, bool succeeded,
                               const common::TextCatalogue& texts) {
  return std::to_string(number) + "：" + std::string(text) +  // not shown: the log's own separator
         texts.Tr(succeeded ? common::N_("...成功") : common::N_("...失敗"));
}

bool BootLog::write(std::string_view text, bool succeeded, const common::TextCatalogue& texts) {
  // The count rises even when the write fails, so numbering never repeats within a run.
  ++BootLogLines;
  const std::string line =
      common::Utf8ToCp932(FormatLine(BootLogLines, text, succeeded, texts)) + "\r\n";
  // The run's first line replaces the file atomically; every later one is appended.
  if (BootLogLines == 1) return common::WriteFileAtomically(path_, line);
  return common::AppendToFile(path_, line);
}

}  // namespace avn::shell
