#include "sound/fluidsynth/fluid_synth_device.h"

#include <fluidsynth.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>

namespace avn::sound {

namespace {

class FluidSynthDevice : public MidiSynth {
 public:
  FluidSynthDevice(fluid_settings_t* settings, fluid_synth_t* synth)
      : settings_(settings), synth_(synth) {}
  ~FluidSynthDevice() override {
    delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
  }
  FluidSynthDevice(const FluidSynthDevice&) = delete;
  FluidSynthDevice& operator=(const FluidSynthDevice&) = delete;

  void ShortMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) override {
    const int channel = status & 0x0F;
    ChannelProgram& program = programs_[static_cast<std::size_t>(channel)];
    switch (status & 0xF0) {
      case 0x80: fluid_synth_noteoff(synth_, channel, data1); break;
      case 0x90: fluid_synth_noteon(synth_, channel, data1, data2); break;
      case 0xA0: fluid_synth_key_pressure(synth_, channel, data1, data2); break;
      case 0xB0:
        if (data1 == kBankSelect) program.bankMsb = data2;
        if (data1 == kBankSelectLsb) program.bankLsb = data2;
        fluid_synth_cc(synth_, channel, data1, data2);
        break;
      case 0xC0:
        // With samples loaded per instrument, choosing the instrument a
        // channel already plays would free its samples and read them
        // again, at every loop of a tune: such a change changes nothing
        // and is left out.
        if (program.selected && program.bankMsb == program.selectedMsb &&
            program.bankLsb == program.selectedLsb && program.number == data1) {
          break;
        }
        program = {program.bankMsb, program.bankLsb, program.bankMsb, program.bankLsb, data1, true};
        fluid_synth_program_change(synth_, channel, data1);
        break;
      case 0xD0: fluid_synth_channel_pressure(synth_, channel, data1); break;
      case 0xE0: fluid_synth_pitch_bend(synth_, channel, data1 | (data2 << 7)); break;
      default: break;
    }
  }

  void Render(std::int16_t* stereo, int frames) override {
    fluid_synth_write_s16(synth_, frames, stereo, 0, 2, stereo, 1, 2);
  }

 private:
  static constexpr std::uint8_t kBankSelect = 0;
  static constexpr std::uint8_t kBankSelectLsb = 32;

  // The bank a channel's next program change takes, and the instrument it
  // plays.
  struct ChannelProgram {
    std::uint8_t bankMsb = 0;
    std::uint8_t bankLsb = 0;
    std::uint8_t selectedMsb = 0;
    std::uint8_t selectedLsb = 0;
    std::uint8_t number = 0;
    bool selected = false;
  };

  fluid_settings_t* settings_;
  fluid_synth_t* synth_;
  std::array<ChannelProgram, 16> programs_{};
};

constexpr int kPolyphony = 64;

// Distinct messages kept for the run; past this many, new ones are dropped.
constexpr std::size_t kMaxLoggedMessages = 64;

void LogOnce(int level, const char* message, void*) {
  static std::mutex mutex;
  static std::set<std::string> seen;
  if (message == nullptr) return;
  std::lock_guard lock(mutex);
  if (seen.size() >= kMaxLoggedMessages || !seen.insert(message).second) return;
  const char* kind = level <= FLUID_ERR ? "error" : "warning";
  std::fprintf(stderr, "fluidsynth: %s: %s\n", kind, message);
}

}  // namespace

void LimitFluidSynthLog() {
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN}) fluid_set_log_function(level, LogOnce, nullptr);
  for (int level : {FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
}

std::vector<std::string> DefaultSoundFonts() {
  return {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
          "/usr/share/sounds/sf3/default-GM.sf3", "/usr/share/sounds/sf2/TimGM6mb.sf2"};
}

std::string FindSoundFont(const std::vector<std::string>& candidates) {
  for (const auto& path : candidates) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return {};
}

std::unique_ptr<MidiSynth> OpenFluidSynth(int sampleRate, const std::string& soundFont,
                                          std::string& error) {
  fluid_settings_t* settings = new_fluid_settings();
  if (!settings) {
    error = "FluidSynth settings could not be created";
    return nullptr;
  }
  fluid_settings_setnum(settings, "synth.sample-rate", sampleRate);
  // The music sits under the effects.
  fluid_settings_setnum(settings, "synth.gain", 0.4);
  // Only the samples of the instruments the channels play are held: the
  // tunes use a handful of the General MIDI soundfont's 148 MB.
  fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
  // The tunes' chords ring on in the soundfont's long releases: at the
  // synthesiser's 256 voices, 70 to 100 sound at once, most of them fading
  // tails. Held to 64, the faintest tails are let go first, and voices are
  // read from their samples with linear interpolation rather than the
  // fourth-order default. Each tune renders for two thirds to four fifths of
  // the CPU it took, and the difference in the sound lies 43 to 50 dB under
  // the music.
  fluid_settings_setint(settings, "synth.polyphony", kPolyphony);
  fluid_synth_t* synth = new_fluid_synth(settings);
  if (!synth) {
    delete_fluid_settings(settings);
    error = "FluidSynth could not be started";
    return nullptr;
  }
  fluid_synth_set_interp_method(synth, -1, FLUID_INTERP_LINEAR);
  auto device = std::make_unique<FluidSynthDevice>(settings, synth);
  // No instrument is chosen on loading (that would hold the piano's samples,
  // 16 MB, on every channel): each tune chooses its own when it is loaded.
  if (soundFont.empty() || fluid_synth_sfload(synth, soundFont.c_str(), 0) == FLUID_FAILED) {
    error = soundFont.empty() ? "no General MIDI soundfont found"
                              : "the soundfont " + soundFont + " could not be loaded";
    return nullptr;
  }
  return device;
}

}  // namespace avn::sound
