// The review prompt: asks once per installation whether the player will rate the game; yes opens the
// store page. Both answers and the back key end it for good.
//
// layout elements (all required): PopUP/Frame/Text_upper, PopUP/Frame/Text_down (texts),
// PopUP/Frame/Btn_Yellow, PopUP/Frame/Btn_brown (buttons), each button's Text (text)
#pragma once

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/ui/UI.h"

namespace game {

class ReviewUI : public UI {
public:
    static constexpr const char* kLayout = "Common/UI-PopUp-Review";
    // Preference: 1 once the player has answered; absent means 0.
    static constexpr const char* kReviewDone = "review_done";

    platform::ui::Text* titleText = nullptr;
    platform::ui::Text* descText = nullptr;
    platform::ui::Text* yesBtnText = nullptr;
    platform::ui::Text* noBtnText = nullptr;
    platform::ui::Button* yesBtn = nullptr;
    platform::ui::Button* noBtn = nullptr;
    bool onInit = false;

    // The prompt reads no parameters.
    void build(const UIParam& param) override;
    void linkCallback() override {}
    void unlinkCallback() override {}
    // The same as the no button; handled.
    bool onBack() override;
    void reloadLocale() override { initLocale(); }
    void onDestroy() override;

    // Binds the elements and the two buttons, once.
    void init();
    // The current language's font and texts on the four texts.
    void initLocale();
    void onClickYes();
    void onClickNo();

private:
    // The buttons' objects, so that the listeners are removed only from buttons that still exist.
    std::weak_ptr<platform::GameObject> yesObj_, noObj_;
    int yesListener_ = 0;
    int noListener_ = 0;
};

}  // namespace game
