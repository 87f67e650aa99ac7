// The guild management popup of the master and the deputies: the settings tab (introduction, legion,
// emblem, join type and whether requests are received), the members tab with a management row per member
// and the join-request tab with a row per request and the reject-all button.
//
// layout "Dept/UI-PopUP-DeptSetting", elements (each logged when missing), under PopUp/:
// ResourceBar/Resource/<Diamond|Gear|Plask|Gold>/text (texts); TabMenu/Menu/<Menu_Setting|Menu_Member|
// Menu_Request> (toggles of one group, each with Label); btn_exit (button); Content_Setting,
// Content_Member, Content_Request (the tab panels).
// Content_Setting: Intro/Text (text), Intro/InputText (button with Text, the introduction shown),
// Intro/btn_Enter (button), Choice (the legion, emblem and join-type controls), ReqType/Text (text),
// ReqType/btn_Receive, ReqType/btn_Refuse (buttons, each with Label, Background and Background/Checkmark),
// btn_Modify (button with Text).
// Content_Member: Text_Member, Text_Activity, MemberAmount/text_member (texts), List/Viewport/Content.
// Content_Request: Text_Request, MemberAmount/text_member (texts), List/Viewport/Content, NoRequest (object
// with Text), btn_RemoveAll (button with Text).
// Row templates: "guild_member_slot", "guild_application_slot".
#pragma once

#include <array>
#include <map>
#include <memory>

#include "guild/GuildChoiceControls.h"
#include "platform/Engine.h"
#include "platform/ui/Geometry.h"
#include "player/ResourceTexts.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class Text;
class Toggle;
}  // namespace platform::ui

namespace game {

class GuildMemberMasterSlot;
class GuildJoinSlot;

class GuildSettingPopup : public UI {
  public:
    int curMainTab = 1;  // 1 settings, 2 members, 3 join requests; kept between openings
    int curReqType = 1;  // 1 requests received, 2 refused
    GuildChoiceControls choice;  // curLegeion, curEmblem, curJoinType and their controls

    platform::ui::Text* textDiamond = nullptr;
    platform::ui::Text* textGear = nullptr;
    platform::ui::Text* textPlask = nullptr;
    platform::ui::Text* textGold = nullptr;
    ResourceTexts resourceTexts;
    std::array<platform::ui::Toggle*, 3> toggleMainTab{};
    std::array<platform::ui::Text*, 3> textLocaleTab{};
    std::array<platform::GameObject*, 3> objPanel{};
    platform::ui::Text* textIntro = nullptr;  // the introduction shown, sent by the modification
    std::array<platform::GameObject*, 2> objReqBg{};    // receive, refuse
    std::array<platform::GameObject*, 2> objReqMark{};  // receive, refuse
    platform::ui::Text* textMemberCount = nullptr;
    platform::ui::Text* textReqMemberCount = nullptr;
    platform::GameObject* memberContent = nullptr;
    platform::GameObject* reqContent = nullptr;
    platform::GameObject* objNoRequest = nullptr;
    std::map<int, GuildMemberMasterSlot*> memberSlotDict;  // by position from 1
    std::map<int, GuildJoinSlot*> joinSlotDict;            // by position from 1
    platform::ui::Color hilightColor;
    platform::ui::Color noselectColor;
    bool onInit = false;

    void build(const UIParam& param) override;
    void afterActivate() override;
    void reload() override {}
    void linkCallback() override;
    void unlinkCallback() override;
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    void initUI();
    void initLocale();
    // Resource texts, tab colours and the chosen tab built.
    void BuildMain();
    // Sets the controls by the working values and turns on the chosen tab.
    void BuildToggle();
    void BuildSetting();
    void BuildMember();
    void BuildReq();
    // The request rows again from what the data set holds, without a request.
    void refreshReqList();
    void refreshGuildMemberList();
    void onAfterCallList();
    void changeMainTab(int n);
    // Does nothing while the join type is instant.
    void changeReqType(int n);
    void onClickInputIntro();
    void onClickModify();
    void callbackMod();
    void onClickRejectAll();
    void onClickClose();
    void onCallBreak();

  private:
    GuildMemberMasterSlot* memberSlotAt(int n);
    GuildJoinSlot* joinSlotAt(int n);

    PopupButton btnExit, btnIntroField, btnIntroEnter, btnModify, btnRejectAll;
    std::array<PopupButton, 2> btnReqType;
    std::array<int, 3> tabListener_{};
};

}  // namespace game
