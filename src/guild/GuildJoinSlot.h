// One join request of the settings popup's request tab: accept, reject and the applicant's deck.
//
// template "guild_application_slot", elements (each logged when missing): Text_name, Text_level,
// Text_activity (texts); btn_Accept, btn_Reject (buttons, each with Text); btn_Deck (button).
#pragma once

#include <memory>
#include <string>

#include "guild/GuildRecords.h"
#include "platform/Engine.h"
#include "shell/ui/PopupButton.h"

namespace platform::ui {
class Text;
}  // namespace platform::ui

namespace game {

class GuildJoinSlot : public platform::Component {
  public:
    platform::ui::Text* textName = nullptr;
    platform::ui::Text* textLevel = nullptr;
    platform::ui::Text* textActivity = nullptr;
    platform::ui::Text* textLocaleAccept = nullptr;
    platform::ui::Text* textLocaleReject = nullptr;
    std::shared_ptr<GuildRequest> requestOne;
    bool onInit = false;

    // Once per row object: binds, sets the captions and hooks the three buttons.
    void initUI();
    void initLocale();
    // Shows a request; none only clears the stored record.
    void Build(std::shared_ptr<GuildRequest> request);
    // The activity text of a request sent `elapsed` seconds ago (negative: in the future).
    static std::string activityText(int64_t elapsed);
    // Opens the picker on the team last looked up, titled with the player's name.
    static void openTeam(const std::string& playerName);

    void onClickAccept();
    void onClickReject();
    void onClickDeck();
    void onDestroy() override;

    platform::ui::Button* acceptButton() const { return btnAccept.button; }
    platform::ui::Button* rejectButton() const { return btnReject.button; }
    platform::ui::Button* deckButton() const { return btnDeck.button; }

  private:
    PopupButton btnAccept, btnReject, btnDeck;
};

}  // namespace game
