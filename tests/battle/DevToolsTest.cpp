// The developer tools of non-live builds: the QA panel on its real layout (tabs, battle log, damage
// meter, speed buttons), the skill-row editors and the working-copy panel, the range tester and the
// pointer and coordinate probes; and what a live build leaves out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LaneFixture.h"
#include "battle/CameraManager.h"
#include "battle/CombatLog.h"
#include "battle/MapManager.h"
#include "battle/UnitStatInfo.h"
#include "battle/devtools/QAActiveSkillData.h"
#include "battle/devtools/QAPanel.h"
#include "battle/devtools/TestComponents.h"
#include "battle/devtools/TestRangeDrawer.h"
#include "battle/devtools/UIQA.h"
#include "battle/units/UnitObject.h"
#include "core/config/Setting.h"
#include "guardians/data/GuardianDataSet.h"
#include "hub/MainUI.h"
#include "platform/AssetCatalog.h"
#include "platform/Device.h"
#include "platform/Json.h"
#include "platform/LogSink.h"
#include "platform/SpriteAtlas.h"
#include "platform/ui/Layout.h"
#include "player/PlayerDataSet.h"
#include "shell/game/GameMain.h"
#include "shell/ui/UIManager.h"
#include "stats/StatManager.h"
#include "support/GameSceneDriver.h"
#include "support/ScreenCanvas.h"
#include "support/Screens.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;
using testing_support::typeInto;
using ScreenType = UI::Type;
using Names = std::vector<std::string>;

// Common start of the paths to the skill page's controls. The helpers below append either a button
// name, or an editor's name followed by "/input_space/", the field and "_input".
constexpr const char* kSkillScroll = "TabContentSpace/SkillModelContent/SkillModelScroll/";

// The skill tables the editors work on: one row of each kind.
void loadSkillRows() {
    // Each row has its own id (1, 4, 6 and 10), so a lookup in the wrong table finds no row. An
    // ASSERT that fails in this function leaves this function only; the test that called it runs
    // on with the failure recorded.
    auto json = platform::json::parse(R"({"active_skill_data_set": {
        "active_skill_cc_model_list": [{"id": 1, "type": "Slow", "duration": 2.5, "value": 20, "prob": 30}],
        "active_skill_buff_model_list": [
            {"id": 4, "buff_type": "Inc Attack", "max_stack": 2, "duration": 5,
             "value": {"significand": 1.5, "exponent": 1}}],
        "active_skill_target_model_list": [
            {"id": 6, "target_party": "Enemy", "max_count": 2, "condition": "CloseAll"}],
        "effect_object_model_list": [
            {"id": 10, "obj_type": "shot", "res_type": "fx", "res_key": "fx_bolt", "start_x": "0.2,0.6",
             "move_spd": 4.5, "hit_count": 1}]}})");
    ASSERT_TRUE(json);
    ASSERT_TRUE(ActiveSkillDataSet::initModel(*json));
    // The skill refers to the rows loaded above through text ids: status 1, selector 6 for both
    // targets and buff 4. The row's init turns these texts into numbers, which the editor tests
    // check.
    auto skills = platform::json::parse(R"({"guardian_model_set": {"guardian_model_list": [],
        "active_skill_model_list": [
            {"id": "skill_a", "skill_name": "Storm", "exec_type": "bomb", "exec_count": 3, "range": 1.5,
             "dmg_type": "A", "status_id": "1", "main_target_id": "6", "hit_target_id": "6", "buff_id": "4",
             "skill_value": 150}]}})");
    ASSERT_TRUE(skills);
    ASSERT_TRUE(GuardianDataSet::initModel(*skills));
}

// A battle unit of a unit type, enough for the combat log.
struct Unit {
    // This pointer owns the game object, while the unit below is a plain pointer to a component in
    // it. A Unit therefore has to outlive every use of its unit.
    std::shared_ptr<platform::GameObject> obj = platform::GameObject::create("unit");
    UnitObject* unit = nullptr;
    // The stat dictionary is empty because the damage meter tests need the type alone: it is the
    // key and the label of a meter line.
    explicit Unit(const std::string& type) {
        unit = obj->addComponent<UnitObject>();
        unit->statInfo = std::make_shared<UnitStatInfo>(type, StatDict(), true);
    }
};

// The panel opened through the screen manager on its real layout.
class QAPanelScreenTest : public testing::Test {
  protected:
    void SetUp() override {
        canvas = testing_support::openManagerCanvas(host);
        ASSERT_TRUE(canvas);
    }

    // Loading comes first, since the lookup returns the screen that the load put up. The pointer
    // stays usable across an unload without destruction, as the reopening test shows.
    UIQA* open() {
        UIManager::load(ScreenType::qa);
        return testing_support::screenAs<UIQA>(ScreenType::qa);
    }
    static platform::GameObject* view() { return testing_support::screenView(ScreenType::qa); }
    static Names blockTitles(const UIQA& ui) {
        Names out;
        for (const auto& child : ui.statContainer()->children())
            if (auto* b = child->getComponent<StatDetailBlock>())
                out.push_back(b->title ? b->title->text : "<none>");
        return out;
    }
    // Returns the block objects themselves, so two calls can be compared by identity: equal lists
    // mean that the same objects are still there. Leaving the stat page removes the blocks, so a
    // list taken earlier must not be dereferenced after that.
    static std::vector<platform::GameObject*> blocks(const UIQA& ui) {
        std::vector<platform::GameObject*> out;
        for (const auto& child : ui.statContainer()->children())
            if (child->getComponent<StatDetailBlock>()) out.push_back(child.get());
        return out;
    }
    // The field has to exist, because the lookup's result is dereferenced at once. Editing helpers
    // below return a bool instead, which the tests wrap in ASSERT_TRUE.
    static std::string editorInput(const std::string& space, const std::string& field) {
        return platform::ui::getInputField(
                   view(), std::string(kSkillScroll) + space + "/input_space/" + field + "_input")
            ->text();
    }
    static bool type(const std::string& space, const std::string& field, const std::string& text) {
        return typeInto(view(), std::string(kSkillScroll) + space + "/input_space/" + field + "_input", text);
    }
    static bool pressSkill(const std::string& button) {
        return press(view(), std::string(kSkillScroll) + button);
    }

    // Declared ahead of the canvas because members are destroyed in reverse order: the canvas that
    // was opened on this host goes first.
    platform::RoutineHost host;
    std::shared_ptr<platform::GameObject> canvas;
};

TEST_F(QAPanelScreenTest, OpensOnTheStatPageAndARepressedTabKeepsItsPage) {
    UIQA* ui = open();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->selected_tab, 1);
    EXPECT_TRUE(isShown(view(), "TabContentSpace/StatDetailContent"));
    EXPECT_FALSE(isShown(view(), "TabContentSpace/BattleLogContent"));
    EXPECT_FALSE(isShown(view(), "TabContentSpace/DamageMeterContent"));
    EXPECT_FALSE(isShown(view(), "TabContentSpace/SkillModelContent"));
    EXPECT_FALSE(isShown(view(), "TabContentSpace/StatDetailContent/StatDetailBlock"));  // the template
    // No party yet: the eight summary blocks only.
    EXPECT_EQ(blockTitles(*ui),
              (Names{"전체 요약", "영웅", "길드", "부서 복지", "수호대", "장비", "연구", "데몬"}));
    // Kept as pointers, not titles: a page that was rebuilt with the same eight titles would look
    // the same by name.
    const auto before = blocks(*ui);

    ASSERT_TRUE(press(view(), "StatDetailTab"));
    EXPECT_EQ(blocks(*ui), before);  // neither cleared nor rebuilt

    // Moving to another tab tears the old page down. The stat blocks are removed, not merely
    // hidden, and the log's observer is registered in the same step.
    ASSERT_TRUE(press(view(), "BattleLogTab"));
    EXPECT_EQ(ui->selected_tab, 2);
    EXPECT_TRUE(blocks(*ui).empty());
    EXPECT_FALSE(isShown(view(), "TabContentSpace/StatDetailContent"));
    EXPECT_TRUE(isShown(view(), "TabContentSpace/BattleLogContent"));
    EXPECT_EQ(CombatLog::combat_log_check_action_list.size(), 1u);
    // The observer is called directly, so the line gets onto the page without a battle. The
    // repeated press must then leave it there; treating the press as a fresh entry would empty the
    // text.
    ui->battleLogObserver("first");
    ASSERT_TRUE(press(view(), "BattleLogTab"));
    EXPECT_EQ(textOf(view(), "TabContentSpace/BattleLogContent/BattleLogText"), "first\n");

    // Leaving the log has to clear three things: the text on the page, the stored lines behind it
    // and the registered observer. A leftover observer would go on collecting lines for a hidden
    // page.
    ASSERT_TRUE(press(view(), "DamageMeterTab"));
    EXPECT_EQ(textOf(view(), "TabContentSpace/BattleLogContent/BattleLogText"), "");
    EXPECT_TRUE(ui->battle_log_str_list.empty());
    EXPECT_TRUE(CombatLog::combat_log_check_action_list.empty());
    // Exactly one entry, so at most one of the two pages listens to the combat log at a time.
    EXPECT_EQ(CombatLog::damage_meter_check_action_list.size(), 1u);

    ASSERT_TRUE(press(view(), "SkillModelTab"));
    EXPECT_TRUE(CombatLog::damage_meter_check_action_list.empty());
    EXPECT_TRUE(isShown(view(), "TabContentSpace/SkillModelContent"));
}

TEST_F(QAPanelScreenTest, EachPartyGuardianGetsABlockOfItsResultAndItsStatsBeforeTheSummaries) {
    // The player's id 7 is repeated in the guardian's player_id below, which ties the guardian to
    // this player.
    auto player = std::make_shared<Player>();
    player->id = 7;
    player->current_guardian_deck = 1;
    PlayerDataSet::player = player;
    auto model = std::make_shared<GuardianModel>();
    // The angle brackets are deliberate: the type name becomes the block's title and would be
    // taken for a markup tag if it were shown as it stands.
    model->guardian_type = "G<0>";
    model->grade = 1;
    model->group = "Patch";
    model->shot_obj = "0";
    // Round numbers that come back unchanged in the report: 100 prints as 1.000000E+002 and 1000
    // as 1.000000E+003, since every multiplier in this setup is 1.
    model->attack = 100;
    model->health = 1000;
    model->setData();
    GuardianDataSet::guardian_model_dict[model->guardian_type] = model;
    // The row's grade 1 and rank 1 are those of the guardian made below, so a cost row exists for
    // its present rank.
    auto cost = std::make_shared<PromotionCostValueModel>();
    cost->guardian_grade = 1;
    cost->current_rank = 1;
    GuardianDataSet::promotion_cost_value_model_dict[1][1] = cost;
    auto g = std::make_shared<Guardian>();
    g->player_id = 7;
    g->guardian_type = "G<0>";
    g->grade = 1;
    g->rank = 1;
    g->is_has_ally = true;
    g->party_one = true;
    GuardianDataSet::guardian_dict[g->guardian_type] = g;
    // The stats are worked out before the panel opens, because the blocks are filled from the
    // finished results when the stat page is entered.
    StatManager::updateGuardian(g);
    StatManager::procAll();

    UIQA* ui = open();
    ASSERT_TRUE(ui);
    const auto list = blocks(*ui);
    // One block for the guardian plus the eight summary blocks that an empty party shows as well.
    ASSERT_EQ(list.size(), 9u);
    auto* block = list.front()->getComponent<StatDetailBlock>();
    ASSERT_TRUE(block && block->title && block->content);
    // The escape puts a zero-width space (bytes E2 80 8B) after the "<", so the rich text finds no
    // tag. The literal is split in two because a hex escape takes in every hex digit that follows
    // it, and the "0" would otherwise become part of it.
    EXPECT_EQ(block->title->text,
              "G<\xE2\x80\x8B"
              "0>");  // escaped for the rich text
    const std::string text = block->content->text;
    EXPECT_TRUE(
        text.starts_with("~~~~~~~~~~~~~~~~~~~~~~ G<\xE2\x80\x8B"
                         "0> ~~~~~~~~~~~~~~~~~~~~~~\n"
                         "result attack                      : <color=blue>1.000000E+002</color>\n"))
        << text.substr(0, 200);
    // The result lines, an empty line, then every stat in the record's order; inc_damage named in red.
    EXPECT_NE(text.find("</color>\n\nattack : <color=blue>1.000000E+002</color>\n"
                        "health : <color=blue>1.000000E+003</color>\n"),
              std::string::npos);
    // Three neighbouring lines are matched as one piece, which checks their order and also that
    // the red stops at the name: the neighbours' names stay plain.
    EXPECT_NE(text.find("\ndec_critical_damage : <color=blue>1.000000E+000</color>\n"
                        "<color=red>inc_damage</color> : <color=blue>1.000000E+000</color>\n"
                        "dec_damage : <color=blue>1.000000E+000</color>\n"),
              std::string::npos);
    auto* summary = list[1]->getComponent<StatDetailBlock>();
    ASSERT_TRUE(summary && summary->title);
    EXPECT_EQ(summary->title->text, "전체 요약");

    // The copied text holds the same lines without colour tags, inc_damage included, so it can be
    // pasted as plain text.
    ASSERT_TRUE(press(list.front(), "CopyToClipboard"));
    EXPECT_TRUE(platform::Device::clipboard().find(
                    "\ninc_damage : 1.000000E+000\ndec_damage : 1.000000E+000\n") != std::string::npos);
    // The page and each block's text scroll to their top-left corner at the end of the frame.
    ui->stat_detail_scroll->setNormalizedPosition({1, 0});
    // Confirms that the page really moved to the bottom, where y is 0. Without this, finding it at
    // the top later would prove nothing.
    ASSERT_EQ(ui->stat_detail_scroll->normalizedPosition().y, 0);
    ASSERT_TRUE(press(view(), "BattleLogTab"));
    ASSERT_TRUE(press(view(), "StatDetailTab"));
    // The scroll is set at the end of the frame, so the position cannot be read straight after the
    // press; one frame has to run first.
    platform::FrameLoop::runFrames(1);
    EXPECT_EQ(ui->stat_detail_scroll->normalizedPosition().y, 1);
    EXPECT_EQ(ui->stat_detail_scroll->normalizedPosition().x, 0);
}

// The chosen tab outlives a close while its observer does not. The log must not call into a closed
// screen, and reopening has to register the observer again without a press on the tab.
TEST_F(QAPanelScreenTest, ClosingTheScreenRemovesTheObserverAndReopeningRestoresIt) {
    UIQA* ui = open();
    ASSERT_TRUE(ui);
    ASSERT_TRUE(press(view(), "BattleLogTab"));
    UIManager::unload(ScreenType::qa, false);
    EXPECT_TRUE(CombatLog::combat_log_check_action_list.empty());
    UIManager::load(ScreenType::qa);
    // The same pointer as before the unload: the screen object was kept, and with it the number of
    // its last tab.
    EXPECT_EQ(ui->selected_tab, 2);
    EXPECT_EQ(CombatLog::combat_log_check_action_list.size(), 1u);
}

TEST_F(QAPanelScreenTest, TheBattleLogShowsTheNewest200LinesNewestLast) {
    UIQA* ui = open();
    ASSERT_TRUE(ui);
    ASSERT_TRUE(press(view(), "BattleLogTab"));
    // One line more than the page keeps. With no units given, the source is written as "system"
    // and the target's name is left blank.
    for (int i = 0; i < 201; ++i) CombatLog::doStatus(nullptr, nullptr, ActiveSkillCCModel::CCType::Stun, 1);
    ASSERT_EQ(ui->battle_log_str_list.size(), 200u);
    // The number belongs to the line and is not its place in the list. Dropping #1 leaves #2 to
    // #201, which makes 200 lines, and nothing is renumbered.
    EXPECT_EQ(ui->battle_log_str_list.front(), "#2\t0 : status : system ->     Stun   1sec");
    EXPECT_EQ(ui->battle_log_str_list.back(), "#201\t0 : status : system ->     Stun   1sec");
    const std::string text = textOf(view(), "TabContentSpace/BattleLogContent/BattleLogText");
    EXPECT_TRUE(text.starts_with("#2\t0 : status : system ->     Stun   1sec\n#3\t")) << text.substr(0, 80);
    EXPECT_TRUE(text.ends_with("#201\t0 : status : system ->     Stun   1sec\n"));
    // Each line ends in a newline, the last included, so the newlines count the lines shown and
    // the page agrees with the stored list.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 200);
}

TEST_F(QAPanelScreenTest, TheDamageMeterSortsByTotalSharesALinePerUnitTypeAndDropsAZeroTotal) {
    UIQA* ui = open();
    ASSERT_TRUE(ui);
    ASSERT_TRUE(press(view(), "DamageMeterTab"));
    // The two knights are separate objects with the same type text, which is what makes them share
    // a line.
    Unit knight("Knight"), archer("Archer"), otherKnight("Knight");
    auto meter = [] { return textOf(view(), "TabContentSpace/DamageMeterContent"); };

    CombatLog::doDamage(knight.unit, nullptr, BigDouble(30.0), false, false);
    EXPECT_EQ(meter(), "Knight  :  3.000000E+001\n");
    // The archer's 50 is reported second but stands above the knight's 30, so the order comes from
    // the totals and not from the order of arrival.
    CombatLog::doDamage(archer.unit, nullptr, BigDouble(50.0), false, false);
    EXPECT_EQ(meter(), "Archer  :  5.000000E+001\nKnight  :  3.000000E+001\n");
    // The later report of a unit type overwrites its total.
    CombatLog::doDamage(otherKnight.unit, nullptr, BigDouble(10.0), false, false);
    // The second knight's 10 replaces the first one's 30 and is not added to it, which would show
    // 40. The line also stays below the archer's.
    EXPECT_EQ(meter(), "Archer  :  5.000000E+001\nKnight  :  1.000000E+001\n");
    // A total back at zero leaves the meter; a zero for a type not shown changes nothing.
    ui->damageMeterObserver(archer.unit, BigDouble::Zero);
    EXPECT_EQ(meter(), "Knight  :  1.000000E+001\n");
    Unit mage("Mage");
    ui->damageMeterObserver(mage.unit, BigDouble::Zero);
    EXPECT_EQ(meter(), "Knight  :  1.000000E+001\n");

    ASSERT_TRUE(press(view(), "StatDetailTab"));
    EXPECT_EQ(meter(), "");
    // The text and the dictionary behind it are both emptied; with the totals left in place, the
    // old lines would return at the next report.
    EXPECT_TRUE(ui->damage_meter_dict.empty());
}

TEST_F(QAPanelScreenTest, LeavingTheSkillPageEmptiesEveryEditorIdsIncluded) {
    loadSkillRows();
    ASSERT_TRUE(open());
    ASSERT_TRUE(press(view(), "SkillModelTab"));
    ASSERT_TRUE(type("_active_skill_data_space", "id", "skill_a"));
    ASSERT_TRUE(pressSkill("_active_skill_load"));
    ASSERT_EQ(editorInput("_active_skill_data_space", "skill_name"), "Storm");
    // Only an id is typed into these four editors and nothing is loaded. It does not matter that 7
    // matches no row: the check is that an id typed by hand is cleared as well.
    for (const char* space : {"_active_effect_object_data_space", "_active_skill_buff_data_space",
                              "_active_skill_cc_data_space", "_active_skill_target_data_space"})
        ASSERT_TRUE(type(space, "id", "7"));

    ASSERT_TRUE(press(view(), "StatDetailTab"));
    auto* skillPage = view()->find("TabContentSpace/SkillModelContent/SkillModelScroll").get();
    ASSERT_TRUE(skillPage);
    int fields = 0;
    // The editors are found by walking the page and not from a list of names, so a newly added
    // field is checked too. Children without an input_space hold no inputs and are skipped.
    for (const auto& space : skillPage->children()) {
        auto inputs = space->find("input_space");
        if (!inputs) continue;
        for (const auto& input : inputs->children()) {
            ++fields;
            auto* field = input->getComponent<platform::ui::InputField>();
            ASSERT_TRUE(field) << space->name() << "/" << input->name();
            EXPECT_EQ(field->text(), "") << space->name() << "/" << input->name();
        }
    }
    // Guards the loop itself: if the layout changed and no inputs were found, the checks above
    // would pass without having looked at anything.
    EXPECT_EQ(fields, 51);  // 46 edited fields and 5 ids
}

// ---- the row editors

TEST_F(QAPanelScreenTest, AnEditorLoadsARowAndAnUpdateChangesOnlyTheEditedFieldAndRerunsInit) {
    loadSkillRows();
    ASSERT_TRUE(open());
    ASSERT_TRUE(press(view(), "SkillModelTab"));

    // Active skill: a changed selector id is derived again by the row's init.
    const auto oldSkill = GuardianDataSet::getActiveModel("skill_a");
    ASSERT_TRUE(type("_active_skill_data_space", "id", "skill_a"));
    ASSERT_TRUE(pressSkill("_active_skill_load"));
    EXPECT_EQ(editorInput("_active_skill_data_space", "exec_count"), "3");
    EXPECT_EQ(editorInput("_active_skill_data_space", "range"), "1.5");
    EXPECT_EQ(editorInput("_active_skill_data_space", "main_target_id"), "6");
    // The input edits the text field main_target_id. The number mainTargetId has no input of its
    // own and changes only because init runs again on the new row.
    ASSERT_TRUE(type("_active_skill_data_space", "main_target_id", "9"));
    ASSERT_TRUE(pressSkill("_active_skill_update"));
    auto skill = GuardianDataSet::getActiveModel("skill_a");
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->main_target_id, "9");
    EXPECT_EQ(skill->mainTargetId, 9);
    // The other fields come back from the inputs as they were loaded, and init derives their
    // numbers again: the hit target stays at 6 while the main target moves to 9.
    EXPECT_EQ(skill->hitTargetId, 6);
    EXPECT_EQ(skill->skill_name, "Storm");
    EXPECT_EQ(skill->exec_count, 3);
    EXPECT_FLOAT_EQ(skill->range, 1.5f);
    EXPECT_EQ(skill->skill_value, 150);
    // The row holds the letter "A"; the enum value is derived from it, so this also shows that
    // init ran on the replacement row.
    EXPECT_EQ(skill->dmgType, AttackDamageType::AbilityPower);
    EXPECT_EQ(oldSkill->mainTargetId, 6);  // a battle holding the old row keeps it

    // Effect object: a new range text is split again by init.
    ASSERT_TRUE(type("_active_effect_object_data_space", "id", "10"));
    ASSERT_TRUE(pressSkill("_active_effect_object_load"));
    EXPECT_EQ(editorInput("_active_effect_object_data_space", "res_key"), "fx_bolt");
    EXPECT_EQ(editorInput("_active_effect_object_data_space", "move_spd"), "4.5");
    // The row was loaded with "0.2,0.6". The new text is split at its comma into a minimum of 1
    // and a maximum of 2, and both have to follow the edit.
    ASSERT_TRUE(type("_active_effect_object_data_space", "start_x", "1,2"));
    ASSERT_TRUE(pressSkill("_active_effect_object_update"));
    auto effect = ActiveSkillDataSet::getEffectObjectModel(10);
    EXPECT_FLOAT_EQ(effect->start_min_x, 1);
    EXPECT_FLOAT_EQ(effect->start_max_x, 2);
    EXPECT_FLOAT_EQ(effect->move_spd, 4.5f);
    EXPECT_EQ(effect->hit_count, 1);

    // Crowd control by its type's name; a buff's value in the big number's text form.
    ASSERT_TRUE(type("_active_skill_cc_data_space", "id", "1"));
    ASSERT_TRUE(pressSkill("_active_skill_cc_load"));
    EXPECT_EQ(editorInput("_active_skill_cc_data_space", "type"), "Slow");
    EXPECT_EQ(editorInput("_active_skill_cc_data_space", "duration"), "2.5");
    // Enum fields are typed by name, and the name has to be one of the enum's own. The probability
    // of 30 checked below shows that the rest of the row came through.
    ASSERT_TRUE(type("_active_skill_cc_data_space", "type", "Stun"));
    ASSERT_TRUE(pressSkill("_active_skill_cc_update"));
    EXPECT_EQ(ActiveSkillDataSet::getCCModel(1)->type, ActiveSkillCCModel::CCType::Stun);
    EXPECT_EQ(ActiveSkillDataSet::getCCModel(1)->prob, 30);

    ASSERT_TRUE(type("_active_skill_buff_data_space", "id", "4"));
    ASSERT_TRUE(pressSkill("_active_skill_buff_load"));
    // The row gives the value as significand 1.5 and exponent 1, which is 15, and the input shows
    // it in exponent form.
    EXPECT_EQ(editorInput("_active_skill_buff_data_space", "value"), "1.500000E+001");
    // Read back as 2.5 times 10 to the power 2, which is 250. An exponent with leading zeros is
    // accepted, as the printed form has them too.
    ASSERT_TRUE(type("_active_skill_buff_data_space", "value", "2.5E+002"));
    ASSERT_TRUE(pressSkill("_active_skill_buff_update"));
    EXPECT_EQ(ActiveSkillDataSet::getBuffModel(4)->value, BigDouble(250.0));
    EXPECT_EQ(ActiveSkillDataSet::getBuffModel(4)->buff_type, "Inc Attack");

    // Target selector: its condition is looked up again.
    ASSERT_TRUE(type("_active_skill_target_data_space", "id", "6"));
    ASSERT_TRUE(pressSkill("_active_skill_target_load"));
    ASSERT_TRUE(type("_active_skill_target_data_space", "condition", "LowHp"));
    ASSERT_TRUE(pressSkill("_active_skill_target_update"));
    // applyCond is the looked-up form of the condition text. A battle choosing targets by a stale
    // value would still pick by CloseAll, so the update has to renew it.
    EXPECT_EQ(ActiveSkillDataSet::getTargetModel(6)->applyCond,
              ActiveSkillTargetModel::ApplyTargetType::LowHp);
    EXPECT_EQ(ActiveSkillDataSet::getTargetModel(6)->max_count, 2);
}

// An update whose id matches no row, or whose input does not take, changes nothing; a bad input names
// its field in the log.
TEST_F(QAPanelScreenTest, AnUpdateWithAnUnknownIdOrInputThatDoesNotParseChangesNothing) {
    loadSkillRows();
    ASSERT_TRUE(open());
    ASSERT_TRUE(press(view(), "SkillModelTab"));
    // One case is one bad edit made on a freshly loaded row. The prefix names the editor's load
    // and update buttons, while the space names its group of inputs.
    struct Case {
        const char* space;
        const char* prefix;
        const char* id;
        const char* field;  // edited after the load
        const char* text;
        const char* logged;  // the field named in the log; none for an unknown id
    };
    // The inputs fail in different ways: trailing letters after a number, a word for a number, an
    // empty number, a range with no numbers, an unknown enum name, and 99999999999, which is above
    // the 2147483647 a 32-bit int can hold. The last two parse well but name no row.
    const Case cases[] = {
        {"_active_skill_data_space", "_active_skill", "skill_a", "exec_count", "3x", "exec_count"},
        {"_active_skill_data_space", "_active_skill", "skill_a", "status_id", "one", "status_id"},
        {"_active_effect_object_data_space", "_active_effect_object", "10", "move_spd", "", "move_spd"},
        {"_active_effect_object_data_space", "_active_effect_object", "10", "end_y", "a,b", "end_y"},
        {"_active_skill_buff_data_space", "_active_skill_buff", "4", "value", "lots", "value"},
        {"_active_skill_cc_data_space", "_active_skill_cc", "1", "type", "Stunned", "type"},
        {"_active_skill_cc_data_space", "_active_skill_cc", "1", "prob", "99999999999", "prob"},
        {"_active_skill_target_data_space", "_active_skill_target", "6", "condition", "Nobody", "condition"},
        {"_active_skill_target_data_space", "_active_skill_target", "6", "id", "six", "id"},
        {"_active_skill_buff_data_space", "_active_skill_buff", "4", "id", "99", nullptr},
        {"_active_skill_data_space", "_active_skill", "skill_a", "id", "skill_z", nullptr},
    };
    // Addresses are enough here because a successful update replaces the row object. The same five
    // addresses mean that no row was stored, even one with equal contents.
    auto snapshot = [] {
        return std::vector<const void*>{
            GuardianDataSet::getActiveModel("skill_a").get(),
            ActiveSkillDataSet::getEffectObjectModel(10).get(), ActiveSkillDataSet::getBuffModel(4).get(),
            ActiveSkillDataSet::getCCModel(1).get(), ActiveSkillDataSet::getTargetModel(6).get()};
    };
    const auto before = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + " " + c.field + " = " + c.text);
        // Each case types its id and loads again, so the bad text left by the case before it is
        // overwritten and cannot cause this one's failure.
        ASSERT_TRUE(type(c.space, "id", c.id));
        ASSERT_TRUE(pressSkill(std::string(c.prefix) + "_load"));
        // In the cases that edit the id, the other inputs still hold the loaded row. The update
        // must go by the id as it reads now and not by the row loaded earlier.
        ASSERT_TRUE(type(c.space, c.field, c.text));
        // Created after the load, so the capture holds only what the update reports.
        platform::LogCapture log;
        ASSERT_TRUE(pressSkill(std::string(c.prefix) + "_update"));
        EXPECT_EQ(snapshot(), before);
        if (c.logged) {
            EXPECT_TRUE(log.contains(std::string("update skipped:\t") + c.logged + "\tdoes not take"));
        } else {
            // An unknown id is no input error, so it must not be reported with the line meant for
            // a field that does not parse.
            EXPECT_FALSE(log.contains("update skipped"));
        }
    }
    // The snapshot looks up known ids only and would miss an added row. The table sizes show that
    // ids 99 and skill_z created none.
    EXPECT_EQ(ActiveSkillDataSet::buff_model_dict.size(), 1u);
    EXPECT_EQ(GuardianDataSet::active_skill_model_dict.size(), 1u);
}

// ---- the working-copy panel

TEST(QAPanelTest, LoadCopiesTheRowOrLeavesAnEmptyCopyWithTheNotFoundLine) {
    loadSkillRows();
    auto obj = platform::GameObject::create("qa");
    auto* panel = obj->addComponent<QAPanel>();
    platform::LogCapture log;

    // The id in the working copy is the request: load reads it, then overwrites the whole copy
    // with the row it finds.
    panel->effect_object_model.id = 10;
    panel->loadEffectObjectModel();
    EXPECT_EQ(panel->effect_object_model.id, 10);
    EXPECT_EQ(panel->effect_object_model.res_key, "fx_bolt");
    // The row's start_x is the text "0.2,0.6", so 0.6 can only come from splitting it.
    EXPECT_FLOAT_EQ(panel->effect_object_model.start_max_x, 0.6f);  // init ran on the copy
    EXPECT_TRUE(log.contains("fx_bolt"));                           // its pool was checked

    // No buff row has the id 77. The text put in beside it shows whether a failed load leaves old
    // contents behind; the copy is reset as a whole instead.
    panel->active_skill_buff_model.id = 77;
    panel->active_skill_buff_model.buff_type = "left over";
    panel->loadActiveSkillBuffModel();
    EXPECT_EQ(panel->active_skill_buff_model.id, 0);  // the id is lost
    EXPECT_EQ(panel->active_skill_buff_model.buff_type, "");
    EXPECT_TRUE(log.contains("<color=red>해당 아이디의 _active_skill_buff를 찾을수 없습니다</color>"));

    panel->active_skill_model.id = "nothing";
    panel->loadActiveSkillModel();
    EXPECT_TRUE(log.contains("<color=red>해당 아이디의 _active_skill을 찾을수 없습니다</color>"));
    panel->active_skill_target_model.id = 66;
    panel->loadActiveSkillTargetModel();
    EXPECT_TRUE(log.contains("<color=red>해당 아이디의 _active_skill_target을 찾을수 없습니다</color>"));
}

TEST(QAPanelTest, UpdateReplacesOrAddsTheRowAndLoadsItBack) {
    loadSkillRows();
    auto obj = platform::GameObject::create("qa");
    auto* panel = obj->addComponent<QAPanel>();
    platform::LogCapture log;

    panel->active_skill_cc_model.id = 1;
    panel->loadActiveSkillCCModel();
    // The row is loaded first because update stores the whole copy. Changing the probability on a
    // copy that was not loaded would replace the row's type and duration with defaults.
    panel->active_skill_cc_model.prob = 80;
    panel->updateActiveSkillCCModel();
    EXPECT_EQ(ActiveSkillDataSet::getCCModel(1)->prob, 80);
    EXPECT_EQ(ActiveSkillDataSet::getCCModel(1)->type, ActiveSkillCCModel::CCType::Slow);
    EXPECT_TRUE(log.contains("<color=blue>_active_skill_cc 변경 완료</color>"));

    // A new id adds the row; the copy is what was stored.
    panel->active_skill_model = ActiveSkillModel();
    panel->active_skill_model.id = "skill_new";
    panel->active_skill_model.main_target_id = "6";
    panel->updateActiveSkillModel();
    auto added = GuardianDataSet::getActiveModel("skill_new");
    ASSERT_TRUE(added);
    // The copy held the text "6" and no number, so init ran before the row was stored.
    EXPECT_EQ(added->mainTargetId, 6);
    EXPECT_EQ(panel->active_skill_model.id, "skill_new");
    // The loaded skill_a and the new skill_new. The panel adds a row for an unknown id, where the
    // screen's editors leave the table alone.
    EXPECT_EQ(GuardianDataSet::active_skill_model_dict.size(), 2u);
    EXPECT_TRUE(log.contains("<color=blue>_active_skill 변경 완료</color>"));

    // A copy the table loader would refuse is not stored.
    panel->active_skill_model.status_id = "x";
    panel->updateActiveSkillModel();
    EXPECT_EQ(GuardianDataSet::getActiveModel("skill_new")->status_id, "");
    EXPECT_TRUE(log.contains("not stored:\tstatus_id"));
}

// ---- the speed buttons

TEST(QASpeedTest, StopAndPlayChangeTheAnimationSpeedButNotTheGameClock) {
    testing_support::GameSceneDriver scene;
    ASSERT_TRUE(scene.boot());
    auto obj = platform::GameObject::create("qa");
    auto* ui = obj->addComponent<UIQA>();
    // The ratio is static and shared by the whole program; the test relies on it starting at
    // normal speed.
    EXPECT_FLOAT_EQ(UIQA::qa_game_spd_ratio, 1);

    // The button sets the ratio, but gameSpd takes it into account only while qa_panel_on is set.
    // That is why the same stop reads as 1 before the flag and 0 after it.
    ui->stopPressed();
    EXPECT_FLOAT_EQ(GameMain::gameSpd(), 1);  // the panel is not on
    MainUI::qa_panel_on = true;
    EXPECT_FLOAT_EQ(GameMain::gameSpd(), 0);
    // Six frames at speed 0 must still move game_time by six fixed steps: the ratio slows what
    // reads gameSpd and leaves the clock running.
    const double t0 = GameMain::game_time;
    platform::FrameLoop::runFrames(6);
    EXPECT_NEAR(GameMain::game_time - t0, 6 * platform::FrameLoop::fixedStep(), 1e-9);

    // The handler's name and its effect differ: the speed becomes a quarter.
    ui->oneEighthPressed();
    EXPECT_FLOAT_EQ(GameMain::gameSpd(), 0.25f);
    ui->playPressed();
    EXPECT_FLOAT_EQ(GameMain::gameSpd(), 1);
    // The stop is pressed again so that the ratio is 0 when the build turns live; otherwise a
    // speed of 1 would not show that the panel is ignored.
    ui->stopPressed();
    Setting::isLive = true;
    EXPECT_FLOAT_EQ(GameMain::gameSpd(), 1);  // a live build never follows the panel
}

TEST(QASpeedTest, AStoppedSpeedHoldsTheMapBlackoutDimmedUntilPlay) {
    testing_support::GameSceneDriver scene;
    ASSERT_TRUE(scene.boot());
    // One thirty-second and 0.125 are exact in binary, so the brightness reaches 0.5 without
    // rounding error.
    platform::FrameLoop::setFixedStep(1.0 / 32);  // 0.125 of brightness per frame
    platform::FrameLoop::runFrames(1);
    MapManager& map = *GameMain::instance->mapManager;
    MainUI::qa_panel_on = true;
    // The ratio is set directly; the panel flag above is needed as well, or the speed would stay
    // at 1 and nothing would hold the map dark.
    UIQA::qa_game_spd_ratio = 0;

    GameMain::instance->playMapBlackout();
    // Four frames of 0.125 take the brightness from 1 down to 0.5. The dimming itself therefore
    // runs although the speed is 0.
    platform::FrameLoop::runFrames(4);
    EXPECT_FLOAT_EQ(map.brightness, 0.5f);
    // Two more seconds at this step. The brightness neither sinks below 0.5 nor comes back, so 0.5
    // is the floor and the stopped speed is what keeps it there.
    platform::FrameLoop::runFrames(64);
    EXPECT_FLOAT_EQ(map.brightness, 0.5f);  // held while stopped

    UIQA::qa_game_spd_ratio = 1;
    // At 0.125 per frame the way back takes four frames, so 40 leave ample time for it to finish.
    platform::FrameLoop::runFrames(40);
    EXPECT_FLOAT_EQ(map.brightness, 1);
}

// ---- live builds

TEST_F(QAPanelScreenTest, ALiveBuildShowsNoPanelAndRegistersNothing) {
    // Set before the screen is opened, since the decision is made while it loads.
    Setting::isLive = true;
    UIQA* ui = open();
    ASSERT_TRUE(ui);
    EXPECT_FALSE(testing_support::screenShown(ScreenType::qa));
    // No tab was ever selected, and the button below was never looked up. The component exists,
    // but its setup stopped before it touched the layout or the combat log.
    EXPECT_EQ(ui->selected_tab, -1);
    EXPECT_EQ(ui->stat_detail_button.button, nullptr);
    EXPECT_TRUE(CombatLog::combat_log_check_action_list.empty());
    EXPECT_TRUE(CombatLog::damage_meter_check_action_list.empty());
}

// ---- the range tester

struct RangeScene {
    // Has to stay above the tester, whose initializer adds a child to this root. The root also
    // owns the tester's object.
    std::shared_ptr<platform::GameObject> root = platform::GameObject::create("scene");
    TestRangeDrawer* tester = root->addChild("range")->addComponent<TestRangeDrawer>();
    // The clock moves before the tree is updated, so components see the new time in the same
    // frame. A test can set game_time and count on in steps of 0.1.
    void frame() {
        GameMain::game_time += 0.1;
        root->updateTree(0.1);
    }
};

TEST(TestRangeDrawerTest, ALiveBuildSwitchesTheTesterOffWithoutAPool) {
    Setting::isLive = true;
    RangeScene scene;
    // The tester makes its choice when it starts, which takes one frame; in the other test the
    // same first frame creates the pool.
    scene.frame();
    EXPECT_FALSE(scene.tester->enabled);
    EXPECT_EQ(TestRangeDrawer::rvPool, nullptr);
}

TEST(TestRangeDrawerTest, ABarPastItsEndIsHiddenOnTheNextFrameAndGoesBackToThePool) {
    RangeScene scene;
    scene.frame();
    ASSERT_TRUE(TestRangeDrawer::rvPool);
    auto bar = TestRangeDrawer::rvPool->pickObjectFromPool();
    ASSERT_TRUE(bar);
    // The refill makes three bars and the pick takes one, which leaves two. The picked bar stays
    // hidden until play is called on it.
    EXPECT_EQ(TestRangeDrawer::rvPool->entryList.size(), 2u);  // three made per refill
    EXPECT_FALSE(bar->go->activeSelf());

    MapManager map;
    map.left_limit = -3.2f;
    map.right_limit = 3.2f;
    // The bar takes its height on the map from this instance, so it has to be set before play. It
    // points at a local object and is cleared at the end of the test.
    MapManager::instance = &map;
    GameMain::game_time = 10;
    // A length of 2 in direction -1 for 0.25 seconds. From 10 the bar ends at 10.25, so it is
    // still there at 10.2 and gone at 10.3.
    bar->play({1.5, 9, -1}, 2, -1, 0.25f);
    EXPECT_TRUE(bar->is_active);
    EXPECT_TRUE(bar->go->activeSelf());
    EXPECT_DOUBLE_EQ(bar->go->worldPosition().x, 1.5);
    // The height comes from the middle of the map and the 9 passed in is ignored; only x is taken
    // from the position.
    EXPECT_DOUBLE_EQ(bar->go->worldPosition().y, map.getMiddlePosY());
    // Length times direction gives -2, so the pivot sprite stretches to the left of the start
    // point. With a direction the centre sprite is not used and gets width 0.
    EXPECT_FLOAT_EQ(bar->pivot_spr->size.x, -2);
    EXPECT_FLOAT_EQ(bar->pivot_spr->size.y, 0.25f);
    EXPECT_FLOAT_EQ(bar->center_spr->size.x, 0);

    scene.frame();  // 10.1: still running
    scene.frame();  // 10.2
    EXPECT_TRUE(bar->go->activeSelf());
    scene.frame();  // 10.3: past its end
    EXPECT_FALSE(bar->is_active);
    EXPECT_FALSE(bar->go->activeSelf());
    // The finished bar leaves the list of bars in use and goes back to the two waiting ones, so
    // nothing is lost from the three made.
    EXPECT_TRUE(TestRangeDrawer::rvPool->usingList.empty());
    EXPECT_EQ(TestRangeDrawer::rvPool->entryList.size(), 3u);

    auto again = TestRangeDrawer::rvPool->pickObjectFromPool();
    // Direction 0 draws the bar around its position: the centre sprite gets the full length 3 and
    // the pivot sprite 0. The duration is now 1 while the thickness is still 0.25, so the two are
    // unrelated.
    again->play({0, 0, 0}, 3, 0, 1);
    EXPECT_FLOAT_EQ(again->center_spr->size.x, 3);
    EXPECT_FLOAT_EQ(again->center_spr->size.y, 0.25f);
    EXPECT_FLOAT_EQ(again->pivot_spr->size.x, 0);
    MapManager::instance = nullptr;
}

// ---- pointer and coordinate probes

TEST(TestProbesTest, TheEffectProbeNotesTheSecondaryButtonsWorldPointsAndThePositionProbeLogsConversions) {
    platform::Camera cam;
    // The aspect is 720 / 1280 = 0.5625. All the expected points below follow from this size.
    cam.setScreenSize(720, 1280);
    CameraManager::game_cam = &cam;
    CameraManager::main_cam = &cam;
    platform::Scenes::registerScene("Probe", [](platform::GameObject& r) {
        r.addChild("effects")->addComponent<TestEffectObjectManager>();
        r.addChild("pos")->addComponent<TestPosGetter>();
    });
    platform::Scenes::loadSingle("Probe");
    auto root = platform::Scenes::root("Probe");
    auto* effects = root->find("effects")->getComponent<TestEffectObjectManager>();
    EXPECT_EQ(effects->eff_obj_id, 103);
    // Components start in the first frame after loading, so input sent earlier could not be noted.
    platform::FrameLoop::runFrames(1);  // the components start

    // The middle pixel of the screen, which this camera maps to the world's origin; the probe
    // gives its points a z of -1.
    platform::Input::pointerMove({360, 640});
    platform::Input::mouseButtonPress(1);
    platform::FrameLoop::runFrames(1);
    EXPECT_EQ(effects->start_pos, (platform::Vec3{0, 0, -1}));
    // Moving while the button is held must not write the end point. It is taken at the release, as
    // the next frames show.
    platform::Input::pointerMove({720, 1280});
    platform::FrameLoop::runFrames(1);
    EXPECT_EQ(effects->end_pos, (platform::Vec3{}));  // still held
    platform::Input::mouseButtonRelease(1);
    platform::FrameLoop::runFrames(1);
    // The top right corner: 5 units up from the centre, and 5 times 0.5625 = 2.8125 to the right.
    EXPECT_EQ(effects->end_pos, (platform::Vec3{2.8125, 5, -1}));

    platform::LogCapture log;
    auto* pos = root->find("pos")->getComponent<TestPosGetter>();
    // Read as a viewport position, a fraction of the screen: 0.5 of 720 is 360 and 0.25 of 1280 is
    // 320, the pair looked for in the log below.
    pos->base_pos = {0.5, 0.25, 0};
    platform::Input::keyPress("0");
    platform::Input::keyPress("1");
    platform::FrameLoop::runFrames(2);  // held: logged once
    // This and the screen position below are the middle of the screen although the pointer still
    // rests in the corner, so neither comes from the pointer.
    EXPECT_EQ(pos->ViewportPos, (platform::Vec3{0.5, 0.5, 0}));
    EXPECT_EQ(pos->screenPos, (platform::Vec3{360, 640, 0}));
    const auto lines = log.lines();
    // The lines are counted because a plain search would also pass if the key had logged again in
    // the second frame.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l == "camera aspect: 0.5625"; }),
              1);
    EXPECT_TRUE(log.contains("(0.5, 0.25, 0) -> (360, 320, 0)"));
    // Both static pointers refer to the local camera, so they are cleared before it goes out of
    // scope.
    CameraManager::game_cam = CameraManager::main_cam = nullptr;
}

TEST(TestProbesTest, TheCameraSizerSetsSizeFiveAndItsViewport) {
    auto obj = platform::GameObject::create("cam");
    auto* holder = obj->addComponent<platform::CameraComponent>();
    // A size other than 5, so that the 5 read below must have been set by the sizer.
    holder->camera.orthographicSize = 3;
    auto* sizer = obj->addComponent<TestCameraSizer>();
    sizer->pos_x = 0.1f;
    sizer->pos_y = 0.2f;
    // A single update with no time passing is enough to start the sizer, and its start does all
    // the work.
    obj->updateTree(0);
    EXPECT_EQ(sizer->main_cam, &holder->camera);
    EXPECT_DOUBLE_EQ(holder->camera.orthographicSize, 5);
    // Compared with a tolerance because the position is given as a float, and 0.1f is not exactly
    // 0.1 as a double. The width and height of 0.4 are the sizer's own defaults.
    EXPECT_NEAR(holder->camera.viewport.x, 0.1, 1e-6);
    EXPECT_NEAR(holder->camera.viewport.y, 0.2, 1e-6);
    EXPECT_NEAR(holder->camera.viewport.width, 0.4, 1e-6);
    EXPECT_NEAR(holder->camera.viewport.height, 0.4, 1e-6);
}

// ---- components on a lane

using DevToolsLaneTest = lane::LaneTest;

TEST_F(DevToolsLaneTest, TheAtlasCheckerShowsEachSpriteForHalfASecondInListOrder) {
    nlohmann::json atlas = {{"name", "demon_atlas"}, {"sprites", {"DogDemon-Idle_1", "DogDemon-Idle_2"}}};
    // Put under the name of the atlas before the checker starts, because the checker reads its
    // sprite list at its start.
    ResourceManager::loadedAtlas.put("demon_atlas",
                                     platform::SpriteAtlas::fromJson(atlas.dump(), "demon_atlas"));
    auto* checker = root->addChild("atlas")->addComponent<TestAtlasChecker>();
    // Gives an empty name while there is no renderer or no sprite, so the checks can run at any
    // moment.
    auto shown = [&] {
        return checker->sprRenderer && checker->sprRenderer->sprite ? checker->sprRenderer->sprite->name : "";
    };

    platform::FrameLoop::runFrames(1);  // starts: 0.1 s
    ASSERT_EQ(checker->sprList.size(), 2u);
    EXPECT_EQ(checker->sprRenderer, checker->gameObject()->getComponent<platform::SpriteRenderer>());
    EXPECT_EQ(shown(), "DogDemon-Idle_1");
    // The first sprite appeared at 0.1 s, so its half second ends at 0.6 s. At 0.5 s it has been
    // up for only 0.4 s.
    platform::FrameLoop::runFrames(4);  // 0.5 s
    EXPECT_EQ(shown(), "DogDemon-Idle_1");
    platform::FrameLoop::runFrames(1);  // 0.6 s: half a second after it was shown
    EXPECT_EQ(shown(), "DogDemon-Idle_2");
    // A further second would be enough for two more changes, so a list that started over would be
    // seen here.
    platform::FrameLoop::runFrames(10);
    EXPECT_EQ(shown(), "DogDemon-Idle_2");  // the routine ends on the last one
}

TEST_F(DevToolsLaneTest, TheBoneCheckerPutsAMarkerOnEachBoneAndRemovesThemWhenDestroyed) {
    UnitObject* knight = unit(left, -1.0f);
    // The checker goes on the unit's own object, and finds the unit there when it starts.
    auto* checker = knight->gameObject()->addComponent<TestUnitBoneChecker>();
    platform::LogCapture log;
    platform::FrameLoop::runFrames(1);  // starts
    ASSERT_EQ(checker->usc, knight);
    Names names;
    for (auto* marker : checker->boneList) names.push_back(marker->name());
    // The order counts: the test below takes index 2 of this list for the fire marker.
    EXPECT_EQ(names, (Names{"knight_normal - ROOT", "knight_normal - CENTER", "knight_normal - FIRE"}));
    EXPECT_TRUE(log.contains("knight_normal :: bone follower for [fire] has added"));
    EXPECT_EQ(checker->boneList[2]->parent(), knight->gameObject());

    // The unit is moved after the markers were made, so matching positions show that they follow
    // their bones each frame and were not just placed once.
    place(knight, 1.0f);
    platform::FrameLoop::runFrames(1);
    using B = UnitSpineControl::BONE_PART;
    EXPECT_EQ(checker->boneDict.at(B::FIRE)->worldPosition(), knight->getBonePos(B::FIRE));
    EXPECT_EQ(checker->boneDict.at(B::CENTER)->worldPosition(), knight->getBonePos(B::CENTER));

    // The checker goes with the unit's object; so do all its markers.
    std::vector<std::weak_ptr<platform::GameObject>> markers;
    // Weak pointers do not keep the markers alive, so each one expires exactly when its object is
    // really freed. The plain pointers in the list could not tell.
    for (auto* m : checker->boneList) markers.push_back(m->weak_from_this());
    knight->gameObject()->destroy();
    for (const auto& m : markers) EXPECT_TRUE(m.expired());
}

}  // namespace
}  // namespace game
