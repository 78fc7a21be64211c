#include "settings/gtk/pre_game_windows.h"

#include <glib-unix.h>
#include <gtkmm.h>

#include <cstdlib>

#include "settings/gtk/rule_quiz_window.h"
#include "settings/gtk/startup_dialog_window.h"

namespace avn::settings::gtk {

namespace {

// A closed window leaves the screen only when the toolkit has handled the
// events its closing caused; the game's own window opens right after.
void SettleWindows() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  gdk_display_flush(gdk_display_get_default());
}

// Every dialog on screen answers as if its window were closed; the toolkit
// keeps calling this while the run ends.
gboolean CloseEveryDialog(gpointer) {
  GList* windows = gtk_window_list_toplevels();
  for (GList* w = windows; w != nullptr; w = w->next) {
    if (GTK_IS_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data))) {
      gtk_dialog_response(GTK_DIALOG(w->data), GTK_RESPONSE_DELETE_EVENT);
    }
  }
  g_list_free(windows);
  return G_SOURCE_CONTINUE;
}

gboolean OnEndRequested(gint, GIOCondition, gpointer) {
  CloseEveryDialog(nullptr);
  // From now on a dialog that opens closes within a moment.
  g_timeout_add(50, CloseEveryDialog, nullptr);
  return G_SOURCE_REMOVE;
}

}  // namespace

void CloseDialogsWhenReadable(int descriptor) {
  if (descriptor >= 0) g_unix_fd_add(descriptor, G_IO_IN, OnEndRequested, nullptr);
}

bool InitToolkit() {
  // Our windows draw no GL; left on, the toolkit loads a whole GL driver at
  // start-up (tens of megabytes with a software one) only to pick visuals.
  // A player's own GDK_GL setting is kept.
  setenv("GDK_GL", "disable", 0);
  if (!gtk_init_check(nullptr, nullptr)) return false;
  Gtk::Main::init_gtkmm_internals();
  return true;
}

DialogResult RunStartupDialog(TOPTION& option, const std::string& versionText, int colourDepth,
                              const common::TextCatalogue& texts,
                              const std::function<void(const std::string&)>& onLanguageChanged,
                              const std::function<void(bool)>& onAlphaTexChanged,
                              const world::MissionTable* missions,
                              const std::string& missionDatabaseFile,
                              const HistoryActions& history, std::string* replayChosen) {
  DialogResult result;
  {
    StartupDialogWindow window(option, versionText, colourDepth, texts, onLanguageChanged);
    window.Model().onAlphaTexChanged = onAlphaTexChanged;
    if (missions != nullptr) window.EnableRecordWindows(*missions, missionDatabaseFile, history);
    result = window.Run();
    if (replayChosen != nullptr) *replayChosen = window.ReplayChosen();
  }
  SettleWindows();
  return result;
}

void RunRuleQuiz(TOPTION& option, const std::string& quizFile, const std::string& progressFile,
                 common::Rng& rng, const common::TextCatalogue& texts) {
  {
    RuleQuizWindow window(quizFile, rng, progressFile, texts);
    window.run();
    window.hide();
    option.QuizPassed = option.QuizPassed || window.Model().PassedInThisRun();
  }
  SettleWindows();
}

void ShowMessageBox(const std::string& caption, const std::string& text) {
  {
    Gtk::MessageDialog message(text, false, Gtk::MESSAGE_INFO, Gtk::BUTTONS_OK, true);
    message.set_title(caption);
    message.run();
    message.hide();
  }
  SettleWindows();
}

}  // namespace avn::settings::gtk
