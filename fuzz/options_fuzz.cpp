// Any bytes as the options file: every option comes out within the range
// the game works with, and the settings the menus save read back as saved.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/game_path.h"
#include "settings/options.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// A program folder of this process's own, in memory: every save syncs the
// file to its disk, which would make each run a disk write.
const std::string& Folder() {
  static const std::string folder = [] {
    char name[] = "/dev/shm/avn-options-fuzz-XXXXXX";
    Check(mkdtemp(name) != nullptr);
    return std::string(name) + "/";
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& folder = Folder();
  const std::string path = avn::common::GamePath(folder, avn::settings::kOptionsFileName);
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  avn::settings::TOPTION option = avn::settings::LoadOptions(path);
  Check(option.Clouds <= 2);
  Check(option.MaxFPS >= 10 && option.MaxFPS <= 62);
  Check(option.WindowWidth >= 0);
  Check(avn::settings::MinFrameMs(option.MaxFPS) > 0);
  Check(avn::settings::SkipThresholdMs(avn::settings::ReadFSkipThresh(path)) > 0);
  avn::settings::ReadBoot32bitOK(path);
  avn::settings::DeriveRunTimeValues(option, avn::settings::ReadNoSmokeMode(path));

  option.SeVol = 3;
  option.EasyMode = 0;
  option.HScrollOn = 0;
  Check(avn::settings::WriteMenuSettings(path, option));
  const avn::settings::TOPTION back = avn::settings::LoadOptions(path);
  Check(back.SeVol == 3 && back.EasyMode == 0 && back.HScrollOn == 0);
  Check(back.MaxFPS == option.MaxFPS && back.Clouds == option.Clouds);
  return 0;
}
