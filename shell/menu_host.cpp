// The menu system's view of the main form: sounds, waits, volumes and the
// quit page's save and exit.
#include "presentation/sdl/sdl_keys.h"
#include "shell/bindings.h"
#include "shell/game.h"

namespace avn::shell {

namespace {

// Adapts the menu interface to the main form by forwarding each call to the form's sound,
// platform, options or resources.
class FormMenuHost final : public menus::MenuHost {
 public:
  explicit FormMenuHost(TForm1& form) : form_(form) {}
  void PlayEffect(int slot) override { form_.Sound->PlayEffect(slot, 0, false, false); }
  void SleepMs(int ms) override { form_.platform.sleepMs(ms); }
  void ApplyVolumes(int seVol, int bgmVol) override { form_.Sound->SetVolumes(seVol, bgmVol); }
  void Quit() override { form_.QuitSavingOptions(); }
  const input::Bindings& Bindings() override { return form_.platform.bindings(); }
  // The new bindings are applied to the platform and named into the in-memory options before the
  // write, so the options file receives them.
  void SetBindings(const input::Bindings& bindings) override {
    form_.platform.setBindings(bindings);
    NameBindings(bindings, form_.Option);
    // An options file that could not be read is never replaced.
    if (form_.OptionsUnreadable) return;
    const std::string optionsFile = form_.settings.folders.OptionsFile();
    std::string error;
    if (!settings::WriteBindings(optionsFile, form_.Option, &error)) {
      // A failed write goes through ReportUnsaved, which reports each file name only once per run.
      form_.ReportUnsaved({optionsFile}, error);
    }
  }
  std::string KeyName(input::KeyCode code) override { return sdl::KeyCodeName(code); }
  void MissionError(const std::string& text) override { form_.ShowMissionError(text); }
  void ChooseLanguage(const std::string& setting) override { form_.ChooseLanguage(setting); }
  void ShowPortrait(int type) override { form_.Resources->ShowPortrait(type); }

 private:
  TForm1& form_;
};

}  // namespace

void TForm1::CreateMenus() {
  // Host must exist before Pages, because the menu context holds a reference to *Menus.Host.
  Menus.Host = std::make_unique<FormMenuHost>(*this);
  Menus.Pages = std::make_unique<menus::TSTMENU>(menus::MenuContext{
      Sprites, Background, *Quads, *Text, Resources->pictures(), Option.SurfaceMode, Option,
      *Records.Missions, Records.Tables->Catalogue, Records.Tables->Selection, Records.BriefingText, Records.UserMissionFolders, Records.PlayLog.ini(), Records.UserMissions, *Battle.World, Battle.Choice, Menus.PageReady,
      LastKeyShift, *Menus.Host, Texts});
}

}  // namespace avn::shell
