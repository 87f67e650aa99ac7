// The developer QA panel of non-live builds: where the party's stats come from, the battle log and a
// damage meter followed live, the skill-row editors, and the speed buttons of the panel's test ratio.
// In a live build the screen binds nothing, registers nothing and closes as soon as it opens.
//
// layout elements (QA/UI-QA, all required): StatDetailTab, BattleLogTab, DamageMeterTab, SkillModelTab,
// StopButton, OneEighthButton, PlayButton (buttons); TabContentSpace/StatDetailContent,
// TabContentSpace/BattleLogContent (with an optional scroll view), TabContentSpace/DamageMeterContent
// (a text), TabContentSpace/SkillModelContent (pages); TabContentSpace/StatDetailContent/StatDetailScroll
// (scroll view; the blocks go under its content); TabContentSpace/StatDetailContent/StatDetailBlock (the
// template block, made from the layout QA/StatDetailBlock); TabContentSpace/BattleLogContent/BattleLogText
// (text); TabContentSpace/SkillModelContent/SkillModelScroll/_active_skill_data_space and the four other
// editor spaces (QAActiveSkillData.h)
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "core/foundation/BigDouble.h"
#include "platform/Routine.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class UnitObject;
class UIQA;
class QAActiveSkillData;
class QAActiveEffectObjectData;
class QAActiveSkillBuffData;
class QAActiveSkillCCData;
class QAActiveSkillTargetData;

// One block of the stat page: a title, a scrolling text and a button that copies the text.
//
// layout elements (QA/StatDetailBlock, all required): Title (text), StatDetail/TextContainer (scroll
// view), StatDetail/TextContainer/Text (text), CopyToClipboard (button)
class StatDetailBlock : public platform::Component {
  public:
    static inline const std::string kLayoutKey = "ui/QA/StatDetailBlock";

    platform::ui::Text* title = nullptr;
    platform::ui::ScrollRect* scroll_rect = nullptr;
    platform::ui::Text* content = nullptr;
    PopupButton copy_to_clipboard;

    // Binds the block, writes its title and text and has owner scroll the text to its top-left corner
    // at the end of the frame.
    void init(UIQA* owner, const std::string& title_text, const std::string& content_text);
    // Copies the text without its rich-text tags.
    void onClickCopyToClipboard();
    void onDestroy() override { copy_to_clipboard.release(); }
};

class UIQA : public UI {
  public:
    // The panel's speed ratio: what GameMain::gameSpd gives while MainUI::qa_panel_on is set.
    static inline float qa_game_spd_ratio = 1;
    static constexpr size_t kBattleLogLines = 200;

    PopupButton stat_detail_button, battle_log_button, damage_meter_button, skill_model_button;
    PopupButton stop_button, one_eighth_button, play_button;
    platform::GameObject* stat_detail_content = nullptr;
    platform::GameObject* battle_log_content = nullptr;
    platform::GameObject* damage_meter_content = nullptr;
    platform::GameObject* skill_model_content = nullptr;
    platform::GameObject* stat_detail_block_scroll = nullptr;  // the scroll view that holds the blocks
    platform::GameObject* stat_detail_block_go = nullptr;      // the template block
    QAActiveSkillData* qa_active_skill_data = nullptr;
    QAActiveEffectObjectData* qa_active_effect_object_data = nullptr;
    QAActiveSkillBuffData* qa_active_skill_buff_data = nullptr;
    QAActiveSkillCCData* qa_active_skill_cc_data = nullptr;
    QAActiveSkillTargetData* qa_active_skill_target_data = nullptr;
    platform::ui::ScrollRect* stat_detail_scroll = nullptr;
    platform::ui::Text* battle_log_text = nullptr;
    platform::ui::Text* damage_meter_text = nullptr;
    int selected_tab = -1;  // 1 stats, 2 battle log, 3 damage meter, 4 skill rows; -1 before the first
    std::deque<std::string> battle_log_str_list;
    std::map<std::string, BigDouble> damage_meter_dict;  // damage total per unit type

    // Binds the panel once and opens the stat page.
    void build(const UIParam& param) override;
    void afterActivate() override;
    // The observers of the page shown follow the screen: removed while it is hidden.
    void linkCallback() override;
    void unlinkCallback() override;
    void onDestroy() override;

    // Closes the page shown and opens tab's page (1 to 4); the tab shown already stays as it is.
    void tabPressed(int tab);
    void stopPressed() { qa_game_spd_ratio = 0; }
    void oneEighthPressed() { qa_game_spd_ratio = 0.25f; }  // a quarter, as the testers use it
    void playPressed() { qa_game_spd_ratio = 1; }

    void openStatDetailTab();
    void openBattleLogTab();
    void openDamageMeterTab();
    void openSkillModelTab() {}
    void closeStatDetailTab();
    void closeBattleLogTab();
    void closeDamageMeterTab();
    void closeSkillModelTab();

    // A copy of the template block under the stat container, filled and shown.
    void addStatDetailBlock(const std::string& title, const std::string& info_content);
    // Called by the combat log with each new line: keeps the newest 200, newest last.
    void battleLogObserver(const std::string& recent_battle_log);
    // Called by the combat log with a unit's damage total so far; a total of 0 drops its line.
    void damageMeterObserver(const UnitObject* unit_object, const BigDouble& accu_damage);
    // Scrolls the stat page to its top-left corner at the end of the frame.
    platform::Routine scrollToTopLeft();

    // The object the stat blocks go under.
    platform::GameObject* statContainer() const;

  private:
    void init();
    void registerObserver(int tab);
    void clearBlocks();
    bool onInit_ = false;
};

}  // namespace game
