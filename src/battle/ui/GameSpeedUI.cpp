// The speed widget.
#include "battle/ui/GameSpeedUI.h"

#include <charconv>
#include <cmath>

#include "player/GameSpeed.h"
#include "core/time/TimeControl.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Shows the game-speed button with the current scale and the time it has left. init looks up the
// parts once and leaves the widget hidden; update then follows the player's best speed entry each
// frame and rewrites a text when its value has changed. Other screens reach the widget through get
// and shift the button between its two horizontal places.
const bool kGameSpeedUIRegistered = UIRegistry::add<GameSpeedUI>("GameSpeedUI");

// "x" and the scale in its shortest decimal form: 1.5 gives x1.5, 2 gives x2.
std::string scaleText(float scale) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, scale);
    if (ec != std::errc()) return "x";
    // to_chars writes no terminating zero, so the string is built from the range up to end.
    return "x" + std::string(buf, end);
}

}  // namespace

GameSpeedUI* GameSpeedUI::get() {
    // The cast gives null both when no widget is set and when it is of another type, so callers
    // have to check.
    return dynamic_cast<GameSpeedUI*>(UIManager::gameSpeedUI());
}

void GameSpeedUI::build(const UIParam&) {
    if (!onInit) init();
}

void GameSpeedUI::init() {
    if (onInit) return;
    platform::GameObject* go = gameObject();
    // Returns with onInit still false, so a later build can try again.
    if (!go) return;
    namespace ui = platform::ui;
    rect = go->getComponent<ui::RectTransform>();
    speedUpRect = ui::requireElement<ui::RectTransform>(go, "speed_up");
    btnStageSpd = ui::requireElement<ui::Button>(go, "speed_up/btn_stage_spd");
    txtCurStageSpd = ui::requireElement<ui::Text>(go, "txt_cur_spd");
    txtRemainSpdTime = ui::requireElement<ui::Text>(go, "txt_remain_time");
    imgStageSpdOff = ui::requireElement<ui::Image>(go, "img_spd_off");
    imgStageSpdOn = ui::requireElement<ui::Image>(go, "img_spd_on");
    imgSpdIconOn = ui::requireElement<ui::Image>(go, "img_spd_icon_on");
    imgSpdIconOff = ui::requireElement<ui::Image>(go, "img_spd_icon_off");
    initLocale();
    if (btnStageSpd) btnStageSpd->onClick.addListener([this] { toggleStageSpeed(); });
    // Takes the current state from GameMain, so the on and off images are right before the first
    // click.
    setStageSpdState(GameMain::is_stage_speed_up);
    UIManager::notch(rect);
    onInit = true;
    go->setActive(false);
}

void GameSpeedUI::initLocale() {
    if (txtCurStageSpd) Locale::setFontByLocale(txtCurStageSpd);
    if (txtRemainSpdTime) Locale::setFontByLocale(txtRemainSpdTime);
}

void GameSpeedUI::setStageSpdState(bool flag) {
    platform::ui::setShown(imgStageSpdOn, flag);
    platform::ui::setShown(imgSpdIconOn, flag);
    platform::ui::setShown(imgStageSpdOff, !flag);
    platform::ui::setShown(imgSpdIconOff, !flag);
}

void GameSpeedUI::toggleStageSpeed() {
    // The click just forwards the request; the images do not change here but through
    // setStageSpdState.
    GameMain::toggleGameSpeed();
}

void GameSpeedUI::setPosX(float x) {
    if (!speedUpRect) return;
    // Keeps the present height, so the two places differ in x alone.
    speedUpRect->anchoredPosition = {x, speedUpRect->anchoredPosition.y};
}

void GameSpeedUI::setBasePos() {
    setPosX(BASE_POS_X);
}

void GameSpeedUI::setBattlePos() {
    setPosX(BATTLE_POS_X);
}

void GameSpeedUI::update(double) {
    const auto& best = PlayerDataSet::max_game_spd_data;
    // Without a speed entry the button is hidden and the texts keep their last values until an
    // entry exists again.
    if (!best) {
        platform::ui::setShown(speedUpRect, false);
        return;
    }
    platform::ui::setShown(speedUpRect, true);
    // Comparing with the scale last shown avoids formatting the same text each frame.
    if (txtCurStageSpd && best->time_scale != shownScale_) {
        shownScale_ = best->time_scale;
        txtCurStageSpd->text = scaleText(shownScale_);
    }
    const double left = static_cast<double>(best->end_game_time) - platform::FrameLoop::time();
    // Counts a started second as a full one: 9.4 seconds left gives 9 + 1 = 10, and 0.3 gives 1,
    // so the display does not read 0 while time remains.
    const long long seconds = static_cast<long long>(std::trunc(left)) + 1;
    if (txtRemainSpdTime && seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        txtRemainSpdTime->text = TimeControl::getRemainTimeStr(seconds);
    }
}

}  // namespace game
