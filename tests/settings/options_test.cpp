/*
 * Tests how Options.avn is read and written. LoadOptions parses the [OPTION] section into a
 * TOPTION, clamping out-of-range values and falling back to defaults on bad input. Separate Read
 * and Write functions handle single startup keys. WriteDialogSettings, WriteMenuSettings,
 * WriteWindowWidth and ResetConfig each rewrite only their own keys and keep all other lines,
 * their order and their key spelling. Each test works in its own program folder from
 * ProgramFolderTest, through Path, WriteUtf8 and ReadUtf8. A file that cannot be read is never
 * replaced.
 */
#include "settings/options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "common/file_write.h"
#include "temp_folder.h"
#include "tests/test_files.h"

namespace avn::settings {
namespace {

using OptionsTest = ProgramFolderTest;

TEST_F(OptionsTest, MissingOrDamagedFileGivesTheDefaults) {
  // Each entry is bad in its own way: empty, raw non-text bytes, keys outside any section, and
  // unparsable values followed by a line of 1 << 20 = 1048576 bytes.
  const std::string damaged[] = {
      "",
      std::string("\xff\xfe\x00\x01garbage\x81", 11),
      "MaxFPS=30\r\nClouds=1\r\n",  // no section
      "[OPTION]\r\nMaxFPS=fast\r\nClouds=\r\nSeVol=2.5\r\n" + std::string(1 << 20, 'z') + "\r\n",
  };
  const TOPTION defaults;
  for (const std::string& bytes : damaged) {
    // Binary mode writes the bytes exactly as given, with no newline translation.
    std::ofstream(Path(kOptionsFileName), std::ios::binary) << bytes;
    const TOPTION option = LoadOptions(Path(kOptionsFileName));
    // Every damaged file must give the same defaults: MaxFPS 62, Clouds 2, SeVol 2, the three
    // on-by-default switches at 1, and an FSkipThresh of 55.
    EXPECT_EQ(option.MaxFPS, 62);
    EXPECT_EQ(option.Clouds, 2);
    EXPECT_EQ(option.SeVol, 2);
    EXPECT_EQ(option.AutoRec, 1);
    EXPECT_EQ(option.EasyMode, 1);
    EXPECT_EQ(option.RevControl, 1);
    EXPECT_EQ(option.HScrollOn, 1);
    EXPECT_FALSE(option.NoFrameSkip || option.SurfaceMode || option.NoZoomFighter ||
                 option.UseAlphaTex || option.SkipTest);
    EXPECT_EQ(option.PilotName, "");
    EXPECT_EQ(ReadFSkipThresh(Path(kOptionsFileName)), 55);
  }
  std::filesystem::remove(Path(kOptionsFileName));
  // With no file at all, the result matches a default-constructed TOPTION.
  EXPECT_EQ(LoadOptions(Path(kOptionsFileName)).MaxFPS, defaults.MaxFPS);
}

// Clouds is clamped into 0..2 (5 gives 2, -1 gives 0) and MaxFPS into 10..62 (5 and -40 give 10,
// 90 and 1000 give 62, 47 is kept). The key is found in either spelling of Surfacemode, and in
// these cases the switches turn on only for the value 1.
TEST_F(OptionsTest, StartupClampsAndSwitches) {
  const struct {
    const char* line;
    int clouds, maxFps;
    bool surfaceMode, skipTest;
    int seVol;
  } cases[] = {
      {"Clouds=5", 2, 62, false, false, 2},      {"Clouds=-1", 0, 62, false, false, 2},
      {"Clouds=1", 1, 62, false, false, 2},      {"MaxFPS=5", 2, 10, false, false, 2},
      {"MaxFPS=-40", 2, 10, false, false, 2},    {"MaxFPS=90", 2, 62, false, false, 2},
      {"MaxFPS=1000", 2, 62, false, false, 2},   {"MaxFPS=62", 2, 62, false, false, 2},
      {"MaxFPS=10", 2, 10, false, false, 2},     {"MaxFPS=47", 2, 47, false, false, 2},
      {"Surfacemode=1", 2, 62, true, false, 2},  {"SURFACEMODE=2", 2, 62, false, false, 2},
      {"SkipTest=1", 2, 62, false, true, 2},     {"SkipTest=-1", 2, 62, false, false, 2},
      {"SeVol=7", 2, 62, false, false, 7},
  };
  for (const auto& c : cases) {
    WriteUtf8(kOptionsFileName, std::string("[OPTION]\r\n") + c.line + "\r\n");
    const TOPTION option = LoadOptions(Path(kOptionsFileName));
    EXPECT_EQ(option.Clouds, c.clouds) << c.line;
    EXPECT_EQ(option.MaxFPS, c.maxFps) << c.line;
    EXPECT_EQ(option.SurfaceMode, c.surfaceMode) << c.line;
    EXPECT_EQ(option.SkipTest, c.skipTest) << c.line;
    EXPECT_EQ(option.SeVol, c.seVol) << c.line;
  }
}

TEST_F(OptionsTest, FrameTimingValues) {
  const struct {
    const char* file;
    int threshold;
    std::int64_t skipMs;
  } thresholds[] = {
      {"", 55, 18}, {"FSkipThresh=0", 55, 18}, {"FSkipThresh=-9", 55, 18},
      {"FSkipThresh=1", 1, 1000}, {"FSkipThresh=40", 40, 25}, {"FSkipThresh=x", 55, 18},
  };
  // A threshold of zero, a negative number or text reads as 55. The milliseconds fit 1000 divided
  // by the threshold, rounded down: 55 gives 18, 40 gives 25 and 1 gives 1000.
  for (const auto& c : thresholds) {
    WriteUtf8(kOptionsFileName, std::string("[OPTION]\r\n") + c.file + "\r\n");
    EXPECT_EQ(ReadFSkipThresh(Path(kOptionsFileName)), c.threshold) << c.file;
    EXPECT_EQ(SkipThresholdMs(ReadFSkipThresh(Path(kOptionsFileName))), c.skipMs) << c.file;
  }
  // Also 1000 divided by the frame rate, rounded down (62 gives 16, 57 gives 17, 42 gives 23),
  // while zero or negative rates give 16, the same as 62.
  const std::pair<int, std::int64_t> frames[] = {{62, 16}, {57, 17}, {42, 23}, {10, 100}, {0, 16}, {-3, 16}};
  for (const auto& [maxFps, ms] : frames) EXPECT_EQ(MinFrameMs(maxFps), ms) << maxFps;
}

TEST_F(OptionsTest, StartupSwitchesReadWhereTheyAreUsed) {
  // With no file, both startup switches read as 0.
  EXPECT_EQ(ReadBoot32bitOK(Path(kOptionsFileName)), 0);
  EXPECT_EQ(ReadNoSmokeMode(Path(kOptionsFileName)), 0);
  WriteUtf8(kOptionsFileName, "[OPTION]\r\nBoot32bitOK=1\r\nNoSmokeMode=1\r\n");
  EXPECT_EQ(ReadBoot32bitOK(Path(kOptionsFileName)), 1);
  EXPECT_EQ(ReadNoSmokeMode(Path(kOptionsFileName)), 1);
  // A write into a folder that does not exist fails.
  EXPECT_FALSE(WriteBoot32bitOK(Path("missing/") + kOptionsFileName));
  std::filesystem::remove(Path(kOptionsFileName));
  // Writing to a missing file creates one holding only the section header and this key.
  ASSERT_TRUE(WriteBoot32bitOK(Path(kOptionsFileName)));
  EXPECT_EQ(ReadUtf8(kOptionsFileName), "[OPTION]\r\nBoot32bitOK=1\r\n");
}

// In these cases SmokeLimit is 30 × (Clouds + 1), so 2 gives 90, 1 gives 60 and 0 gives 30. A
// noSmokeMode of 1 forces 0, while 2 leaves the limit unchanged. SmokeBlendMode is 6 with
// SurfaceMode and 0 without.
TEST(DeriveRunTimeValues, SmokeLimitAndBlendMode) {
  const struct {
    int clouds;
    bool surfaceMode;
    int noSmokeMode;
    int smokeLimit, blendMode;
  } cases[] = {
      {2, false, 0, 90, 0}, {1, false, 0, 60, 0}, {0, true, 0, 30, 6},
      {2, true, 1, 0, 6},   {0, false, 2, 30, 0},
  };
  for (const auto& c : cases) {
    TOPTION option;
    option.Clouds = static_cast<std::uint8_t>(c.clouds);
    option.SurfaceMode = c.surfaceMode;
    DeriveRunTimeValues(option, c.noSmokeMode);
    EXPECT_EQ(option.SmokeLimit, c.smokeLimit) << c.clouds << c.noSmokeMode;
    EXPECT_EQ(option.SmokeBlendMode, c.blendMode);
  }
}

TEST_F(OptionsTest, DialogSettingsKeepOtherKeysAndTheirSpelling) {
  WriteUtf8(kOptionsFileName,
            "[OPTION]\nSurfacemode=1\nFSkipThresh=40\nSeVol=3\nPilotName=坂井\nClouds=5\n");
  TOPTION option = LoadOptions(Path(kOptionsFileName));
  option.NoFrameSkip = true;
  option.SurfaceMode = false;
  option.MaxFPS = 47;
  option.SeVol = 0;  // a menu value: not part of this write
  ASSERT_TRUE(WriteDialogSettings(Path(kOptionsFileName), option));
  // Keys already in the file stay in place with their own spelling (Surfacemode). Clouds=5 is
  // written back as the clamped 2. SeVol keeps the file's 3 because it is not a dialog key. Dialog
  // keys the file lacked are appended in a fixed order, and LF line ends become CRLF.
  EXPECT_EQ(ReadUtf8(kOptionsFileName),
            "[OPTION]\r\n"
            "Surfacemode=0\r\n"
            "FSkipThresh=40\r\n"
            "SeVol=3\r\n"
            "PilotName=坂井\r\n"
            "Clouds=2\r\n"
            "NoFrameSkip=1\r\n"
            "NoZoomFighter=0\r\n"
            "UseAlphaTex=0\r\n"
            "SkipTest=0\r\n"
            "MaxFPS=47\r\n");
}

TEST_F(OptionsTest, MenuSettingsInTheirOrder) {
  TOPTION option;
  option.TexAdj = 2;
  option.SeVol = 7;
  option.BGMVol = 1;
  option.AutoRec = 0;
  option.Force60Loop = 1;
  option.EasyMode = 0;
  option.RevControl = 0;
  option.HScrollOn = 0;
  option.MaxFPS = 20;  // a dialog value: not part of this write
  ASSERT_TRUE(WriteMenuSettings(Path(kOptionsFileName), option));
  EXPECT_EQ(ReadUtf8(kOptionsFileName),
            "[OPTION]\r\nTexAdj=2\r\nSeVol=7\r\nBGMVol=1\r\nAutoRec=0\r\nForce60Loop=1\r\n"
            "EasyMode=0\r\nRevControl=0\r\nHScrollOn=0\r\n");
  const TOPTION back = LoadOptions(Path(kOptionsFileName));
  EXPECT_EQ(back.SeVol, 7);
  EXPECT_EQ(back.AutoRec, 0);
  // MaxFPS was not written, so reading the file back gives the default 62.
  EXPECT_EQ(back.MaxFPS, 62);
}

// The window's size from the last start: a width, written alone beside the
// other keys; nonsense reads as "fit the desktop".
TEST_F(OptionsTest, WindowWidthIsRememberedBesideTheOtherKeys) {
  EXPECT_EQ(LoadOptions(Path(kOptionsFileName)).WindowWidth, 0);
  // A negative or non-numeric width reads as 0, and the key is matched regardless of case.
  for (const auto& [line, want] : std::vector<std::pair<const char*, int>>{
           {"WindowWidth=1000", 1000}, {"WindowWidth=-5", 0}, {"WindowWidth=wide", 0}, {"windowwidth=900", 900}}) {
    WriteUtf8(kOptionsFileName, std::string("[OPTION]\r\n") + line + "\r\n");
    EXPECT_EQ(LoadOptions(Path(kOptionsFileName)).WindowWidth, want) << line;
  }
  WriteUtf8(kOptionsFileName, "[OPTION]\r\nMaxFPS=47\r\nPilotName=西沢\r\n");
  ASSERT_TRUE(WriteWindowWidth(Path(kOptionsFileName), 1280));
  // The width is appended after the existing keys, which are left unchanged.
  EXPECT_EQ(ReadUtf8(kOptionsFileName), "[OPTION]\r\nMaxFPS=47\r\nPilotName=西沢\r\nWindowWidth=1280\r\n");
  EXPECT_EQ(LoadOptions(Path(kOptionsFileName)).WindowWidth, 1280);
}

TEST_F(OptionsTest, ResetConfigWritesTheResetValuesAndClearsThePlayLog) {
  WriteUtf8(kOptionsFileName, "[OPTION]\r\nHScrollOn=0\r\nAutoRec=0\r\nMaxFPS=20\r\nPilotName=西沢\r\n");
  WriteUtf8("appendlog.avn",
            "[Single900零戦の初陣]\r\nPlayCount=3\r\nSuccess=1\r\n[my.apm演習]\r\nHighScore=9\r\n");
  ASSERT_TRUE(ResetConfig(Path(kOptionsFileName), Path("appendlog.avn")));
  // Keys already in the file keep their place, and the rest are appended. In this output HScrollOn
  // goes back to 1, MaxFPS to 62, PilotName is emptied and SeVol becomes 1, while the file's
  // AutoRec=0 is kept.
  EXPECT_EQ(ReadUtf8(kOptionsFileName),
            "[OPTION]\r\nHScrollOn=1\r\nAutoRec=0\r\nMaxFPS=62\r\nPilotName=\r\n"
            "NoFrameSkip=0\r\nSurfaceMode=0\r\nNoZoomFighter=0\r\nUseAlphaTex=0\r\nSkipTest=0\r\n"
            "Clouds=2\r\nNoSmokeMode=0\r\nBoot32bitOK=0\r\nTexAdj=0\r\nSeVol=1\r\nBGMVol=0\r\n"
            "Force60Loop=0\r\nEasyMode=1\r\nRevControl=1\r\n");
  // The play log is emptied rather than deleted.
  EXPECT_EQ(ReadUtf8("appendlog.avn"), "");
  const TOPTION option = LoadOptions(Path(kOptionsFileName));
  EXPECT_EQ(option.SeVol, 1);
  EXPECT_EQ(option.AutoRec, 0);

  std::filesystem::remove(Path(kOptionsFileName));
  std::filesystem::remove(Path("appendlog.avn"));
  ASSERT_TRUE(ResetConfig(Path(kOptionsFileName), Path("appendlog.avn")));
  // A freshly created file spells this key HScrollON, unlike the HScrollOn kept from the earlier
  // file.
  EXPECT_NE(ReadUtf8(kOptionsFileName).find("\r\nHScrollON=1\r\n"), std::string::npos);
  // An absent play log is not created.
  EXPECT_FALSE(std::filesystem::exists(Path("appendlog.avn")));
}

TEST_F(OptionsTest, UnwritableFolderReportsFailureAndKeepsTheFile) {
  WriteUtf8(kOptionsFileName, "[OPTION]\r\nClouds=1\r\n");
  // A folder in the way of the temporary file fails the write, also for root.
  std::filesystem::create_directory(common::TemporaryPathFor(Path(kOptionsFileName)));
  TOPTION option;
  std::string error;
  // The error names the file that could not be written.
  EXPECT_FALSE(WriteDialogSettings(Path(kOptionsFileName), option, &error));
  EXPECT_NE(error.find("cannot write " + Path(kOptionsFileName)), std::string::npos) << error;
  EXPECT_FALSE(WriteMenuSettings(Path(kOptionsFileName), option));
  EXPECT_FALSE(ResetConfig(Path(kOptionsFileName), Path("appendlog.avn")));
  // After all three failed writes, the original text is still intact.
  EXPECT_EQ(ReadUtf8(kOptionsFileName), "[OPTION]\r\nClouds=1\r\n");
  EXPECT_FALSE(WriteDialogSettings(Path("missing/") + kOptionsFileName, option, &error));
  // A missing folder gives its own reason rather than the generic one.
  EXPECT_NE(error.find("its folder does not exist"), std::string::npos) << error;
  // The box shows the writer's reason, not a guess at a read-only folder.
  EXPECT_NE(SaveFailedMessage(error, {}).find(error), std::string::npos);
}

// An Options.avn the game cannot read is reported and never replaced by
// the defaults it fell back to.
TEST_F(OptionsTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  using test_files::SpecialFile;
  // A FIFO, a device node and a link to a device each stand in the file's place in turn.
  const TOPTION option;
  for (const SpecialFile kind : {SpecialFile::kFifo, SpecialFile::kDeviceNode, SpecialFile::kLinkToDevZero}) {
    SCOPED_TRACE(test_files::SpecialFileName(kind));
    std::filesystem::remove(Path(kOptionsFileName));
    ASSERT_TRUE(test_files::MakeSpecialFile(kind, Path(kOptionsFileName)));
    // symlink_status checks the link itself rather than its target, so the check at the end
    // catches a link that was replaced by a regular file.
    const auto type = std::filesystem::symlink_status(Path(kOptionsFileName)).type();
    std::string unreadable;
    // The load falls back to the defaults and names the path in its out-string.
    EXPECT_EQ(LoadOptions(Path(kOptionsFileName), &unreadable).MaxFPS, option.MaxFPS);
    EXPECT_NE(unreadable.find(Path(kOptionsFileName)), std::string::npos) << unreadable;
    std::string error;
    EXPECT_FALSE(WriteDialogSettings(Path(kOptionsFileName), option, &error));
    EXPECT_NE(error.find("not saved to"), std::string::npos) << error;
    EXPECT_FALSE(WriteMenuSettings(Path(kOptionsFileName), option));
    EXPECT_FALSE(WriteBoot32bitOK(Path(kOptionsFileName)));
    EXPECT_FALSE(WriteWindowWidth(Path(kOptionsFileName), 800));
    EXPECT_FALSE(ResetConfig(Path(kOptionsFileName), Path("appendlog.avn")));
    EXPECT_EQ(std::filesystem::symlink_status(Path(kOptionsFileName)).type(), type);
  }
  // Mode 600 and another owner: unreadable to that user, who saves nothing.
  std::filesystem::remove(Path(kOptionsFileName));
  WriteUtf8(kOptionsFileName, "[OPTION]\r\nMaxFPS=42\r\n");
  ::chmod(Path(kOptionsFileName).c_str(), ::geteuid() == 0 ? 0600 : 0);
  // True only if the other user's load reported a problem and the menu write refused.
  EXPECT_TRUE(test_files::AsOtherUser([&] {
    std::string unreadable;
    LoadOptions(Path(kOptionsFileName), &unreadable);
    return !unreadable.empty() && !WriteMenuSettings(Path(kOptionsFileName), option);
  }));
  ::chmod(Path(kOptionsFileName).c_str(), 0600);
  // Mode 0600 is restored first so this process can read the file back; the content must be
  // untouched.
  EXPECT_EQ(ReadUtf8(kOptionsFileName), "[OPTION]\r\nMaxFPS=42\r\n");
  // A successful load empties the out-string, which is preset here to "stale".
  std::string unreadable = "stale";
  LoadOptions(Path(kOptionsFileName), &unreadable);
  EXPECT_EQ(unreadable, "");
}

// Saved by a Windows editor with a byte-order mark, or as UTF-8; other
// sections and the player's comments stay; a link stays a link.
TEST_F(OptionsTest, AByteOrderMarkALinkAndUnknownLinesSurviveASave) {
  const std::string text =
      "[OPTION]\r\nClouds=1\r\nPilotName=坂井\r\n; mine\r\n[Keys]\r\nFire=Z\r\n";
  // The file is tried once with the three-byte mark and once without.
  for (const std::string& bytes : {"\xEF\xBB\xBF" + text, text}) {
    std::filesystem::remove(Path(kOptionsFileName));
    std::ofstream(Path(kOptionsFileName), std::ios::binary) << bytes;
    TOPTION option = LoadOptions(Path(kOptionsFileName));
    EXPECT_EQ(option.Clouds, 1);
    EXPECT_EQ(option.PilotName, "坂井");
    option.SeVol = 3;
    ASSERT_TRUE(WriteMenuSettings(Path(kOptionsFileName), option));
    const std::string back = ReadUtf8(kOptionsFileName);
    // The rewritten file starts directly with [OPTION], so the mark is not written back. The menu
    // keys go after the section's existing keys.
    EXPECT_EQ(back.rfind("[OPTION]\r\nClouds=1\r\nPilotName=坂井\r\nTexAdj=0\r\nSeVol=3\r\n", 0), 0u)
        << back;
    // The comment line and the other section follow the OPTION keys unchanged.
    EXPECT_NE(back.find("\r\n; mine\r\n[Keys]\r\nFire=Z\r\n"), std::string::npos) << back;
  }
  std::filesystem::create_directory(Path("kept"));
  std::filesystem::rename(Path(kOptionsFileName), Path("kept/Options.avn"));
  std::filesystem::create_symlink("kept/Options.avn", Path(kOptionsFileName));
  ASSERT_TRUE(WriteBoot32bitOK(Path(kOptionsFileName)));
  // The writer updates the link's target and leaves the link itself in place.
  EXPECT_TRUE(std::filesystem::is_symlink(Path(kOptionsFileName)));
  EXPECT_NE(ReadUtf8("kept/Options.avn").find("Boot32bitOK=1"), std::string::npos);
}

// The language: "auto" until the player chooses one; a file that never
// held the key gets none from a save that leaves it at "auto", so it stays
// as it was, while a choice (also a choice back to "auto") is kept.
TEST_F(OptionsTest, LanguageIsWrittenOnceChosen) {
  WriteUtf8(kOptionsFileName, "[OPTION]\r\nSeVol=3\r\n");
  TOPTION option = LoadOptions(Path(kOptionsFileName));
  // A file without a Language key loads as "auto".
  EXPECT_EQ(option.Language, "auto");
  ASSERT_TRUE(WriteMenuSettings(Path(kOptionsFileName), option));
  // A save that leaves the language at "auto" adds no key to a file that never had one.
  EXPECT_EQ(ReadUtf8(kOptionsFileName).find("Language"), std::string::npos);

  option.Language = "en";
  ASSERT_TRUE(WriteDialogSettings(Path(kOptionsFileName), option));
  EXPECT_EQ(LoadOptions(Path(kOptionsFileName)).Language, "en");
  option.Language = "auto";
  ASSERT_TRUE(WriteMenuSettings(Path(kOptionsFileName), option));
  // Once a language has been chosen, a later choice back to "auto" is written out explicitly.
  EXPECT_NE(ReadUtf8(kOptionsFileName).find("Language=auto\r\n"), std::string::npos);
  EXPECT_EQ(LoadOptions(Path(kOptionsFileName)).Language, "auto");

  WriteUtf8(kOptionsFileName, "[OPTION]\r\nLanguage=\r\n");
  // An empty value also loads as "auto".
  EXPECT_EQ(LoadOptions(Path(kOptionsFileName)).Language, "auto");
}

}  // namespace
}  // namespace avn::settings
