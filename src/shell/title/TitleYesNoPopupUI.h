// The title's two-button popup: a message, a confirm and an other button whose texts follow the popup
// type, and a server-select button shown for one type.
//
// layout elements (ui/Title/TitleYesNoPopup; all required): Popup/Text (text); Popup/btn_yes,
// Popup/btn_no, Popup/btn_server (buttons), each with its Text (text)
#pragma once

#include <string>

#include "platform/Engine.h"
#include "platform/ui/Text.h"
#include "shell/title/TitleAction.h"
#include "shell/ui/PopupButton.h"

namespace game {

class TitleYesNoPopupUI : public platform::Component {
  public:
    static inline const std::string kLayoutKey = "ui/Title/TitleYesNoPopup";

    platform::ui::Text* textMsg = nullptr;
    platform::ui::Text* textYes = nullptr;
    platform::ui::Text* textNo = nullptr;
    platform::ui::Text* textSelectServer = nullptr;
    platform::GameObject* objSelectServer = nullptr;
    // The type of the last build; 0 before the first.
    int curType = 0;
    TitleAction callbackYes;
    TitleAction callbackNO;
    TitleAction callbackSelectServer;

    // Attaches the popup to its layout instance: binds the elements and buttons, hides it, empties the
    // message and gives the buttons the texts of type 1.
    static TitleYesNoPopupUI* attach(platform::GameObject& node);

    // Keeps the type and the three actions (each may be empty) and shows msg with "\n" pairs and "^" as
    // line breaks. Types 1 to 6 set the button texts (type 6 also shows the server-select button);
    // another type leaves the buttons as they were. The caller shows the popup.
    void Build(int type, const std::string& msg, TitleAction callback1, TitleAction callback2,
               TitleAction callback3);

    // Confirm: runs the confirm action (not for types 2 and 6), then hides the popup unless the action
    // built it again.
    void onClickYes();
    // Runs the other action, then hides the popup (as confirm does).
    void onClickNo();
    // Runs the server-select action, then hides the popup (as confirm does).
    void onClickSelectServer();

    void onDestroy() override;

  private:
    void setButtons(const char* yesKey, const char* noKey, bool showServer);
    void applyFonts();
    void close(TitleAction action);

    PopupButton yes_, no_, server_;
    int builds_ = 0;
};

}  // namespace game
