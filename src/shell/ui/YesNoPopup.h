// The yes/no question: a message and two buttons; each button runs its callback with the array the
// opener paired with it and then closes the popup.
//
// layout elements (all required): PopUp/Text (text); PopUp/btn/btn_yes, PopUp/btn/btn_no (buttons);
// PopUp/btn/btn_yes/Text, PopUp/btn/btn_no/Text (texts)
#pragma once

#include <string>

#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class YesNoPopup : public UI {
public:
    UICallback yesCb;
    UICallbackParam yesParam;
    UICallback noCb;
    UICallbackParam noParam;
    platform::ui::Text* txtMessage = nullptr;
    platform::ui::Text* txtYes = nullptr;
    platform::ui::Text* txtNo = nullptr;
    bool onInit = false;

    // Keys "text", "yes_cb", "yes_param", "no_cb", "no_param"; any callback may be null.
    static UIParam makeParam(const std::string& text, UICallback yesCallback, UICallbackParam yesParameter,
                             UICallback noCallback, UICallbackParam noParameter);

    void build(const UIParam& param) override;
    void reloadLocale() override { initLocale(); }
    // The same as the no button; handled.
    bool onBack() override;
    void onDestroy() override;

    // Binds the elements and the buttons, once.
    void init();
    // Fonts and the two button labels.
    void initLocale();
    void onClickYes();
    void onClickNo();

private:
    PopupButton yes_, no_;
};

}  // namespace game
