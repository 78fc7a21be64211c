// The windows shown before the game window opens: the rule quiz, the
// start-up dialog with its help, and plain message boxes. This header
// needs no toolkit headers; the windows themselves use GTK.
#pragma once

#include <functional>
#include <string>

#include "common/rng.h"
#include "common/text_catalogue.h"
#include "missions/mission.h"
#include "settings/options.h"
#include "settings/startup_dialog.h"

namespace avn::settings::gtk {

// What the play data window does with a battle of the play history.
struct HistoryActions {
  // The play history's file; its kept replays are in the folder beside it.
  std::string historyFile;
  // Writes the report of a replay file as an HTML page and returns the
  // page's path, or "" with the reason in `error`.
  std::function<std::string(const std::string& replay, std::string& error)> writeReport;
};

// Starts GTK. false when no display can be opened; then none of the
// functions below may be called.
bool InitToolkit();

// Shows the start-up dialog modally and returns its result. The controls
// write into option at once; nothing is written to a file here.
// colourDepth: the depth the game sees of the desktop (the window button
// advises against a window at any depth but 16). onAlphaTexChanged follows
// the alpha-texture box as it changes. Given the mission records, its
// buttons open the mission database (exporting to missionDatabaseFile) and
// the play data window (on the play history of history.historyFile). A
// replay chosen there to be played gives PlayReplay, its file in
// *replayChosen. The dialog speaks the language of `texts`; when the player
// picks another language, onLanguageChanged runs with its code and the
// dialog shows `texts` again (so its owner may load the new language into it
// for the dialog to switch at once).
DialogResult RunStartupDialog(TOPTION& option, const std::string& versionText, int colourDepth,
                              const common::TextCatalogue& texts,
                              const std::function<void(const std::string&)>& onLanguageChanged = {},
                              const std::function<void(bool)>& onAlphaTexChanged = {},
                              const world::MissionTable* missions = nullptr,
                              const std::string& missionDatabaseFile = {},
                              const HistoryActions& history = {},
                              std::string* replayChosen = nullptr);

// Shows the rule quiz of quizFile ("ruletest.avn") modally, saving the
// progress to progressFile, and sets option.QuizPassed when every question
// stood answered right at some point while it was open (also when that
// happened in an earlier run). Its texts and questions are shown in the
// language of `texts`.
void RunRuleQuiz(TOPTION& option, const std::string& quizFile, const std::string& progressFile,
                 common::Rng& rng, const common::TextCatalogue& texts);

// A modal message box with an OK button.
void ShowMessageBox(const std::string& caption, const std::string& text);

// Once `descriptor` turns readable (the run is asked to end), every open
// dialog and message box closes as if its window were closed, and so does
// any that opens after.
void CloseDialogsWhenReadable(int descriptor);

}  // namespace avn::settings::gtk
