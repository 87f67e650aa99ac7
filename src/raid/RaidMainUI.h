// The raid lobby: one floor of the guild's boss tower with the boss, its HP, the floor reward flag, the
// daily reward, the members' damage list and the killed or in-battle mark; the floor arrows, the refresh
// with its cooldown and the automatic refresh, the attack with its checks, and the raid's popups.
//
// layout "DeptRaid/UI-DeptRaid", elements under UI-DeptRaidMain (each logged when missing): Monster/Sample
// (object, the boss skeleton); Text_Date, Text_reward, Stage/frame/Text, RaidBossName/bg/Text,
// Gauge_BossHP/Text, DeptMember_Ranking/Title/Text, Complete/Text, Combating/Text, DailyReward/Text_Date,
// DailyReward/reward_on/Text, DailyReward/reward_off/Text (texts); Btn/Btn_Deck, Btn/Btn_Season,
// Btn/Btn_Attack (each a button "button" and a text "Text"); btn_exit, btn_refresh (its image's fill is the
// cooldown), Stage/frame/Text/btn_info, DailyReward/reward_on/button, arrow_prev, arrow_next,
// RaidBossName/bg/Text/icon, DeptMember_Ranking/Title/btn_icon/button_area (buttons);
// Gauge_BossHP/bar/HP_Mask (image); DeptMember_Ranking/RankingList/Viewport/Content (rows' parent);
// Complete, Combating, DailyReward/reward_on, DailyReward/reward_off (objects). Row template
// "guild_raid_ranking_member_slot".
#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "raid/GuildbossRecords.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform {
class SkeletonAnimation;
}
namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace game {

// One member of the floor's damage list.
class RaidMemberRankingSlot : public platform::Component {
  public:
    platform::ui::Text* textName = nullptr;
    std::array<platform::GameObject*, 3> objRankIcon{};  // 1st, 2nd, 3rd
    platform::ui::Text* textRank = nullptr;
    platform::ui::Text* textDamage = nullptr;
    std::shared_ptr<GuildbossBattle> curBattle;
    bool onInit = false;

    void initUI();
    // Clears, then shows the battle; none leaves the row empty.
    void Build(std::shared_ptr<GuildbossBattle> data);
    void Clear();
};

class RaidMainUI : public UI {
  public:
    using BattleList = std::vector<std::shared_ptr<GuildbossBattle>>;
    static constexpr float kRefreshCooldown = 2.0f;
    static constexpr float kAutoRefresh = 10.0f;

    int32_t curFloor = 1;
    std::map<int, RaidMemberRankingSlot*> slotDict;  // by list position from 1
    bool isRefreshAble = false;                       // the refresh cooldown runs
    float curRefreshCount = kRefreshCooldown;
    float curTimer = 0;
    float autoTimer = 0;
    int64_t prevHp = 0;
    int64_t prevHpMax = 0;
    BattleList battlePrevList;
    bool is_rewarded = false;  // the earlier floor's reward
    bool onInit = false;

    platform::SkeletonAnimation* spineObj = nullptr;
    platform::ui::Text* textSeasonDate = nullptr;
    platform::ui::Text* textLocaleDeckBtn = nullptr;
    platform::ui::Text* textLocaleSeason = nullptr;
    platform::ui::Text* textAttack = nullptr;
    platform::ui::Image* imgRefresh = nullptr;
    platform::ui::Text* textStageInfo = nullptr;
    platform::ui::Text* textReward = nullptr;
    std::array<platform::GameObject*, 2> objDailyReward{};  // claimable, not claimable
    std::array<platform::ui::Text*, 2> textLocaleDailyReward{};
    platform::ui::Text* textRewardGetDate = nullptr;
    platform::GameObject* btnLeftArrow = nullptr;
    platform::GameObject* btnRightArrow = nullptr;
    platform::ui::Text* textBossName = nullptr;
    platform::ui::Text* textCurBossHp = nullptr;
    platform::ui::Image* imgBossHpGauge = nullptr;
    platform::ui::Text* textLocaleMemberRaningTitle = nullptr;
    platform::GameObject* trMemberRanking = nullptr;
    platform::GameObject* objKilled = nullptr;
    platform::ui::Text* textLocaleKilled = nullptr;
    platform::GameObject* objInBattle = nullptr;
    platform::ui::Text* textLocaleInBattle = nullptr;

    void build(const UIParam& param) override;
    void afterActivate() override {}
    void reload() override {}
    void linkCallback() override;
    void unlinkCallback() override;
    // Back to the guild screen; handled.
    bool onBack() override;
    void reloadLocale() override;
    void update(double dt) override;
    void onDestroy() override;

    void initUI();
    void initLocale();
    void BuildMain();
    void BuildFloor(int floor);
    void BuildFloorPrev(int floor);
    void BuildStage(const GuildbossFloorModel& floorModel);
    void BuildSpineData(const std::string& bossType);
    void BuildBattleList(const BattleList* battleList);
    void BuildDailyReward();
    void Clear();
    void ClearSlot();
    // The floor information reply: the earlier floor's HP, reward flag and battles.
    void afterGuildbossFloorInfo(const platform::json::Value& body);
    void callRefresh();
    void errorCheck();
    void onFailReqBattleStart();
    void onAfterReqBattle();
    void callAfterGetDaily();
    void onCallSeason();

    void onClickDeck();
    void onClickSeason();
    void onClickAttack();
    void onClickExit();
    void onClickRefresh();
    void onClickStageInfo();
    void onClickDailyReward();
    void onClickLeftArrow();
    void onClickRightArrow();
    void onClickBossInfo();
    void onClickMemberRankingInfo();

  private:
    void refresh(bool manual);
    void reqFloorInfo(int floor);
    void reqPage();
    // The toast of the first attack check that fails, or none.
    std::optional<std::string> attackRefusal() const;
    RaidMemberRankingSlot* slotAt(int p);
    std::weak_ptr<platform::GameObject> handle() const;
    std::vector<PopupButton> buttons_;
};

}  // namespace game
