// The title's settings popup: sound, push, frame-rate mode and screen-saver rows, the language, the
// platform sign-in and the account choice, and the client version. The China edition shows neither the
// sign-in nor the language row.
//
// layout elements (ui/Title/TitleSettingPopup; all required): Popup/Title (text), Popup/btn_close
//   (button); rows Popup/Sound, Popup/Push, Popup/Mode, Popup/Protect, each with Label (text) and btn
//   (button) holding On and Off (the two looks); Popup/Account/btn (button) with its Text;
//   Popup/ChinaHide/* (objects hidden on China builds) with Support/Label (text);
//   Popup/GlobalPanel holding Login (btn_login and btn_logout, buttons, each with Text, GoogleIcon and
//   IosIcon; Conn, text), Language (Label, text; btn, button, with its Name, text) and Version (text);
//   Popup/ChinaPanel holding Version (text)
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"

namespace game {

class TitleSettingPopupUI : public platform::Component {
  public:
    static inline const std::string kLayoutKey = "ui/Title/TitleSettingPopup";

    // Texts of the rows.
    platform::ui::Text* textTitle = nullptr;
    platform::ui::Text* textSound = nullptr;
    platform::ui::Text* textPush = nullptr;
    platform::ui::Text* textLanguage = nullptr;
    platform::ui::Text* textMode = nullptr;
    platform::ui::Text* textProtect = nullptr;
    platform::ui::Text* textAccount = nullptr;
    platform::ui::Text* textLogin = nullptr;
    platform::ui::Text* textLogout = nullptr;
    platform::ui::Text* textSupport = nullptr;
    // Toggle rows: index 0 the "on" look, 1 the "off" look.
    std::array<platform::GameObject*, 2> objBGM{};
    std::array<platform::GameObject*, 2> objPush{};
    std::array<platform::GameObject*, 2> objMode{};
    std::array<platform::GameObject*, 2> objProtect{};
    platform::GameObject* objLogin = nullptr;
    platform::GameObject* objLogout = nullptr;
    platform::ui::Text* textLocaleConn = nullptr;
    platform::ui::Text* textIconLang = nullptr;
    std::array<platform::ui::Text*, 2> textVersion{};
    platform::GameObject* objGlobalPanel = nullptr;
    platform::GameObject* objChinaPanel = nullptr;
    std::vector<platform::GameObject*> objChinaHide;
    // Index 0 on the sign-in button, 1 on the sign-out button.
    std::array<platform::GameObject*, 2> objGoogleIcon{};
    std::array<platform::GameObject*, 2> objIosIcon{};

    // Attaches the popup to its layout instance: binds the elements and buttons and hides it.
    static TitleSettingPopupUI* attach(platform::GameObject& node);

    // Fills the rows for the edition, shows its panel, applies the texts and rebuilds the sound row on
    // change_sound until closed. The caller shows the popup first.
    void Build();
    // Fonts and texts.
    void initLocale();

    // ---- handlers of the layout
    // Hides the popup and stops listening to change_sound.
    void onClickClose();
    // Opens the sound slider screen.
    void onClickSound();
    // Each flips its preference ("PUSH", "MODE", "SCREEN_SAVER") and rebuilds its row.
    void onClickPush();
    void onClickMode();
    void onClickProtect();
    // Opens the language screen; closing it after a change rebuilds the row and the texts.
    void onClickLanguage();
    // Asks for the account list and opens the account screen; a choice there lowers "title_touch",
    // remembers the player and closes this popup.
    void onClickAccount();
    // Starts the platform sign-in and rebuilds the sign-in row once it has answered.
    void onClickLogin();
    // Signs out and rebuilds the sign-in row.
    void onClickLogout();

    // ---- rows
    void buildSound();
    void buildPush();
    void buildMode();
    void buildProtect();
    void buildLanguage();
    void buildLogin();

    void onDestroy() override;

  private:
    platform::Routine waitSignIn();
    void linkSound();
    void unlinkSound();

    std::vector<PopupButton> buttons_;
    std::shared_ptr<platform::RoutineState> signIn_;
    // Expires with the popup, for the actions handed to screens that may outlive it.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace game
