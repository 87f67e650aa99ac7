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
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class InputTextPopup : public UI {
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
    bool onInit = false;

    // Keys "type" (int), "guide", "limit" (int: the most characters the field takes; 0 keeps the
    // layout's) and "callback".
    static UIParam makeParam(int type, const std::string& guideMsg, int limitStr, Callback callback);

    // Null parameters keep the kind, guide, limit and callback of the previous open. The field opens
    // empty and focused.
    void build(const UIParam& param) override;
    void reloadLocale() override { initLocale(); }
    // Closes the popup without the callback; handled.
    bool onBack() override;
    void onDestroy() override;

    void init();
    // Fonts and the no label; the yes label follows the kind at each open.
    void initLocale();
    void onClickYes();
    void onClickNo();

private:
    PopupButton yes_, no_;
    int layoutLimit_ = 0;
};

}  // namespace game
