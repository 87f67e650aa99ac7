// The battle deck popup of a content that binds the base's parts from its own layout: the close, dim and
// filter buttons, the close by the popup's own type (not its layer), and the party and stand-by tabs that
// show the content's lists.
//
// layout elements (required), below the prefix given to bindOwnButtons: PopUP/close_icon, dim,
// PopUP/frame/Tab/Btn_filter (buttons)
#pragma once

#include <string>

#include "battle/ui/BattleDeckPopup.h"

namespace game {

class OwnLayoutDeckPopup : public BattleDeckPopup {
  public:
    bool onBack() override;
    void onDestroy() override;
    // The party tab first, with the content's lists.
    void afterActivate() override;

    // Shows the content's party and stand-by lists; refresh keeps the scroll.
    virtual void setInfo(bool refresh) = 0;
    void changeParty(bool selected);
    void onClickCloseBtn();

  protected:
    explicit OwnLayoutDeckPopup(UI::Type ownType) : ownType_(ownType) {}
    void bindOwnButtons(platform::GameObject* root, const std::string& prefix = "");
    // The toast of a guardian joining the party.
    static std::string joinedText(const std::string& guardianType);

  private:
    UI::Type ownType_;
    PopupButton closeBtn_, dimBtn_, filterBtn_;
};

}  // namespace game
