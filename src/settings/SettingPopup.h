// The settings popup of the game (screen "setting"): the contact mail, the push switch and the
// community banners.
//
// layout elements (all required): Popup/btn_contact, Popup/btn_push, Popup/btn_community (buttons);
// Popup/btn_push/on and Popup/btn_push/off (the push switch's two looks)
#pragma once

#include <string>

#include "platform/Engine.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class SettingPopup : public UI {
  public:
    // Subject text key of the contact mail.
    static constexpr const char* CONTACT_SUBJECT_KEY = "SETTING_CONTACT_MAIL_SUBJECT";

    platform::GameObject* pushOn = nullptr;
    platform::GameObject* pushOff = nullptr;
    bool onInit = false;

    void build(const UIParam& param) override;
    void onDestroy() override;

    void init();
    // The push switch's look from the preference "PUSH".
    void buildPush();
    // Opens a "mailto:" link to the contact address with the game version, language, device model and
    // operating system of the login parameters in its body.
    void onClickContactBtn();
    // Flips "PUSH" ("True" or "False", absent meaning "True"), redraws the switch and renews the push
    // registration.
    void onClickPushBtn();
    // Opens the community banners.
    void onClickCommunityBtn();

    // The contact mail's body: the four values, one a line.
    static std::string contactBody();
    // The whole "mailto:" link, address, subject and body percent-encoded.
    static std::string contactMailLink();

  private:
    PopupButton contact_;
    PopupButton push_;
    PopupButton community_;
};

}  // namespace game
