// Writes the game's sound effects (wav/*.wav) and tunes (*.mid) into the
// program folder given on the command line.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>

#include "common/file_write.h"
#include "sound/effect_table.h"
#include "tools/soundgen/tunes/tunes.h"
#include "tools/soundgen/waves.h"

namespace {

// Views the bytes as characters without copying them; a failure is reported on stderr with the
// path.
bool Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (avn::common::WriteFileAtomically(path, view)) return true;
  std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

// Exits 2 on bad usage and 1 at the first failure of any kind, so a run either makes every file or
// stops.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen PROGRAM_FOLDER\n");
    return 2;
  }
  // A trailing slash lets file names be appended directly.
  const std::string folder = std::string(argv[1]) + "/";
  try {
    std::filesystem::create_directories(folder + "wav");
    // Every file the effect table asks for is made, and nothing else.
    std::set<std::string> wanted;
    for (int slot = 0; slot < avn::sound::kEffectSlots; ++slot) {
      const auto name = avn::sound::EffectFileName(slot);
      // Keeps only the text after the first backslash; with no backslash, find gives npos and npos
      // + 1 wraps to 0, so the whole name is kept.
      if (!name.empty()) wanted.insert(std::string(name.substr(name.find('\\') + 1)));
    }
    for (const auto& effect : avn::soundgen::MakeEffects()) {
      // erase returns 0 for a name that is not wanted or has already been made, so an extra or
      // duplicate effect both fail.
      if (!wanted.erase(effect.file)) {
        std::fprintf(stderr, "soundgen: %s is not in the effect table\n", effect.file.c_str());
        return 1;
      }
      if (!Write(folder + "wav/" + effect.file,
                 avn::soundgen::EncodeWav(effect.samples, avn::soundgen::kWaveRate))) {
        return 1;
      }
    }
    // Anything left was asked for by the table but not made; the first such name ends the run.
    for (const auto& missing : wanted) {
      std::fprintf(stderr, "soundgen: no sound made for %s\n", missing.c_str());
      return 1;
    }
    // Tunes are written only after the effects match the table exactly.
    for (const auto& tune : avn::soundgen::MakeTunes()) {
      if (!Write(folder + tune.name + ".mid", avn::soundgen::WriteMidi(tune))) return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "soundgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
