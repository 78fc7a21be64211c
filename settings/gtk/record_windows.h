// The mission database window (TForm5) and the play data window (TForm8),
// reached from the start-up dialog's buttons.
#pragma once

#include <gtkmm.h>

#include <array>
#include <string>
#include <vector>

#include "common/text_catalogue.h"
#include "settings/mission_database.h"
#include "settings/play_history.h"
#include "settings/play_summary.h"

namespace avn::settings::gtk {

class MissionDatabaseWindow : public Gtk::Dialog {
 public:
  MissionDatabaseWindow(Gtk::Window& parent, const world::MissionTable& missions,
                        std::string exportFile, const common::TextCatalogue& texts);

  Gtk::TreeView& Grid() { return grid_; }
  Gtk::Button& HtmlButton() { return htmlButton_; }

 private:
  void SaveHtml();

  const common::TextCatalogue& texts_;
  std::vector<MissionDatabaseRow> rows_;
  std::string exportFile_;
  Gtk::TreeModelColumnRecord record_;
  std::array<Gtk::TreeModelColumn<Glib::ustring>, kMissionDatabaseColumns> columns_;
  Glib::RefPtr<Gtk::ListStore> store_;
  Gtk::ScrolledWindow scroll_;
  Gtk::TreeView grid_;
  Gtk::Button htmlButton_;
};

// Its pages: the play history, newest first, and the campaign record;
// each column sorts when its heading is clicked (figures as numbers). Lines
// of the history that could not be read are counted under the pages.
class PlayDataWindow : public Gtk::Dialog {
 public:
  PlayDataWindow(Gtk::Window& parent, const common::TextCatalogue& texts, const PlayHistory& history = {});

  Gtk::Notebook& Pages() { return pages_; }
  Gtk::TreeView& Grid(int page) { return grids_[static_cast<std::size_t>(page)]; }
  Gtk::Label& Note() { return note_; }

 private:
  // One page's grid: a text column for each heading.
  struct Page {
    Gtk::TreeModelColumnRecord record;
    std::vector<Gtk::TreeModelColumn<Glib::ustring>> columns;
    Glib::RefPtr<Gtk::ListStore> store;
    Gtk::ScrolledWindow scroll;
  };
  void Fill(int page, const std::vector<std::string>& headings, const std::vector<TextRow>& rows);

  Gtk::Notebook pages_;
  std::array<Gtk::TreeView, 2> grids_;
  std::array<Page, 2> pageData_;
  Gtk::Label note_;
};

}  // namespace avn::settings::gtk
