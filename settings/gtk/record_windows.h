// The mission database window (TForm5) and the play data window (TForm8),
// reached from the start-up dialog's buttons.
#pragma once

#include <gtkmm.h>

#include <array>
#include <string>
#include <vector>

#include "common/text_catalogue.h"
#include "settings/gtk/pre_game_windows.h"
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

// The chart of one mission's totals battle by battle, oldest on the left;
// each battle a dot coloured by its result.
class ScoreChart : public Gtk::DrawingArea {
 public:
  explicit ScoreChart(const common::TextCatalogue& texts);
  void Show(ScoreSeries series);
  const ScoreSeries& series() const { return series_; }

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;

 private:
  const common::TextCatalogue& texts_;
  ScoreSeries series_;
};

// Its pages: the play history, newest first, with the chart of the chosen
// battle's mission and the buttons that open the battle's report or play
// its replay, and the campaign record; each column sorts when its heading
// is clicked (figures as numbers). Lines of the history that could not be
// read are counted under the pages.
class PlayDataWindow : public Gtk::Dialog {
 public:
  // What run() answers when the replay button chose a replay to be played.
  static constexpr int kResponsePlayReplay = 10;

  PlayDataWindow(Gtk::Window& parent, const common::TextCatalogue& texts,
                 const PlayHistory& history = {}, HistoryActions actions = {});

  Gtk::Notebook& Pages() { return pages_; }
  Gtk::TreeView& Grid(int page) { return grids_[static_cast<std::size_t>(page)]; }
  Gtk::Label& Note() { return note_; }
  ScoreChart& Chart() { return chart_; }
  Gtk::Button& ReportButton() { return reportButton_; }
  Gtk::Button& ReplayButton() { return replayButton_; }
  // The replay the replay button chose.
  const std::string& ReplayChosen() const { return replayChosen_; }

  // How a message reaches the player (a message box) and how a page is
  // opened (the desktop's opener, given the file as a URI, never through a
  // shell): tests put their own in.
  std::function<void(const std::string& text)> Tell;
  std::function<bool(const std::string& file, std::string& error)> Open;

 private:
  // One page's grid: a text column for each heading, and the battle's
  // place in the history.
  struct Page {
    Gtk::TreeModelColumnRecord record;
    std::vector<Gtk::TreeModelColumn<Glib::ustring>> columns;
    Gtk::TreeModelColumn<int> entry;
    Glib::RefPtr<Gtk::ListStore> store;
    Gtk::ScrolledWindow scroll;
  };
  void Fill(int page, const std::vector<std::string>& headings, const std::vector<TextRow>& rows);
  // The history line of the selected row; nullptr for none.
  const HistoryEntry* Selected() const;
  void SelectionChanged();
  // The selected battle's kept replay; "" (the player told why, when a
  // battle is selected) for none.
  std::string SelectedReplay();
  void OpenReport();
  void PlayReplay();

  const common::TextCatalogue& texts_;
  PlayHistory history_;
  HistoryActions actions_;
  std::string replayChosen_;
  Gtk::Notebook pages_;
  std::array<Gtk::TreeView, 2> grids_;
  std::array<Page, 2> pageData_;
  Gtk::Box historyPage_{Gtk::ORIENTATION_VERTICAL, 4};
  Gtk::Box historyButtons_{Gtk::ORIENTATION_HORIZONTAL, 6};
  Gtk::Label chartCaption_;
  Gtk::Button reportButton_;
  Gtk::Button replayButton_;
  ScoreChart chart_{texts_};
  Gtk::Label note_;
};

}  // namespace avn::settings::gtk
