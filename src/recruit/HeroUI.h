// The hero screen: the hero with level, nickname and skin, four resources, the six worn pieces of the
// current equipment deck, three deck toggles, six part tabs over the owned pieces of one part, and the
// level guide, skin and rebirth buttons.
//
// layout elements, all required: PopUp/txt_title, PopUp/btn_close; Resource/txt_cash, txt_dragon_gem,
// txt_flask, txt_gold (texts); Hero/hero (node, the figure), Hero/txt_level, Hero/txt_level2, Hero/txt_name
// (texts); Hero/btn_level_info, Hero/btn_skin (buttons) and Hero/btn_rebirth (button) with Text, txt_gem,
// txt_welfare (texts), event_mark (node) with Text; each of the three with tutorial_mark (node) holding
// btn_tutorial (button). Equip/<part> for the six parts, each with slot (node, the place's icon slot),
// Ani (animator with "EquipChangeAni") and txt_empty (text). Tabs (toggle group) with tab_1 .. tab_6
// (toggles), each with on, off, new (nodes). Decks (toggle group) with deck_1 .. deck_3 (toggles) with Text.
// List (scroll view) with List/Viewport/Content (the rows' parent); List/txt_empty (text).
#pragma once

#include <array>
#include <map>
#include <string>

#include "equipment/EquipListSlot.h"
#include "equipment/EquipmentDataSet.h"
#include "equipment/EquipmentSlot.h"
#include "platform/Effects.h"
#include "platform/Skeleton.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/TutorialHost.h"
#include "shell/ui/UI.h"

namespace game {

class HeroUI : public UI, public TutorialHost {
  public:
    // The tab's part name: "Weapon" .. "Accessory2" for 1 to 6, empty for any other value.
    static std::string menuTypeName(int menu);

    int curMenu = 1;
    int openUIState = 0;  // 1 while the tab is re-selected after opening, 2 while the deck is
    // The part's rows are made a page at a time: the first page with the list, the next one when the
    // list is scrolled near the end of the rows made so far.
    static constexpr size_t kRowsPerPage = 30;
    static constexpr float kMoreRowsAt = 0.2f;  // vertical scroll position (1 top, 0 bottom)

    std::map<std::string, int> typeToIdxMap;  // list position (from 1) of each piece shown
    std::map<int, EquipmentSlot*> curSlotDict;  // list rows by position
    EquipListSlot *weaponSlot = nullptr, *helmetSlot = nullptr, *armorSlot = nullptr, *bootsSlot = nullptr,
                  *acc1Slot = nullptr, *acc2Slot = nullptr;
    platform::GameObject *rebirthTutorialObj = nullptr, *infoTutorialObj = nullptr, *skinTutorialObj = nullptr;
    int listBuilds = 0;  // list builds since the screen was made

    void build(const UIParam& param) override;
    void afterActivate() override;
    void linkCallback() override;
    void unlinkCallback() override;
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    void buildNew();
    void buildResource();
    void buildHero();
    void buildHeroEquip();
    void buildSlot();
    // Rows for the next page of the part's pieces.
    void showMoreRows();
    // After an equip reply: the part's animation, the worn places and every row's equipped mark.
    void afterEquip(const std::string& equipmentType);
    void afterChangeDeck();
    void stageChangeCb();
    void onClickRebirth();
    void onClickClose();
    void slotClickCb(const std::string& name);

    // "DIM5", "DIM6" (1508 the skin mark, 600 the rebirth mark) and "DIM11".
    bool startTutorialRoutine(const std::string& routine, int stepId) override;

    // The place of a part (1 to 6), its animator and the tab toggles, for the screen's readers.
    EquipListSlot* placeOf(int menu) const;
    platform::Animator* aniOf(int menu) const { return menu >= 1 && menu <= 6 ? anis_[menu - 1] : nullptr; }

  private:
    void init();
    void initLocale();
    void tabChanged(int menu, bool on);
    void deckChanged(int deck, bool on);
    // A refused deck change puts the toggle back on the player's deck, sending nothing.
    void restoreDeck();
    void listScrolled(platform::ui::Vec2 position);
    void fitListContent();
    void playChangeAni(int menu);
    void afterReinforce(const ObjectArray* args);
    void afterTranscend(const ObjectArray* args);
    platform::Routine DIM5(int scriptId);
    platform::Routine DIM6(int scriptId);
    platform::Routine DIM11(int scriptId);

    bool onInit_ = false;
    EquipmentDataSet::EquipmentList listPieces_;  // the part's pieces in list order
    size_t listShown_ = 0;                        // of which rows show the first ones
    platform::ui::Text *title_ = nullptr, *cash_ = nullptr, *gem_ = nullptr, *flask_ = nullptr, *gold_ = nullptr;
    platform::ui::Text *level_ = nullptr, *level2_ = nullptr, *name_ = nullptr, *rebirthText_ = nullptr;
    platform::ui::Text *rebirthGem_ = nullptr, *rebirthWelfare_ = nullptr, *eventText_ = nullptr;
    platform::ui::Text* emptyList_ = nullptr;
    platform::GameObject *eventMark_ = nullptr, *content_ = nullptr;
    platform::SkeletonAnimation* heroSD_ = nullptr;
    platform::ui::ScrollRect* scroll_ = nullptr;
    std::array<platform::Animator*, 6> anis_{};
    std::array<platform::ui::Text*, 6> emptyTexts_{};
    std::array<platform::ui::Toggle*, 6> tabs_{};
    std::array<platform::GameObject*, 6> tabOn_{}, tabOff_{}, tabNew_{};
    std::array<platform::ui::Toggle*, 3> decks_{};
    std::array<platform::ui::Text*, 3> deckTexts_{};
    PopupButton close_, info_, skin_, rebirth_, rebirthTutorial_, infoTutorial_, skinTutorial_;
};

// The level guide popup: the hero level, the next stage, three level bonuses and the offline limits.
//
// layout elements, all required: PopUp/txt_title, txt_level, txt_next_stage, txt_bonus_title,
// txt_gold_title, txt_gold, txt_damage_title, txt_damage, txt_gem_title, txt_gem, txt_bonus_desc,
// txt_offline_title, txt_max_stage_title, txt_max_stage, txt_speed_title, txt_speed, txt_offline_desc
// (texts), PopUp/btn_ok (button) with Text.
class HeroLevelGuideUI : public UI {
  public:
    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;

    // The three bonus texts of level L ("+30%" style).
    static std::string goldBonus(int level);
    static std::string damageBonus(int level);
    static std::string gemBonus(int level);
    // 50 below level 2, else level x 100 - 100.
    static int nextStage(int level);

  private:
    void init();
    void initLocale();
    bool onInit_ = false;
    std::map<std::string, platform::ui::Text*> texts_;
    PopupButton ok_;
};

}  // namespace game
