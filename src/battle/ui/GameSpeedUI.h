// The speed widget on the frame layer: the grant in force (its scale and time left), the boost's on/off
// state and the button that switches it, at its base or battle place.
//
// layout elements (under "SpeedUp" of ui/UI/UICanvas): speed_up (rect, the speed-up area),
// speed_up/btn_stage_spd (button), txt_cur_spd (text), txt_remain_time (text), img_spd_off,
// img_spd_on, img_spd_icon_on, img_spd_icon_off (images); every one required.
#pragma once

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/ui/UI.h"

namespace game {

// Not a screen of the screen table: the screen manager attaches it once to "SpeedUp" and keeps it as
// UIManager::gameSpeedUI().
class GameSpeedUI : public UI {
  public:
    static constexpr float BASE_POS_X = 170;    // canvas units
    static constexpr float BATTLE_POS_X = 140;  // while a mode battle's title bar is open

    platform::ui::RectTransform* speedUpRect = nullptr;
    platform::ui::RectTransform* rect = nullptr;  // the widget's own area
    platform::ui::Button* btnStageSpd = nullptr;
    platform::ui::Text* txtCurStageSpd = nullptr;
    platform::ui::Text* txtRemainSpdTime = nullptr;
    platform::ui::Image* imgStageSpdOff = nullptr;
    platform::ui::Image* imgStageSpdOn = nullptr;
    platform::ui::Image* imgSpdIconOn = nullptr;
    platform::ui::Image* imgSpdIconOff = nullptr;
    bool onInit = false;

    // The widget the screen manager keeps; none before the screens are set up.
    static GameSpeedUI* get();

    // Once: finds the parts, applies fonts, hooks the button, shows the switch state, lowers the widget
    // under a notch and hides it.
    void init();
    // Runs init the first time.
    void build(const UIParam& param) override;
    // The language's font on both texts.
    void initLocale();
    void reloadLocale() override { initLocale(); }
    // The on state (on image and speed icon) or the off state (off image and disabled icon).
    void setStageSpdState(bool flag);
    // The button: flips the boost.
    void toggleStageSpeed();
    void setBasePos();
    void setBattlePos();
    // Without a grant in force the speed-up area is hidden; otherwise it shows the grant's scale and
    // the whole seconds left plus one (never 0 while the grant runs).
    void update(double dt) override;

  private:
    void setPosX(float x);
    float shownScale_ = -1;
    long long shownSeconds_ = -1;
};

}  // namespace game
