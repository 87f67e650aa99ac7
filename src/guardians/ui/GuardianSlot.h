// One row of the guardian screen's list: a party row (level-up, multi-level, awakening), a waiting row
// (join) or the party expansion row. Level-up and awakening run on the device and send no request.
//
// layout elements (all required, below the row): Guardians (the guardian part), ExpandBtn (button) with
// ExpandBtn/content/text; under Guardians/: GuardiansPortrait/text_power (text), GuardiansPortrait/bg,
// GuardiansPortrait/frame, GuardiansPortrait/GroupIcon (images), GuardiansPortrait/bg/Guardians (figure),
// GuardiansPortrait/icon_new, GuardiansPortrait/Tutorial (button, child frame);
// Guardians_Info/Power/text_name, Guardians_Info/Power/text_transcendence (texts),
// Guardians_Info/Power/icon_transforce, Guardians_Info/Power/icon_star (images),
// Guardians_Info/Stat/{Dmg,Armor}/icon (images), Guardians_Info/Stat/{Dmg,Hp,Armor}/text (texts),
// Guardians_Info/PassiveSkill/Skill1..5/SkillIcon/Sample (images) and Skill1..5/lock;
// text_Level, text_Level2 (texts); Btn_sub (animator) with Btn_sub/button (button), its price/Text and
// Text; Btn/Awakening with btn (button), btn/Text, btn/atk_amount/Text, btn/life_amount/Text;
// Btn/JoinParty with btn (button) and btn/Text; Btn/LevelUP with on and disable (buttons), each with
// Text and price/Text; Btn/Tutorial (button, child frame); Tutorial (button, child frame);
// button_area (button); VFX (animator)
#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/foundation/BigDouble.h"
#include "guardians/data/Guardian.h"
#include "platform/Effects.h"
#include "platform/Skeleton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace game {

class GuardianFigures;

class GuardianSlot : public UI, public ISlotUI {
  public:
    static constexpr int PASSIVE_COUNT = 5;

    std::shared_ptr<Guardian> guardianInfo;  // none on the expansion row
    bool isInParty = false;
    BigDouble levelupCost;  // the next single level
    BigDouble incDmg;       // attack gained by the next level
    bool isMultiBtnAvailable = false;
    int multLevel = 0;
    bool onInit = false;
    int statUpdates = 0;  // stat recomputations, read by tests

    platform::GameObject* levelUpTutorialObj = nullptr;
    platform::GameObject* guardianTutorialObj = nullptr;
    platform::GameObject* infoTutorialObj = nullptr;

    // Keys "guardian" (type, empty for none), "is_party" and "is_btn".
    static UIParam makeParam(const std::string& guardian, bool isParty, bool isBtn);

    void build(const UIParam& param) override;
    platform::ui::RectTransform* rectTransform() const override;
    void reloadLocale() override;
    void onDestroy() override;

    // Refreshes; each does nothing on a row without a guardian.
    void updateStat(bool update_stat_manager);
    void updateNew();
    void refreshLevelupEnable();
    void multiBtnHide();
    void updateTranscendence();
    void updateTransforce();
    void updateReinforce();
    void updateRank();
    void updateHeroExit();

    void onClickThis();
    void onClickJoin();
    void onClickLevelup();
    void onClickLevelupMult();
    void onClickLevelupDisabled();
    void onClickAwake();
    void onClickExpand();
    void onClickLevelUpTutorialBtn();
    void onClickGuardianTutorialBtn();
    void onClickInfoTutorialBtn();
    // guardian_clothes_change: the first element is the guardian type.
    void changeClothes(const ObjectArray* param);

    // Raises the level by up to amount levels that the gold pays for (the level-up and multi-level
    // buttons).
    void procGuardianLevelup(int amount);

    // Read by tests.
    platform::Animator* slideAnimator() const { return levelupMultiBtnSlideAnim; }
    platform::Animator* effectAnimator() const { return upgradeAnim; }

  private:
    void init();
    void initLocale();
    void clearLocks();
    void buildPartySlot(bool inParty);
    void buildPortrait();
    void buildReinforce();
    void buildTranscendence();
    void buildTransforce();
    // The figures it showed (none when the stats give none).
    std::shared_ptr<GuardianFigures> buildStatTexts();
    void buildSkillIcons();
    void buildSkillLocks();
    void buildSkillLocks(const GuardianFigures* info);
    void buildPartyBtn();
    void buildWaitBtn();
    // Steps 3 and 4 of the party buttons: awakening due, or the enabled or disabled level-up button.
    // True when an awakening is due.
    bool buildLevelupOrAwake();
    // Shows the multi-level offer at the current level; false when there is none.
    bool showMultiOffer();
    void setLevelupTexts();
    void reread();
    void openDetail();
    platform::Routine waitDetailOpened();

    platform::GameObject* guardianSlotObj = nullptr;
    PopupButton guardianExpandBtn;
    platform::ui::Text* expandBtnText = nullptr;
    platform::ui::Text* reinforceText = nullptr;
    platform::ui::Image *bgImg = nullptr, *frameImg = nullptr, *groupIconImg = nullptr;
    platform::SkeletonAnimation* guardianSd = nullptr;
    platform::GameObject* newObj = nullptr;
    platform::ui::Text *nameText = nullptr, *transcendenceText = nullptr;
    platform::ui::Image *transforceIconImg = nullptr, *starImg = nullptr, *atkIconImg = nullptr,
                        *defIconImg = nullptr;
    platform::ui::Text *atkText = nullptr, *hpText = nullptr, *armorText = nullptr;
    std::array<platform::ui::Image*, PASSIVE_COUNT> passiveIconImg{};
    std::array<platform::GameObject*, PASSIVE_COUNT> skillLock{};
    platform::ui::Text *levelText = nullptr, *incLevelText = nullptr;
    platform::Animator* levelupMultiBtnSlideAnim = nullptr;
    PopupButton levelupMultiBtn;
    platform::ui::Text *levelupMultiCostText = nullptr, *levelupMultiText = nullptr;
    platform::GameObject* awakeningBtnObj = nullptr;
    PopupButton awakeningBtn;
    platform::ui::Text *awakeningBtnText = nullptr, *awakeningAtkText = nullptr, *awakeningHpText = nullptr;
    platform::GameObject* joinPartyBtnObj = nullptr;
    PopupButton joinPartyBtn;
    platform::ui::Text* joinBtnText = nullptr;
    platform::GameObject* levelupBtnObj = nullptr;
    PopupButton levelupBtn, levelupDisableBtn;
    platform::ui::Text *levelupIncText = nullptr, *levelupCostText = nullptr,
                       *levelupDisableIncText = nullptr, *levelupDisableCostText = nullptr;
    PopupButton levelUpTutorialBtn, guardianTutorialBtn, infoTutorialBtn;
    PopupButton thisBtn;
    platform::Animator* upgradeAnim = nullptr;
    bool built_ = false;
    bool clothesLinked_ = false;
    mutable platform::ui::RectTransform* thisRect_ = nullptr;
};

}  // namespace game
