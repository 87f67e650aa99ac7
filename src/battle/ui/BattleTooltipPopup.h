// The rules of the battle contents: all four sections listed, the one asked for highlighted.
//
// layout elements (all required): Dim (button, the dimmed background); below PopUp, for each content
// X of Dungeon, Pvp, Raid, Pyramid: X_Off and X_On, each with Title and Desc (texts)
#pragma once

#include <array>

#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class BattleTooltipPopup : public UI {
public:
    enum class TooltipType : int { dungeon = 0, pvp = 1, raid = 2, pyramid = 3 };
    using Pair = std::array<platform::GameObject*, 2>;  // 0 the plain section, 1 the highlighted one
    using TextPair = std::array<platform::ui::Text*, 2>;

    platform::ui::Button* cancelBtn = nullptr;
    Pair objDungeon{}, objPvp{}, objRaid{}, objPyramid{};
    TextPair textLocaleDungeonTitle{}, textLocaleDungeonDesc{}, textLocalePvpTitle{}, textLocalePvpDesc{},
        textLocaleRaidTitle{}, textLocaleRaidDesc{}, textLocalePyramidTitle{}, textLocalePyramidDesc{};
    bool onInit = false;

    static UIParam makeParam(TooltipType type);
    void build(const UIParam& param) override;
    // Closes the popup; handled.
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override { cancel_.release(); }

    void onClickCancel();

private:
    void init();
    void applyTexts();
    PopupButton cancel_;
};

}  // namespace game
