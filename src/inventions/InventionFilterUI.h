// The invention filter popup: edits, in place, the choices of the list screen that opened it (bookmark
// groups, grades, the fixed effect's stat, a search text) and on confirm has that screen rebuild.
//
// layout elements (all required): the filter frame (guardians/ui/FilterFrame.h); below Frame:
// Selection/Frame_group/GridGroup/icon_{Patch,Publi,Cheat,Stage,ForceFight}_selected,
// Selection/Frame_Promote/GridGroup/{6..1}star, Selection/Frame_OptionStat/GridGroup/icon_inc_{damage,
// health,guardian_level,damage_reduce,speed,skill_chance}_selected (toggles)
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "guardians/ui/FilterFrame.h"
#include "inventions/IInventionFilter.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class InventionFilterUI : public UI {
  public:
    IInventionFilter* owner = nullptr;
    std::map<Invention::Bookmark, platform::ui::Toggle*> groupToggles;
    std::map<int, platform::ui::Toggle*> gradeToggles;  // 6 down to 1
    std::map<std::string, platform::ui::Toggle*> statToggles;
    bool onInit = false;

    // {"i_invention_filter": owner}
    static UIParam makeParam(IInventionFilter* owner);
    void build(const UIParam& param) override;
    void afterActivate() override { buildAll(); }
    // As the dim; handled.
    bool onBack() override;
    void reloadLocale() override { initLocale(); }
    void onDestroy() override;

    // Groups, stats, grades and the search field from the owner's choices.
    void buildAll();
    void onClickClear();
    void onClickConfirm();
    void onClickDim();

  private:
    void init();
    void initLocale();
    void buildGroups();
    void buildGrades();
    void buildStats();
    void buildSearch();

    ToggleListeners hooks_;
    FilterFrame frame_;
};

}  // namespace game
