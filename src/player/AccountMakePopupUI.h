// The nickname popup of a new player: a duplicate check and a confirm button over one entry; once the
// server takes the name the popup plays its end animation, closes and lowers "title".
//
// layout elements (all required): Nickname (node; its animator is added here), Nickname/Text (text),
// Nickname/Btn_Check, Nickname/Btn_OK (buttons), Nickname/Btn_Check/Text, Nickname/Btn_OK/Text (texts),
// Nickname/InputField (input field), Nickname/InputField/Placeholder, Nickname/InputField/Text (texts)
#pragma once

#include <memory>
#include <string>

#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

// The animator of the "Nickname" part: the state playing and when it started (frame time).
class NicknameAnimator : public platform::Component {
  public:
    static constexpr const char* kDefaultState = "NicknameDefault";
    static constexpr const char* kDoneState = "NicknameAni";

    // Plays a state from its start; an unknown state is logged and nothing changes.
    void play(const std::string& state);
    const std::string& currentState() const { return state_; }
    double startTime() const { return startTime_; }

  private:
    std::string state_;
    double startTime_ = 0;
};

class AccountMakePopupUI : public UI {
  public:
    static constexpr double CLOSE_DELAY = 3.0;  // seconds of frame time from the accepted name to the close

    NicknameAnimator* animator = nullptr;
    platform::ui::Text* txtGuide = nullptr;
    platform::ui::Text* txtCheck = nullptr;
    platform::ui::Text* txtOK = nullptr;
    platform::ui::InputField* input = nullptr;
    platform::ui::Text* txtPlaceholder = nullptr;
    platform::ui::Text* txtInput = nullptr;
    bool onInit = false;

    // Opened without parameters; the entry starts empty and the confirm button shown.
    void build(const UIParam& param) override;
    void reloadLocale() override { initLocale(); }
    // The back key does not close it.
    bool onBack() override { return true; }
    void onDestroy() override;

    void init();
    void initLocale();
    // Both do nothing for an empty entry.
    void onClickCheck();
    void onClickOK();
    // The server took the name.
    void onNameSet();

  private:
    std::string entry() const;
    PopupButton check_, ok_;
    // Replies arriving after the screen is gone find it expired.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace game
