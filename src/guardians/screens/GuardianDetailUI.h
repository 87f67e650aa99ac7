// The detail screen of one owned guardian: portrait, information line, icons, stats, skills, invention
// slots, and its growth and party actions (reinforcement, resets, promotion, transcendence, join/leave).
//
// layout elements (all required, under PopUp/ unless noted): close_icon (button);
// ResourceBar/{Diamond,DragonStone,Plask,Gold}/Text (text); portrait/reinforce_text, portrait/SoulStone/Text
// (text); portrait/grade/1..7, portrait/frame_grade1..7 (objects); portrait/background/guardian (skeleton);
// portrait/btn_GuardianClothes (button); portrait/reinforce_effect (animator); Guardian/text_name,
// Guardian/text_transcendence (text); Guardian/icon_transforce0..5; LevelRank/Text_Level, Text_Level2,
// Text_Rank (text); icon/group/{patch,publi,cheat}, icon/attack_type/{phy,mag},
// icon/attack_range/{mili,ranged}, icon/move_type/{ground,sky}; info (button) with ArrowIconVFX;
// dmg/main/{Text_dmg,Text_amount} (text), dmg/main/icon/{phy,mag}; dmg/content/<row>/{text_subject,
// text_amount} and life/content/<row>/... (text); life/main/{Text_hp,Text_amount} (text);
// SkillInfo/Text_subject, text_skillname, SkillContent/Viewport/Content/text_skillcontent (text);
// SkillInfo/SkillPortrait/ActiveSkill and PassiveSkill/slot1..5 (toggle, animator) with Skill/sample
// (image), and for passives Skill/Text, Skill/icon, Lock; InventionBigSlot, InventionBigSlot2 (button);
// btn/... the action buttons (see init); TranscendenceTutorial at the root with its frame button.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/foundation/BigDouble.h"
#include "core/time/RemainTimer.h"
#include "guardians/data/Guardian.h"
#include "hub/direction/TutorialUI.h"
#include "platform/Effects.h"
#include "platform/Skeleton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class GuardianStatInfo;

class GuardianDetailUI : public UI, public TutorialHost {
  public:
    static constexpr int MULTI_BTN_HIDE_TIMER = 5;
    // From this reinforcement on a reset costs diamonds; the step to it asks first.
    static constexpr int REINFORCE_THRESHOLD = 200;

    std::shared_ptr<Guardian> guardianInfo;
    bool isInParty = false;
    int curTab = 0;  // 0 the active skill, 1 .. 5 the passive slots
    bool onInit = false;

    int multReinforce1 = 0;
    int multReinforce2 = 0;
    BigDouble multCost1;
    BigDouble multCost2;
    bool multiReinforceBtnAval1 = false;
    bool multiReinforceBtnAval2 = false;
    RemainTimer multiBtnHideTimer;

    // Keys "guardian" (the record) and "in_party" (bool).
    static UIParam makeParam(std::shared_ptr<Guardian> guardian, bool inParty);
    // Passive slot levels 1 .. 5 at a guardian level, before the stat bonus.
    static std::array<int, 5> passiveLevels(int guardianLevel);
    // 7 from grade 5, 5 at grade 4, else 1.
    static int maxRank(int grade);
    // The diamond price of a paid reset; none while the price table is not built (logged once).
    static std::optional<int> reinforceResetCost();

    void build(const UIParam& param) override;
    void afterActivate() override { buildTab(); }
    void linkCallback() override;
    void unlinkCallback() override;
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;
    bool startTutorialRoutine(const std::string& routine, int stepId) override;

    // Refreshes after a promotion; also while hidden beneath the promotion screen.
    void updateRank();
    void buildInvention();
    void exitUI();

    // Handlers, as the buttons run them.
    void onClickRankInfo();
    void onClickClothesBtn();
    void onClickReinforce();
    void onClickReinforceMult1() { onClickReinforceMult(1); }
    void onClickReinforceMult2() { onClickReinforceMult(2); }
    void onClickReinforceResetFree() { askReinforceReset(false); }
    void onClickeReinforceReset() { askReinforceReset(true); }
    void onConfirmReinforceReset();
    void onClickPromote();
    void onClickTranscend();
    void onClickAdmin();
    void onClickDeploy();
    void loadInventionPopup(int slot);
    void afterChangeDeploy(bool isJoin, const std::string& guardianType);
    // The guardian picked to leave a full party: the swap is sent and the screen closes at once.
    void afterSelectExitGuardian(const std::string& exitType);

    // Event-bus listeners.
    void updateTranscendence(const ObjectArray*);
    void updateTransforce(const ObjectArray*);
    void updateReinforce(const ObjectArray*);
    void updateReinforceReset(const ObjectArray*);
    void equipInventionLink(const ObjectArray*);
    void exitUIParam(const ObjectArray*) { exitUI(); }
    void changePortrait(const ObjectArray* param);

    void multiBtnHideAll();

  private:
    struct SkillTab {
        platform::ui::Toggle* toggle = nullptr;
        platform::Animator* animator = nullptr;
        platform::ui::Image* icon = nullptr;
        platform::ui::Text* level = nullptr;        // passives only
        platform::GameObject* lock = nullptr;       // passives only
        platform::ui::Image* targetIcon = nullptr;  // passives only
    };
    struct StatRow {
        platform::ui::Text* label = nullptr;
        platform::ui::Text* amount = nullptr;
    };
    struct MultiBtn {
        platform::Animator* animator = nullptr;
        platform::GameObject* buttonObj = nullptr;
        platform::ui::Text* count = nullptr;
        platform::ui::Text* price = nullptr;
        PopupButton button;
    };

    void init();
    void initLocale();
    void clear();
    void renewGuardianInfo();
    std::shared_ptr<GuardianStatInfo> statInfo() const;
    void buildBar();
    void buildPortrait();
    void buildGrade();
    void buildSkeleton();
    void buildInfo();
    void buildRankText();
    void buildIcon();
    void buildStat();
    void buildSkillIcon();
    void buildSkill();
    void buildTab();
    void onClickTab(int tab, bool isOn);
    void buildPartyBtn();
    void buildReinforceBtn();
    void buildReinforceResetBtn();
    void buildReinforceText();
    void initHideTimer();
    void buildMultiOffer();
    void multiBtnUnhide(int n);
    void multiBtnHide(int n);
    void onClickReinforceMult(int n);
    void procReinforceMult(int n);
    void askReinforceReset(bool paid);
    void buildTranscendence();
    void buildTransforce();
    platform::Routine DIM8(int scriptId);

    platform::GameObject* find(const std::string& path) const;
    platform::ui::Text* text(const std::string& path) const;

    PopupButton close_, info_, clothes_, reinforce_, admin_, resetFree_, resetPaid_, party_, promote_,
        transcend_;
    PopupButton invention1_, invention2_;
    PopupButton tutorialFrames_[4];
    MultiBtn mult_[2];
    platform::ui::Text *cashText_ = nullptr, *gemText_ = nullptr, *flaskText_ = nullptr, *goldText_ = nullptr;
    platform::ui::Text *reinforceText_ = nullptr, *soulStoneText_ = nullptr;
    std::array<platform::GameObject*, 7> grades_{}, frames_{};
    platform::GameObject* skeletonObj_ = nullptr;
    platform::SkeletonAnimation* skeleton_ = nullptr;
    platform::Animator* reinforceEffect_ = nullptr;
    platform::ui::Text *nameText_ = nullptr, *transcendText_ = nullptr;
    std::array<platform::GameObject*, 6> transforceIcons_{};
    platform::ui::Text *levelText_ = nullptr, *bonusLevelText_ = nullptr, *rankText_ = nullptr;
    platform::GameObject *patch_ = nullptr, *publi_ = nullptr, *cheat_ = nullptr, *phy_ = nullptr,
                         *mag_ = nullptr;
    platform::GameObject *melee_ = nullptr, *ranged_ = nullptr, *ground_ = nullptr, *sky_ = nullptr;
    platform::GameObject* guideArrow_ = nullptr;
    platform::GameObject *dmgPhy_ = nullptr, *dmgMag_ = nullptr;
    platform::ui::Text *dmgLabel_ = nullptr, *dmgAmount_ = nullptr, *hpLabel_ = nullptr, *hpAmount_ = nullptr;
    StatRow attackSpeed_, moveSpeed_, critRate_, critDmg_, def_, reg_, dmgReduce_, dodge_;
    platform::ui::Text *skillTitle_ = nullptr, *skillName_ = nullptr, *skillContent_ = nullptr;
    std::array<SkillTab, 6> tabs_{};
    std::array<int, 5> passiveLevel_{};
    std::array<int, 6> tabListeners_{};
    std::array<std::weak_ptr<platform::GameObject>, 6> tabObjs_{};
    platform::Animator* adminAnimator_ = nullptr;
    platform::GameObject *joinIcon_ = nullptr, *quitIcon_ = nullptr;
    platform::GameObject *resetFreeObj_ = nullptr, *resetPaidObj_ = nullptr;
    platform::ui::Text *reinforceCost_ = nullptr, *resetPrice_ = nullptr;
    platform::GameObject* transcendTutorial_ = nullptr;
    std::array<platform::GameObject*, 4> tutorialObjs_{};
};

}  // namespace game
