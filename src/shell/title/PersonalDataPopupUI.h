// The title's agreement popup, shown before the first sign-in: OK goes on only with the agreement box
// ticked; close quits the application; partner opens the page of partners.
//
// layout elements (ui/Title/PersonalDataPopup; all required): Popup/Title, Popup/Desc (texts);
// Popup/btn_ok, Popup/btn_partner, Popup/btn_agree, Popup/btn_close (buttons); Popup/btn_ok/Text,
// Popup/btn_partner/Text, Popup/btn_agree/Text (texts); Popup/btn_agree/Check (the check mark)
#pragma once

#include <string>

#include "platform/Engine.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"

namespace game {

class PersonalDataPopupUI : public platform::Component {
  public:
    static inline const std::string kLayoutKey = "ui/Title/PersonalDataPopup";

    platform::ui::Text* textTitle = nullptr;
    platform::ui::Text* textDesc = nullptr;
    platform::ui::Text* textOK = nullptr;
    platform::ui::Text* textPartner = nullptr;
    platform::ui::Text* textAgree = nullptr;
    platform::GameObject* objCheck = nullptr;
    // The agreement box is ticked.
    bool isChecked = false;

    // Attaches the popup to its layout instance: binds the elements and buttons, hides it with the box
    // unticked, applies the texts and listens to title_init_locale for them.
    static PersonalDataPopupUI* attach(platform::GameObject& node);

    // Applies the texts and shows the check mark while the box is ticked. The caller shows the popup.
    void Build();
    // Fonts and texts again.
    void reloadLocale();
    // Reports the consent popup type shown (not called in this edition's sequence).
    void iosAttPopupType();

    // Ticks or unticks the box.
    void onClickAgree();
    // Ticked: stores the agreement, hides the popup and lowers "title". Not ticked: only a toast of the
    // title asks for it.
    void onClickOK();
    // Quits the application.
    void onClickClose();
    // Opens the page of partners in the browser.
    void onClickPartner();

    void onDestroy() override;

  private:
    void initLocale();

    PopupButton ok_, partner_, agree_, close_;
};

}  // namespace game
