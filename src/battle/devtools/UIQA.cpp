// The developer QA panel and its stat blocks.
#include "battle/devtools/UIQA.h"

#include <algorithm>
#include <vector>

#include "battle/CombatLog.h"
#include "battle/UnitStatInfo.h"
#include "battle/devtools/QAActiveSkillData.h"
#include "battle/units/UnitObject.h"
#include "core/config/Setting.h"
#include "core/foundation/ClipboardExtension.h"
#include "core/foundation/Log.h"
#include "core/util/RichText.h"
#include "platform/Reset.h"
#include "platform/ui/Find.h"
#include "platform/ui/Layout.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"
#include "stats/StatManager.h"

namespace game {
namespace {

// Runs the developer QA panel: four tabs for stats, battle log, damage meter and skill rows, with
// selected_tab as their shared state. init binds the buttons, pages and row editors once and opens
// the first tab. tabPressed closes the old page, switches visibility and opens the new one. The
// log and meter pages register an observer with CombatLog under this panel's pointer when they
// open and drop it when they close. In a live build init binds nothing and the panel unloads
// itself on activation.
const bool kUIQARegistered = UIRegistry::add<UIQA>("UIQA");
// The ratio is static and outlives the panel, so a platform reset has to put it back to 1.
const bool kUIQAReset = platform::onReset([] { UIQA::qa_game_spd_ratio = 1; });

using platform::GameObject;
using platform::ui::requireElement;
using platform::ui::Text;

constexpr const char* kEditorPath = "TabContentSpace/SkillModelContent/SkillModelScroll/";

// One summary block of the stat page: the title it shows and the key handed to
// StatManager::getStatDataStr.
struct SummarySource {
    const char* title;
    const char* source;
};
constexpr SummarySource kSummaries[] = {
    {"전체 요약", "end"},   {"영웅", "hero"},      {"길드", "guild"},    {"부서 복지", "guild_welfare"},
    {"수호대", "guardian"}, {"장비", "equipment"}, {"연구", "research"}, {"데몬", "dmon"},
};

// Finds the editor's object below the scroll page and adds the editor component if the object has
// none. Gives null when the object is missing, which is why closeSkillModelTab checks each editor.
template <class E>
E* editorAt(GameObject* root, const char* space) {
    std::string path = kEditorPath;
    path += space;
    auto* obj = platform::ui::requireObject(root, path);
    if (!obj) return nullptr;
    E* editor = obj->getComponent<E>();
    if (!editor) editor = obj->addComponent<E>();
    // Called directly so that the inputs are bound before the editor is first used; init hooks
    // once, so the editor's own start does not hook the buttons again.
    editor->init();
    return editor;
}

// Runs on the panel rather than on the block, so the block can be destroyed during the wait.
// scroll is a raw pointer into the block's object, hence the weak reference is tested first.
// Position {0, 1} is the top left.
platform::Routine scrollAtEndOfFrame(std::weak_ptr<GameObject> alive, platform::ui::ScrollRect* scroll) {
    co_await platform::endOfFrame();
    if (alive.lock() && scroll) scroll->setNormalizedPosition({0, 1});
}

}  // namespace

// ---- StatDetailBlock

void StatDetailBlock::init(UIQA* owner, const std::string& title_text, const std::string& content_text) {
    auto* root = gameObject();
    title = requireElement<Text>(root, "Title");
    scroll_rect = requireElement<platform::ui::ScrollRect>(root, "StatDetail/TextContainer");
    content = requireElement<Text>(root, "StatDetail/TextContainer/Text");
    copy_to_clipboard.bind(root, "CopyToClipboard", [this] { onClickCopyToClipboard(); });
    if (title) title->text = title_text;
    if (content) content->text = content_text;
    // Without an owner there is nothing to run the routine on, and the block keeps the scroll
    // position it has.
    if (owner) owner->startRoutine(scrollAtEndOfFrame(root->weak_from_this(), scroll_rect));
}

void StatDetailBlock::onClickCopyToClipboard() {
    if (content) ClipboardExtension::CopyToClipboard(content->text);
}

// ---- UIQA: binding and lifecycle

void UIQA::build(const UIParam&) {
    init();
}

void UIQA::init() {
    // The flag keeps a second call from binding the buttons again. In a live build it stays false
    // and the page pointers are not looked up.
    if (onInit_ || Setting::isLive) return;
    onInit_ = true;
    auto* root = gameObject();
    stat_detail_button.bind(root, "StatDetailTab", [this] { tabPressed(1); });
    battle_log_button.bind(root, "BattleLogTab", [this] { tabPressed(2); });
    damage_meter_button.bind(root, "DamageMeterTab", [this] { tabPressed(3); });
    skill_model_button.bind(root, "SkillModelTab", [this] { tabPressed(4); });
    stop_button.bind(root, "StopButton", [this] { stopPressed(); });
    one_eighth_button.bind(root, "OneEighthButton", [this] { oneEighthPressed(); });
    play_button.bind(root, "PlayButton", [this] { playPressed(); });
    stat_detail_content = platform::ui::requireObject(root, "TabContentSpace/StatDetailContent");
    battle_log_content = platform::ui::requireObject(root, "TabContentSpace/BattleLogContent");
    damage_meter_content = platform::ui::requireObject(root, "TabContentSpace/DamageMeterContent");
    skill_model_content = platform::ui::requireObject(root, "TabContentSpace/SkillModelContent");
    stat_detail_scroll =
        requireElement<platform::ui::ScrollRect>(root, "TabContentSpace/StatDetailContent/StatDetailScroll");
    // Kept as the fallback parent for the stat blocks when the scroll has no content element.
    stat_detail_block_scroll = stat_detail_scroll ? stat_detail_scroll->gameObject() : nullptr;
    battle_log_text = requireElement<Text>(root, "TabContentSpace/BattleLogContent/BattleLogText");
    // The text sits on the page object itself, so this path equals that of damage_meter_content.
    damage_meter_text = requireElement<Text>(root, "TabContentSpace/DamageMeterContent");
    stat_detail_block_go =
        platform::ui::requireObject(root, "TabContentSpace/StatDetailContent/StatDetailBlock");
    // The block that belongs to the layout stays hidden; those on show are instantiated from
    // StatDetailBlock::kLayoutKey.
    if (stat_detail_block_go) stat_detail_block_go->setActive(false);
    qa_active_skill_data = editorAt<QAActiveSkillData>(root, "_active_skill_data_space");
    qa_active_effect_object_data =
        editorAt<QAActiveEffectObjectData>(root, "_active_effect_object_data_space");
    qa_active_skill_buff_data = editorAt<QAActiveSkillBuffData>(root, "_active_skill_buff_data_space");
    qa_active_skill_cc_data = editorAt<QAActiveSkillCCData>(root, "_active_skill_cc_data_space");
    qa_active_skill_target_data = editorAt<QAActiveSkillTargetData>(root, "_active_skill_target_data_space");
    // Must come last, since opening the stat page uses the scroll and the pages bound above.
    tabPressed(1);
}

void UIQA::afterActivate() {
    if (Setting::isLive) {
        Log::w("[UIQA] the QA panel is not part of live builds");
        UIManager::unload(type, false);
    }
}

void UIQA::linkCallback() {
    // unlinkCallback leaves selected_tab as it is, so linking again restores the observer of the
    // tab that is open. Tabs 1 and 4 have none.
    registerObserver(selected_tab);
}

void UIQA::unlinkCallback() {
    // Drops both observers without asking which tab is open.
    CombatLog::unregisterCombatLogCheck(this);
    CombatLog::unregisterDamageMeterCheck(this);
}

void UIQA::onDestroy() {
    // The observers capture this panel, so CombatLog must not keep them past its destruction. The
    // same holds for the button handlers released below.
    unlinkCallback();
    for (auto* b : {&stat_detail_button, &battle_log_button, &damage_meter_button, &skill_model_button,
                    &stop_button, &one_eighth_button, &play_button})
        b->release();
}

void UIQA::registerObserver(int tab) {
    if (Setting::isLive) return;
    if (tab == 2)
        CombatLog::registerCombatLogCheck(this, [this](const std::string& line) { battleLogObserver(line); });
    if (tab == 3)
        CombatLog::registerDamageMeterCheck(this, [this](const UnitObject* unit, const BigDouble& total) {
            damageMeterObserver(unit, total);
        });
}

// ---- tabs

void UIQA::tabPressed(int tab) {
    // Pressing the open tab does nothing, so the stat page is rebuilt only by leaving it and
    // coming back.
    if (tab == selected_tab) return;
    if (tab < 1 || tab > 4) {
        Log::w("[UIQA] no tab", tab);
        return;
    }
    // selected_tab still names the page being left; a value outside 1 to 4 means no page has to be
    // closed.
    switch (selected_tab) {
        case 1:
            closeStatDetailTab();
            break;
        case 2:
            closeBattleLogTab();
            break;
        case 3:
            closeDamageMeterTab();
            break;
        case 4:
            closeSkillModelTab();
            break;
        default:
            break;
    }
    // The order must follow the tab numbers: tab 3 shows index 2, the damage meter, and hides the
    // other three.
    GameObject* pages[] = {stat_detail_content, battle_log_content, damage_meter_content,
                           skill_model_content};
    for (int i = 0; i < 4; ++i) platform::ui::setShown(pages[i], i + 1 == tab);
    switch (tab) {
        case 1:
            openStatDetailTab();
            break;
        case 2:
            openBattleLogTab();
            break;
        case 3:
            openDamageMeterTab();
            break;
        default:
            openSkillModelTab();
            break;
    }
    // Set after the close step, which needs the old number. The open methods do not read it; the
    // two that observe pass their own number.
    selected_tab = tab;
}

void UIQA::closeStatDetailTab() {
    clearBlocks();
}

void UIQA::closeBattleLogTab() {
    if (battle_log_text) battle_log_text->text.clear();
    battle_log_str_list.clear();
    CombatLog::unregisterCombatLogCheck(this);
}

void UIQA::closeDamageMeterTab() {
    if (damage_meter_text) damage_meter_text->text.clear();
    damage_meter_dict.clear();
    CombatLog::unregisterDamageMeterCheck(this);
}

void UIQA::closeSkillModelTab() {
    // A null row empties the inputs. Text not yet stored is lost with the page, while rows already
    // stored stay in their tables.
    if (qa_active_skill_data) qa_active_skill_data->fillData(nullptr);
    if (qa_active_effect_object_data) qa_active_effect_object_data->fillData(nullptr);
    if (qa_active_skill_buff_data) qa_active_skill_buff_data->fillData(nullptr);
    if (qa_active_skill_cc_data) qa_active_skill_cc_data->fillData(nullptr);
    if (qa_active_skill_target_data) qa_active_skill_target_data->fillData(nullptr);
}

void UIQA::openBattleLogTab() {
    if (battle_log_text) battle_log_text->text.clear();
    // Emptied before registering, so the page starts with the lines that arrive from now on.
    battle_log_str_list.clear();
    registerObserver(2);
}

void UIQA::openDamageMeterTab() {
    if (damage_meter_text) damage_meter_text->text.clear();
    damage_meter_dict.clear();
    registerObserver(3);
}

// ---- the stat page

GameObject* UIQA::statContainer() const {
    if (stat_detail_scroll && stat_detail_scroll->content) return stat_detail_scroll->content->gameObject();
    return stat_detail_block_scroll;
}

void UIQA::clearBlocks() {
    GameObject* container = statContainer();
    if (!container) return;
    // Gathered first, because destroying a child can change the list being walked. Children
    // without a StatDetailBlock are left alone.
    std::vector<std::shared_ptr<GameObject>> blocks;
    for (const auto& child : container->children())
        if (child->getComponent<StatDetailBlock>()) blocks.push_back(child);
    for (auto& b : blocks) b->destroy();
}

void UIQA::openStatDetailTab() {
    clearBlocks();
    // Without a stat dictionary for the story party the guardian blocks are left out, and the
    // summaries below still appear.
    if (auto list =
            StatManager::getGuardianStatDict(StatManager::storyParty(), StatManager::BattleMode::story)) {
        for (const auto& info : *list) {
            if (!info) continue;
            std::string text = info->printResultStatAll(info->unit_type, 0) + "\n";
            for (const auto& [stat, value] : info->stat_dict) {
                const std::string name(statName(stat));
                const std::string shown = "<color=blue>" + value.ToString() + "</color>\n";
                // inc_damage is the one stat whose name is red; the values are blue for all stats.
                text += stat == Stat::inc_damage ? "<color=red>" + name + "</color> : " + shown
                                                 : name + " : " + shown;
            }
            // The unit type goes into a rich-text title, so it is escaped to keep a "<" in it from
            // being read as a tag.
            addStatDetailBlock(RichText::escape(info->unit_type), text);
        }
    }
    for (const auto& s : kSummaries) addStatDetailBlock(s.title, StatManager::getStatDataStr(s.source));
    // Scrolls at the end of the frame, after the blocks above have been added, rather than at
    // once.
    startRoutine(scrollToTopLeft());
}

void UIQA::addStatDetailBlock(const std::string& title, const std::string& info_content) {
    GameObject* container = statContainer();
    if (!container) return;
    auto obj = platform::ui::Layout::instantiate(StatDetailBlock::kLayoutKey, container);
    if (!obj) return;
    auto* block = obj->addComponent<StatDetailBlock>();
    block->init(this, title, info_content);
    // Shown only after init has filled in the texts.
    obj->setActive(true);
}

platform::Routine UIQA::scrollToTopLeft() {
    co_await platform::endOfFrame();
    if (stat_detail_scroll) stat_detail_scroll->setNormalizedPosition({0, 1});
}

// ---- the observers

void UIQA::battleLogObserver(const std::string& recent_battle_log) {
    // The newest line goes to the back and the oldest leave from the front, so the list never ends
    // above kBattleLogLines. The text is then rebuilt from the whole list.
    battle_log_str_list.push_back(recent_battle_log);
    while (battle_log_str_list.size() > kBattleLogLines) battle_log_str_list.pop_front();
    std::string text;
    for (const auto& line : battle_log_str_list) text += line + "\n";
    if (battle_log_text) battle_log_text->text = std::move(text);
    if (!battle_log_content) return;
    // Position {0, 0} is the bottom, which keeps the newest line in view.
    if (auto* scroll = battle_log_content->getComponent<platform::ui::ScrollRect>())
        scroll->setNormalizedPosition({0, 0});
}

void UIQA::damageMeterObserver(const UnitObject* unit_object, const BigDouble& accu_damage) {
    if (!unit_object) return;
    // Entries go by unit type, so a report replaces the entry of its type. accu_damage is a
    // running total and is not added to the old value.
    const std::string key = unit_object->unit_type();
    // A total of zero takes the unit off the meter instead of showing a zero line.
    if (accu_damage == BigDouble::Zero)
        damage_meter_dict.erase(key);
    else
        damage_meter_dict[key] = accu_damage;
    // Copied into a vector because the dictionary cannot be sorted by damage in place.
    std::vector<std::pair<std::string, BigDouble>> order(damage_meter_dict.begin(), damage_meter_dict.end());
    // Highest total first; equal totals keep the dictionary's order. With A 50, B 120 and C 50 in
    // that order, the page lists B, A, C.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string text;
    for (const auto& [type, total] : order) text += type + "  :  " + total.ToString() + "\n";
    if (damage_meter_text) damage_meter_text->text = std::move(text);
}

}  // namespace game
