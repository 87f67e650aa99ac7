// The title bar over a content battle: the content's name, the stage or floor and the exit button with
// its confirmation per mode; opening it plays the stage-start banner and moves the speed widget to its
// battle place, hiding it moves the widget back.
//
// layout elements (all required): Bar (lowered under a notch) with Bar/Text_Name, Bar/Text_Floor
// (texts) and Bar/Btn_Back (button)
#pragma once

#include <functional>
#include <string>

#include "platform/ui/Text.h"
#include "shell/game/GameMain.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class BattleTitleUI : public UI {
public:
    using BackCb = std::function<void()>;

    platform::ui::Text* nameText = nullptr;
    platform::ui::Text* floorText = nullptr;
    platform::ui::Button* backBtn = nullptr;
    bool onInit = false;
    BackCb backCb;
    GameMain::GAME_MODE uiType = GameMain::GAME_MODE::DUNGEON;

    static UIParam makeParam(GameMain::GAME_MODE type, const std::string& title, const std::string& stage,
                             BackCb backCb);
    void build(const UIParam& param) override;
    // The exit question; handled.
    bool onBack() override;
    void unlinkCallback() override;
    void reloadLocale() override;
    // The Escape key while the bar is shown and no popup is up.
    void update(double dt) override;
    void onDestroy() override { back_.release(); }

    void onClickBackBtn();
    void onConfirmExit();
    // The confirmation text key of a mode (empty for a mode without one).
    static std::string exitTextKey(GameMain::GAME_MODE mode);

private:
    void init();
    PopupButton back_;
};

}  // namespace game
