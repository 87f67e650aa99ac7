// The guild war screen: the ready phase (countdown, both guilds, the own guild's queue of 30 rows with
// reorder and refresh), the start animation, the battle phase on the battle panel, the end animation and
// the way to the result popup or back to the lobby; the guild and chat panel stays below.
//
// layout "ForceFight/UI-ForceFightPvP" (each element logged when missing): DeptReady (object) with
// Time/Text, DeptInfo and DeptInfo_Enemy (Text_name, Text, DeptGroup/icon_Megi, DeptGroup/icon_Mecha),
// bottom_area/Text, bottom_area/btn_refresh (button), bottom_area/img_fill (filled image), SlotList with
// the row template ForceFightDeptMemberSlot, Btn_Arrow_left|Btn_Arrow_right/button (buttons) and their
// img_fill; Main (guild panel), ForceFightBattle (battle panel); ForceFight_Start_End (animator) with
// Info|EnemyInfo/Text_name, Info|EnemyInfo/Icon_Group/icon_magi|icon_mecha, Forcefight/Text_Start,
// Forcefight/Text_End, VictoryDept (object) with Info/Text_name, Info/Text_victory, glow_magi, glow_mecha,
// Icon_Group/icon_magi|icon_mecha.
// A queue row: Frame/Patch|Publi|Cheat|Empty, Mask/Hero/SpineObj (figure), Text_number, Text_name,
// frame_Self, Icon/Off, Icon/On, image_head, icon_lock (objects), Button (button).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/ObjectArray.h"
#include "guildwar/WarRecords.h"
#include "platform/Routine.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform {
class Animator;
class GameObject;
class SkeletonAnimation;
}  // namespace platform
namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace game {

class ForcefightBattleUIPanel;
class ForcefightGuildMainPanel;
class UIAniState;

// One member of an order queue; the war screen's rows can be selected, the battle panel's not.
class ForcefightDeptMemberSlot : public platform::Component {
  public:
    static constexpr const char* kLayout = "ui/ForceFight/ForceFightDeptMemberSlot";

    // A new row from the row layout, last under parent, bound and hidden; null when the layout is missing.
    // (A copy of the layout's template node would lose its texts and images, which do not copy.)
    static ForcefightDeptMemberSlot* make(platform::GameObject* parent);

    bool onInit = false;
    int curIdx = 0;                          // the number a blank row shows
    std::shared_ptr<WarOrderUser> selectUser;  // the member shown, or none
    bool isBtnOn = false;
    std::string prevSkin;  // the skin of the figure loaded now

    platform::GameObject* objPatch = nullptr;
    platform::GameObject* objPubli = nullptr;
    platform::GameObject* objCheat = nullptr;
    platform::GameObject* objEmpty = nullptr;
    platform::SkeletonAnimation* heroSd = nullptr;
    platform::ui::Text* textNumber = nullptr;
    platform::ui::Text* textName = nullptr;
    platform::GameObject* objSelf = nullptr;
    platform::GameObject* objIconOff = nullptr;
    platform::GameObject* objIconOn = nullptr;
    platform::GameObject* objHead = nullptr;
    platform::GameObject* objLock = nullptr;

    void initUI();
    void initLocale();
    void setIdx(int idx);
    // Mirrors the figure and the head mark (the enemy column).
    void initRight();
    void Clear();
    // Nothing without a member; the figure is reloaded only for another skin.
    void BuildMain(std::shared_ptr<WarOrderUser> user, bool btnOn);
    void BuildMainBlank();
    void setMarkMe();
    void setUnMarkMe();
    void setMarkHead();
    int32_t getPlayerId() const;
    // A selectable row showing a member takes the selection.
    void OnClickSlot();

    void onDestroy() override;

  private:
    PopupButton button_;
};

class ForcefightPvpUI : public UI {
  public:
    static constexpr float kCheckPeriod = 10.0f;      // seconds between war-data refreshes in state 1
    static constexpr float kStateResendHold = 10.0f;  // stateChangeResend while an extra refresh is under way
    static constexpr float kStateResendDelay = 2.0f;  // seconds after its reply (or failure) to free the next
    static constexpr int kSlotCount = 30;
    static constexpr const char* kStartAni = "ForceFight_Start";
    static constexpr const char* kEndAni = "ForceFight_End";

    bool onInit = false;
    bool isWatch = false;
    int warId = 0;
    int isAlly = 0;
    bool isDeployScreen = false;
    bool isViewStartAni = false;
    std::map<int, ForcefightDeptMemberSlot*> memberSlot;  // keys 1 to 30
    double curCheckTime = 0;
    float stateChangeResend = 0;
    bool isReadyRefreshAble = false;
    double readyRefreshCheckTime = 0;
    float readyRefreshTime = 15.0f;
    bool isReadyOrderAble = false;
    double readyOrderCheckTime = 0;
    float readyOrderRefreshTime = 5.0f;
    float guildMainPanelAnchoredPositionY = 0;

    // The selected queue row and the player id of the member selected last (kept for the process).
    static inline ForcefightDeptMemberSlot* selectedUserSlot = nullptr;
    static inline int32_t selectedUserId = 0;

    ForcefightGuildMainPanel* guildMainPanel = nullptr;
    ForcefightBattleUIPanel* battlePanel = nullptr;

    platform::GameObject* objDeptReady = nullptr;
    platform::ui::Text* textReadyTime = nullptr;
    struct GuildInfo {
        platform::ui::Text* name = nullptr;
        platform::ui::Text* grade = nullptr;
        platform::GameObject* iconMagi = nullptr;
        platform::GameObject* iconMeca = nullptr;
    };
    GuildInfo allyInfo, enemyInfo;
    platform::ui::Text* textGuide = nullptr;
    platform::ui::Image* imgRefreshFill = nullptr;
    platform::GameObject* objSlotList = nullptr;
    platform::GameObject* objSlotTemplate = nullptr;
    platform::ui::Image* imgLeftFill = nullptr;
    platform::ui::Image* imgRightFill = nullptr;
    platform::GameObject* objGuildPanel = nullptr;
    platform::GameObject* objBattlePanel = nullptr;

    platform::GameObject* objStartEnd = nullptr;
    platform::Animator* aniStartEnd = nullptr;
    UIAniState* aniRelay = nullptr;
    platform::ui::Text* textAllyName = nullptr;
    platform::ui::Text* textEnemyName = nullptr;
    platform::GameObject* allyIconMagi = nullptr;
    platform::GameObject* allyIconMeca = nullptr;
    platform::GameObject* enemyIconMagi = nullptr;
    platform::GameObject* enemyIconMeca = nullptr;
    platform::ui::Text* textStart = nullptr;
    platform::ui::Text* textEnd = nullptr;
    platform::GameObject* objVictory = nullptr;
    platform::ui::Text* textWinnerName = nullptr;
    platform::ui::Text* textVictory = nullptr;
    platform::GameObject* glowMagi = nullptr;
    platform::GameObject* glowMeca = nullptr;
    platform::GameObject* winIconMagi = nullptr;
    platform::GameObject* winIconMeca = nullptr;

    // "isWatch" (bool) and "warId" (int).
    static UIParam makeParam(bool isWatch, int warId);
    static void setSelectedUser(ForcefightDeptMemberSlot* row);

    void build(const UIParam& param) override;
    void afterActivate() override {}
    void reload() override {}
    void linkCallback() override;
    void unlinkCallback() override;
    // Closes the screen and opens the lobby. Handled.
    bool onBack() override;
    void reloadLocale() override;
    // Polls and the ready-phase cooldowns, by frame time.
    void update(double dt) override;
    void onDestroy() override;

    void initUI();
    void initLocale();
    // The panels' close callback: click, close, lobby.
    void onClose();
    void makeSlot();
    void BuildMain();
    void Clear();
    void BuildBattleMain();
    void BuildReadyTime();
    void BuildDeployLegion();
    void BuildGuardianDeploy();

    void onClickLeft();
    void onClickRight();
    void onClickRefresh();
    void onStartAni();
    void onEndAni();
    void onEndBattle();
    // forcefight_end: the last battle log (WarBattleLog) or none.
    void endForcefight(const ObjectArray* array);
    // forcefight_result_popup_close: closes the screen and opens the lobby.
    void onCallResultClose();

  private:
    void sendRefresh();
    void sendStateRefresh();
    void playAni(const char* state, bool second);
    platform::Routine aniRoutine(std::string state, bool second);
    platform::Routine delayFree(float seconds);
    std::weak_ptr<platform::GameObject> handle() const;
    void closeToLobby();
    PopupButton refresh_, left_, right_;
    bool linked_ = false;
    std::shared_ptr<platform::RoutineState> aniRun_;
};

}  // namespace game
