/*
 * Shows the start-up dialog and its help window over a StartupDialog model. Widget signals pass
 * each user change to the model and then call Sync, which copies the model's state back into the
 * widgets; syncing_ is set while Sync and ShowTexts write to widgets, so those writes do not fire
 * the handlers again. ShowTexts fills every caption from the catalogue and runs again when the
 * language changes. Run drives the dialog modally and maps its response to a DialogResult, while
 * the help, mission database and play data windows run modally on top and call Activate when they
 * close.
 */
#include "settings/gtk/startup_dialog_window.h"

#include <cmath>

#include "settings/gtk/record_windows.h"
#include "settings/gtk/style.h"

namespace avn::settings::gtk {
namespace {

// Custom response ids for the reset button and for a replay chosen in the play data window; being
// positive, they cannot clash with the negative predefined Gtk::ResponseType values.
constexpr int kResponseReset = 1;
constexpr int kResponsePlayReplay = 2;
// Size requested for the banner drawing area; DrawBanner's fixed coordinates assume this 238 by 56
// box.
constexpr int kBannerWidth = 238;
constexpr int kBannerHeight = 56;

// Our banner: a fighter climbing out of an evening sky, with the title.
bool DrawBanner(const Cairo::RefPtr<Cairo::Context>& cr) {
  // Vertical sky gradient from dark blue at the top to a pale warm tone at the bottom edge.
  auto sky = Cairo::LinearGradient::create(0, 0, 0, kBannerHeight);
  sky->add_color_stop_rgb(0.0, 0.13, 0.22, 0.45);
  sky->add_color_stop_rgb(0.7, 0.85, 0.55, 0.35);
  sky->add_color_stop_rgb(1.0, 0.95, 0.80, 0.55);
  cr->set_source(sky);
  cr->paint();

  cr->set_source_rgba(1.0, 1.0, 1.0, 0.35);
  cr->set_line_width(1.0);
  // Three faint streaks: each one starts 18 pixels further left and 5 lower than the last and ends
  // 6 further left; all three are stroked together.
  for (int i = 0; i < 3; ++i) {
    cr->move_to(150 - i * 18, 40 + i * 5);
    cr->line_to(232 - i * 6, 18 + i * 5);
  }
  cr->stroke();

  // Side view of a fighter, nose up to the right.
  cr->save();
  // The fighter is drawn around its own origin at (196, 22) and turned by -0.35 radians, which in
  // Cairo's y-down space lifts the nose; save and restore keep this transform away from the title.
  cr->translate(196, 22);
  cr->rotate(-0.35);
  cr->set_source_rgb(0.10, 0.12, 0.10);
  cr->move_to(-24, 0);
  cr->curve_to(-20, -4, 12, -5, 20, -2);
  cr->line_to(22, 0);
  cr->line_to(20, 3);
  cr->curve_to(10, 5, -16, 4, -24, 2);
  cr->close_path();
  cr->fill();
  // Tail fin, then wing, then the light canopy, each drawn as a closed filled path.
  cr->move_to(-24, 1);
  cr->line_to(-29, -8);
  cr->line_to(-24, -8);
  cr->line_to(-18, 0);
  cr->close_path();
  cr->fill();
  cr->move_to(-4, 1);
  cr->line_to(6, 1);
  cr->line_to(2, 6);
  cr->line_to(-6, 6);
  cr->close_path();
  cr->fill();
  cr->set_source_rgb(0.55, 0.70, 0.80);
  cr->move_to(2, -4);
  cr->curve_to(4, -8, 10, -8, 12, -4);
  cr->close_path();
  cr->fill();
  cr->restore();

  // The title is drawn twice: first a half-transparent black copy one pixel right and down as a
  // shadow, then the light text over it.
  cr->select_font_face("Sans", Cairo::FONT_SLANT_ITALIC, Cairo::FONT_WEIGHT_BOLD);
  cr->set_font_size(24);
  cr->set_source_rgba(0.0, 0.0, 0.0, 0.5);
  cr->move_to(11, 37);
  cr->show_text("Aerovane");
  cr->set_source_rgb(1.0, 0.96, 0.82);
  cr->move_to(10, 36);
  cr->show_text("Aerovane");
  cr->set_font_size(9);
  cr->move_to(12, 50);
  cr->show_text("Air combat 1939-1945");
  // Returning true marks the draw as handled, so no later draw handler paints over the banner.
  return true;
}

Gtk::Box* Row(std::initializer_list<Gtk::Widget*> widgets) {
  auto* row = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 6);
  // Homogeneous, so each widget in the row gets an equal share of the width.
  row->set_homogeneous(true);
  for (Gtk::Widget* widget : widgets) row->pack_start(*widget, Gtk::PACK_EXPAND_WIDGET);
  return row;
}

}  // namespace

StartupDialogWindow::StartupDialogWindow(TOPTION& option, const std::string& versionText, int colourDepth,
                                         const common::TextCatalogue& texts,
                                         std::function<void(const std::string&)> onLanguageChanged)
    : model_(option, versionText, colourDepth), texts_(texts) {
  InstallStyle();
  set_name("avn-startup");
  set_title(texts_.Tr(model_.Caption()));
  set_resizable(false);
  set_position(Gtk::WIN_POS_CENTER);

  // The mission database and play data buttons stay disabled until EnableRecordWindows is called.
  button4_.set_sensitive(false);
  image1_.set_size_request(kBannerWidth, kBannerHeight);
  image1_.set_halign(Gtk::ALIGN_CENTER);
  image1_.signal_draw().connect(&DrawBanner);
  button6_.set_sensitive(false);
  for (Gtk::Label* heading : {&label11_, &label6_}) {
    heading->get_style_context()->add_class("heading");
    heading->set_halign(Gtk::ALIGN_START);
  }

  auto& content = *get_content_area();
  content.set_border_width(12);
  content.set_spacing(6);
  content.pack_start(*Row({&button5_, &button4_}), Gtk::PACK_SHRINK);
  content.pack_start(image1_, Gtk::PACK_SHRINK);
  content.pack_start(label11_, Gtk::PACK_SHRINK);
  content.pack_start(*Row({&button1_, &button2_}), Gtk::PACK_SHRINK);
  content.pack_start(*Row({&button3_, &button6_}), Gtk::PACK_SHRINK);
  content.pack_start(*Gtk::make_managed<Gtk::Separator>(), Gtk::PACK_SHRINK);
  content.pack_start(label6_, Gtk::PACK_SHRINK);

  // Each StartupDialog::Box gets one check box and its indented note; the two arrays are paired by
  // index.
  for (int i = 0; i < StartupDialog::kBoxCount; ++i) {
    const auto box = static_cast<StartupDialog::Box>(i);
    notes_[i].get_style_context()->add_class("note");
    notes_[i].set_halign(Gtk::ALIGN_START);
    notes_[i].set_margin_start(26);
    content.pack_start(checkBoxes_[i], Gtk::PACK_SHRINK);
    content.pack_start(notes_[i], Gtk::PACK_SHRINK);
    checkBoxes_[i].signal_toggled().connect([this, box] {
      // Ignores toggles caused by Sync itself; otherwise a programmatic set_active would write
      // back into the model and call Sync again.
      if (syncing_) return;
      model_.SetChecked(box, checkBoxes_[box].get_active());
      Sync();
    });
  }

  auto* cloudsRow = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 6);
  cloudsRow->set_border_width(4);
  cloudsRow->set_homogeneous(true);
  for (int i = 0; i < static_cast<int>(cloudsItems_.size()); ++i) {
    // Joining every item to the first makes the three items a single radio group.
    if (i > 0) cloudsItems_[i].join_group(cloudsItems_[0]);
    cloudsRow->pack_start(cloudsItems_[i]);
    cloudsItems_[i].signal_toggled().connect([this, i] {
      // A radio group emits toggled for the item that turns off as well as for the one that turns
      // on; only the newly active item reports its index.
      if (syncing_ || !cloudsItems_[i].get_active()) return;
      model_.SetCloudsIndex(i);
      Sync();
    });
  }
  radioGroup1_.add(*cloudsRow);
  content.pack_start(radioGroup1_, Gtk::PACK_SHRINK);

  label7_.set_halign(Gtk::ALIGN_START);
  // Range 0 to kSpeedPositions - 1 with step 1; the value is rounded with lround before it reaches
  // the model, so a drag between marks still gives a whole position.
  spdBar_.set_adjustment(Gtk::Adjustment::create(0, 0, kSpeedPositions - 1, 1, 1, 0));
  spdBar_.set_digits(0);
  spdBar_.set_draw_value(false);
  spdBar_.set_round_digits(0);
  for (int i = 0; i < kSpeedPositions; ++i) spdBar_.add_mark(i, Gtk::POS_BOTTOM, "");
  spdBar_.signal_value_changed().connect([this] {
    if (syncing_) return;
    model_.SetSpeedPosition(static_cast<int>(std::lround(spdBar_.get_value())));
    Sync();
  });
  auto* speedRow = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 6);
  speedRow->pack_start(label10_, Gtk::PACK_SHRINK);
  speedRow->pack_start(spdBar_, Gtk::PACK_EXPAND_WIDGET);
  speedRow->pack_start(label9_, Gtk::PACK_SHRINK);
  content.pack_start(label7_, Gtk::PACK_SHRINK);
  content.pack_start(*speedRow, Gtk::PACK_SHRINK);

  // The model calls this when the language changes. The owner's callback runs first so it can load
  // the new language into texts_, and then ShowTexts redraws every caption from it.
  model_.onLanguageChanged = [this, chosen = std::move(onLanguageChanged)](const std::string& code) {
    if (chosen) chosen(code);
    ShowTexts();
  };
  auto* languageRow = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 6);
  languageLabel_.set_halign(Gtk::ALIGN_START);
  languageRow->pack_start(languageLabel_, Gtk::PACK_SHRINK);
  languageRow->pack_start(languageBox_, Gtk::PACK_EXPAND_WIDGET);
  languageBox_.signal_changed().connect([this] {
    if (syncing_) return;
    model_.SetLanguageIndex(languageBox_.get_active_row_number());
    Sync();
  });
  content.pack_start(*languageRow, Gtk::PACK_SHRINK);

  button1_.signal_clicked().connect([this] { response(Gtk::RESPONSE_YES); });
  button2_.signal_clicked().connect([this] { response(Gtk::RESPONSE_NO); });
  button5_.signal_clicked().connect([this] { response(kResponseReset); });
  button3_.signal_clicked().connect([this] { OpenHelp(); });
  // Each time the dialog becomes the active window again, the model is refreshed and the widgets
  // are resynced.
  property_is_active().signal_changed().connect([this] {
    if (is_active()) Activate();
  });

  // ShowTexts ends with Sync, so the widgets match the model before they are first shown.
  ShowTexts();
  show_all_children();
}

void StartupDialogWindow::ShowTexts() {
  // remove_all and append on the language box emit changed; with syncing_ set, those signals never
  // reach SetLanguageIndex, and the final Sync reselects the model's language.
  syncing_ = true;
  button5_.set_label(texts_.Tr(kResetButtonCaption));
  button4_.set_label(texts_.Tr(kMissionDbButtonCaption));
  label11_.set_text(texts_.Tr(kStartHeading));
  button1_.set_label(texts_.Tr(kFullScreenButtonCaption));
  button3_.set_label(texts_.Tr(kHelpButtonCaption));
  button6_.set_label(texts_.Tr(kHistoryButtonCaption));
  label6_.set_text(texts_.Tr(kSettingsHeading));
  for (int i = 0; i < StartupDialog::kBoxCount; ++i) {
    const auto box = static_cast<StartupDialog::Box>(i);
    checkBoxes_[i].set_label(texts_.Tr(StartupDialog::CheckBoxCaption(box)));
    notes_[i].set_text(texts_.Tr(StartupDialog::CheckBoxNote(box)));
  }
  radioGroup1_.set_label(texts_.Tr(kCloudsCaption));
  for (std::size_t i = 0; i < cloudsItems_.size(); ++i) cloudsItems_[i].set_label(texts_.Tr(kCloudsItems[i]));
  label7_.set_text(texts_.Tr(kSpeedCaption));
  label10_.set_text(texts_.Tr(kSpeedSlowCaption));
  label9_.set_text(texts_.Tr(kSpeedFastCaption));
  languageLabel_.set_text(texts_.Tr(kLanguageCaption));
  languageBox_.remove_all();
  // Only the first language name goes through the catalogue; the others are appended as they are
  // stored.
  languageBox_.append(texts_.Tr(kLanguageNames[0]));
  for (std::size_t i = 1; i < kLanguageNames.size(); ++i) languageBox_.append(kLanguageNames[i]);
  syncing_ = false;
  Sync();
}

void StartupDialogWindow::EnableRecordWindows(const world::MissionTable& missions,
                                              std::string missionDatabaseFile,
                                              HistoryActions history) {
  button4_.set_sensitive(true);
  button6_.set_sensitive(true);
  // missions is captured by reference, so the table must outlive this handler. Each click opens a
  // fresh modal window and refreshes the dialog when it closes.
  button4_.signal_clicked().connect([this, &missions, file = std::move(missionDatabaseFile)] {
    MissionDatabaseWindow window(*this, missions, file, texts_);
    window.run();
    window.hide();
    Activate();
  });
  button6_.signal_clicked().connect([this, actions = std::move(history)] {
    // The history file is read again on every click; an empty file name gives an empty history.
    PlayDataWindow window(*this, texts_,
                          actions.historyFile.empty() ? PlayHistory{}
                                                      : ReadPlayHistory(actions.historyFile),
                          actions);
    const int answer = window.run();
    window.hide();
    // Choosing a replay ends the start-up dialog itself with kResponsePlayReplay, so Run returns
    // PlayReplay and ReplayChosen holds the choice; no Activate follows.
    if (answer == PlayDataWindow::kResponsePlayReplay) {
      replayChosen_ = window.ReplayChosen();
      response(kResponsePlayReplay);
      return;
    }
    Activate();
  });
}

void StartupDialogWindow::Activate() {
  model_.Activate();
  Sync();
}

void StartupDialogWindow::Sync() {
  syncing_ = true;
  // The caption depends on the model's state, so the title is set again on every Sync.
  set_title(texts_.Tr(model_.Caption()));
  for (int i = 0; i < StartupDialog::kBoxCount; ++i) {
    const CheckBoxState& state = model_.CheckBox(static_cast<StartupDialog::Box>(i));
    checkBoxes_[i].set_active(state.checked);
    checkBoxes_[i].set_sensitive(state.enabled);
    notes_[i].set_sensitive(state.enabled);
  }
  // A negative index selects no item and leaves the radio buttons as they are.
  if (model_.CloudsIndex() >= 0) cloudsItems_[model_.CloudsIndex()].set_active(true);
  button1_.set_sensitive(model_.Button1Enabled());
  button2_.set_label(texts_.Tr(model_.Button2Caption()));
  languageBox_.set_active(model_.LanguageIndex());
  // The slider and its three labels are enabled or disabled together.
  for (Gtk::Widget* widget : std::initializer_list<Gtk::Widget*>{&spdBar_, &label7_, &label9_, &label10_}) {
    widget->set_sensitive(model_.SpeedBarEnabled());
  }
  spdBar_.set_value(model_.SpeedPosition());
  syncing_ = false;
}

void StartupDialogWindow::OpenHelp() {
  StartupHelpWindow help(*this, texts_);
  help.run();
  help.hide();
  Activate();
}

DialogResult StartupDialogWindow::Run() {
  // Activate runs first so the widgets match the model before the modal loop starts.
  Activate();
  const int response = run();
  hide();
  switch (response) {
    case Gtk::RESPONSE_YES:
      return DialogResult::FullScreen;
    case Gtk::RESPONSE_NO:
      return DialogResult::Window;
    case kResponseReset:
      return DialogResult::Reset;
    case kResponsePlayReplay:
      return DialogResult::PlayReplay;
    // Any other response, such as closing the window, counts as Closed.
    default:
      return DialogResult::Closed;
  }
}

// Modal help dialog over parent, built from StartupHelpEntries: each entry adds a bold heading and
// its text indented by 20 pixels.
StartupHelpWindow::StartupHelpWindow(Gtk::Window& parent, const common::TextCatalogue& texts)
    : Gtk::Dialog(texts.Tr(kHelpCaption), parent, true) {
  InstallStyle();
  set_name("avn-help");
  set_resizable(false);
  auto& content = *get_content_area();
  content.set_border_width(12);
  content.set_spacing(4);
  for (const HelpEntry& entry : StartupHelpEntries()) {
    auto* heading = Gtk::make_managed<Gtk::Label>(texts.Tr(entry.heading));
    heading->get_style_context()->add_class("heading");
    heading->set_halign(Gtk::ALIGN_START);
    heading->set_margin_top(6);
    auto* text = Gtk::make_managed<Gtk::Label>(texts.Tr(entry.text));
    text->set_halign(Gtk::ALIGN_START);
    text->set_xalign(0.0f);
    text->set_margin_start(20);
    content.pack_start(*heading, Gtk::PACK_SHRINK);
    content.pack_start(*text, Gtk::PACK_SHRINK);
  }
  add_button(texts.Tr(kHelpCloseCaption), Gtk::RESPONSE_CLOSE);
  show_all_children();
}

}  // namespace avn::settings::gtk
