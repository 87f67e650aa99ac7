// The transtone exchange (source group to target group at 5 to 1), its group popup and its
// confirmation popup.
//
// layout elements of "Guardian/UI-PopUp-StoneChange" (all required; G is stone_patch, stone_publi or
// stone_cheat): PopUp/Text, PopUp/materialstone/subject/Text, PopUp/resultstone/subject/Text,
// PopUp/resultstone/text (texts); PopUp/btn/btn_cancle/button and btn_change/button (buttons) with their
// Text; PopUp/frame/Stone/G/Text; PopUp/materialstone/stone/button and PopUp/resultstone/stone/button
// (buttons) with the icons non and G beside them; PopUp/materialstone/stone_amount/Text and Text_all,
// PopUp/resultstone/stone_amount/Text; PopUp/materialstone/btn_amount/{-50,-5,+5,+50}/btn (buttons);
// PopUp/StoneChangeVFX (animator with the state "StoneChangeResult")
//
// layout elements of "Guardian/UI-PopUp-TranstoneSelect" (all required): PopUp/text_content (text);
// PopUp/stone/G/frame (button), PopUp/stone/G/lock with Text, PopUp/stone/G/select; PopUp/close_icon (button)
//
// layout elements of "Guardian/UI-PopUp-TranstoneChangeConfirm" (all required): PopUp/text_content;
// PopUp/btn/btn_cancle/button and btn_change/button (buttons) with their Text; PopUp/materialstone/G and
// PopUp/resultstone/G with their Text
#pragma once

#include <array>
#include <string>

#include "guardians/ui/SendOnce.h"
#include "platform/Effects.h"
#include "platform/Routine.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class TranstoneChangeUI : public UI {
public:
    std::string sourceTranstone;
    std::string targetTranstone;
    int changeCount = 0;  // source transtones to give: a multiple of 5
    int curCount = 0;     // the player's source transtones, as last read
    bool btnLock = false;  // the exchange animation plays: every button is ignored
    bool onInit = false;

    void build(const UIParam& param) override;
    void reloadLocale() override { initLocale(); }
    // As the cancel button; handled.
    bool onBack() override;
    void onDestroy() override;

    // The group popup's answer: type 1 the source, otherwise the target.
    void onSelectStone(int type, const std::string& group);
    // The exchange reply arrived: locks and plays the animation.
    void onAfterChange();
    // End of the animation: redraws, toasts the transtones obtained, unlocks.
    void onChangeAnimEnd();
    void onClickSelect(int type);
    void onClickStep(int delta);
    void onClickChange();
    void exitUI();

private:
    void init();
    void initLocale();
    void buildBar();
    void buildCurStone();
    void buildCount();
    platform::Routine playAnim();

    std::array<platform::ui::Text*, 6> labels_{};
    std::array<platform::ui::Text*, 3> bar_{};
    std::array<platform::GameObject*, 4> sourceIcons_{}, targetIcons_{};  // non, Patch, Publi, Cheat
    platform::ui::Text *sourceAmount_ = nullptr, *sourceHeld_ = nullptr, *targetAmount_ = nullptr;
    platform::GameObject* vfx_ = nullptr;
    platform::Animator* animator_ = nullptr;
    UIAniState* aniState_ = nullptr;
    PopupButton cancel_, change_, source_, target_;
    std::array<PopupButton, 4> steps_;
};

class TranstoneSelectUI : public UI {
public:
    int selectType = 1;  // 1 the source, 2 the target
    std::string sourceTranstone, targetTranstone;
    bool onInit = false;

    // Keys "type", "source", "target".
    static UIParam makeParam(int type, const std::string& source, const std::string& target);

    void build(const UIParam& param) override;
    void reloadLocale() override { initLocale(); }
    void onDestroy() override;

    // Ignored for the current source or target; otherwise handed to the exchange screen, then closed.
    void onClickStone(const std::string& group);

private:
    void init();
    void initLocale();

    platform::ui::Text* guide_ = nullptr;
    std::array<platform::GameObject*, 3> locks_{}, selects_{};
    std::array<platform::ui::Text*, 3> lockLabels_{};
    std::array<PopupButton, 3> stones_;
    PopupButton close_;
};

class TranstoneChangeConfirmUI : public UI {
public:
    int amount = 0;
    std::string sourceTranstone, targetTranstone;
    bool onInit = false;

    // Keys "amount", "source", "target".
    static UIParam makeParam(int amount, const std::string& source, const std::string& target);

    void build(const UIParam& param) override;
    void reloadLocale() override { initLocale(); }
    void onDestroy() override;

    // Sends the exchange; further presses wait for its reply.
    void onClickChange();
    void onAfterChange();

private:
    void init();
    void initLocale();

    std::array<platform::ui::Text*, 3> labels_{};
    std::array<platform::GameObject*, 3> sourceIcons_{}, targetIcons_{};
    std::array<platform::ui::Text*, 3> sourceTexts_{}, targetTexts_{};
    PopupButton cancel_, change_;
    SendOnce sending_;
};

}  // namespace game
