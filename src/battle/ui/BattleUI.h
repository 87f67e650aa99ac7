// The battle HUD of the content battles: the time left and three rows of guardian portraits (physical
// and ability-power damage dealers, barred guardians) that follow the battle's damage live; hands the
// battle's win or loss to the content.
//
// layout elements (all required): Top/Text_Type, Top/Text_Time (texts); Rows/Row_P, Rows/Row_A,
// Rows/Row_Ban (BattleSlot rows)
#pragma once

#include <array>
#include <functional>

#include "battle/ui/BattleSlot.h"
#include "core/foundation/BigDouble.h"
#include "platform/ui/Text.h"
#include "shell/game/GameMain.h"
#include "shell/ui/UI.h"

namespace game {

class UnitObject;

class BattleUI : public UI {
public:
    using ResultCb = std::function<void(bool)>;

    platform::ui::Text* typeText = nullptr;
    platform::ui::Text* battleRemainTimeText = nullptr;
    std::array<BattleSlot*, 3> battleSlotArr{};  // 0 physical, 1 ability power, 2 barred
    bool onInit = false;
    ResultCb resultCb;
    GameMain::GAME_MODE uiType = GameMain::GAME_MODE::DUNGEON;

    static UIParam makeParam(GameMain::GAME_MODE type, ResultCb resultCb);
    void build(const UIParam& param) override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override;
    // The HUD stays for the whole battle: the back key does nothing here.
    bool onBack() override { return true; }
    void update(double dt) override;
    void onDestroy() override { unlinkCallback(); }

    void battleWin();
    void battleDefeat();
    // A unit's damage total so far (the damage meter's observer).
    void onCallMeter(const UnitObject* unitObj, const BigDouble& damage);
    // The timer text of a time left in seconds: fraction dropped, below 0 as 0, "mm:ss" (hours dropped).
    static std::string remainTimeText(double seconds);

private:
    void init();
    void buildType();
    void updateTimer();
};

}  // namespace game
