// The guardian filter popup: edits, in place, the filter criteria of the screen that opened it (group,
// damage kind, range, promotion ranks, an equipped invention, a search text) and on confirm tells that
// screen to filter its list again.
//
// layout elements (all required): the filter frame (FilterFrame.h); below Frame: Selection/Frame_group/
// GridGroup/icon_{Patch,Publi,Cheat}_selected, Selection/Frame_Type/GridGroup/icon_{P,A}_selected,
// Selection/Frame_Position/GridGroup/icon_{Melee,Ranged}_selected (toggles); Selection/Frame_Promote/
// GridGroup/Btn_{President,Director,GeneralMngr,Manager,AssistantMngr,Staff,Intern} (toggles, ranks 7
// to 1, each with its label Text_...); InventionEquippedOnOff/icon_Off (toggle) and its Text
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "guardians/data/IGuardianFilter.h"
#include "guardians/ui/FilterFrame.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class GuardianFilterUI : public UI {
public:
    platform::ui::Toggle *patchToggle = nullptr, *publiToggle = nullptr, *cheatToggle = nullptr;
    platform::ui::Toggle *physicalToggle = nullptr, *abilityToggle = nullptr;
    platform::ui::Toggle *meleeToggle = nullptr, *rangeToggle = nullptr;
    platform::ui::Toggle* inventionToggle = nullptr;
    platform::ui::Text* viewInventionText = nullptr;
    platform::ui::InputField* inputChat = nullptr;  // the frame's search field
    std::map<int, platform::ui::Toggle*> _rankToggleDic;  // rank 1 to 7
    std::array<platform::ui::Text*, 7> rankTexts{};        // ranks 7 down to 1
    bool onInit = false;
    IGuardianFilter* iGuardianFilter = nullptr;

    static UIParam makeParam(IGuardianFilter* filter);
    void build(const UIParam& param) override;
    // Draws every control from the criteria.
    void afterActivate() override { buildAll(); }
    // As the dim background; handled.
    bool onBack() override;
    void reloadLocale() override { initLocale(); }
    void onDestroy() override;

    void buildAll();
    void onClickClear();
    void onClickConfirm();
    void onClickDim();

private:
    void init();
    void initLocale();
    void buildGroups();
    void buildTypes();
    void buildRanges();
    void buildRanks();
    void buildInvention();
    template <class T>
    void hookList(platform::ui::Toggle* toggle, std::optional<std::vector<T>> IGuardianFilter::*list, T value,
                  void (GuardianFilterUI::*redraw)());

    ToggleListeners hooks_;
    FilterFrame frame_;
};

}  // namespace game
