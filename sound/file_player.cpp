#include "sound/file_player.h"

#include <algorithm>
#include <array>

#include "common/game_path.h"

namespace avn::sound {

namespace {

// Sends the instruments and banks the song chooses at its very start. A
// synthesiser that loads an instrument's samples when it is chosen then
// reads them here, on the game's thread at the change of tune, rather than
// in the audio stream; the same choices sent again when the song starts
// change nothing.
//
// A channel that sounds a note before the song chooses its instrument gets
// General MIDI's default, instrument 0 (the drum kit on channel 10): the
// synthesiser starts with no instrument at all, so that one no tune asks
// for takes no memory.
void ChooseOpeningInstruments(const MidiSong& song, MidiOutput& out) {
  for (const MidiEvent& e : song.events) {
    if (e.micros > 0) break;
    const bool bankSelect = (e.status & 0xF0) == 0xB0 && (e.data1 == 0 || e.data1 == 32);
    if (bankSelect || (e.status & 0xF0) == 0xC0) out.ShortMessage(e.status, e.data1, e.data2);
  }
  std::array<bool, 16> chosen{};
  for (const MidiEvent& e : song.events) {
    const auto channel = static_cast<std::size_t>(e.status & 0x0F);
    if ((e.status & 0xF0) == 0xC0) chosen[channel] = true;
    if ((e.status & 0xF0) == 0x90 && e.data2 > 0 && !chosen[channel]) {
      out.ShortMessage(static_cast<std::uint8_t>(0xC0 | channel), 0, 0);
      chosen[channel] = true;
    }
  }
}

}  // namespace

FilePlayerMusic::FilePlayerMusic(std::string programFolder, int sampleRate,
                                 std::unique_ptr<MidiSynth> device)
    : folder_(std::move(programFolder)), player_(sampleRate), device_(std::move(device)) {}

void FilePlayerMusic::Load(const std::string& name) {
  std::string error;
  auto song = LoadMidiFile(common::GamePath(folder_, name + ".mid"), error);
  failedTune_ = song ? std::string() : name;
  std::lock_guard lock(mutex_);
  if (device_) {
    player_.Stop(*device_);
    if (song) ChooseOpeningInstruments(*song, *device_);
  }
  player_.Load(song ? std::move(*song) : MidiSong{});
}

bool FilePlayerMusic::Start(common::LocalText& error) {
  if (!failedTune_.empty()) {
    error = TuneLoadError(failedTune_);
    return false;
  }
  std::lock_guard lock(mutex_);
  player_.Play();
  return true;
}

void FilePlayerMusic::Stop() {
  std::lock_guard lock(mutex_);
  if (device_) player_.Stop(*device_);
}

void FilePlayerMusic::Shutdown() {
  std::lock_guard lock(mutex_);
  if (device_) player_.Stop(*device_);
  device_.reset();
}

void FilePlayerMusic::Render(std::int16_t* stereo, int frames) {
  std::lock_guard lock(mutex_);
  if (!device_) {
    std::fill(stereo, stereo + 2 * frames, std::int16_t{0});
    return;
  }
  player_.Advance(0, *device_);
  while (frames > 0) {
    const int n = static_cast<int>(std::min<std::int64_t>(frames, player_.FramesToNextEvent()));
    if (n > 0) device_->Render(stereo, n);
    player_.Advance(n, *device_);
    stereo += 2 * n;
    frames -= n;
  }
}

}  // namespace avn::sound
