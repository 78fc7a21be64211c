// The real back ends on this machine: FluidSynth renders the generated
// tunes, and the SDL mixer runs every path without a sound card.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "sound/file_player.h"
#include "sound/fluidsynth/fluid_synth_device.h"
#include "sound/sdl/sdl_sound.h"
#include "sound/tune_choice.h"
#include "tests/test_files.h"

namespace avn::sound {
namespace {

// The build writes the generated tunes and waves here.
std::string ProgramFolder() { return std::string(AVN_PROGRAM_DIR) + "/"; }

TEST(FluidSynthRender, AGeneratedTuneIsNotSilent) {
  const std::string soundFont = FindSoundFont(DefaultSoundFonts());
  ASSERT_FALSE(soundFont.empty()) << "no General MIDI soundfont installed";
  std::string error;
  auto synth = OpenFluidSynth(44100, soundFont, error);
  ASSERT_TRUE(synth) << error;
  FilePlayerMusic music(ProgramFolder(), 44100, std::move(synth));
  music.Load("MENUBGM");
  common::LocalText unplayable;
  ASSERT_TRUE(music.Start(unplayable)) << unplayable.Text();
  std::vector<std::int16_t> samples(2 * 44100 * 2);
  const std::size_t frames = samples.size() / 2;
  for (std::size_t frame = 0; frame < frames; frame += 512) {
    music.Render(samples.data() + frame * 2, static_cast<int>(std::min<std::size_t>(512, frames - frame)));
  }
  double sum = 0;
  int peak = 0;
  for (std::int16_t s : samples) {
    sum += static_cast<double>(s) * s;
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  }
  const double rms = std::sqrt(sum / samples.size());
  EXPECT_GT(rms, 300.0) << "the tune renders (nearly) silent";
  EXPECT_LT(peak, 32767) << "the tune clips";
}

TEST(FluidSynthRender, WithoutADeviceThePlayerRendersSilence) {
  FilePlayerMusic music(ProgramFolder(), 44100, nullptr);
  music.Load("MENUBGM");
  common::LocalText unplayable;
  music.Start(unplayable);
  std::vector<std::int16_t> samples(2048, 7);
  music.Render(samples.data(), 1024);
  EXPECT_EQ(samples, std::vector<std::int16_t>(2048, 0));
}

// A synthesiser that loads an instrument's samples when it is chosen must
// get the tune's instruments on the game's thread, at the change of tune,
// not in the audio stream once the tune plays.
TEST(FilePlayer, ChoosesTheOpeningInstrumentsWhenATuneIsLoaded) {
  struct Recorder : MidiSynth {
    std::vector<std::uint8_t> kinds;
    void ShortMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t) override {
      if ((status & 0xF0) == 0xB0 && data1 == 120) return;  // All Sound Off of the stop
      kinds.push_back(status & 0xF0);
    }
    void Render(std::int16_t* stereo, int frames) override { std::fill(stereo, stereo + 2 * frames, 0); }
  };
  auto device = std::make_unique<Recorder>();
  Recorder& recorder = *device;
  FilePlayerMusic music(ProgramFolder(), 44100, std::move(device));
  for (const auto name : kTuneNames) {
    SCOPED_TRACE(std::string(name));
    recorder.kinds.clear();
    music.Load(std::string(name));
    EXPECT_NE(std::count(recorder.kinds.begin(), recorder.kinds.end(), 0xC0), 0) << "no instrument chosen";
    EXPECT_EQ(std::count(recorder.kinds.begin(), recorder.kinds.end(), 0x90), 0) << "a note sounded before the start";
  }
}

// A tune that plays a channel without choosing its instrument (as many
// MIDI files do) hears General MIDI's default one: the synthesiser starts
// with none, so the player chooses it when the tune is loaded.
TEST(FilePlayer, AChannelWithoutAnInstrumentGetsTheDefaultOne) {
  test_files::ScratchFolder folder("avn_tune");
  // One track: a note on channel 1 held a beat, a note on channel 2 after
  // its instrument 40 is chosen, then the end of the track.
  const unsigned char tune[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                                'M', 'T', 'r', 'k', 0, 0, 0, 23,
                                0, 0x90, 60, 100, 0, 0xC1, 40, 0, 0x91, 64, 100,
                                96, 0x80, 60, 0, 0, 0x81, 64, 0, 0, 0xFF, 0x2F, 0};
  std::ofstream(folder.path() / "TUNE.mid", std::ios::binary)
      .write(reinterpret_cast<const char*>(tune), sizeof tune);

  struct Recorder : MidiSynth {
    std::vector<std::pair<int, int>> programs;  // channel, instrument
    void ShortMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t) override {
      if ((status & 0xF0) == 0xC0) programs.emplace_back(status & 0x0F, data1);
    }
    void Render(std::int16_t* stereo, int frames) override { std::fill(stereo, stereo + 2 * frames, 0); }
  };
  auto device = std::make_unique<Recorder>();
  Recorder& recorder = *device;
  FilePlayerMusic recorded(folder.path().string() + "/", 44100, std::move(device));
  recorded.Load("TUNE");
  EXPECT_EQ(recorder.programs, (std::vector<std::pair<int, int>>{{1, 40}, {0, 0}}))
      << "the tune's own choice, then the default for the channel without one";

  const std::string soundFont = FindSoundFont(DefaultSoundFonts());
  ASSERT_FALSE(soundFont.empty()) << "no General MIDI soundfont installed";
  std::string error;
  auto synth = OpenFluidSynth(44100, soundFont, error);
  ASSERT_TRUE(synth) << error;
  FilePlayerMusic music(folder.path().string() + "/", 44100, std::move(synth));
  music.Load("TUNE");
  common::LocalText unplayable;
  ASSERT_TRUE(music.Start(unplayable)) << unplayable.Text();
  std::vector<std::int16_t> samples(2 * 22050);
  for (std::size_t frame = 0; frame < 22050; frame += 512) {
    music.Render(samples.data() + frame * 2, static_cast<int>(std::min<std::size_t>(512, 22050 - frame)));
  }
  const auto loudest = std::max_element(samples.begin(), samples.end(),
                                        [](std::int16_t a, std::int16_t b) { return std::abs(a) < std::abs(b); });
  EXPECT_GT(std::abs(*loudest), 1000) << "the note without a chosen instrument is not heard";
}

TEST(FluidSynthRender, AMissingSoundFontIsReported) {
  std::string error;
  EXPECT_FALSE(OpenFluidSynth(44100, "/nonexistent.sf2", error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(FindSoundFont({"/nonexistent.sf2"}), "");
}

// Keeps the tests quiet on machines that do have a sound card.
class SdlSoundTest : public testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

// The game's own choice is the file player too: the mixer's MIDI support
// would hold a second whole soundfont.
TEST_F(SdlSoundTest, TheFilePlayerPathRunsWithoutASoundCard) {
  for (const MusicChoice choice : {MusicChoice::Automatic, MusicChoice::FilePlayer}) {
    SCOPED_TRACE(choice == MusicChoice::Automatic ? "automatic" : "file player");
    std::vector<std::string> notes;
    auto sound = OpenSdlSoundSystem({ProgramFolder(), choice, {}}, notes);
    ASSERT_TRUE(sound);
    EXPECT_FALSE(sound->UsesMusicLibrary());
    EXPECT_EQ(sound->MidiDevices(), std::vector<std::string>{kFluidSynthDeviceName});
    EXPECT_EQ(sound->LoadEffects(ProgramFolder()), 25);
    sound->SetVolumes(3, 0);
    sound->ChangeTune("MENUBGM");
    sound->PlayEffect(35, 0, false, false);
    sound->PlayEffect(0, 4000, false, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    sound->Update();
    sound->ChangeTune("BGM2");
    sound->SetVolumes(3, 1);
    sound->SetVolumes(3, 0);
    sound->Shutdown();
  }
}

TEST_F(SdlSoundTest, TheLibraryReportsATuneItCannotPlay) {
  std::vector<std::string> notes;
  auto sound = OpenSdlSoundSystem({ProgramFolder(), MusicChoice::Library, {}}, notes);
  ASSERT_TRUE(sound);
  if (!sound->UsesMusicLibrary()) GTEST_SKIP() << "the mixer has no MIDI support here";
  std::vector<std::string> errors;
  sound->SetErrorHandler([&](const common::LocalText& e, bool libraryError) {
    EXPECT_TRUE(libraryError);
    errors.push_back(e.Text());
  });
  sound->ChangeTune("BGM9");
  EXPECT_EQ(errors, std::vector<std::string>{
                        "再生しようとしたBGM9.midはまだ読み込まれていないか、読み込みに失敗しています。"
                        "スペルを確認してください。"});
  errors.clear();
  sound->ChangeTune("BGM1");
  EXPECT_TRUE(errors.empty());
  sound->Shutdown();
}

// A menu tune replaced by random bytes or cut in half must neither hang
// the game nor bury the player in messages: a file our reader rejects is
// reported once and the music stays silent; a cut file plays what is left.
TEST_F(SdlSoundTest, ADamagedMenuTuneIsReportedOnceAndTheGameGoesOn) {
  namespace fs = std::filesystem;
  const std::string whole = test_files::ReadWholeFile(ProgramFolder() + "MENUBGM.mid");
  ASSERT_GT(whole.size(), 100u);
  std::string noise(whole.size(), '\0');
  std::uint32_t seed = 7;
  for (char& c : noise) {
    seed = seed * 1664525u + 1013904223u;
    c = static_cast<char>(seed >> 24);
  }
  struct Damage {
    const char* name;
    std::string bytes;
    bool reported;
  };
  const Damage damages[] = {{"random bytes", noise, true},
                            {"zero bytes", "", true},
                            {"cut in half", whole.substr(0, whole.size() / 2), false}};
  for (const MusicChoice choice : {MusicChoice::Library, MusicChoice::FilePlayer}) {
    for (const Damage& damage : damages) {
      SCOPED_TRACE(std::string(choice == MusicChoice::Library ? "library, " : "file player, ") +
                   damage.name);
      test_files::ScratchFolder folder("avn_damaged_tune");
      for (const auto name : kTuneNames) {
        fs::copy_file(ProgramFolder() + std::string(name) + ".mid",
                      folder.path() / (std::string(name) + ".mid"));
      }
      std::ofstream(folder.path() / "MENUBGM.mid", std::ios::binary | std::ios::trunc) << damage.bytes;
      std::vector<std::string> notes;
      auto sound = OpenSdlSoundSystem({folder.path().string() + "/", choice, {}}, notes);
      ASSERT_TRUE(sound);
      if (choice == MusicChoice::Library && !sound->UsesMusicLibrary()) continue;
      std::vector<std::string> errors;
      // Only the library's error is its message box; the file player's is a note.
      sound->SetErrorHandler([&](const common::LocalText& e, bool libraryError) {
        EXPECT_EQ(libraryError, choice == MusicChoice::Library);
        errors.push_back(e.Text());
      });
      sound->SetVolumes(2, 0);
      for (int round = 0; round < 3; ++round) {
        sound->ChangeTune("MENUBGM");
        for (int frame = 0; frame < 10; ++frame) {
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          sound->Update();
        }
        sound->ChangeTune("BGM1");
        sound->Update();
      }
      const std::vector<std::string> expected =
          damage.reported ? std::vector<std::string>{TuneLoadError("MENUBGM").Text()} : std::vector<std::string>{};
      EXPECT_EQ(errors, expected);
      sound->Shutdown();
    }
  }
}

}  // namespace
}  // namespace avn::sound
