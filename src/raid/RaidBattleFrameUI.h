// The raid battle frame over the game scene: the floor battle started, the party's damage followed through
// the damage meter, the remaining time, total damage, raid point and boss HP, one end report, the result.
//
// layout "DeptRaid/UI-DeptRaidBattle", elements (each logged when missing): BattleInfo (lower panel);
// BattleInfo/BattleSlot1/Grid and BattleInfo/BattleSlot2/Grid (grids) each with RaidGuardianSlot1 to
// RaidGuardianSlot5 (rows); BattleInfo/Dmg/Text, BattleInfo/Dmg/Text_Dmg, BattleInfo/Score/Text,
// BattleInfo/Score/Text_Dmg, BattleInfo/btn_exit/Text, Time/Text, Time/Text_time, RaidBossName/bg/Text,
// Gauge_BossHP/Text (texts); BattleInfo/btn_exit/button (button); Gauge_BossHP/bar/HP_Mask (filled image).
// A row: Portrait/BGImage (image) with Portrait/BGImage/Guardians (figure), Portrait/FrameImage (image),
// Disable, Text (text), DeathStamp (animator) with DeathStamp/Death/Text (text).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/BigDouble.h"
#include "raid/GuildbossRecords.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform {
class Animator;
class SkeletonAnimation;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace platform

namespace game {

class Guardian;
class UnitObject;

// One deployed guardian's damage in a raid battle.
class RaidBattleDamageView {
  public:
    RaidBattleDamageView(std::string guardianType, int32_t guardianRank, int32_t guardianGrade)
        : guardian_type(std::move(guardianType)), rank(guardianRank), grade(guardianGrade) {}

    std::string guardian_type;
    BigDouble damage;  // the battle's total so far
    int32_t rank = 0;
    int32_t grade = 0;
    bool isDead = false;
};
using RaidDamageViewList = std::vector<std::shared_ptr<RaidBattleDamageView>>;

// One guardian row of the frame.
class RaidGuardianSlot : public platform::Component {
  public:
    static inline const std::string DEATH_ANI = "DeathStampAni";

    platform::SkeletonAnimation* guardianSd = nullptr;
    platform::ui::Image* bgImage = nullptr;
    platform::ui::Image* frameImage = nullptr;
    platform::GameObject* objDisable = nullptr;
    platform::ui::Text* textDetail = nullptr;
    platform::GameObject* objDead = nullptr;
    platform::Animator* aniDead = nullptr;
    platform::ui::Text* textLocaleDead = nullptr;
    std::shared_ptr<Guardian> selectGuardinal;
    bool isViewDeadAni = false;  // the stamp has animated since the last Clear
    bool onInit = false;

    void initUI();
    void initLocale();
    // None shows the empty cover; a guardian shows in its clothes, idle, on its grade's background and frame.
    void Build(std::shared_ptr<Guardian> guardian);
    void Clear();
    void setDamage(const BigDouble& damage);
    // The stamp shown exactly when value; it animates once per Clear.
    void setDead(bool value);
};

// What the last raid battle left: its figures at the end report, the boss HP after the reply.
struct RaidLastBattle {
    BigDouble damage;
    int64_t point = 0;
    int time = 0;  // whole seconds
    int64_t bossHpAfter = 0;
    bool reported = false;  // the end reply (or its failure) arrived
    bool failed = false;    // the end request failed
};

class RaidBattleFrameUI : public UI {
  public:
    static constexpr int kRowCount = 10;  // keys 0 to 4 in the first grid, 5 to 9 in the second

    using LastBattle = RaidLastBattle;
    static inline LastBattle lastBattle;

    std::shared_ptr<const GuildbossFloorModel> floorModel;
    float battleTimeSec = 0;
    int64_t raidPoint = 0;
    std::map<int, RaidGuardianSlot*> slotDict;
    std::map<std::string, int> deployGuardian;
    std::map<std::string, std::shared_ptr<RaidBattleDamageView>> deployGuardianDamageViewDict;
    RaidDamageViewList damageAllList;
    RaidDamageViewList damagePhyList;
    RaidDamageViewList damageMagList;
    BigDouble totalDamage;
    bool isProgress = false;
    bool isSendEnd = false;
    float refreshTimer = 5.0f;
    float curRefreshCount = 0;
    float curTimer = 0;
    bool onInit = false;

    platform::GameObject* belowFrame = nullptr;
    platform::GameObject* trPhy = nullptr;
    platform::GameObject* trMag = nullptr;
    platform::ui::Text* textLocaleCurDmg = nullptr;
    platform::ui::Text* textDamage = nullptr;
    platform::ui::Text* textLocaleGetPoint = nullptr;
    platform::ui::Text* textGetPoint = nullptr;
    PopupButton btnExit;
    platform::ui::Text* textLocaleExitBtnName = nullptr;
    platform::ui::Text* textLocaleRemainTime = nullptr;
    platform::ui::Text* textRemainTime = nullptr;
    platform::ui::Text* textBossName = nullptr;
    platform::ui::Text* textBossHp = nullptr;
    platform::ui::Image* imgBossGauge = nullptr;
    platform::GameObject* rectTrTime = nullptr;
    platform::GameObject* rectTrRaidBossName = nullptr;
    platform::GameObject* rectTrGaugeBossHP = nullptr;

    // {"floor": floor}; nothing reads it.
    static UIParam makeParam(int floor);
    // Greater damage first.
    static bool compareDamageView(const std::shared_ptr<RaidBattleDamageView>& one,
                                  const std::shared_ptr<RaidBattleDamageView>& two);

    void build(const UIParam& param) override;
    void afterActivate() override {}
    void reload() override {}
    void linkCallback() override;
    void unlinkCallback() override;
    // The exit question; the back key is handled.
    bool onBack() override;
    void reloadLocale() override;
    void update(double dt) override;
    void onDestroy() override;

    void onClickExit();
    void onRealExit();
    void onBattleEnd();
    // The damage meter's observer: a unit and its total damage in this battle.
    void onCallMeter(const UnitObject* unit, const BigDouble& accuDamage);
    // Back to the main screen, the raid screen and the story stage (the result popup's continuation).
    void exitBattle();

    void BuildGuardian(int floor);
    void BuildSort();
    void BuildBossData();
    void BuildRemainTime();
    void buildBattleTimeSec();
    // The raid point of totalDamage over battleTimeSec (recomputed), at most the floor's max_hp.
    int64_t changeDamageToPoint();
    void onEndBattle();
    void onAfterEndBattle(int64_t damage);

  private:
    std::string shownBossType;  // the boss whose name the name text shows

    void initUI();
    void initLocale();
    void ClearSlot();
    void addDamage(const UnitObject* unit, const BigDouble& accuDamage);
    void openResult(int64_t point);
    void setPointText();
};

}  // namespace game
