#include "settings/gtk/record_windows.h"

#include <algorithm>
#include <cstdlib>

#include "settings/gtk/style.h"

namespace avn::settings::gtk {

namespace {

using common::N_;

constexpr const char* kMissionDatabaseCaption = N_("Aerovane ミッションDB");
constexpr const char* kHtmlButtonCaption = N_("Html保存");
constexpr const char* kPlayDataCaption = N_("Aerovane プレイデータ");
constexpr const char* kPlayDataPages[] = {N_("プレイ履歴"), N_("キャンペーン戦歴")};
constexpr const char* kCloseCaption = N_("閉じる");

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
  for (auto& column : columns_) record_.add(column);
  store_ = Gtk::ListStore::create(record_);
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
  if (SaveMissionDatabaseHtml(rows_, exportFile_)) {
    get_display()->beep();
    return;
  }
  Gtk::MessageDialog failed(*this, common::FormatText(texts_.Tr(N_("{0} を保存できませんでした")), {exportFile_}),
                            false, Gtk::MESSAGE_ERROR, Gtk::BUTTONS_OK, true);
  failed.run();
}

PlayDataWindow::PlayDataWindow(Gtk::Window& parent, const common::TextCatalogue& texts,
                               const PlayHistory& history)
    : Gtk::Dialog(texts.Tr(kPlayDataCaption), parent, true) {
  InstallStyle();
  set_name("avn-playdata");
  Fill(0, Translated(kHistoryHeadings, texts), HistoryRows(history, texts));
  Fill(1, Translated(kCampaignHeadings, texts), CampaignRows(history, texts));
  for (std::size_t i = 0; i < grids_.size(); ++i) {
    pages_.append_page(pageData_[i].scroll, texts.Tr(kPlayDataPages[i]));
  }
  get_content_area()->pack_start(pages_, Gtk::PACK_EXPAND_WIDGET);
  if (history.Failed) {
    note_.set_text(texts.Tr(N_("プレイ履歴を読めませんでした")));
  } else if (history.Unreadable > 0) {
    note_.set_text(common::FormatText(texts.Tr(N_("プレイ履歴の読めない行：{0}行")),
                                      {std::to_string(history.Unreadable)}));
  }
  get_content_area()->pack_start(note_, Gtk::PACK_SHRINK);
  add_button(texts.Tr(kCloseCaption), Gtk::RESPONSE_CLOSE);
  show_all_children();
}

void PlayDataWindow::Fill(int page, const std::vector<std::string>& headings,
                          const std::vector<TextRow>& rows) {
  Page& p = pageData_[static_cast<std::size_t>(page)];
  Gtk::TreeView& grid = grids_[static_cast<std::size_t>(page)];
  p.columns.resize(headings.size());
  for (auto& column : p.columns) p.record.add(column);
  p.store = Gtk::ListStore::create(p.record);
  for (const TextRow& r : rows) {
    Gtk::TreeRow row = *p.store->append();
    for (std::size_t c = 0; c < p.columns.size() && c < r.size(); ++c) row[p.columns[c]] = r[c];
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
      if (endX != x.c_str() && endY != y.c_str() && vx != vy) return vx < vy ? -1 : 1;
      return x.compare(y);
    });
  }
  grid.set_grid_lines(Gtk::TREE_VIEW_GRID_LINES_BOTH);
  p.scroll.add(grid);
  p.scroll.set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
  p.scroll.set_size_request(720, 360);
}

}  // namespace avn::settings::gtk
