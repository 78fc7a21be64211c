#include "sound/file_player.h"

#include <algorithm>

#include "common/game_path.h"

namespace avn::sound {

FilePlayerMusic::FilePlayerMusic(std::string programFolder, int sampleRate,
                                 std::unique_ptr<MidiSynth> device)
    : folder_(std::move(programFolder)), player_(sampleRate), device_(std::move(device)) {}

void FilePlayerMusic::Load(const std::string& name) {
  std::string error;
  auto song = LoadMidiFile(common::GamePath(folder_, name + ".mid"), error);
  failedTune_ = song ? std::string() : name;
  std::lock_guard lock(mutex_);
  if (device_) player_.Stop(*device_);
  player_.Load(song ? std::move(*song) : MidiSong{});
}

bool FilePlayerMusic::Start(std::string& error) {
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
