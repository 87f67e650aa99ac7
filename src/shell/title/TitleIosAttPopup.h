// The title's consent popup before the app-tracking question: the terms of use and the privacy policy,
// each with a toggle and a button that opens its page; next goes on only with both toggles on.
//
// layout elements (ui/Title/TitleIosAttPopup; all required): Popup/Title, Popup/Desc (texts);
// Popup/Use/Toggle, Popup/Privacy/Toggle (toggles), each with its Text (text); Popup/Use/btn_view,
// Popup/Privacy/btn_view, Popup/btn_next (buttons); Popup/btn_next/Text (text)
#pragma once

#include <string>

#include "platform/Engine.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/ui/PopupButton.h"

namespace game {

class TitleIosAttPopup : public platform::Component {
  public:
    static inline const std::string kLayoutKey = "ui/Title/TitleIosAttPopup";

    platform::ui::Text* textTitle = nullptr;
    platform::ui::Text* textDesc = nullptr;
    platform::ui::Text* textNext = nullptr;
    platform::ui::Toggle* useToggle = nullptr;
    platform::ui::Toggle* privacyToggle = nullptr;
    platform::ui::Text* textUse = nullptr;
    platform::ui::Text* textPrivacy = nullptr;

    // Attaches the popup to its layout instance: binds the elements and buttons, hides it, applies the
    // texts and listens to title_init_locale for them.
    static TitleIosAttPopup* attach(platform::GameObject& node);

    // Shows the popup with its texts and reports the consent popup type shown.
    void build();
    // Fonts and texts.
    void initLocale();

    // The terms-of-use and privacy-policy pages, in Korean when the interface language is Korean.
    void onClickUse();
    void onClickPrivacy();
    // With both toggles on: stores the agreement, hides the popup and lowers "title". Otherwise a toast
    // of the title asks for them.
    void onClickNext();

    void onDestroy() override;

  private:
    PopupButton use_, privacy_, next_;
};

}  // namespace game
