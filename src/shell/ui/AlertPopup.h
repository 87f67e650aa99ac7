// The one-button alert: a message and a confirm button that runs the callback with its array and then
// closes the alert. The back key closes it without the callback, or, when blocked, does nothing.
//
// layout elements (all required): PopUp/Text (text); PopUp/btn/btn_yes (button); PopUp/btn/btn_yes/Text
// (text)
#pragma once

#include <string>

#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class AlertPopup : public UI {
public:
    UICallback retCb;
    UICallbackParam retParam;
    bool isBackBlock = false;
    platform::ui::Text* txtMessage = nullptr;
    platform::ui::Text* txtYes = nullptr;
    bool onInit = false;

    // Keys "text", "yes_cb", "yes_param", "isBackBlock" (bool).
    static UIParam makeParam(const std::string& text, UICallback yesCallback, UICallbackParam yesParameter,
                             bool isBackBlock);

    void build(const UIParam& param) override;
    void reloadLocale() override { initLocale(); }
    // Always handled: closes the alert without its callback unless the back key is blocked.
    bool onBack() override;
    void onDestroy() override;

    void init();
    void initLocale();
    void onClickYes();

private:
    PopupButton yes_;
};

}  // namespace game
