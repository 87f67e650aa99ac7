// The one-button alert: a message and a confirm button that runs the callback with its array and then
// closes the alert. The back key closes it without the callback, or, when blocked, does nothing.
//
// layout elements (all required): PopUp/Text (text); PopUp/btn/btn_yes (button); PopUp/btn/btn_yes/Text
// (text)
#pragma once

#include <string>

#include "platform/ui/Text.h"
#include "shell/ui/MessagePopup.h"

namespace game {

class AlertPopup : public MessagePopup {
public:
    UICallback retCb;
    UICallbackParam retParam;
    bool isBackBlock = false;
    platform::ui::Text* txtMessage = nullptr;
    platform::ui::Text* txtYes = nullptr;

    // Keys "text", "yes_cb", "yes_param", "isBackBlock" (bool).
    static UIParam makeParam(const std::string& text, UICallback yesCallback, UICallbackParam yesParameter,
                             bool isBackBlock);

    void build(const UIParam& param) override;
    // Always handled: closes the alert without its callback unless the back key is blocked.
    bool onBack() override;

    void initLocale() override;
    void onClickYes();

protected:
    void bindParts(platform::GameObject* root) override;
};

}  // namespace game
