// What the start routine and the game scene take of the hub: the gold box again when the game comes
// back to the foreground; the main screen itself, its stage alarm and timer and the testers' speed
// ratio of its panel; the stage entry's direction and the attendance checks of the stage loop; and the
// world map's way into the treasure island mode.
#include <optional>
#include <string>

#include "battle/devtools/UIQA.h"
#include "hub/DailyBonusPopup.h"
#include "hub/EtcDataSet.h"
#include "hub/EtcLogic.h"
#include "hub/MainUI.h"
#include "hub/WorldMapUI.h"
#include "hub/direction/DirectionDataSet.h"
#include "shell/game/GameMain.h"
#include "shell/game/GameMainLinks.h"
#include "shell/start/SceneSteps.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

MainUI* loadedMainUI() { return dynamic_cast<MainUI*>(UIManager::getUI(UI::Type::main)); }

const bool kHubScene = SceneSteps::add("MainUI.buildGoldBox", [] {
    if (auto* main = loadedMainUI()) main->buildGoldBox();
});

const bool kHubSceneLinks =
    GameMainLinks::mainScreen.provide(loadedMainUI) &&
    GameMainLinks::stageAlarm.provide(
        [](MainUI& main, const std::string& text) { main.showStageSkillAlarm(text, text); }) &&
    GameMainLinks::stageTimer.provide([](MainUI& main, const std::optional<std::string>& remain) {
        main.showStageTimer(remain.has_value());
        if (remain) main.updateStageRemainTime(*remain);
    }) &&
    GameMainLinks::testerGameSpeed.provide([]() -> std::optional<float> {
        if (!MainUI::qa_panel_on) return std::nullopt;
        return UIQA::qa_game_spd_ratio;
    }) &&
    GameMainLinks::stageEntered.provide(&DirectionDataSet::onStageEnter) &&
    GameMainLinks::dailyRewardWaiting.provide([] { return EtcDataSet::isDailyRewardAvailable; }) &&
    GameMainLinks::attendPage.provide(&EtcLogic::attendPage) &&
    GameMainLinks::attendViewShown.provide(&EtcDataSet::anyAttendViewShown) &&
    GameMainLinks::openDailyBonus.provide(
        [] { UIManager::load(UI::Type::daily_bonus, DailyBonusPopup::makeParam(true)); });

// The world map's treasure island button enters the treasure island mode of the game scene.
const bool kHubSceneCreed = [] {
    WorldMapUI::enterCreed = [] {
        if (GameMain::instance) GameMain::instance->changeState(GameMain::GAME_MODE::CREED);
    };
    return true;
}();

}  // namespace
}  // namespace game
