// Start-up: every subsystem is brought up here once, in a fixed order on
// which later steps rely.
#include <chrono>
#include <cstdlib>

#include "common/cp932.h"
#include "common/file_read.h"
#include "common/game_path.h"
#include "common/ini_file.h"
#include "settings/gtk/pre_game_windows.h"
#include "menus/menu_text.h"
#include "menus/sub_weapons.h"
#include "missions/builtin/builtin_missions.h"
#include "settings/options.h"
#include "sound/sdl/sdl_sound.h"
#include "world/world.h"
#include "shell/bindings.h"
#include "shell/end_signals.h"
#include "shell/game.h"
#include "shell/play_records.h"

namespace avn::shell {

namespace {

std::uint64_t ClockSeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

// The briefings of every mission come to some ten kilobytes; what lies
// beyond this is not read.
constexpr std::size_t kMaxBriefingBytes = 1u << 20;

// All lines of the briefing file joined with no separator; false, with the
// reason, when the file cannot be read.
bool ReadBriefingText(const std::string& path, std::string& text, std::string& error) {
  const common::FileRead read = common::ReadRegularFile(path, kMaxBriefingBytes);
  if (!read.ok()) {
    error = read.error;
    return false;
  }
  text = menus::JoinBriefingLines(read.bytes);
  return true;
}

}  // namespace

const char* const kColourWarning = common::N_(
    "画面の色数が16ビット以外に設定されています。このことが原因でAVNが正常に起動しない可能性があります。\rゲームが起動しなかった場合、まず最初に画面の色数を16ビットに設定してから、AVNを再度起動してみてください。\r設定のしかたはhtmlマニュアルの「画面設定について」をご覧下さい。");

void TForm1::ChooseLanguage(const std::string& setting) {
  const std::string code = common::ChooseLanguage(
      setting, [](const char* name) { return std::getenv(name); },
      [this](std::string_view c) { return common::HasCatalogue(ProgramFolder, c); });
  if (code == LanguageCode && (code == common::kJapanese || Texts.size() > 0)) return;
  std::string error;
  Texts = common::LoadCatalogue(ProgramFolder, code, &error);
  LanguageCode = error.empty() ? code : common::kJapanese;
  if (!error.empty()) TellUnreadableFile(error);
  if (Resources) Resources->UseLanguage(LanguageCode);
}

void TForm1::TellUnreadableFile(const std::string& notice) {
  std::fprintf(stderr, "aerovane: %s\n", notice.c_str());
  BootLogLine(common::FormatText(Texts.Tr(common::N_("ファイル読み込み：{0}")), {notice}), false);
  unreadableToShow_.push_back(notice);
}

void TForm1::MessageBox(const std::string& caption, std::string text) {
  // The game's texts break lines the Windows way.
  for (char& c : text) {
    if (c == '\r') c = '\n';
  }
  if (ToolkitReady) {
    settings::gtk::ShowMessageBox(caption, text);
  } else {
    platform.showMessageBox(caption, text);
  }
}

bool TForm1::DDDD1Init(std::string& error) {
  // The player's folders first: the boot log goes into one of them.
  PrepareWrittenFolders();

  // 1. The random generators: one seed for the run fixes both. Only the
  // battles draw from the simulation's generator, so the first battle of a
  // seed is the one simulate plays with it; what only shows takes the
  // cosmetic one.
  // The seed is kept for the replays, a clock's one too, so that --seed
  // plays such a battle again.
  if (!settings.seedGiven) settings.seed = ClockSeed();
  Random.reseed(settings.seed);
  Cosmetic.reseed(common::CosmeticSeed(settings.seed));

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
  std::string briefingError;
  if (!ReadBriefingText(briefingPath, BriefingText, briefingError)) {
    error = "input/output error: " + briefingError;
    return false;
  }

  // 6. The program folder is known from the command line. The picture and
  // music name tables are filled by the resource and music loaders.

  // 7. The options, and frame-timing row 0's skip threshold. A file that
  // cannot be read gives the defaults and is never written over.
  const std::string optionsFile = settings.folders.OptionsFile();
  std::string optionsNotice;
  Option = settings::LoadOptions(optionsFile, &optionsNotice);
  OptionsUnreadable = !optionsNotice.empty();
  if (OptionsUnreadable) TellUnreadableFile(optionsNotice);
  platform.setBindings(BindingsOf(Option));
  Pacer.setSkipThreshold(settings::ReadFSkipThresh(optionsFile));
  Pacer.Force60Loop = Option.Force60Loop;
  ChooseLanguage(settings.language.empty() ? Option.Language : settings.language);

  // 8. The hot-key switches.
  MarkersOn = 1;
  DebugOn = 0;

  // 9. The weapon table, then the unit catalogue with the aircraft
  // comments. The sky and terrain picture table joins here with the battle
  // drawing.
  BuildUnitTables(*Tables, ProgramFolder);
  world::ClearUnits(*Battle);

  // 10. The play log, read once for the run.
  PlayLog = settings::PlayLog::Load(settings.folders.PlayLogFile());
  if (!PlayLog.unreadable().empty()) TellUnreadableFile(PlayLog.unreadable());
  if (!PlayLog.damage().empty()) {
    std::fprintf(stderr,
                 "aerovane: %s is damaged (%s); unreadable values count as 0 and the file is "
                 "written anew with the next play\n",
                 settings.folders.PlayLogFile().c_str(), PlayLog.damage().c_str());
  }

  // 11. Every mission record, each with its play records; the listing
  // places no units, and the world is cleared after each all the same.
  for (int n = 0; n < world::kMissionCount; ++n) {
    missions::ListMission(*Missions, *Battle, n);
    world::ClearUnits(*Battle);
  }
  ReadPlayRecords(PlayLog, *Missions);

  // 12. The user mission list with its play records.
  missions::ListUserMissions(UserMissions, UserMissionFolders, PlayLog.ini());
  for (const std::string& name : UserMissions.Refused) {
    std::string shown = name;
    for (char& c : shown) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    std::fprintf(stderr,
                 "aerovane: the mission file \"%s\" is not listed: its name holds a line break or "
                 "another control character, which the play log cannot record; rename it\n",
                 shown.c_str());
  }

  // 13.
  GiveLastAircraftACode(Tables->Catalogue);

  // 14.
  units::BuildSelectionLists(Tables->Catalogue, Tables->Selection);

  // 15. The sound: our MIDI file player on the first output device, the
  // built-in synthesiser (SDL2_mixer's own MIDI support would load a second
  // whole soundfont). Headless runs open no device at all.
  if (settings.headless) {
    Sound = sound::MakeSilentSoundSystem();
  } else {
    sound::SdlSoundConfig config;
    config.programFolder = ProgramFolder;
    std::vector<std::string> notes;
    Sound = sound::OpenSdlSoundSystem(config, notes);
    for (const std::string& note : notes) std::fprintf(stderr, "aerovane: %s\n", note.c_str());
  }
  Option.UseMusicLibrary = Sound->UsesMusicLibrary();
  // The library's load error is its message box; the file player's tune
  // that cannot be read is only noted, the same in every run.
  Sound->SetErrorHandler([this](const common::LocalText& text, bool libraryError) {
    if (libraryError) {
      MessageBox(kProductName, Texts.Tr(text));
    } else {
      std::fprintf(stderr, "aerovane: music: %s\n", Texts.Tr(text).c_str());
    }
  });

  // 16. The terrain shapes are built with the battle session, once the
  // pictures it draws with are loaded (step 25).

  // 17. The kit: the quad batcher, the sprite manager and the background
  // layer with its one 640 x 480 chip.
  Quads = std::make_unique<kit::QuadBatcher>(settings.threads);
  Text = std::make_unique<kit::TextRenderer>(&platform.fonts());
  Background.setup(640, 480, 1, 1);

  // Message boxes and the pre-game windows use the toolkit, which letters
  // Japanese properly; headless runs have none. The command line may choose
  // the display itself and skip the quiz and the dialog.
  ToolkitReady = !settings.headless && settings::gtk::InitToolkit();
  if (ToolkitReady) settings::gtk::CloseDialogsWhenReadable(EndSignalDescriptor());
  const bool windows = ToolkitReady && !settings.displayChosen;
  if (!settings.headless && !settings.displayChosen && !ToolkitReady) {
    std::fprintf(stderr, "aerovane: no display for the start-up dialog: starting in a window\n");
  }
  const auto messageBox = [this](const std::string& caption, const std::string& text) {
    MessageBox(caption, text);
  };
  if (ToolkitReady) {
    for (const std::string& notice : unreadableToShow_) {
      messageBox(kProductName, settings::UnreadableFileMessage(notice, Texts));
    }
  }
  unreadableToShow_.clear();

  // 18. The colour-depth warning, until the menu has once been reached
  // after it. The platform reports the depth the game needs, so the warning
  // comes only where the desktop truly cannot show the game.
  const int depth = platform.desktopBitsPerPixel();
  if (depth != 16 && settings::ReadBoot32bitOK(optionsFile) == 0) {
    messageBox(kProductName, Texts.Tr(kColourWarning));
    Option.ColourWarningShown = true;
  }

  // 19. The work bitmap joins here with the battle drawing.

  // 20. The rule quiz draws from its own generator so that the battles of a
  // seed do not depend on how the quiz went.
  common::Rng quizRandom(Cosmetic.next());
  if (windows && !Option.SkipTest) {
    settings::gtk::RunRuleQuiz(Option, settings.folders.RuleQuizFile(),
                               settings.folders.RuleQuizProgressFile(), quizRandom, Texts);
  }

  // 21. The display mode, from the start-up dialog or the command line.
  FullScreen = settings.fullScreen;
  if (windows) {
    // The dialog's language choice takes effect at once, unless --lang
    // chose this run's language.
    const auto languageChosen = [this](const std::string& code) {
      if (settings.language.empty()) ChooseLanguage(code);
    };
    switch (settings::gtk::RunStartupDialog(Option, kVersionText, depth, Texts, languageChosen, {}, Missions.get(),
                                            settings.folders.MissionDatabaseFile(),
                                            settings.folders.PlayHistoryFile())) {
      case settings::DialogResult::FullScreen:
        FullScreen = true;
        break;
      case settings::DialogResult::Window:
        FullScreen = false;
        break;
      case settings::DialogResult::Reset: {
        // A file that could not be read stays as it is; start-up has said so.
        std::string resetError;
        if (!settings::ResetConfig(optionsFile, settings.folders.PlayLogFile(), &resetError) &&
            !OptionsUnreadable && PlayLog.unreadable().empty()) {
          messageBox(kProductName, settings::SaveFailedMessage(resetError, Texts));
        }
        RequestTerminate();
        return true;
      }
      case settings::DialogResult::Closed:
        RequestTerminate();
        return true;
    }
  }
  // A signal while a box or the dialog was up ends the run here.
  if (EndSignalled()) {
    RequestTerminate();
    return true;
  }
  platform::DisplayRequest request;
  request.fullScreen = FullScreen;
  request.caption = Caption;
  request.vsync = Option.NoFrameSkip;
  request.windowWidth = Option.WindowWidth;
  request.present = settings.present;
  request.controllerMappings = settings.folders.ControllerMappingsFile();
  if (!platform.openDisplay(request, error)) return false;

  // 22. The display settings go back to the file, and the run-time values
  // follow from them. A folder that cannot be written costs the saved
  // settings, not the game.
  std::string saveError;
  if (!OptionsUnreadable && !settings::WriteDialogSettings(optionsFile, Option, &saveError)) {
    std::fprintf(stderr, "aerovane: %s\n", saveError.c_str());
    messageBox(kProductName, settings::SaveFailedMessage(saveError, Texts));
  }
  settings::DeriveRunTimeValues(Option, settings::ReadNoSmokeMode(optionsFile));
  Sound->SetVolumes(Option.SeVol, Option.BGMVol);
  Pacer.NoFrameSkip = Option.NoFrameSkip;
  Pacer.PresentWaitsForVsync = platform.presentWaitsForVsync();
  Pacer.setMaxFps(Option.MaxFPS);
  platform.setFrameTime(static_cast<int>(Pacer.FrameTiming[0].MinFrameMs));

  // 23. Aircraft drawn at their 32-pixel cell size.
  if (Option.NoZoomFighter) {
    for (int slot = 0; slot < 150; ++slot) {
      units::TFig& type = Tables->Catalogue[slot];
      type.Width = 32;
      type.Height = 32;
      type.HalfWidth = 16;
      type.HalfHeight = 16;
    }
  }

  // 24.
  BootLogLine(common::FormatText(Texts.Tr(common::N_("格納フォルダ：{0}")), {ProgramFolder}));

  // 25. The pictures, the screen kept black while they load; the title
  // picture becomes background chip 0; the sound effects. The cloud layer
  // joins here with the battle drawing.
  resources::LoaderHooks hooks;
  hooks.bootLog = [this](std::string_view text, bool succeeded) { BootLogLine(text, succeeded); };
  hooks.clearPresentClear = [this] {
    BackBuffer.fill(kit::MakePixel(255, 0, 0, 0));
    platform.present(BackBuffer);
    BackBuffer.fill(kit::MakePixel(255, 0, 0, 0));
  };
  Resources = std::make_unique<resources::ResourceLoader>(ProgramFolder, Option.SurfaceMode, Sprites, hooks);
  Resources->LoadAtStartup(Cosmetic);
  Resources->UseLanguage(LanguageCode);
  // The screen shows a gap where a picture is missing; say which, once.
  for (const std::string& problem : Resources->problems()) {
    std::fprintf(stderr, "aerovane: picture %s\n", problem.c_str());
  }
  Background.setChip(0, &Resources->pictures().title, 0, 0, false);
  Background.setCell(0, 0, 0);
  Sound->LoadEffects(ProgramFolder);
  BootLogLine(common::N_("wavファイル読み込み"));
  Session = std::make_unique<BattleSession>(*this);

  // 26. The mouse cursor shows in a window only.
  platform.showCursor(!FullScreen);

  // 27. The first scene, and the clock the first frame is measured from. A
  // battle asked for on the command line starts at once, with the head-up
  // shapes the menu would have cut.
  for (int k = 0; k < 2; ++k) {
    if (settings.demoSides[k]) Choice.Dogfight.Sides[k] = *settings.demoSides[k];
  }
  if (settings.demoNoObserver) Choice.Dogfight.NoObserver = true;
  if (!settings.missionFile.empty()) {
    const missions::MissionFile file = missions::LoadMissionFile(settings.missionFile);
    if (!file.Readable) {
      error = "the mission file " + settings.missionFile + " cannot be read";
      return false;
    }
    missions::OpenMissionFile(UserMissions, file, (*Missions)[world::kUserMission],
                              {Tables->Catalogue, Tables->Selection}, MissionErrors);
    settings.startMission = world::kUserMission;
  }
  if (settings.startMission >= 0) {
    if (!world::MissionExists(*Missions, settings.startMission) ||
        !missions::MissionIsPlayable(settings.startMission)) {
      error = "mission " + std::to_string(settings.startMission) + " cannot be played";
      return false;
    }
    Battle->CurrentMission = settings.startMission;
    Choice.PlaneType = settings.plane;
    // The mission's own sub-weapon, as the menus hand it to a mission flown
    // in its own aircraft; the demonstration's observer carries nothing.
    if (settings.startMission != missions::kDogfightMission) {
      Battle->PlayerFactors = menus::SubWeaponFactors(
          menus::SubWeaponChoice((*Missions)[settings.startMission].DefaultSub));
    }
    Resources->CutAtFirstMenuStart({});
    SetScene(SceneBattleSetup);
  } else {
    SetScene(SceneBoot);
  }
  Pacer.start(platform.readCounter());
  initialised_ = true;
  return true;
}

}  // namespace avn::shell
