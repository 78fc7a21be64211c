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
#include "sound/tune_choice.h"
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
  // Each step reads what the ones before it set; the order is the game's.
  // The player's folders come first: the boot log goes into one of them.
  PrepareWrittenFolders();
  SeedGenerators();
  StartCounter();
  SetCaption();
  // The player's hit points are raised by a fifth.
  Battle.PlayerDurability = 1.2L;
  if (!ReadBriefings(error)) return false;
  LoadOptions();
  MarkersOn = 1;
  DebugOn = 0;
  BuildTables();
  ReadPlayLog();
  ListMissions();
  BuildSelectionLists();
  OpenSound();
  StartKit();
  const bool windows = StartToolkit();
  const int depth = platform.desktopBitsPerPixel();
  WarnOfColourDepth(depth);
  OfferRuleQuiz(windows);
  if (!ChooseDisplayMode(windows, depth)) {
    RequestTerminate();
    return true;
  }
  if (!OpenDisplay(error)) return false;
  ApplyDisplaySettings();
  if (Option.NoZoomFighter) DrawAircraftAtCellSize();
  BootLogLine(common::FormatText(Texts.Tr(common::N_("格納フォルダ：{0}")), {ProgramFolder}));
  LoadPictures();
  // The mouse cursor shows in a window only.
  platform.showCursor(!FullScreen);
  if (!StartFirstScene(error)) return false;
  initialised_ = true;
  return true;
}

void TForm1::SeedGenerators() {
  // One seed for the run fixes both generators. Only the battles draw from
  // the simulation's generator, so the first battle of a seed is the one
  // simulate plays with it; what only shows takes the cosmetic one. The
  // seed is kept for the replays, a clock's one too, so that --seed plays
  // such a battle again.
  if (!settings.seedGiven) settings.seed = ClockSeed();
  Random.reseed(settings.seed);
  Cosmetic.reseed(common::CosmeticSeed(settings.seed));
}

void TForm1::StartCounter() {
  TicksPerMs = platform.counterFrequency() / 1000;
  if (TicksPerMs <= 0) TicksPerMs = 1;
  Pacer.TicksPerMs = TicksPerMs;
}

void TForm1::SetCaption() {
  Caption = std::string(kProductName) + "  " + kVersionText;
  platform.setCaption(Caption);
}

bool TForm1::ReadBriefings(std::string& error) {
  // From the program folder, so that the game starts the same from any
  // working directory.
  const std::string briefingPath = common::GamePath(ProgramFolder, "brief.avn");
  std::string briefingError;
  if (!ReadBriefingText(briefingPath, Records.BriefingText, briefingError)) {
    error = "input/output error: " + briefingError;
    return false;
  }
  return true;
}

void TForm1::LoadOptions() {
  // A file that cannot be read gives the defaults and is never written
  // over. Frame-timing row 0's skip threshold is read with them.
  const std::string optionsFile = settings.folders.OptionsFile();
  std::string optionsNotice;
  Option = settings::LoadOptions(optionsFile, &optionsNotice);
  OptionsUnreadable = !optionsNotice.empty();
  if (OptionsUnreadable) TellUnreadableFile(optionsNotice);
  platform.setBindings(BindingsOf(Option));
  Pacer.setSkipThreshold(settings::ReadFSkipThresh(optionsFile));
  Pacer.Force60Loop = Option.Force60Loop;
  // The language the game speaks: --lang over the options.
  ChooseLanguage(settings.language.empty() ? Option.Language : settings.language);
}

void TForm1::BuildTables() {
  // The weapon table, then the unit catalogue with the aircraft comments.
  // The sky and terrain picture table joins with the battle drawing.
  BuildUnitTables(*Records.Tables, ProgramFolder);
  world::ClearUnits(*Battle.World);
}

void TForm1::ReadPlayLog() {
  // Read once for the run.
  Records.PlayLog = settings::PlayLog::Load(settings.folders.PlayLogFile());
  if (!Records.PlayLog.unreadable().empty()) TellUnreadableFile(Records.PlayLog.unreadable());
  if (!Records.PlayLog.damage().empty()) {
    std::fprintf(stderr,
                 "aerovane: %s is damaged (%s); unreadable values count as 0 and the file is "
                 "written anew with the next play\n",
                 settings.folders.PlayLogFile().c_str(), Records.PlayLog.damage().c_str());
  }
}

void TForm1::ListMissions() {
  // Every mission record, each with its play records; the listing places
  // no units, and the world is cleared after each all the same.
  for (int n = 0; n < world::kMissionCount; ++n) {
    missions::ListMission(*Records.Missions, *Battle.World, n);
    world::ClearUnits(*Battle.World);
  }
  ReadPlayRecords(Records.PlayLog, *Records.Missions);

  // The user mission list with its play records.
  missions::ListUserMissions(Records.UserMissions, Records.UserMissionFolders, Records.PlayLog.ini());
  for (const std::string& name : Records.UserMissions.Refused) {
    std::string shown = name;
    for (char& c : shown) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    std::fprintf(stderr,
                 "aerovane: the mission file \"%s\" is not listed: its name holds a line break or "
                 "another control character, which the play log cannot record; rename it\n",
                 shown.c_str());
  }
}

void TForm1::BuildSelectionLists() {
  // The last aircraft of the catalogue gets its code, and the menus' lists
  // of aircraft to choose from are made from the catalogue.
  GiveLastAircraftACode(Records.Tables->Catalogue);
  units::BuildSelectionLists(Records.Tables->Catalogue, Records.Tables->Selection);
}

void TForm1::OpenSound() {
  // Our MIDI file player on the first output device, the built-in
  // synthesiser (SDL2_mixer's own MIDI support would load a second whole
  // soundfont). Headless runs open no device at all.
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
  // The terrain shapes are built with the battle session, once the
  // pictures it draws with are loaded.
}

void TForm1::StartKit() {
  // The quad batcher, the sprite manager and the background layer with its
  // one 640 x 480 chip.
  Quads = std::make_unique<kit::QuadBatcher>(settings.threads);
  Text = std::make_unique<kit::TextRenderer>(&platform.fonts());
  Background.setup(640, 480, 1, 1);
}

bool TForm1::StartToolkit() {
  // Message boxes and the pre-game windows use the toolkit, which letters
  // Japanese properly; headless runs have none. The command line may choose
  // the display itself and skip the quiz and the dialog.
  ToolkitReady = !settings.headless && settings::gtk::InitToolkit();
  if (ToolkitReady) settings::gtk::CloseDialogsWhenReadable(EndSignalDescriptor());
  if (!settings.headless && !settings.displayChosen && !ToolkitReady) {
    std::fprintf(stderr, "aerovane: no display for the start-up dialog: starting in a window\n");
  }
  if (ToolkitReady) {
    for (const std::string& notice : unreadableToShow_) {
      MessageBox(kProductName, settings::UnreadableFileMessage(notice, Texts));
    }
  }
  unreadableToShow_.clear();
  return ToolkitReady && !settings.displayChosen;
}

void TForm1::WarnOfColourDepth(int depth) {
  // Until the menu has once been reached after it. The platform reports
  // the depth the game needs, so the warning comes only where the desktop
  // truly cannot show the game. (The work bitmap joins with the battle
  // drawing.)
  if (depth != 16 && settings::ReadBoot32bitOK(settings.folders.OptionsFile()) == 0) {
    MessageBox(kProductName, Texts.Tr(kColourWarning));
    Option.ColourWarningShown = true;
  }
}

void TForm1::OfferRuleQuiz(bool windows) {
  // The quiz draws from its own generator so that the battles of a seed do
  // not depend on how the quiz went; the draw is taken with or without it.
  common::Rng quizRandom(Cosmetic.next());
  if (windows && !Option.SkipTest) {
    settings::gtk::RunRuleQuiz(Option, settings.folders.RuleQuizFile(),
                               settings.folders.RuleQuizProgressFile(), quizRandom, Texts);
  }
}

bool TForm1::ChooseDisplayMode(bool windows, int depth) {
  // From the start-up dialog or the command line.
  FullScreen = settings.fullScreen;
  if (windows) {
    // The dialog's language choice takes effect at once, unless --lang
    // chose this run's language.
    const auto languageChosen = [this](const std::string& code) {
      if (settings.language.empty()) ChooseLanguage(code);
    };
    std::string replayChosen;
    switch (settings::gtk::RunStartupDialog(Option, kVersionText, depth, Texts, languageChosen, {},
                                            Records.Missions.get(),
                                            settings.folders.MissionDatabaseFile(),
                                            HistoryActionsOfRun(), &replayChosen)) {
      case settings::DialogResult::FullScreen:
        FullScreen = true;
        break;
      case settings::DialogResult::Window:
        FullScreen = false;
        break;
      case settings::DialogResult::PlayReplay: {
        // The chosen replay starts at once in a window, as --replay starts
        // one; one that cannot be played leaves the game to start as usual.
        FullScreen = false;
        std::string why;
        if (!ChooseReplay(settings, replayChosen, why)) {
          MessageBox(kProductName,
                     common::FormatText(Texts.Tr(common::N_("リプレイを再生できません：{0}")), {why}));
        }
        break;
      }
      case settings::DialogResult::Reset: {
        // A file that could not be read stays as it is; start-up has said so.
        std::string resetError;
        if (!settings::ResetConfig(settings.folders.OptionsFile(), settings.folders.PlayLogFile(),
                                   &resetError) &&
            !OptionsUnreadable && Records.PlayLog.unreadable().empty()) {
          MessageBox(kProductName, settings::SaveFailedMessage(resetError, Texts));
        }
        return false;
      }
      case settings::DialogResult::Closed:
        return false;
    }
  }
  // A signal while a box or the dialog was up ends the run here.
  return !EndSignalled();
}

bool TForm1::OpenDisplay(std::string& error) {
  platform::DisplayRequest request;
  request.fullScreen = FullScreen;
  request.caption = Caption;
  request.vsync = Option.NoFrameSkip;
  request.windowWidth = Option.WindowWidth;
  request.present = settings.present;
  request.controllerMappings = settings.folders.ControllerMappingsFile();
  return platform.openDisplay(request, error);
}

void TForm1::ApplyDisplaySettings() {
  // The display settings go back to the file, and the run-time values
  // follow from them. A folder that cannot be written costs the saved
  // settings, not the game.
  const std::string optionsFile = settings.folders.OptionsFile();
  std::string saveError;
  if (!OptionsUnreadable && !settings::WriteDialogSettings(optionsFile, Option, &saveError)) {
    std::fprintf(stderr, "aerovane: %s\n", saveError.c_str());
    MessageBox(kProductName, settings::SaveFailedMessage(saveError, Texts));
  }
  settings::DeriveRunTimeValues(Option, settings::ReadNoSmokeMode(optionsFile));
  Sound->SetVolumes(Option.SeVol, Option.BGMVol);
  Pacer.NoFrameSkip = Option.NoFrameSkip;
  Pacer.PresentWaitsForVsync = platform.presentWaitsForVsync();
  Pacer.setMaxFps(Option.MaxFPS);
  platform.setFrameTime(static_cast<int>(Pacer.FrameTiming[0].MinFrameMs));
}

void TForm1::DrawAircraftAtCellSize() {
  for (int slot = 0; slot < 150; ++slot) {
    units::TFig& type = Records.Tables->Catalogue[slot];
    type.Width = 32;
    type.Height = 32;
    type.HalfWidth = 16;
    type.HalfHeight = 16;
  }
}

void TForm1::LoadPictures() {
  // The screen is kept black while they load; the title picture becomes
  // background chip 0; then the sound effects, and the battle session that
  // draws with them. The cloud layer joins with the battle drawing.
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
  StartBattleSession();
}

void TForm1::StartBattleSession() {
  battle::DrawingOptions options;
  options.surfaceMode = Option.SurfaceMode;
  options.clouds = Option.Clouds;
  options.smokeLimit = Option.SmokeLimit;
  options.noZoomFighter = Option.NoZoomFighter;
  battle::DrawingCallbacks callbacks;
  callbacks.playSound = [this](int effect, int pan, bool quiet, bool noSteal) {
    Sound->PlayEffect(effect, pan, noSteal, quiet);
  };
  callbacks.startTransition = [this](const world::TMissionData& mission, int randomOneOrTwo) {
    const int tune =
        sound::ChooseBattleTune(mission.MissionType, mission.Sky, mission.Bgm, randomOneOrTwo);
    StartTransition(sound::BattleTuneName(tune), SceneBattle, 0);
  };
  Battle.Session = std::make_unique<BattleSession>(
      BattleSessionParts{Sprites, *Quads, *Text, *Resources, Background, *Records.Tables,
                         *Records.Missions, *Battle.World, Random, Cosmetic, MissionErrors,
                         Texts},
      options, std::move(callbacks), MarkersOn != 0);
}

bool TForm1::StartFirstScene(std::string& error) {
  // A battle asked for on the command line starts at once, with the
  // head-up shapes the menu would have cut; then the clock the first frame
  // is measured from.
  for (int k = 0; k < 2; ++k) {
    if (settings.demoSides[k]) Battle.Choice.Dogfight.Sides[k] = *settings.demoSides[k];
  }
  if (settings.demoNoObserver) Battle.Choice.Dogfight.NoObserver = true;
  if (!settings.missionFile.empty()) {
    const missions::MissionFile file = missions::LoadMissionFile(settings.missionFile);
    if (!file.Readable) {
      error = "the mission file " + settings.missionFile + " cannot be read";
      return false;
    }
    missions::OpenMissionFile(Records.UserMissions, file, (*Records.Missions)[world::kUserMission],
                              {Records.Tables->Catalogue, Records.Tables->Selection}, MissionErrors);
    settings.startMission = world::kUserMission;
  }
  if (settings.startMission >= 0) {
    if (!world::MissionExists(*Records.Missions, settings.startMission) ||
        !missions::MissionIsPlayable(settings.startMission)) {
      error = "mission " + std::to_string(settings.startMission) + " cannot be played";
      return false;
    }
    Battle.World->CurrentMission = settings.startMission;
    Battle.Choice.PlaneType = settings.plane;
    // The mission's own sub-weapon, as the menus hand it to a mission flown
    // in its own aircraft; the demonstration's observer carries nothing.
    if (settings.startMission != missions::kDogfightMission) {
      Battle.World->PlayerFactors = menus::SubWeaponFactors(
          menus::SubWeaponChoice((*Records.Missions)[settings.startMission].DefaultSub));
    }
    Resources->CutAtFirstMenuStart({});
    SetScene(SceneBattleSetup);
  } else {
    SetScene(SceneBoot);
  }
  Pacer.start(platform.readCounter());
  return true;
}

}  // namespace avn::shell
