// One member of the member list popup: grade, name, level, last log-in, contribution, welfare points, and
// the deck button (other members) or the exit button (the player's own row).
//
// template "guild_member_slot2", elements (each logged when missing): icon/icon_Master, icon/icon_Manager,
// icon/icon_Member (objects); text_name, text_LastLogin, text_ContributionAmount, memberinfo/text_memberlevel,
// memberinfo/text_membergrade, btn_MemberLeave/Text, text_money (texts); btn_MemberDeck, btn_MemberLeave
// (buttons).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "guild/GuildRecords.h"
#include "platform/Engine.h"
#include "shell/ui/PopupButton.h"

namespace platform::ui {
class Text;
}

namespace game {

class GuildMemberSlot : public platform::Component {
  public:
    std::array<platform::GameObject*, 3> objGrade{};  // master, deputy, member
    platform::ui::Text* textName = nullptr;
    platform::ui::Text* textLastLogin = nullptr;
    platform::ui::Text* textCont = nullptr;
    platform::ui::Text* textLevel = nullptr;
    platform::ui::Text* textGrade = nullptr;
    platform::GameObject* btnDeck = nullptr;
    platform::GameObject* btnExit = nullptr;
    platform::ui::Text* textLocaleExit = nullptr;
    platform::ui::Text* pointText = nullptr;
    bool onInit = false;
    std::shared_ptr<PlayerGuild> selectPlayer;

    // The text of the time since a last log-in, from s, the seconds from now to it (negative once past).
    static std::string lastLoginText(int32_t s);

    void initUI();
    void initLocale();
    void Build(std::shared_ptr<PlayerGuild> member);
    void onClickDeck();
    void afterTeamList();
    void onClickExit();
    void onRealExit();
    void onDestroy() override;

  private:
    PopupButton deckButton_, exitButton_;
};

}  // namespace game
