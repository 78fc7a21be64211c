/*
 * Builds the rule quiz dialog on top of a RuleQuiz model and keeps the widgets a mirror of it. The
 * constructor lays out a heading row, the question text, the two answer buttons beside the
 * verdict, the explanation and a bottom row of next, reset and end buttons. Each button handler
 * except end first calls one model action and then Sync, which reads every text, the verdict style
 * and the button states back from the model. The end button only closes the dialog with
 * RESPONSE_CLOSE.
 */
#include "settings/gtk/rule_quiz_window.h"

#include "settings/gtk/style.h"

namespace avn::settings::gtk {
namespace {

// Width in pixels that the question and explanation areas request; together with the one-character
// maximum set below, it is the width at which their text wraps.
constexpr int kTextWidth = 440;
// Untranslated key; the constructor translates it once and keeps the result in saveFailure_.
constexpr const char* kSaveFailure =
    common::N_("成績を保存できませんでした。フォルダが書き込み禁止になっていないか確認してください。");

void SetUpTextArea(Gtk::Label& label, const char* name, int height) {
  label.set_name(name);
  label.set_size_request(kTextWidth, height);
  label.set_line_wrap(true);
  label.set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
  // A maximum of one character keeps the label's natural width small, so the size request, not the
  // length of the text, decides where lines wrap.
  label.set_max_width_chars(1);
  label.set_xalign(0.0f);
  label.set_yalign(0.0f);
  label.set_selectable(false);
}

}  // namespace

RuleQuizWindow::RuleQuizWindow(const std::string& path, common::Rng& rng,
                               const std::string& savePath, const common::TextCatalogue& texts)
    : quiz_(path, rng, savePath, texts), saveFailure_(texts.Tr(kSaveFailure)) {
  InstallStyle();
  set_title(texts.Tr(kQuizCaption));
  set_resizable(false);
  set_position(Gtk::WIN_POS_CENTER);

  auto& content = *get_content_area();
  content.set_border_width(10);
  content.set_spacing(6);

  auto* top = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 6);
  label4_.set_halign(Gtk::ALIGN_START);
  label6_.set_halign(Gtk::ALIGN_END);
  top->pack_start(label4_, Gtk::PACK_EXPAND_WIDGET);
  top->pack_end(label6_, Gtk::PACK_SHRINK);
  content.pack_start(*top, Gtk::PACK_SHRINK);

  SetUpTextArea(label1_, "avn-quiz-question", 120);
  content.pack_start(label1_, Gtk::PACK_SHRINK);

  auto* answerRow = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 8);
  button1_.set_label(texts.Tr(kQuizCircle));
  button2_.set_label(texts.Tr(kQuizCross));
  for (Gtk::Button* button : {&button1_, &button2_}) {
    button->set_size_request(72, 44);
    button->get_style_context()->add_class("avn-quiz-mark");
  }
  label3_.set_name("avn-quiz-verdict");
  answerRow->pack_start(button1_, Gtk::PACK_SHRINK);
  answerRow->pack_start(button2_, Gtk::PACK_SHRINK);
  answerRow->pack_start(label3_, Gtk::PACK_EXPAND_WIDGET);
  content.pack_start(*answerRow, Gtk::PACK_SHRINK);

  answerCaption_.set_text(texts.Tr(kQuizAnswerCaption));
  answerCaption_.set_halign(Gtk::ALIGN_START);
  content.pack_start(answerCaption_, Gtk::PACK_SHRINK);
  SetUpTextArea(label2_, "avn-quiz-explanation", 100);
  content.pack_start(label2_, Gtk::PACK_SHRINK);

  auto* bottom = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 6);
  button3_.set_label(texts.Tr(kQuizNextCaption));
  button4_.set_label(texts.Tr(kQuizEndCaption));
  button5_.set_label(texts.Tr(kQuizResetCaption));
  bottom->pack_start(button3_, Gtk::PACK_SHRINK);
  bottom->pack_start(button5_, Gtk::PACK_SHRINK);
  bottom->pack_end(button4_, Gtk::PACK_SHRINK);
  content.pack_start(*bottom, Gtk::PACK_SHRINK);

  // The circle button answers true and the cross button answers false.
  button1_.signal_clicked().connect([this] {
    quiz_.Answer(true);
    Sync();
  });
  button2_.signal_clicked().connect([this] {
    quiz_.Answer(false);
    Sync();
  });
  button3_.signal_clicked().connect([this] {
    quiz_.NextQuestion();
    Sync();
  });
  button5_.signal_clicked().connect([this] {
    quiz_.ResetProgress();
    Sync();
  });
  button4_.signal_clicked().connect([this] { response(Gtk::RESPONSE_CLOSE); });

  // Sync has to come after show_all_children, which shows the reset button; otherwise the button
  // would stay visible even when the model wants it hidden.
  show_all_children();
  Sync();
}

void RuleQuizWindow::Sync() {
  label4_.set_text(quiz_.Heading());
  label6_.set_text(quiz_.Counter());
  label1_.set_text(quiz_.QuestionText());
  label2_.set_text(quiz_.Explanation());
  label3_.set_text(quiz_.Verdict());
  // Both classes are removed before one is added, so exactly one of right and wrong is set at a
  // time; the stylesheet colours right red and wrong black.
  auto verdictStyle = label3_.get_style_context();
  verdictStyle->remove_class("right");
  verdictStyle->remove_class("wrong");
  verdictStyle->add_class(quiz_.VerdictIsRight() ? "right" : "wrong");
  button1_.set_sensitive(quiz_.AnswerButtonsEnabled());
  button2_.set_sensitive(quiz_.AnswerButtonsEnabled());
  button3_.set_sensitive(quiz_.NextButtonEnabled());
  button5_.set_visible(quiz_.ResetButtonVisible());
  button5_.set_sensitive(quiz_.ResetButtonVisible());
  // The warning appears at most once for the life of the window, however many later actions still
  // report a failed save; run blocks until the player presses OK.
  if (quiz_.SaveFailed() && !saveFailureShown_) {
    saveFailureShown_ = true;
    Gtk::MessageDialog message(*this, saveFailure_, false, Gtk::MESSAGE_WARNING, Gtk::BUTTONS_OK, true);
    message.run();
  }
}

}  // namespace avn::settings::gtk
