#include "shell/boot_log.h"

#include "common/cp932.h"
#include "common/file_write.h"

namespace avn::shell {

std::string BootLog::FormatLine(int number, std::string_view text) {
  return std::to_string(number) + "：" + std::string(text) + "...成功";
}

bool BootLog::write(std::string_view text) {
  ++BootLogLines;
  const std::string line = common::Utf8ToCp932(FormatLine(BootLogLines, text)) + "\r\n";
  if (BootLogLines == 1) return common::WriteFileAtomically(path_, line);
  return common::AppendToFile(path_, line);
}

}  // namespace avn::shell
