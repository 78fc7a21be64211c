// The mission database window (TForm5) and the play data window (TForm8),
// reached from the start-up dialog's buttons.
#pragma once

#include <gtkmm.h>

#include <array>
#include <string>
#include <vector>

#include "settings/mission_database.h"

namespace avn::settings::gtk {

class MissionDatabaseWindow : public Gtk::Dialog {
 public:
  MissionDatabaseWindow(Gtk::Window& parent, const world::MissionTable& missions,
                        std::string exportFile);

  Gtk::TreeView& Grid() { return grid_; }
  Gtk::Button& HtmlButton() { return htmlButton_; }

 private:
  void SaveHtml();

  std::vector<MissionDatabaseRow> rows_;
  std::string exportFile_;
  Gtk::TreeModelColumnRecord record_;
  std::array<Gtk::TreeModelColumn<Glib::ustring>, kMissionDatabaseColumns> columns_;
  Glib::RefPtr<Gtk::ListStore> store_;
  Gtk::ScrolledWindow scroll_;
  Gtk::TreeView grid_;
  Gtk::Button htmlButton_;
};

class PlayDataWindow : public Gtk::Dialog {
 public:
  explicit PlayDataWindow(Gtk::Window& parent);

  Gtk::Notebook& Pages() { return pages_; }

 private:
  Gtk::Notebook pages_;
  std::array<Gtk::TreeView, 2> grids_;
};

}  // namespace avn::settings::gtk
