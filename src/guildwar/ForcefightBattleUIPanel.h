// The war screen's battle panel: asks for each battle log of the war (own or watched), shows both
// fighters and both queues, plays the versus animation, hands the log to the replay, moves both HP bars
// round by round, shows the winner and asks for the next log; the own member's two reorder arrows.
//
// elements below the panel's object "ForceFightBattle" (each logged when missing):
// background (object), background/dim/text_loading (text); under ForceFight_BattleUI: Info/Text_DeptMember,
// Info/Text_DeptMember_Enemy, Info/Text_DepDmg, Info/Text_DepDmg_Enemy (texts); HP_bar/DeptHP and
// HP_bar/DeptHP_Enemy with Background/Text (text) and Background/mask (image, filled); DeptMemberInfo and
// DeptMemberInfo_Enemy with Text_name, Text_Lv (texts), GroupIcon/Patch, Publi, Cheat and icon_buff
// (objects); button_arrow (object) with left/button, right/button (buttons) and left/img_fill,
// right/img_fill (images); Live, observing (objects) with Text; Critical_VFX (animator).
// ForceFight_stateVFX (animator, with a UIAniState added when missing) with Challenger/Text_DeptMember,
// Text_DeptName, Text_Victory and, under VS_Info/DeptMemberInfo and VS_Info/EnemyDeptMemberInfo, icon_buff,
// Info/Member/Icon/Patch, Publi, Cheat, Info/Member/Text, Info/Text_Dept and Text.
// ForceDeck (object) with DeptMemberList_All/bg_open, bg_close (objects) and their btn_open, btn_close
// (buttons), DeptInfo and DeptInfo_Enemy with Text_name and DeptGroup/icon_Megi, icon_Mecha, and the row
// parents MemberList, EnemyMemberList.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "guildwar/WarRecords.h"
#include "platform/Engine.h"
#include "platform/Routine.h"
#include "shell/ui/PopupButton.h"

namespace platform {
class Animator;
}
namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace game {

class ForcefightBattleManager;
class ForcefightDeptMemberSlot;
class Response;
class UIAniState;

class ForcefightBattleUIPanel : public platform::Component {
  public:
    static constexpr int ROW_COUNT = 30;          // rows per side, keys 1 to 30
    static constexpr int ROW_COUNT_CLOSED = 4;    // rows filled while the lists are collapsed
    static constexpr double LOG_RETRY_TIME = 3;   // seconds before asking again for a new battle
    static constexpr float HP_BAR_SPEED = 1.5f;   // bar progress per second
    static constexpr int CHALLENGER_KILL = 5;     // kills from which the winner gets the challenger clip

    // One HP bar's side for a round: where it starts, where it ends and its full value.
    struct HpMove {
        float start = 0;
        float target = 0;
        float max = 0;
    };

    std::function<void()> closeCallback;             // the war screen's close
    platform::GameObject* objMemberSlot = nullptr;   // the queue row template, given by the war screen
    bool onInit = false;
    int64_t battleAt = 0;  // the war's battle_at when the shown battle was built; 0: none shown
    bool isReadyOrderAble = false;  // a reorder cooldown runs
    double readyOrderCheckTime = 0;
    int isAlly = 1;  // 1: guild 1 of the war on the left; 2: guild 2
    int warId = 0;   // watched tournament war; 0 or less: the own war
    WarList<WarOrderUser> curAllyOrderUser, curEnemyOrderUser;  // from the current fighters on
    bool isReqLoging = false;
    bool isWatch = false;
    bool isOpenDeck = false;  // 30 rows per side instead of 4
    std::shared_ptr<WarBattleLog> warBattleLog;
    std::shared_ptr<WarUserInfo> warUserInfo;
    std::shared_ptr<WarBattlePlayer> battlePlayer1, battlePlayer2;
    std::map<int, ForcefightDeptMemberSlot*> memberSlot, enemySlot;
    bool isBlockMoveRight = false;  // the own member may not move to third place
    bool isBlockMoveLeft = false;   // the own member may not move to the last place
    float readyOrderRefreshTime = 10;
    bool isPlayAni = false;

    ForcefightBattleUIPanel();
    ~ForcefightBattleUIPanel() override;

    // ---- called by the war screen
    void initUI();
    void initLocale();
    // Each build of the war screen: the loading cover hidden, the rows made once, no battle shown, the
    // lists collapsed, no request, no cooldown.
    void initBattle();
    void linkEvent();
    // Also forgets the last battle (log, fighters, user info, battleAt) and resets the request and
    // cooldown state.
    void unlinkEvent();
    // isAlly 1 when watching or when the own guild is guild 1; warId above 0 when watching.
    void Build(int paramAlly, int paramWarId);
    // Asks for the next log; without isForce only when the war's battle_at moved past the one shown.
    void sendLogReq(bool isForce);
    void sendLogReqBase();
    void setCloseCallback(std::function<void()> callback) { closeCallback = std::move(callback); }
    void setMemberSlot(platform::GameObject* slot) { objMemberSlot = slot; }
    void BuildMain() { resetFirstLook(); }

    // ---- replies
    void afterWarLogSuccess(const Response& res);
    void afterWarLogFail(const Response& res);
    void afterWatchWarLogSuccess(const Response& res);
    void afterLogReply(const Response& res, bool watch);
    void afterWatchWarLogFail(const Response& res);

    // ---- the battle
    void BuildNewBattle();
    void BuildGuardianDeploy(const WarList<WarOrderUser>& allyUser, const WarList<WarOrderUser>& enemyUser);
    std::shared_ptr<WarBattlePlayer> getAllyBattlePlayer() const;
    std::shared_ptr<WarBattlePlayer> getEnemyBattlePlayer() const;
    void endVsAni();
    void endResultAni();
    void battleDamage(int round);
    void battleEnd();
    void delayRunTest() { endVsAni(); }
    void startAni() { isPlayAni = true; }
    // The bars' start and target for round r of the log (A, E and A', E' its HP and result HP); rounds
    // below 1 of the log count as 1.
    static std::array<HpMove, 2> hpMoveOf(const WarBattleLog& log, int isAlly, int round);

    // ---- buttons
    void onClickClose();
    void onClickLeft();
    void onClickRight();
    void onClickReadyLeft();
    void onClickReadyRight();
    void onCallChangeOrderReady();
    void onClickOpenSlots();
    void onClickCloseSlots();

    void update(double dt) override;
    void onDestroy() override;

    // ---- layout
    platform::GameObject* objLoading = nullptr;
    platform::ui::Text* textLoading = nullptr;
    platform::GameObject* objBattleUI = nullptr;
    std::array<platform::ui::Text*, 2> textDeptMember{}, textDeptDmg{}, textHp{}, textName{}, textLv{};
    std::array<platform::ui::Image*, 2> imgHpGauge{};
    std::array<std::array<platform::GameObject*, 3>, 2> objGroupIcon{}, objVsGroupIcon{};
    std::array<platform::GameObject*, 2> objBuff{}, objVsBuff{}, objChallenger{};
    std::array<platform::ui::Text*, 2> textVsName{}, textVsDept{};
    platform::GameObject* objArrow = nullptr;
    std::array<platform::ui::Image*, 2> imgArrowFill{};  // left, right
    platform::GameObject* objLive = nullptr;
    platform::GameObject* objObserving = nullptr;
    platform::ui::Text* textLive = nullptr;
    platform::ui::Text* textObserving = nullptr;
    std::array<platform::ui::Text*, 2> textChallengerMark{};
    platform::GameObject* objCritical = nullptr;
    platform::Animator* aniCritical = nullptr;
    platform::GameObject* objStateVfx = nullptr;
    platform::Animator* aniState = nullptr;
    UIAniState* aniStateHolder = nullptr;
    platform::ui::Text* textWinName = nullptr;
    platform::ui::Text* textWinDept = nullptr;
    platform::ui::Text* textWinInfo = nullptr;
    platform::GameObject* objDeck = nullptr;
    platform::GameObject* objDeckOpen = nullptr;
    platform::GameObject* objDeckClose = nullptr;
    std::array<platform::ui::Text*, 2> textDeckName{};
    std::array<platform::GameObject*, 2> objDeckMagi{}, objDeckMeca{};
    std::array<platform::GameObject*, 2> trMemberList{};

  private:
    ForcefightBattleManager* replay() const;
    void resetFirstLook();
    void resetBattleState();
    void retryLater();
    void playState(const std::string& state);
    void makeRows(std::map<int, ForcefightDeptMemberSlot*>& rows, platform::GameObject* parent, bool right);
    void storeLog(const platform::json::Value& body, bool watch);
    platform::Routine BattleProcess();
    platform::Routine BattleHpProcess(std::array<HpMove, 2> moves);
    platform::Routine waitClip(std::string state, bool first);
    void dropRoutines();

    PopupButton btnLeft_, btnRight_, btnOpen_, btnClose_;
    std::shared_ptr<bool> alive_;  // continuations check it: a panel gone runs nothing
    bool linked_ = false;
    int clipToken_ = 0;  // the winner or versus clip in play; a newer one stops the older
    int retryToken_ = 0;
};

}  // namespace game
