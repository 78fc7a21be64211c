// The rule quiz window (TForm6) in GTK over the RuleQuiz model.
#pragma once

#include <gtkmm.h>

#include <string>

#include "common/rng.h"
#include "settings/rule_quiz.h"

namespace avn::settings::gtk {

// Modal quiz dialog; the RuleQuiz it owns holds all the state, and Sync redraws the widgets from
// it after each action.
class RuleQuizWindow : public Gtk::Dialog {
 public:
  RuleQuizWindow(const std::string& path, common::Rng& rng, const std::string& savePath = {},
                 const common::TextCatalogue& texts = {});

  // These give outside code the model and the buttons that act on it; button4_, which only closes
  // the dialog, is not exposed.
  RuleQuiz& Model() { return quiz_; }
  Gtk::Button& Button1() { return button1_; }
  Gtk::Button& Button2() { return button2_; }
  Gtk::Button& Button3() { return button3_; }
  Gtk::Button& Button5() { return button5_; }

 private:
  void Sync();

  RuleQuiz quiz_;
  std::string saveFailure_;
  // Set once the save-failure warning has been shown.
  bool saveFailureShown_ = false;
  Gtk::Label label4_;
  Gtk::Label label6_;
  Gtk::Label label1_;
  Gtk::Label label3_;
  Gtk::Label answerCaption_;
  Gtk::Label label2_;
  Gtk::Button button1_;
  Gtk::Button button2_;
  Gtk::Button button3_;
  Gtk::Button button4_;
  Gtk::Button button5_;
};

}  // namespace avn::settings::gtk
