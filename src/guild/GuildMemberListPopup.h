// The member list popup: the guild's header, the resource texts, one row per member and the take-over of
// the master role. It closes itself when the guild is broken up or left.
//
// layout "Dept/UI-PopUP-DeptMemberList", elements (each logged when missing), under PopUP/frame:
// ResourceBar/<Diamond|Gear|Plask|Gold>/Text, text_name, text_level, MemberAmount/text_member,
// btn_MasterFire/Text, Text_deptmember, Text_contribution, Text_Deck, Text_deptmoney (texts); Embelm/Sample
// (image); Embelm/icon_magi, Embelm/icon_mecha (objects); btn_MasterFire (button);
// frame_memberlist/ScrollView (scroll view) with Viewport/Content; PopUP/close_icon and dim (buttons).
// Row template "guild_member_slot2".
#pragma once

#include <array>
#include <map>

#include "guild/GuildMemberSlot.h"
#include "player/ResourceTexts.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class Image;
class ScrollRect;
class Text;
}  // namespace platform::ui

namespace game {

class GuildMemberListPopup : public UI {
  public:
    platform::ui::Text* textDiamond = nullptr;
    platform::ui::Text* textGear = nullptr;
    platform::ui::Text* textPlask = nullptr;
    platform::ui::Text* textGold = nullptr;
    ResourceTexts resourceTexts;
    platform::ui::Image* imgEmblem = nullptr;
    std::array<platform::GameObject*, 2> objLegion{};  // magi, mecha
    platform::ui::Text* textName = nullptr;
    platform::ui::Text* textLevel = nullptr;
    platform::ui::Text* textMember = nullptr;
    platform::ui::Text* textLocaleDismiss = nullptr;
    platform::ui::Text* textLocaleSubTitle1 = nullptr;
    platform::ui::Text* textLocaleSubTitle2 = nullptr;
    platform::ui::Text* textLocaleSubTitle3 = nullptr;
    platform::ui::Text* textLocaleSubTitle4 = nullptr;
    platform::ui::ScrollRect* screctList = nullptr;
    platform::GameObject* trContent = nullptr;
    bool onInit = false;
    std::map<int, GuildMemberSlot*> memberSlotDict;  // by position, from 1

    void build(const UIParam& param) override;
    void linkCallback() override;
    void unlinkCallback() override;
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    void init();
    void initLocale();
    void BuildMain();
    // A row per member in the data set's order, for no more members than the guild's max_member.
    void BuildMemberList();
    void clearSlot();
    void onClickDismiss();
    void onRealSucceed();
    void onRetSucced();
    void onClickClose();
    void onCallBreak();

  private:
    GuildMemberSlot* slotAt(int k);
    PopupButton btnDismiss_, btnClose_, dimBtn_;
};

}  // namespace game
