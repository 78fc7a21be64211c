// The start-up dialog (TForm2) and its help window (TForm4) in GTK. The
// state lives in StartupDialog; these classes only show it and pass the
// user's actions on.
#pragma once

#include <gtkmm.h>

#include <array>
#include <string>

#include "missions/mission.h"
#include "settings/startup_dialog.h"

namespace avn::settings::gtk {

class StartupDialogWindow : public Gtk::Dialog {
 public:
  StartupDialogWindow(TOPTION& option, const std::string& versionText, int colourDepth);

  // Shows the dialog modally until one of its results.
  DialogResult Run();

  // The mission database and play data buttons open their windows on
  // these missions and the play history of historyFile (read each time the
  // window opens); without this call they stay disabled.
  void EnableRecordWindows(const world::MissionTable& missions, std::string missionDatabaseFile,
                           std::string historyFile = {});

  StartupDialog& Model() { return model_; }
  Gtk::CheckButton& CheckBox(StartupDialog::Box box) { return checkBoxes_[box]; }
  Gtk::Button& Button1() { return button1_; }
  Gtk::Button& Button2() { return button2_; }
  Gtk::Button& Button4() { return button4_; }
  Gtk::Button& Button5() { return button5_; }
  Gtk::Button& Button6() { return button6_; }
  Gtk::RadioButton& CloudsItem(int index) { return cloudsItems_[index]; }
  Gtk::Scale& SPDBar() { return spdBar_; }

 private:
  void Activate();
  // Copies the model's state into the widgets without feeding it back.
  void Sync();
  void OpenHelp();

  StartupDialog model_;
  bool syncing_ = false;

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
};

class StartupHelpWindow : public Gtk::Dialog {
 public:
  explicit StartupHelpWindow(Gtk::Window& parent);
};

}  // namespace avn::settings::gtk
