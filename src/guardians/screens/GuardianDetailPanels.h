// The panels both guardian detail screens show for one owned guardian: resource bar, portrait,
// information line, icons, eleven stats, skill tabs with their texts, invention slots, rank information
// and the close button. GuardianDetailUI and GuardianDeckDetailUI derive from it and add their own.
//
// layout elements (all required, under PopUp/): close_icon (button); ResourceBar/{Diamond,DragonStone,
// Plask,Gold}/Text (text); portrait/reinforce_text, portrait/SoulStone/Text (text); portrait/grade/1..7,
// portrait/frame_grade1..7 (objects); the skeleton view at the screen's own path; Guardian/text_name,
// Guardian/text_transcendence (text); Guardian/icon_transforce0..5; LevelRank/Text_Level, Text_Level2,
// Text_Rank (text); icon/group/{patch,publi,cheat}, icon/attack_type/{phy,mag},
// icon/attack_range/{mili,ranged}, icon/move_type/{ground,sky}; info (button) with ArrowIconVFX;
// dmg/main/{Text_dmg,Text_amount} (text), dmg/main/icon/{phy,mag}; dmg/content/<row>/{text_subject,
// text_amount} and life/content/<row>/... (text); life/main/{Text_hp,Text_amount} (text);
// SkillInfo/Text_subject, text_skillname, SkillContent/Viewport/Content/text_skillcontent (text);
// SkillInfo/SkillPortrait/ActiveSkill and PassiveSkill/slot1..5 (toggle, animator) with Skill/sample
// (image), and for passives Skill/Text, Skill/icon, Lock; InventionBigSlot, InventionBigSlot2 (invention
// equip slots).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/foundation/BigDouble.h"
#include "core/foundation/Provided.h"
#include "guardians/data/Guardian.h"
#include "platform/Effects.h"
#include "platform/Skeleton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class GuardianFigures;

class GuardianDetailPanels : public UI {
  public:
    // What the inventions give the detail screens from their own folder (inventions/): the fill of a
    // worn-invention slot (its node, its number 1 or 2, the guardian, the tap), the rank from which a slot
    // opens (none without the invention constants), and the invention pickers of the detail and the deck
    // screens for a guardian type.
    static inline constinit Provided<void(platform::GameObject* node, int slot,
                                          const std::shared_ptr<Guardian>& guardian, std::function<void()> onTap)>
        buildInventionSlot{"GuardianDetailPanels.buildInventionSlot"};
    static inline constinit Provided<std::optional<int>(int slot)> inventionUnlockRank{
        "GuardianDetailPanels.inventionUnlockRank"};
    static inline constinit Provided<void(const std::string& guardianType)> openInventionList{
        "GuardianDetailPanels.openInventionList"};
    static inline constinit Provided<void(const std::string& guardianType)> openInventionDeck{
        "GuardianDetailPanels.openInventionDeck"};

    std::shared_ptr<Guardian> guardianInfo;
    bool isInParty = false;
    int curTab = 0;  // 0 the active skill, 1 .. 5 the passive slots
    bool onInit = false;

    // Keys "guardian" (the record) and "in_party" (bool).
    static UIParam makeParam(std::shared_ptr<Guardian> guardian, bool inParty);
    // Passive slot levels 1 .. 5 at a guardian level, before the stat bonus.
    static std::array<int, 5> passiveLevels(int guardianLevel);
    // 7 from grade 5, 5 at grade 4, else 1.
    static int maxRank(int grade);

    // First use binds the layout; every opening re-reads the guardian, resets the view and fills it.
    void build(const UIParam& param) final;
    // Selects the current tab, which fills the skill texts.
    void afterActivate() override { buildTab(); }
    // Sets the fonts and fixed texts again.
    void reloadLocale() override;
    // Closes; handled.
    bool onBack() override;
    void onDestroy() override;

    void buildInvention();
    // Closes the screen without the whole layer.
    virtual void exitUI();

    void onClickRankInfo();
    // The lock and rank checks of a slot's tap, then the screen's invention popup.
    void loadInventionPopup(int slot);

    // Event-bus listeners.
    void equipInventionLink(const ObjectArray*);
    void exitUIParam(const ObjectArray*) { exitUI(); }

  protected:
    // tag: the log tag of the screen; skeletonPath: its skeleton view below the screen root.
    GuardianDetailPanels(const char* tag, std::string skeletonPath);

    // A short number with that many decimals below 1000 and at most two with a unit from 1000 up.
    static std::string shortNum(const BigDouble& v, int underThousandDigit);
    static void setText(platform::ui::Text* t, const std::string& s);
    // Restarts the animator and plays the state; nothing without an animator.
    static void restartPlay(platform::Animator* a, const std::string& state);
    // Opens the invention popup of slot n once the checks passed.
    virtual void openInventionPopup(int slot) = 0;
    // The screen's own parts of the first use, of the view's reset, and of the filling (run after the
    // skill icons, before the invention slots).
    virtual void bindOwn() {}
    virtual void clearOwn() {}
    virtual void fillOwn() {}
    // The current language's font on every text of the screen, then the stat labels and skill title.
    virtual void initLocale();

    void renewGuardianInfo();
    std::shared_ptr<GuardianFigures> statInfo() const;

    void buildBar();
    void buildPortrait();
    void buildGrade();
    void buildSkeleton();
    void buildSoulStone();
    void buildReinforceText();
    void buildInfo();
    void buildTranscendence();
    void buildTransforce();
    void buildRankText();
    void buildIcon();
    void buildStat();
    void buildSkillIcon();
    void buildSkill();
    void buildTab();
    void onClickTab(int tab, bool isOn);
    // Rewrites the active skill's description when its tab is selected and its row exists.
    void buildActiveDesc();

    platform::GameObject* find(const std::string& path) const;
    platform::ui::Text* text(const std::string& path) const;

    const char* tag_;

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

    // Looks the panels up and attaches the close, rank information, skill tab and invention handlers.
    void bindPanels();
    // Hides what each opening starts without: skill icons, target icons, locks, marks and icons.
    void clearPanels();

    std::string skeletonPath_;
    PopupButton close_, info_;
    std::array<platform::GameObject*, 2> inventionSlots_{};  // the nodes of slots 1 and 2
    platform::ui::Text *cashText_ = nullptr, *gemText_ = nullptr, *flaskText_ = nullptr, *goldText_ = nullptr;
    platform::ui::Text *reinforceText_ = nullptr, *soulStoneText_ = nullptr;
    std::array<platform::GameObject*, 7> grades_{}, frames_{};
    platform::SkeletonAnimation* skeleton_ = nullptr;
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
};

}  // namespace game
