// Start-up: every subsystem is brought up here once, in a fixed order on
// which later steps rely.
#include <chrono>
#include <fstream>
#include <sstream>

#include "common/cp932.h"
#include "common/game_path.h"
#include "shell/game.h"

namespace avn::shell {

namespace {

std::uint64_t ClockSeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

// All lines of the briefing file joined with no separator; false when the
// file cannot be read.
bool ReadBriefingText(const std::string& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::string joined;
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    joined += line;
  }
  if (file.bad()) return false;
  text = common::Cp932ToUtf8(joined);
  return true;
}

}  // namespace

bool TForm1::DDDD1Init(std::string& error) {
  // 1. The random generators: one seed for the run, the cosmetic generator
  // drawn from the simulation's so that a seed fixes both.
  Random.reseed(settings.seedGiven ? settings.seed : ClockSeed());
  Cosmetic.reseed(Random.next());

  // 2. The counter.
  TicksPerMs = platform.counterFrequency() / 1000;
  if (TicksPerMs <= 0) TicksPerMs = 1;
  Pacer.TicksPerMs = TicksPerMs;

  // 3. The caption.
  Caption = std::string(kProductName) + "  " + kVersionText;
  platform.setCaption(Caption);

  // 4. The player's hit points are raised by a fifth.
  PlayerDurability = 1.2L;

  // 5. The briefings, from the program folder so that the game starts the
  // same from any working directory.
  const std::string briefingPath = common::GamePath(ProgramFolder, "brief.avn");
  if (!ReadBriefingText(briefingPath, BriefingText)) {
    error = "input/output error: cannot read " + briefingPath;
    return false;
  }

  // 6. The program folder is known from the command line. The picture and
  // music name tables are filled by the resource and music loaders.

  // 7. The options file is read here once the options module exists; until
  // then the defaults stand: frame-timing row 0, 62 frames a second.
  Pacer.setSkipThreshold(55);

  // 8. The hot-key switches.
  MarkersOn = 1;
  DebugOn = 0;

  // 9-16. The weapon table, unit catalogue, mission records, user missions,
  // selection lists, music devices and terrain shapes join here in this
  // order as their modules arrive.

  // 17. The kit: the quad batcher, the sprite manager and the background
  // layer with its one 640 x 480 chip.
  Quads = std::make_unique<kit::QuadBatcher>(settings.threads);
  Text = std::make_unique<kit::TextRenderer>(&platform.fonts());
  Background.setup(640, 480, 1, 1);
  Background.setChip(0, &TitlePicture, 0, 0, false);
  Background.setCell(0, 0, 0);

  // 18-20. The colour-depth warning, the work bitmap and the rule quiz
  // come with the options dialog and the battle drawing.

  // 21. The display mode. The start-up dialog chooses it once it exists;
  // now the command line does.
  FullScreen = settings.fullScreen;
  platform::DisplayRequest request;
  request.fullScreen = FullScreen;
  request.caption = Caption;
  if (!platform.openDisplay(request, error)) return false;

  // 22. Run-time values derived from the settings.
  Pacer.setMaxFps(62);
  platform.setFrameTime(static_cast<int>(Pacer.FrameTiming[0].MinFrameMs));

  // 24.
  BootLogLine("格納フォルダ：" + ProgramFolder);

  // 25. The pictures and sounds are loaded here by the resource loader.
  BlankSurface = kit::Surface(640, 480);

  // 26. The mouse cursor shows in a window only.
  platform.showCursor(!FullScreen);

  // 27. The first scene, and the clock the first frame is measured from.
  SetScene(SceneBoot);
  Pacer.start(platform.readCounter());
  initialised_ = true;
  return true;
}

}  // namespace avn::shell
