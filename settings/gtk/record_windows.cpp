/*
 * Builds two modal dialogs and the chart widget they use. The mission database dialog copies
 * ready-made text rows, whose row 0 holds the headings, into a list store shown with fixed-width
 * columns, and can save them as HTML. The play data dialog fills two notebook pages through Fill;
 * a hidden int column ties each history row back to its place in the kept PlayHistory copy.
 * Selecting a row drives the chart and the sensitivity of the report and replay buttons, and both
 * buttons find the battle's kept replay through SelectedReplay. Messages and page opening go
 * through the Tell and Open hooks, which the constructor sets and which can be replaced
 * afterwards.
 */
#include "settings/gtk/record_windows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "settings/gtk/style.h"

namespace avn::settings::gtk {

namespace {

using common::N_;

// These captions are untranslated keys; each one is passed through Tr where it is used.
constexpr const char* kMissionDatabaseCaption = N_("Aerovane ミッションDB");
constexpr const char* kHtmlButtonCaption = N_("Html保存");
constexpr const char* kPlayDataCaption = N_("Aerovane プレイデータ");
constexpr const char* kPlayDataPages[] = {N_("プレイ履歴"), N_("キャンペーン戦歴")};
constexpr const char* kCloseCaption = N_("閉じる");
constexpr const char* kReportButtonCaption = N_("戦闘報告");
constexpr const char* kReplayButtonCaption = N_("リプレイ再生");

// Passes each text through catalogue.Tr, in array order; the template accepts a heading array of
// any fixed size.
template <std::size_t N>
std::vector<std::string> Translated(const std::array<const char*, N>& texts, const common::TextCatalogue& catalogue) {
  std::vector<std::string> out;
  for (const char* text : texts) out.push_back(catalogue.Tr(text));
  return out;
}
constexpr int kVisibleRows = 20;

}  // namespace

MissionDatabaseWindow::MissionDatabaseWindow(Gtk::Window& parent,
                                             const world::MissionTable& missions,
                                             std::string exportFile, const common::TextCatalogue& texts)
    : Gtk::Dialog(texts.Tr(kMissionDatabaseCaption), parent, true),
      texts_(texts),
      rows_(MissionDatabaseRows(missions, texts)),
      exportFile_(std::move(exportFile)) {
  InstallStyle();
  set_name("avn-misdat");
  // The columns must be in the record before the store is created, because a ListStore's column
  // types are fixed when it is made.
  for (auto& column : columns_) record_.add(column);
  store_ = Gtk::ListStore::create(record_);
  // The loop starts at row 1 because rows_[0] holds the headings, which become the column titles
  // below.
  for (std::size_t r = 1; r < rows_.size(); ++r) {
    Gtk::TreeRow row = *store_->append();
    for (int c = 0; c < kMissionDatabaseColumns; ++c) row[columns_[c]] = rows_[r][c];
  }
  grid_.set_model(store_);
  int width = 0;
  for (int c = 0; c < kMissionDatabaseColumns; ++c) {
    grid_.append_column(rows_[0][c], columns_[c]);
    Gtk::TreeViewColumn* column = grid_.get_column(c);
    column->set_sizing(Gtk::TREE_VIEW_COLUMN_FIXED);
    // A heading longer than its column (a translated one) widens it: a
    // heading is never cut.
    int headingWidth = 0;
    int natural = 0;
    if (Gtk::Widget* button = column->get_button()) button->get_preferred_width(headingWidth, natural);
    // A column wider in its table entry keeps that width. For example, a table width of 80 with a
    // heading that needs 95 gives 95.
    const int columnWidth = std::max(kMissionDatabaseWidths[c], headingWidth);
    column->set_fixed_width(columnWidth);
    column->set_resizable(true);
    // A text longer than its cell ends in an ellipsis rather than a cut
    // letter; the column can be widened to read it.
    if (auto* cell = dynamic_cast<Gtk::CellRendererText*>(column->get_first_cell())) {
      cell->property_ellipsize() = Pango::ELLIPSIZE_END;
    }
    width += columnWidth;
  }
  grid_.set_grid_lines(Gtk::TREE_VIEW_GRID_LINES_BOTH);
  scroll_.add(grid_);
  scroll_.set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
  // The width is the sum of the columns plus 24, capped at 960. The height fits kVisibleRows rows
  // plus the heading row; for example, a row height of 20 gives 21 × 24 = 504.
  scroll_.set_size_request(std::min(width + 24, 960),
                           (kVisibleRows + 1) * (kMissionDatabaseRowHeight + 4));
  get_content_area()->pack_start(scroll_, Gtk::PACK_EXPAND_WIDGET);

  htmlButton_.set_label(texts.Tr(kHtmlButtonCaption));
  htmlButton_.signal_clicked().connect([this] { SaveHtml(); });
  get_action_area()->pack_start(htmlButton_, Gtk::PACK_SHRINK);
  add_button("OK", Gtk::RESPONSE_OK);
  show_all_children();
}

void MissionDatabaseWindow::SaveHtml() {
  // On success the display beeps and nothing else is shown; on failure an error box names the
  // export file.
  if (SaveMissionDatabaseHtml(rows_, exportFile_)) {
    get_display()->beep();
    return;
  }
  Gtk::MessageDialog failed(*this, common::FormatText(texts_.Tr(N_("{0} を保存できませんでした")), {exportFile_}),
                            false, Gtk::MESSAGE_ERROR, Gtk::BUTTONS_OK, true);
  failed.run();
}

ScoreChart::ScoreChart(const common::TextCatalogue& texts) : texts_(texts) {
  set_size_request(720, 190);
}

void ScoreChart::Show(ScoreSeries series) {
  series_ = std::move(series);
  queue_draw();
}

// Margins leave room for the title above, the score labels on the left and the dates below. The
// text lambda centres its words vertically on y and shifts them by alignX times their width: 0
// left-aligns, 0.5 centres and 1 right-aligns.
bool ScoreChart::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  const int width = get_allocated_width();
  const int height = get_allocated_height();
  constexpr int kLeft = 64;
  constexpr int kRight = 16;
  constexpr int kTop = 32;
  constexpr int kBottom = 24;
  cr->set_source_rgb(1, 1, 1);
  cr->paint();
  const auto text = [&](double x, double y, const std::string& words, double alignX) {
    auto layout = create_pango_layout(words);
    int w = 0;
    int h = 0;
    layout->get_pixel_size(w, h);
    cr->move_to(x - w * alignX, y - h / 2.0);
    layout->show_in_cairo_context(cr);
  };
  cr->set_source_rgb(0.1, 0.1, 0.1);
  const int n = static_cast<int>(series_.Points.size());
  // An empty series draws only the prompt, with no frame or scale.
  if (n == 0) {
    text(width / 2.0, height / 2.0, texts_.Tr(N_("行を選ぶと、そのミッションの報酬の推移を表示します")), 0.5);
    return true;
  }
  text(kLeft, kTop / 2.0,
       common::FormatText(texts_.Tr(N_("{0}　報酬の推移（{1}戦）")), {series_.Mission, std::to_string(n)}), 0);
  const int plotWidth = std::max(1, width - kLeft - kRight);
  const int plotHeight = std::max(1, height - kTop - kBottom);
  const int lowest = series_.Lowest;
  // Forcing highest to be at least lowest + 1 keeps y's divisor non-zero. If every score is 50,
  // the range becomes 50 to 51.
  const int highest = std::max(series_.Highest, lowest + 1);
  // Battles are spread evenly across the plot, and a single battle sits in the middle. With n = 3
  // and a plot width of 640, they land at x = 64, 384 and 704.
  const auto x = [&](int i) {
    return n == 1 ? kLeft + plotWidth / 2.0 : kLeft + plotWidth * static_cast<double>(i) / (n - 1);
  };
  // The highest score maps to the top edge and the lowest to the bottom, so better totals sit
  // higher.
  const auto y = [&](int score) {
    return kTop + plotHeight * static_cast<double>(highest - score) / (highest - lowest);
  };
  cr->set_line_width(1);
  cr->set_source_rgb(0.75, 0.75, 0.75);
  // The half-pixel offsets put 1-pixel lines on pixel centres so Cairo draws them sharp.
  cr->rectangle(kLeft + 0.5, kTop + 0.5, plotWidth, plotHeight);
  cr->stroke();
  // The scale: the best, nought and the worst.
  for (int score : {highest, 0, lowest}) {
    // The nought line is drawn darker than the best and worst lines.
    cr->set_source_rgb(score == 0 ? 0.45 : 0.8, score == 0 ? 0.45 : 0.8, score == 0 ? 0.45 : 0.8);
    cr->move_to(kLeft, std::floor(y(score)) + 0.5);
    cr->line_to(kLeft + plotWidth, std::floor(y(score)) + 0.5);
    cr->stroke();
    cr->set_source_rgb(0.1, 0.1, 0.1);
    text(kLeft - 6, y(score), std::to_string(score), 1);
  }
  text(kLeft, height - kBottom / 2.0, series_.Points.front().When, 0);
  // The last date is drawn only when there are at least two battles, so a single battle's date is
  // not printed twice.
  if (n > 1) text(kLeft + plotWidth, height - kBottom / 2.0, series_.Points.back().When, 1);
  cr->set_source_rgb(0.13, 0.4, 0.75);
  cr->set_line_width(2);
  // The line is stroked first and the dots afterwards, so the dots lie on top of it.
  for (int i = 0; i < n; ++i) {
    const double px = x(i);
    const double py = y(series_.Points[static_cast<std::size_t>(i)].Score);
    if (i == 0) {
      cr->move_to(px, py);
    } else {
      cr->line_to(px, py);
    }
  }
  cr->stroke();
  // Each battle by its result: won green, lost red, undecided grey.
  for (int i = 0; i < n; ++i) {
    const ScorePoint& p = series_.Points[static_cast<std::size_t>(i)];
    if (p.Result > 0) {
      cr->set_source_rgb(0.18, 0.49, 0.2);
    } else if (p.Result < 0) {
      cr->set_source_rgb(0.78, 0.16, 0.16);
    } else {
      cr->set_source_rgb(0.46, 0.46, 0.46);
    }
    cr->arc(x(i), y(p.Score), 4, 0, 2 * M_PI);
    cr->fill();
  }
  return true;
}

PlayDataWindow::PlayDataWindow(Gtk::Window& parent, const common::TextCatalogue& texts,
                               const PlayHistory& history, HistoryActions actions)
    : Gtk::Dialog(texts.Tr(kPlayDataCaption), parent, true),
      texts_(texts),
      history_(history),
      actions_(std::move(actions)) {
  InstallStyle();
  set_name("avn-playdata");
  Tell = [this](const std::string& text) {
    Gtk::MessageDialog message(*this, text, false, Gtk::MESSAGE_INFO, Gtk::BUTTONS_OK, true);
    message.run();
  };
  // The file is turned into a URI for the desktop's handler. On failure the toolkit's message,
  // when there is one, goes into error and the GError is freed.
  Open = [this](const std::string& file, std::string& error) {
    GError* failure = nullptr;
    const std::string uri = Glib::filename_to_uri(file);
    if (gtk_show_uri_on_window(GTK_WINDOW(gobj()), uri.c_str(), GDK_CURRENT_TIME, &failure)) return true;
    error = failure != nullptr ? failure->message : "";
    g_clear_error(&failure);
    return false;
  };
  // Page 0 holds the history and page 1 the campaign record; the history page's scroll size is
  // overridden after Fill.
  Fill(0, Translated(kHistoryHeadings, texts), HistoryRows(history, texts));
  Fill(1, Translated(kCampaignHeadings, texts), CampaignRows(history, texts));

  // The history page: the grid, the chosen battle's buttons, the chart.
  pageData_[0].scroll.set_size_request(720, 260);
  historyPage_.pack_start(pageData_[0].scroll, Gtk::PACK_EXPAND_WIDGET);
  reportButton_.set_label(texts.Tr(kReportButtonCaption));
  replayButton_.set_label(texts.Tr(kReplayButtonCaption));
  reportButton_.signal_clicked().connect([this] { OpenReport(); });
  replayButton_.signal_clicked().connect([this] { PlayReplay(); });
  grids_[0].signal_row_activated().connect(
      [this](const Gtk::TreeModel::Path&, Gtk::TreeViewColumn*) { OpenReport(); });
  chartCaption_.set_halign(Gtk::ALIGN_START);
  historyButtons_.pack_start(chartCaption_, Gtk::PACK_EXPAND_WIDGET);
  historyButtons_.pack_end(replayButton_, Gtk::PACK_SHRINK);
  historyButtons_.pack_end(reportButton_, Gtk::PACK_SHRINK);
  historyPage_.pack_start(historyButtons_, Gtk::PACK_SHRINK);
  historyPage_.pack_start(chart_, Gtk::PACK_SHRINK);
  pages_.append_page(historyPage_, texts.Tr(kPlayDataPages[0]));
  pages_.append_page(pageData_[1].scroll, texts.Tr(kPlayDataPages[1]));
  get_content_area()->pack_start(pages_, Gtk::PACK_EXPAND_WIDGET);
  if (history.Failed) {
    note_.set_text(texts.Tr(N_("プレイ履歴を読めませんでした")));
  } else if (history.Unreadable > 0) {
    note_.set_text(common::FormatText(texts.Tr(N_("プレイ履歴の読めない行：{0}行")),
                                      {std::to_string(history.Unreadable)}));
  }
  get_content_area()->pack_start(note_, Gtk::PACK_SHRINK);
  add_button(texts.Tr(kCloseCaption), Gtk::RESPONSE_CLOSE);

  // The explicit call below sets the buttons and chart even when the history is empty, since no
  // changed signal fires in that case.
  grids_[0].get_selection()->signal_changed().connect([this] { SelectionChanged(); });
  // The newest battle is chosen to begin with, so its mission is charted.
  if (!pageData_[0].store->children().empty()) {
    grids_[0].get_selection()->select(pageData_[0].store->children().begin());
  }
  SelectionChanged();
  show_all_children();
}

// Reads the hidden entry column of the selected history row. A -1 or out-of-range index gives
// nullptr.
const HistoryEntry* PlayDataWindow::Selected() const {
  const Gtk::TreeModel::iterator row =
      const_cast<Gtk::TreeView&>(grids_[0]).get_selection()->get_selected();
  if (!row) return nullptr;
  const int index = (*row)[pageData_[0].entry];
  if (index < 0 || index >= static_cast<int>(history_.Entries.size())) return nullptr;
  return &history_.Entries[static_cast<std::size_t>(index)];
}

void PlayDataWindow::SelectionChanged() {
  const HistoryEntry* entry = Selected();
  reportButton_.set_sensitive(entry != nullptr);
  replayButton_.set_sensitive(entry != nullptr);
  if (entry == nullptr) {
    chartCaption_.set_text("");
    chart_.Show({});
    return;
  }
  // The chart collects every battle of the selected battle's mission, looked up by its translated
  // name.
  const std::string mission = HistoryMissionName(*entry, texts_);
  chartCaption_.set_text(common::FormatText(texts_.Tr(N_("{0}　{1}")), {entry->When, mission}));
  chart_.Show(ScoreOverTime(history_, mission, texts_));
}

// When no replay was kept, the player is told why, and the caller gets an empty string and simply
// stops.
std::string PlayDataWindow::SelectedReplay() {
  const HistoryEntry* entry = Selected();
  if (entry == nullptr) return {};
  const KeptReplay replay = FindKeptReplay(actions_.historyFile, *entry);
  if (replay.Path.empty()) Tell(texts_.Tr(replay.Message));
  return replay.Path;
}

void PlayDataWindow::OpenReport() {
  const std::string replay = SelectedReplay();
  // Nothing happens without a replay or without a writeReport hook. Each later failure is reported
  // through Tell.
  if (replay.empty() || !actions_.writeReport) return;
  std::string error;
  const std::string page = actions_.writeReport(replay, error);
  if (page.empty()) {
    Tell(common::FormatText(texts_.Tr(N_("戦闘報告を作れませんでした：{0}")), {error}));
    return;
  }
  if (!Open(page, error)) {
    Tell(common::FormatText(texts_.Tr(N_("戦闘報告 {0} を開けませんでした：{1}")), {page, error}));
  }
}

// Stores the path and ends run() with kResponsePlayReplay; the caller then reads ReplayChosen.
void PlayDataWindow::PlayReplay() {
  const std::string replay = SelectedReplay();
  if (replay.empty()) return;
  replayChosen_ = replay;
  response(kResponsePlayReplay);
}

void PlayDataWindow::Fill(int page, const std::vector<std::string>& headings,
                          const std::vector<TextRow>& rows) {
  Page& p = pageData_[static_cast<std::size_t>(page)];
  Gtk::TreeView& grid = grids_[static_cast<std::size_t>(page)];
  p.columns.resize(headings.size());
  for (auto& column : p.columns) p.record.add(column);
  p.record.add(p.entry);
  p.store = Gtk::ListStore::create(p.record);
  // The history page's rows are the history's lines, newest first.
  const int lines = static_cast<int>(history_.Entries.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TextRow& r = rows[i];
    Gtk::TreeRow row = *p.store->append();
    // Cells missing from a short row are left empty; extra cells beyond the headings are dropped.
    for (std::size_t c = 0; c < p.columns.size() && c < r.size(); ++c) row[p.columns[c]] = r[c];
    row[p.entry] = page == 0 ? lines - 1 - static_cast<int>(i) : -1;
  }
  grid.set_model(p.store);
  for (std::size_t c = 0; c < headings.size(); ++c) {
    grid.append_column(headings[c], p.columns[c]);
    Gtk::TreeViewColumn* column = grid.get_column(static_cast<int>(c));
    column->set_resizable(true);
    column->set_sort_column(p.columns[c]);
    // Figures (a leading minus, a trailing %) sort by their value.
    p.store->set_sort_func(p.columns[c], [&p, c](const Gtk::TreeModel::iterator& a,
                                                 const Gtk::TreeModel::iterator& b) {
      const Glib::ustring x = (*a)[p.columns[c]];
      const Glib::ustring y = (*b)[p.columns[c]];
      char* endX = nullptr;
      char* endY = nullptr;
      const long vx = std::strtol(x.c_str(), &endX, 10);
      const long vy = std::strtol(y.c_str(), &endY, 10);
      // Text that parses as numbers compares by value, so "-12" sorts before "3" and "45%" after
      // "7%". Equal numbers such as "5" and "5%", or text that does not parse, fall back to
      // comparing the strings.
      if (endX != x.c_str() && endY != y.c_str() && vx != vy) return vx < vy ? -1 : 1;
      return x.compare(y);
    });
  }
  grid.set_grid_lines(Gtk::TREE_VIEW_GRID_LINES_BOTH);
  p.scroll.add(grid);
  p.scroll.set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
  // Both pages start at 720×360; the constructor later resizes page 0's scroll to 720×260.
  p.scroll.set_size_request(720, 360);
}

}  // namespace avn::settings::gtk
