// The yes/no question: a message and two buttons; each button runs its callback with the array the
// opener paired with it and then closes the popup.
//
// layout elements (all required): PopUp/Text (text); PopUp/btn/btn_yes, PopUp/btn/btn_no (buttons);
// PopUp/btn/btn_yes/Text, PopUp/btn/btn_no/Text (texts)
#pragma once

#include <string>

#include "platform/ui/Text.h"
#include "shell/ui/MessagePopup.h"

namespace game {

class YesNoPopup : public QuestionPopup {
public:
    platform::ui::Text* txtMessage = nullptr;
    platform::ui::Text* txtYes = nullptr;
    platform::ui::Text* txtNo = nullptr;

    // The button sound plays before the callback.
    YesNoPopup() : QuestionPopup(SoundAt::beforeCallback) {}

    // Keys "text", "yes_cb", "yes_param", "no_cb", "no_param"; any callback may be null.
    static UIParam makeParam(const std::string& text, UICallback yesCallback, UICallbackParam yesParameter,
                             UICallback noCallback, UICallbackParam noParameter);

    void build(const UIParam& param) override;
    // Fonts and the two button labels.
    void initLocale() override;

protected:
    void bindParts(platform::GameObject* root) override;
};

}  // namespace game
