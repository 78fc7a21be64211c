/*
 * Drives SoundSystem against two fakes that both write into one shared Log, so each test can
 * compare the order of channel and music calls as strings. SetUp builds a program folder with one
 * good wave and one damaged wave, loads the effects and clears the log, so each test sees only the
 * calls it caused. A fake channel stays busy from Play until StopAll, which lets channels fill up.
 * The fake music fails Start or Update when its flag is set. Free-standing tests cover the silent
 * system and the battle tune choice.
 */
#include "sound/sound_system.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "sound/tune_choice.h"

namespace avn::sound {
namespace {

// Shared by both fakes: IsPlaying reads playing back, so a channel never finishes on its own, and
// calls keeps every logged action in the order it happened.
struct Log {
  std::array<bool, kEffectChannels> playing{};
  std::vector<std::string> calls;
  std::vector<int> slotsGiven;
};

class FakeChannels : public EffectChannels {
 public:
  explicit FakeChannels(Log& log) : log_(log) {}
  int OutputRate() const override { return 8000; }
  // Only the slot number is kept, so a test can check which waves were loaded.
  void SetWave(int slot, std::vector<std::int16_t>) override { log_.slotsGiven.push_back(slot); }
  bool IsPlaying(int channel) override { return log_.playing[static_cast<std::size_t>(channel)]; }
  void Play(int channel, int slot, int volume, int pan) override {
    log_.playing[static_cast<std::size_t>(channel)] = true;
    log_.calls.push_back("play ch" + std::to_string(channel) + " slot" + std::to_string(slot) +
                         " vol" + std::to_string(volume) + " pan" + std::to_string(pan));
  }
  void StopAll() override {
    log_.playing = {};
    log_.calls.push_back("stop effects");
  }

 private:
  Log& log_;
};

class FakeMusic : public MusicBackend {
 public:
  explicit FakeMusic(Log& log) : log_(log) {}
  void Load(const std::string& name) override {
    log_.calls.push_back("load " + name);
    tune_ = name;
  }
  // Start always fills in the error text naming the loaded tune, so a report shows which tune
  // failed; only failStart decides the result.
  bool Start(common::LocalText& error) override {
    log_.calls.push_back("start");
    error = "start failed: " + tune_;
    return !failStart;
  }
  // Update logs nothing, so any number of Updates leaves calls untouched; its error text matters
  // only when failUpdate makes it return false.
  bool Update(common::LocalText& error) override {
    error = "stopped: " + tune_;
    return !failUpdate;
  }
  void Stop() override { log_.calls.push_back("stop"); }
  void Shutdown() override { log_.calls.push_back("shutdown"); }
  bool failStart = false;
  bool failUpdate = false;

 private:
  Log& log_;
  std::string tune_;
};

// A program folder with two of the table's waves, one of them damaged.
class SoundSystemTest : public testing::Test {
 protected:
  void SetUp() override {
    // Each test has a folder of its own: ctest runs them side by side.
    folder_ = testing::TempDir() + "sound_system_test_" + std::to_string(::getpid()) + "_" +
              testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    std::filesystem::create_directories(folder_ + "wav");
    // PCM, mono, 16-bit, rate 0x1F40 (8000), byte rate 16000, block align 2, then 4 data bytes
    // holding two samples.
    const std::uint8_t wav[] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E',
                                'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,
                                0x40, 0x1F, 0, 0, 0x80, 0x3E, 0, 0, 2, 0, 16, 0,
                                'd', 'a', 't', 'a', 4, 0, 0, 0, 1, 0, 2, 0};
    std::ofstream(folder_ + "wav/wav_gun77.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav), sizeof wav);
    // Holds only the RIFF tag, so this wave is rejected and LoadEffects counts only the gun wave.
    std::ofstream(folder_ + "wav/wav_cursor.wav", std::ios::binary).write("RIFF", 4);
    auto music = std::make_unique<FakeMusic>(log_);
    music_ = music.get();
    sound_ = std::make_unique<SoundSystem>(std::make_unique<FakeChannels>(log_), std::move(music),
                                           std::vector<std::string>{"synth"}, false);
    ASSERT_EQ(sound_->LoadEffects(folder_), 1);
    // Cleared after loading, so each test's expected calls begin with its own first action.
    log_.calls.clear();
  }

  std::string folder_;
  Log log_;
  FakeMusic* music_ = nullptr;
  std::unique_ptr<SoundSystem> sound_;
};

TEST_F(SoundSystemTest, LoadsOnlyTheGoodWaves) { EXPECT_EQ(log_.slotsGiven, std::vector<int>{0}); }

TEST_F(SoundSystemTest, PlaysWithTheVolumeOfSeVolAndTheCallersPan) {
  sound_->SetVolumes(3, 0);
  // Channel 0 is still marked busy by the fake, so the second play goes to channel 1.
  sound_->PlayEffect(0, 0, false, false);
  sound_->PlayEffect(0, -300, false, true);
  EXPECT_EQ(log_.calls,
            (std::vector<std::string>{"play ch0 slot0 vol0 pan0", "play ch1 slot0 vol-1000 pan-300"}));
}

TEST_F(SoundSystemTest, SeVolZeroAndEmptySlotsAreSilent) {
  sound_->SetVolumes(0, 0);
  sound_->PlayEffect(0, 0, false, false);
  sound_->SetVolumes(-1, 0);
  sound_->PlayEffect(0, 0, false, false);
  sound_->SetVolumes(2, 0);
  // None of these slots has a wave loaded in this folder, and some lie outside the table, so each
  // play is dropped without a call.
  for (int slot : {5, 30, 39, -1, 40, 1000}) sound_->PlayEffect(slot, 0, false, false);
  EXPECT_TRUE(log_.calls.empty());
}

TEST_F(SoundSystemTest, ANearerSoundStealsTheFirstFartherChannel) {
  sound_->SetVolumes(2, 0);
  const int pans[] = {40, 5000, 30, 300, 50, 6000, 10, 20};
  // This fills all eight channels: ch0 40, ch1 5000, ch2 30, ch3 300, ch4 50, ch5 6000, ch6 10,
  // ch7 20.
  for (int pan : pans) sound_->PlayEffect(0, pan, true, false);
  log_.calls.clear();
  sound_->PlayEffect(0, 50, true, false);  // no-steal: dropped
  // Scanning from channel 0, a sound at 50 may only take a channel holding more than 50: ch1
  // (5000), then ch3 (300), then ch5 (6000); ch4, at an equal 50, is kept.
  sound_->PlayEffect(0, 50, false, false);
  sound_->PlayEffect(0, 50, false, false);
  sound_->PlayEffect(0, 50, false, false);
  EXPECT_EQ(log_.calls, (std::vector<std::string>{"play ch1 slot0 vol-200 pan50",
                                                  "play ch3 slot0 vol-200 pan50",
                                                  "play ch5 slot0 vol-200 pan50"}));
  log_.calls.clear();
  sound_->PlayEffect(0, 50, false, false);  // nothing farther is left
  EXPECT_TRUE(log_.calls.empty());
}

TEST_F(SoundSystemTest, ChangingTheTuneSilencesEffectsAndStartsOnlyWhenMusicIsOn) {
  sound_->ChangeTune("MENUBGM");
  EXPECT_EQ(log_.calls,
            (std::vector<std::string>{"stop effects", "stop", "load MENUBGM", "start"}));
  EXPECT_EQ(sound_->CurrentTune(), "MENUBGM");
  log_.calls.clear();
  sound_->SetVolumes(2, 1);  // music off: stops at once
  // Music off stops the tune at once; a tune changed while off is loaded but not started, and
  // repeating the same setting logs nothing.
  sound_->ChangeTune("BGM2");
  sound_->SetVolumes(2, 1);  // unchanged: nothing
  sound_->SetVolumes(2, 0);  // on again: the current tune starts
  EXPECT_EQ(log_.calls, (std::vector<std::string>{"stop", "stop effects", "stop", "load BGM2",
                                                  "start"}));
}

TEST_F(SoundSystemTest, ReportsAMusicErrorAndShutsDownOnce) {
  std::vector<std::string> errors;
  sound_->SetErrorHandler([&](const common::LocalText& e, bool libraryError) {
    EXPECT_FALSE(libraryError);
    errors.push_back(e.Text());
  });
  music_->failStart = true;
  sound_->ChangeTune("BGM9");
  EXPECT_EQ(errors, std::vector<std::string>{"start failed: BGM9"});
  log_.calls.clear();
  // A second Shutdown adds nothing, and once shut down, effects and tune changes log no calls.
  sound_->Shutdown();
  sound_->Shutdown();
  sound_->PlayEffect(0, 0, false, false);
  sound_->ChangeTune("BGM1");
  EXPECT_EQ(log_.calls, (std::vector<std::string>{"stop", "shutdown"}));
}

// A damaged tune must not bury the player in boxes: each failing tune is
// reported once for the run, however often it is asked for, and the game
// goes on silent.
TEST_F(SoundSystemTest, EachFailingTuneIsReportedOnce) {
  std::vector<std::string> errors;
  sound_->SetErrorHandler([&](const common::LocalText& e, bool libraryError) {
    EXPECT_FALSE(libraryError);
    errors.push_back(e.Text());
  });
  music_->failStart = true;
  // Each round asks MENUBGM to start three ways (ChangeTune, StartCurrentTune, music back on),
  // nine failing starts in all, yet it is reported once.
  for (int i = 0; i < 3; ++i) {
    sound_->ChangeTune("MENUBGM");
    sound_->StartCurrentTune();
    sound_->SetVolumes(2, 1);
    sound_->SetVolumes(2, 0);
  }
  sound_->ChangeTune("BGM2");
  music_->failStart = false;
  music_->failUpdate = true;
  // BGM2's start has already failed and been reported; a hundred failing Updates then add exactly
  // one "stopped" report.
  for (int i = 0; i < 100; ++i) sound_->Update();
  EXPECT_EQ(errors, (std::vector<std::string>{"start failed: MENUBGM", "start failed: BGM2",
                                              "stopped: BGM2"}));
}

TEST(SilentSoundSystem, AcceptsEveryCall) {
  // Built with no back ends: it loads no effects and lists no MIDI devices, and every other call
  // must simply return.
  auto sound = MakeSilentSoundSystem();
  EXPECT_EQ(sound->LoadEffects("/nonexistent/"), 0);
  sound->SetVolumes(3, 0);
  sound->PlayEffect(0, 0, false, false);
  sound->ChangeTune("MENUBGM");
  sound->Update();
  sound->Shutdown();
  EXPECT_TRUE(sound->MidiDevices().empty());
}

TEST(ChooseBattleTune, FollowsTheMissionTypeAndItsOwnTune) {
  struct Case {
    int type, sky, bgm, random, expected;
  };
  // Fields are type, sky, bgm, random, expected; in these cases a bgm of 1 or 4 is returned as is,
  // while 0, 5 and -1 give the same result as bgm 0, e.g. {1,0,5,1,2} and {1,0,0,1,2}.
  const Case cases[] = {
      {0, 0, 0, 1, 1}, {0, 0, 0, 2, 2}, {1, 0, 0, 1, 2}, {2, 0, 0, 1, 3}, {2, 3, 0, 2, 4},
      {3, 0, 0, 1, 4}, {3, 3, 0, 1, 4}, {4, 0, 0, 2, 2}, {2, 3, 1, 2, 1}, {0, 0, 4, 1, 4},
      {1, 0, 5, 1, 2}, {1, 0, -1, 1, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseBattleTune(c.type, c.sky, c.bgm, c.random), c.expected)
        << c.type << " " << c.sky << " " << c.bgm << " " << c.random;
  }
  EXPECT_EQ(BattleTuneName(3), "BGM3");
}

}  // namespace
}  // namespace avn::sound
