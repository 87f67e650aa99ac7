// The one-line text input: a guide text, a field and two buttons. Yes hands the field's text, as typed,
// to the opener's callback; no and the back key close the popup without it. The field shows the typed
// text as plain text, so a "<" typed by the player never opens a tag.
//
// Kinds in use: 1 guild search, 2 guild notice, 3 guild name and introduction.
//
// layout elements (all required): PopUp/Panel/Input (input field);
// PopUp/Panel/Input/InputField/Text_guide, PopUp/Panel/Input/InputField/text (texts);
// PopUp/Panel/btn/btn_yes, PopUp/Panel/btn/btn_no (buttons); PopUp/Panel/btn/btn_yes/Text,
// PopUp/Panel/btn/btn_no/Text (texts)
#pragma once

#include <functional>
#include <string>

#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "shell/ui/MessagePopup.h"

namespace game {

class InputTextPopup : public MessagePopup {
public:
    using Callback = std::function<void(const std::string&)>;

    int popupType = 0;
    std::string guideMsg;
    int limitStr = 0;
    Callback callback;
    platform::ui::InputField* input = nullptr;
    platform::ui::Text* txtGuide = nullptr;
    platform::ui::Text* txtContent = nullptr;
    platform::ui::Text* txtYes = nullptr;
    platform::ui::Text* txtNo = nullptr;

    // Keys "type" (int), "guide", "limit" (int: the most characters the field takes; 0 keeps the
    // layout's) and "callback".
    static UIParam makeParam(int type, const std::string& guideMsg, int limitStr, Callback callback);

    // Null parameters keep the kind, guide, limit and callback of the previous open. The field opens
    // empty and focused.
    void build(const UIParam& param) override;
    // Closes the popup without the callback; handled.
    bool onBack() override;

    // Fonts and the no label; the yes label follows the kind at each open.
    void initLocale() override;
    void onClickYes();
    void onClickNo();

protected:
    void bindParts(platform::GameObject* root) override;

private:
    int layoutLimit_ = 0;
};

}  // namespace game
