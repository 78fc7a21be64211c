// The menu system's view of the main form: sounds, waits, volumes and the
// quit page's save and exit.
#include "shell/game.h"

namespace avn::shell {

namespace {

class FormMenuHost final : public menus::MenuHost {
 public:
  explicit FormMenuHost(TForm1& form) : form_(form) {}
  void PlayEffect(int slot) override { form_.Sound->PlayEffect(slot, 0, false, false); }
  void SleepMs(int ms) override { form_.platform.sleepMs(ms); }
  void ApplyVolumes(int seVol, int bgmVol) override { form_.Sound->SetVolumes(seVol, bgmVol); }
  void Quit() override { form_.QuitSavingOptions(); }
  void MissionError(const std::string& text) override { form_.ShowMissionError(text); }

 private:
  TForm1& form_;
};

}  // namespace

void TForm1::CreateMenus() {
  MenuHostImpl = std::make_unique<FormMenuHost>(*this);
  Menus = std::make_unique<menus::TSTMENU>(menus::MenuContext{
      Sprites, Background, *Quads, *Text, Resources->pictures(), Option.SurfaceMode, Option,
      *Missions, Tables->Catalogue, Tables->Selection, BriefingText, UserMissionFolders, PlayLog.ini(), UserMissions, *Battle, Choice, PageReady,
      LastKeyShift, *MenuHostImpl});
}

}  // namespace avn::shell
