/*
 * Reads and writes the game's options file, an INI file whose keys all sit in kOptionSection, and
 * clears the play log on reset. LoadOptions reads every setting with defaults and clamps. Each
 * Write function loads the file as it stands through LoadForWriting, rewrites only its own keys
 * and saves, keeping every other key; it reports failure through the optional error string. The
 * remaining functions turn stored values into run-time figures and player messages.
 */
#include "settings/options.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/ini_file.h"
#include "common/language.h"

namespace avn::settings {
namespace {

// Used when FSkipThresh is missing or below 1.
constexpr int kDefaultFSkipThresh = 55;
constexpr int kDefaultMaxFps = 62;
// The game's speed: faster than this the world would run ahead of its
// 62 frames a second whatever path the start takes.
constexpr int kFastestMaxFps = 62;
// Lower bound for MaxFPS on reading: a stored 5 becomes 10 and a stored 120 becomes 62.
constexpr int kSlowestMaxFps = 10;

common::IniFile LoadFile(const std::string& optionsFile) {
  return common::LoadIniFile(optionsFile).ini;
}

std::string NotSavedText(const std::string& readError) {
  return readError + "; it is not saved to, so that nothing in it is lost";
}

// A writer's start: the file as it stands, or nothing when it is there
// but cannot be read, for what the game did not read it must not replace.
std::optional<common::IniFile> LoadForWriting(const std::string& path, std::string* error) {
  common::LoadedIniFile loaded = common::LoadIniFile(path);
  if (loaded.unreadable()) {
    // error is filled only when the caller passes one.
    if (error != nullptr) *error = NotSavedText(loaded.error);
    return std::nullopt;
  }
  return std::move(loaded.ini);
}

bool Save(const common::IniFile& ini, const std::string& path, std::string* error) {
  std::string why;
  if (ini.Save(path, why)) return true;
  if (error != nullptr) *error = why;
  return false;
}

// "Language" joins the file only once the player has chosen a language, so
// the files of players who never did stay exactly as they were.
void WriteLanguage(common::IniFile& ini, const TOPTION& option) {
  // Example: with Language at kAutoLanguage and no Language key in the file, nothing is written;
  // once the key exists, even kAutoLanguage is written over it.
  if (option.Language == common::kAutoLanguage && ini.ReadString(kOptionSection, "Language").empty()) return;
  ini.WriteString(kOptionSection, "Language", option.Language);
}

int ReadKey(const std::string& optionsFile, const char* key, int defaultValue) {
  // Loads the whole file again for each single key.
  return LoadFile(optionsFile).ReadInteger(kOptionSection, key, defaultValue);
}

}  // namespace

TOPTION LoadOptions(const std::string& optionsFile, std::string* unreadable) {
  const common::LoadedIniFile loaded = common::LoadIniFile(optionsFile);
  // An unreadable file still yields the defaults below; *unreadable gets the notice, or an empty
  // string when the file could be read.
  if (unreadable != nullptr) *unreadable = loaded.unreadable() ? NotSavedText(loaded.error) : "";
  const common::IniFile& ini = loaded.ini;
  const auto read = [&ini](const char* key, int defaultValue) {
    return ini.ReadInteger(kOptionSection, key, defaultValue);
  };
  TOPTION option;
  option.TexAdj = read("TexAdj", 0);
  option.SeVol = read("SeVol", 2);
  option.BGMVol = read("BGMVol", 0);
  option.AutoRec = read("AutoRec", 1);
  option.Force60Loop = read("Force60Loop", 0);
  option.EasyMode = read("EasyMode", 1);
  option.RevControl = read("RevControl", 1);
  option.HScrollOn = read("HScrollOn", 1);
  // These flags are true only for a stored 1; any other number reads as false.
  option.NoFrameSkip = read("NoFrameSkip", 0) == 1;
  option.SurfaceMode = read("Surfacemode", 0) == 1;
  option.NoZoomFighter = read("NoZoomFighter", 0) == 1;
  option.UseAlphaTex = read("UseAlphaTex", 0) == 1;
  option.SkipTest = read("SkipTest", 0) == 1;
  // Clouds is clamped to 0 to 2 before the narrowing cast, so out-of-range values cannot wrap.
  option.Clouds = static_cast<std::uint8_t>(std::clamp(read("Clouds", 2), 0, 2));
  option.MaxFPS = std::clamp(read("MaxFPS", kDefaultMaxFps), kSlowestMaxFps, kFastestMaxFps);
  option.PilotName = ini.ReadString(kOptionSection, "PilotName");
  option.Language = ini.ReadString(kOptionSection, "Language");
  if (option.Language.empty()) option.Language = common::kAutoLanguage;
  // Negative widths become 0.
  option.WindowWidth = std::max(read("WindowWidth", 0), 0);
  // Each input action has a Key and a Pad entry, named after ActionName of that action.
  for (int i = 0; i < input::kActionCount; ++i) {
    const std::string action(input::ActionName(static_cast<input::Action>(i)));
    option.KeyNames[static_cast<std::size_t>(i)] = ini.ReadString(kOptionSection, "Key" + action);
    option.PadNames[static_cast<std::size_t>(i)] = ini.ReadString(kOptionSection, "Pad" + action);
  }
  return option;
}

int ReadFSkipThresh(const std::string& optionsFile) {
  const int value = ReadKey(optionsFile, "FSkipThresh", kDefaultFSkipThresh);
  // A stored value of zero or below falls back to 55.
  return value < 1 ? kDefaultFSkipThresh : value;
}

int ReadBoot32bitOK(const std::string& optionsFile) {
  return ReadKey(optionsFile, "Boot32bitOK", 0);
}

int ReadNoSmokeMode(const std::string& optionsFile) {
  return ReadKey(optionsFile, "NoSmokeMode", 0);
}

bool WriteDialogSettings(const std::string& optionsFile, const TOPTION& option,
                         std::string* error) {
  // Returns false without touching the file when it exists but cannot be read.
  std::optional<common::IniFile> file = LoadForWriting(optionsFile, error);
  if (!file) return false;
  common::IniFile& ini = *file;
  const auto write = [&ini](const char* key, int value) {
    ini.WriteInteger(kOptionSection, key, value);
  };
  write("NoFrameSkip", option.NoFrameSkip ? 1 : 0);
  write("SurfaceMode", option.SurfaceMode ? 1 : 0);
  write("NoZoomFighter", option.NoZoomFighter ? 1 : 0);
  write("UseAlphaTex", option.UseAlphaTex ? 1 : 0);
  write("SkipTest", option.SkipTest ? 1 : 0);
  write("Clouds", option.Clouds);
  ini.WriteString(kOptionSection, "PilotName", option.PilotName);
  write("MaxFPS", option.MaxFPS);
  WriteLanguage(ini, option);
  return Save(ini, optionsFile, error);
}

bool WriteMenuSettings(const std::string& optionsFile, const TOPTION& option,
                       std::string* error) {
  std::optional<common::IniFile> file = LoadForWriting(optionsFile, error);
  if (!file) return false;
  common::IniFile& ini = *file;
  const auto write = [&ini](const char* key, int value) {
    ini.WriteInteger(kOptionSection, key, value);
  };
  write("TexAdj", option.TexAdj);
  write("SeVol", option.SeVol);
  write("BGMVol", option.BGMVol);
  write("AutoRec", option.AutoRec);
  write("Force60Loop", option.Force60Loop);
  write("EasyMode", option.EasyMode);
  write("RevControl", option.RevControl);
  write("HScrollOn", option.HScrollOn);
  WriteLanguage(ini, option);
  return Save(ini, optionsFile, error);
}

bool WriteBindings(const std::string& optionsFile, const TOPTION& option, std::string* error) {
  std::optional<common::IniFile> ini = LoadForWriting(optionsFile, error);
  if (!ini) return false;
  for (int i = 0; i < input::kActionCount; ++i) {
    const std::string action(input::ActionName(static_cast<input::Action>(i)));
    ini->WriteString(kOptionSection, "Key" + action, option.KeyNames[static_cast<std::size_t>(i)]);
    ini->WriteString(kOptionSection, "Pad" + action, option.PadNames[static_cast<std::size_t>(i)]);
  }
  return Save(*ini, optionsFile, error);
}

bool WriteBoot32bitOK(const std::string& optionsFile, std::string* error) {
  std::optional<common::IniFile> ini = LoadForWriting(optionsFile, error);
  if (!ini) return false;
  ini->WriteInteger(kOptionSection, "Boot32bitOK", 1);
  return Save(*ini, optionsFile, error);
}

bool WriteWindowWidth(const std::string& optionsFile, int width, std::string* error) {
  std::optional<common::IniFile> ini = LoadForWriting(optionsFile, error);
  if (!ini) return false;
  ini->WriteInteger(kOptionSection, "WindowWidth", width);
  return Save(*ini, optionsFile, error);
}

bool ResetConfig(const std::string& optionsFile, const std::string& playLogFile,
                 std::string* error) {
  std::optional<common::IniFile> file = LoadForWriting(optionsFile, error);
  // An unreadable options file leaves ini as a fresh IniFile, which is filled but never saved,
  // because optionsSaved short-circuits to false.
  common::IniFile ini = file.value_or(common::IniFile());
  const auto write = [&ini](const char* key, int value) {
    ini.WriteInteger(kOptionSection, key, value);
  };
  write("NoFrameSkip", 0);
  write("SurfaceMode", 0);
  write("NoZoomFighter", 0);
  write("UseAlphaTex", 0);
  write("SkipTest", 0);
  write("Clouds", 2);
  write("NoSmokeMode", 0);
  write("MaxFPS", kDefaultMaxFps);
  write("Boot32bitOK", 0);
  ini.WriteString(kOptionSection, "PilotName", "");
  write("TexAdj", 0);
  write("SeVol", 1);
  write("BGMVol", 0);
  write("Force60Loop", 0);
  write("EasyMode", 1);
  write("RevControl", 1);
  write("HScrollON", 1);
  const bool optionsSaved = file && Save(ini, optionsFile, error);

  // The play log is checked on its own, and one that cannot be read ends with false. An already
  // empty log is not rewritten, and the result is then that of the options save.
  std::optional<common::IniFile> playLog = LoadForWriting(playLogFile, error);
  if (!playLog) return false;
  if (playLog->Sections().empty()) return optionsSaved;
  playLog->EraseAllSections();
  return Save(*playLog, playLogFile, error) && optionsSaved;
}

void DeriveRunTimeValues(TOPTION& option, int noSmokeMode) {
  // Example: Clouds 2 gives (2 + 1) * 30 = 90; noSmokeMode 1 gives 0 whatever the clouds setting.
  option.SmokeLimit = noSmokeMode == 1 ? 0 : (option.Clouds + 1) * 30;
  option.SmokeBlendMode = option.SurfaceMode ? 6 : 0;
}

// Whole milliseconds per frame by integer division: 62 gives 16; zero or below falls back to the
// default of 62.
std::int64_t MinFrameMs(int maxFps) { return 1000 / (maxFps > 0 ? maxFps : kDefaultMaxFps); }

std::int64_t SkipThresholdMs(int fSkipThresh) {
  // Same for the skip threshold: 55 gives 18, and values below 1 use 55.
  return 1000 / (fSkipThresh < 1 ? kDefaultFSkipThresh : fSkipThresh);
}

std::string SaveFailedMessage(const std::string& reason, const common::TextCatalogue& texts) {
  // {0} is replaced by the reason after the template has been looked up in the catalogue.
  return common::FormatText(
      texts.Tr(common::N_("設定ファイルを保存できませんでした。\n{0}\n変更した設定は今回の起動の間だけ有効です。")),
      {reason});
}

std::string UnreadableFileMessage(const std::string& notice, const common::TextCatalogue& texts) {
  return common::FormatText(
      texts.Tr(common::N_("ファイルを読み込めませんでした。このファイルには保存しません。\n{0}")), {notice});
}

}  // namespace avn::settings
