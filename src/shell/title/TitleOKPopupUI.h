// The title's one-button popup: a message and a button that closes it and then runs the action.
//
// layout elements (ui/Title/TitleOKPopup; all required): Popup/Text (text); Popup/btn_ok (button) with
// its Text (text)
#pragma once

#include <string>

#include "platform/Engine.h"
#include "platform/ui/Text.h"
#include "shell/title/TitleAction.h"
#include "shell/ui/PopupButton.h"

namespace game {

class TitleOKPopupUI : public platform::Component {
  public:
    static inline const std::string kLayoutKey = "ui/Title/TitleOKPopup";

    platform::ui::Text* textMsg = nullptr;
    platform::ui::Text* textBtn = nullptr;
    TitleAction callback;

    // Attaches the popup to its layout instance: binds the elements and the button, hides it, empties
    // the message and sets the button text.
    static TitleOKPopupUI* attach(platform::GameObject& node);

    // Sets the message and the button's action (may be empty). The caller shows the popup.
    void Build(const std::string& msg, TitleAction callbackParam);
    // Hides the popup, then runs the action.
    void onClickOK();

    void onDestroy() override;

  private:
    PopupButton ok_;
};

}  // namespace game
