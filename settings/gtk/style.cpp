/*
 * Installs one CSS provider for the pre-game windows. Its rules select widgets by the names and
 * classes those windows set, such as avn-startup, avn-help and the avn-quiz names.
 */
#include "settings/gtk/style.h"

#include <gtkmm.h>

namespace avn::settings::gtk {

void InstallStyle() {
  // The static flag makes later calls return at once, so the provider is added a single time per
  // process.
  static bool installed = false;
  if (installed) return;
  installed = true;
  auto css = Gtk::CssProvider::create();
  css->load_from_data(R"(
    #avn-startup { background-color: #c0c0c0; }
    #avn-startup checkbutton label, #avn-startup button label, #avn-startup frame > label {
      font-weight: bold;
      font-size: 12px;
    }
    #avn-startup .heading { font-weight: bold; }
    #avn-startup .note { font-size: 11px; }
    #avn-help .heading { font-weight: bold; }
    #avn-quiz-question { background-color: #fff8dc; padding: 6px; }
    #avn-quiz-explanation { background-color: #ffffff; padding: 6px; }
    .avn-quiz-mark label { font-size: 16pt; font-weight: bold; }
    #avn-quiz-verdict { font-size: 19pt; font-weight: bold; }
    #avn-quiz-verdict.right { color: #ff0000; }
    #avn-quiz-verdict.wrong { color: #000000; }
  )");
  // It is added to the default screen at application priority, so the rules reach every window on
  // that screen.
  Gtk::StyleContext::add_provider_for_screen(Gdk::Screen::get_default(), css,
                                             GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

}  // namespace avn::settings::gtk
