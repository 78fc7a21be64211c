// The start-up dialog (TForm2) and its help window (TForm4) in GTK. The
// state lives in StartupDialog; these classes only show it and pass the
// user's actions on.
#pragma once

#include <gtkmm.h>

#include <array>
#include <functional>
#include <string>

#include "common/text_catalogue.h"
#include "missions/mission.h"
#include "settings/gtk/pre_game_windows.h"
#include "settings/startup_dialog.h"

namespace avn::settings::gtk {

class StartupDialogWindow : public Gtk::Dialog {
 public:
  // The texts are shown in the language of `texts`, which the window reads
  // again after onLanguageChanged has run: the owner of `texts` may load
  // the chosen language into it there, and the dialog switches at once.
  StartupDialogWindow(TOPTION& option, const std::string& versionText, int colourDepth,
                      const common::TextCatalogue& texts,
                      std::function<void(const std::string&)> onLanguageChanged = {});

  // Shows the dialog modally until one of its results.
  DialogResult Run();

  // The mission database and play data buttons open their windows on
  // these missions and the play history of history.historyFile (read each
  // time the window opens); without this call they stay disabled.
  void EnableRecordWindows(const world::MissionTable& missions, std::string missionDatabaseFile,
                           HistoryActions history = {});
  // The replay the play data window chose to be played (PlayReplay).
  const std::string& ReplayChosen() const { return replayChosen_; }

  StartupDialog& Model() { return model_; }
  Gtk::CheckButton& CheckBox(StartupDialog::Box box) { return checkBoxes_[box]; }
  Gtk::Button& Button1() { return button1_; }
  Gtk::Button& Button2() { return button2_; }
  Gtk::Button& Button4() { return button4_; }
  Gtk::Button& Button5() { return button5_; }
  Gtk::Button& Button6() { return button6_; }
  Gtk::RadioButton& CloudsItem(int index) { return cloudsItems_[index]; }
  Gtk::Scale& SPDBar() { return spdBar_; }
  Gtk::ComboBoxText& LanguageBox() { return languageBox_; }

 private:
  void Activate();
  // Copies the model's state into the widgets without feeding it back.
  void Sync();
  void OpenHelp();
  // Every caption in the catalogue's language.
  void ShowTexts();

  StartupDialog model_;
  const common::TextCatalogue& texts_;
  bool syncing_ = false;
  std::string replayChosen_;

  Gtk::Box layout_{Gtk::ORIENTATION_VERTICAL, 6};
  Gtk::Button button5_;
  Gtk::Button button4_;
  Gtk::DrawingArea image1_;
  Gtk::Label label11_;
  Gtk::Button button1_;
  Gtk::Button button2_;
  Gtk::Button button3_;
  Gtk::Button button6_;
  Gtk::Label label6_;
  std::array<Gtk::CheckButton, StartupDialog::kBoxCount> checkBoxes_;
  std::array<Gtk::Label, StartupDialog::kBoxCount> notes_;
  Gtk::Frame radioGroup1_;
  std::array<Gtk::RadioButton, 3> cloudsItems_;
  Gtk::Label label7_;
  Gtk::Label label10_;
  Gtk::Scale spdBar_;
  Gtk::Label label9_;
  Gtk::Label languageLabel_;
  Gtk::ComboBoxText languageBox_;
};

class StartupHelpWindow : public Gtk::Dialog {
 public:
  StartupHelpWindow(Gtk::Window& parent, const common::TextCatalogue& texts);
};

}  // namespace avn::settings::gtk
