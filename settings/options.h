// The options record and its file "Options.avn" (section "OPTION"); each
// function is given the file's path.
//
// Every use opens the file, reads or writes and closes it again; nothing
// holds it open. Switches stored as integers keep the game's convention
// (0 on, 1 off) except where the record turns them into booleans.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/text_catalogue.h"
#include "presentation/input/input_device.h"

namespace avn::settings {

inline constexpr const char* kOptionsFileName = "Options.avn";
inline constexpr const char* kOptionSection = "OPTION";

struct TOPTION {
  int BGMVol = 0;
  int SeVol = 2;
  int AutoRec = 1;
  int Force60Loop = 0;
  int TexAdj = 0;
  int RevControl = 1;
  int EasyMode = 1;
  int HScrollOn = 1;
  bool NoFrameSkip = false;
  bool SurfaceMode = false;
  bool NoZoomFighter = false;
  bool UseAlphaTex = false;
  bool SkipTest = false;
  bool QuizPassed = false;
  bool UseMusicLibrary = false;
  bool ColourWarningShown = false;
  std::uint8_t Clouds = 2;
  int MaxFPS = 62;  // 10..62
  int SmokeLimit = 90;
  std::uint8_t SmokeBlendMode = 0;
  std::string PilotName;
  // "Language": "auto" (from the locale), "ja" or a catalogue's code.
  std::string Language = "auto";
  // "WindowWidth": the window's width as the player left it (its height
  // follows at 4:3); 0 lets the window fit the desktop.
  int WindowWidth = 0;
  // The player's controls: "KeyFire=z", "PadFire=a" and so on, a key as
  // SDL names it and a gamepad button as its game controller interface
  // does; empty for the action's default.
  std::array<std::string, input::kActionCount> KeyNames;
  std::array<std::string, input::kActionCount> PadNames;
};

// Reads every key of the record with its default and the start-up clamps
// (switches are on only for 1, "Clouds" 0..2, "MaxFPS" 10..62, the
// fastest being the game's own speed).
// A missing or damaged file gives the defaults. A file that is there but
// cannot be read (no permission, no regular file) gives them too, and
// `unreadable` then says so in a line for the player; every writer below
// refuses to replace such a file.
TOPTION LoadOptions(const std::string& optionsFile, std::string* unreadable = nullptr);

// "FSkipThresh" as used by frame pacing: below 1 it becomes 55.
int ReadFSkipThresh(const std::string& optionsFile);
// The two switches read where start-up uses them (default 0 each).
int ReadBoot32bitOK(const std::string& optionsFile);
int ReadNoSmokeMode(const std::string& optionsFile);

// Each writer returns false when the file could not be saved (a read-only
// folder, a full disk, a file that could not be read); the old file is then
// left as it was, and `error` says why in a line naming it.

// After the start-up dialog: the five switches as 0/1, "Clouds",
// "PilotName", "MaxFPS" and "Language".
bool WriteDialogSettings(const std::string& optionsFile, const TOPTION& option,
                         std::string* error = nullptr);
// By the menu's quit command: "TexAdj", "SeVol", "BGMVol", "AutoRec",
// "Force60Loop", "EasyMode", "RevControl", "HScrollOn", "Language".
bool WriteMenuSettings(const std::string& optionsFile, const TOPTION& option,
                       std::string* error = nullptr);
// By the controls page: every action's "Key" and "Pad" key.
bool WriteBindings(const std::string& optionsFile, const TOPTION& option,
                   std::string* error = nullptr);
// On the first menu entry after the colour-depth warning was shown.
bool WriteBoot32bitOK(const std::string& optionsFile, std::string* error = nullptr);
// At shutdown, when the player has changed the window's size.
bool WriteWindowWidth(const std::string& optionsFile, int width, std::string* error = nullptr);

// Writes the reset values to "Options.avn" and erases every section of the
// play log "appendlog.avn". false when either file could not be saved; a
// file that cannot be read is left as it is.
bool ResetConfig(const std::string& optionsFile, const std::string& playLogFile,
                 std::string* error = nullptr);

// The values derived after the dialog's settings are written: the smoke
// limit ((Clouds + 1) * 30, or 0 when "NoSmokeMode" is 1) and the blend
// mode of smoke, projectiles and rank badges (6 in surface mode, else 0).
void DeriveRunTimeValues(TOPTION& option, int noSmokeMode);

// Frame pacing in milliseconds: the shortest frame for a target rate (62
// when the rate is not positive), and the frame time above which frame-timing
// row 0 starts skipping drawing.
std::int64_t MinFrameMs(int maxFps);
std::int64_t SkipThresholdMs(int fSkipThresh);

// The notice shown when a settings file could not be written, with the
// writer's reason, in the language of `texts`.
std::string SaveFailedMessage(const std::string& reason, const common::TextCatalogue& texts);
// The notice shown once when a file the game keeps (the options, the play
// log) is there but cannot be read, with the reader's line.
std::string UnreadableFileMessage(const std::string& notice, const common::TextCatalogue& texts);

}  // namespace avn::settings
