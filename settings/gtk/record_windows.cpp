#include "settings/gtk/record_windows.h"

#include <algorithm>

#include "settings/gtk/style.h"

namespace avn::settings::gtk {

namespace {

constexpr const char* kMissionDatabaseCaption = "Aerovane ミッションDB";
constexpr const char* kHtmlButtonCaption = "Html保存";
constexpr const char* kPlayDataCaption = "Aerovane プレイデータ";
constexpr const char* kPlayDataPages[] = {"プレイ履歴", "キャンペーン戦歴"};
constexpr const char* kCloseCaption = "閉じる";
constexpr int kVisibleRows = 20;

}  // namespace

MissionDatabaseWindow::MissionDatabaseWindow(Gtk::Window& parent,
                                             const world::MissionTable& missions,
                                             std::string exportFile)
    : Gtk::Dialog(kMissionDatabaseCaption, parent, true),
      rows_(MissionDatabaseRows(missions)),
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
    column->set_fixed_width(kMissionDatabaseWidths[c]);
    column->set_resizable(true);
    width += kMissionDatabaseWidths[c];
  }
  grid_.set_grid_lines(Gtk::TREE_VIEW_GRID_LINES_BOTH);
  scroll_.add(grid_);
  scroll_.set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
  scroll_.set_size_request(std::min(width + 24, 960),
                           (kVisibleRows + 1) * (kMissionDatabaseRowHeight + 4));
  get_content_area()->pack_start(scroll_, Gtk::PACK_EXPAND_WIDGET);

  htmlButton_.set_label(kHtmlButtonCaption);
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
  Gtk::MessageDialog failed(*this, exportFile_ + " を保存できませんでした",
                            false, Gtk::MESSAGE_ERROR, Gtk::BUTTONS_OK, true);
  failed.run();
}

PlayDataWindow::PlayDataWindow(Gtk::Window& parent) : Gtk::Dialog(kPlayDataCaption, parent, true) {
  InstallStyle();
  set_name("avn-playdata");
  for (std::size_t i = 0; i < grids_.size(); ++i) {
    grids_[i].set_grid_lines(Gtk::TREE_VIEW_GRID_LINES_BOTH);
    grids_[i].set_size_request(480, 320);
    pages_.append_page(grids_[i], kPlayDataPages[i]);
  }
  get_content_area()->pack_start(pages_, Gtk::PACK_EXPAND_WIDGET);
  add_button(kCloseCaption, Gtk::RESPONSE_CLOSE);
  show_all_children();
}

}  // namespace avn::settings::gtk
