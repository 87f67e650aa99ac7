// Composed texts of the locale: keys from names and numbers, fallbacks, and the colour tags of
// descriptions.
#include <gtest/gtest.h>

#include "battle/ActiveSkillDataSet.h"
#include "battle/UnitStatInfo.h"
#include "core/util/RichText.h"
#include "dmons/DmonOptionModels.h"
#include "equipment/EquipmentModel.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianEffectModels.h"
#include "headquarters/CommandCenterDataSet.h"
#include "hub/CutsceneType.h"
#include "platform/LogSink.h"
#include "player/GuideQuestModel.h"
#include "shell/locale/Locale.h"

using namespace game;

namespace {

// Every text is its key in brackets, so a result shows which key it came from.
struct ComposedTextTest : testing::Test {
    // Writes straight into the table that Locale reads, replacing an earlier text of the key. Many
    // expectations below name a key without a text on purpose: most look-ups then return the key
    // itself, which shows how it was composed.
    void text(const std::string& key, const std::string& value) { Locale::codeDict[key] = value; }
};

}  // namespace

// For accessories the number in the key is not the set id: set 2 reads number 1 and set 5 reads
// number 3. A weapon uses its set id as it is, and an unknown or empty type drops out of the key,
// as in "EQUIPMENT_4".
TEST_F(ComposedTextTest, EquipNameNumbersAccessoriesApart) {
    text("EQUIPMENT_ACCESSORY1_1", "acc1 set2");
    text("EQUIPMENT_ACCESSORY1_3", "acc1 set5");
    text("EQUIPMENT_WEAPON_5", "weapon 5");
    text("EQUIPMENT_ACCESSORY2_1", "acc2^set2");
    struct Case { const char* type; int set; const char* expected; };
    for (auto c : {Case{"Accessory1", 2, "acc1 set2"}, Case{"Accessory1", 5, "acc1 set5"},
                   Case{"Weapon", 5, "weapon 5"}, Case{"Accessory2", 2, "acc2^set2"},  // raw: no line break
                   Case{"", 7, "EQUIPMENT_7"}, Case{"Shield", 4, "EQUIPMENT_4"}}) {
        EquipmentModel model;
        model.equipment_type = c.type;
        model.set_id = c.set;
        EXPECT_EQ(Locale::getEquipName(model), c.expected) << c.type << c.set;
    }
}

TEST_F(ComposedTextTest, NamesFromPrefixAndNumber) {
    // The name's key uses this id as it is, but the passive's key uses one less: id 12 gives
    // ALLY_NAME_12 and, for passive 2, PASSIVE_NAME_11_2.
    GuardianDataSet::guardianIdDict["Jupiter"] = 12;
    text("ALLY_NAME_12", "Ju^piter");
    text("PASSIVE_NAME_11_2", "Thunder");
    text("MINER_NAME_3", "Third");
    text("DAY_OF_WEEK_1", "Sun");
    EXPECT_EQ(Locale::getGuardianName("Jupiter"), "Ju\npiter");
    // A guardian without an id gives an empty name, not a key.
    EXPECT_EQ(Locale::getGuardianName("Nobody"), "");
    EXPECT_EQ(Locale::getPassiveName(PassiveSkillModel{"Jupiter", 2, "", 0, 0, ""}), "Thunder");
    // Miners and weekdays are counted from 0 by the caller and from 1 in the keys: miner 2 reads
    // MINER_NAME_3 and day 0 reads DAY_OF_WEEK_1. The dmon name below has no such shift.
    EXPECT_EQ(Locale::getMinerName(2), "Third");
    EXPECT_EQ(Locale::getDayOfWeek(0), "Sun");
    EXPECT_EQ(Locale::getDmonName(4), "DMON_NAME_4");
    DmonBasicOptionModel basic;
    basic.option_id = 7;
    EXPECT_EQ(Locale::getDmonBasicOptionKey(basic), "PROMOTION_DESCRIPTION_7");
    DmonSpecialOptionModel special;
    special.id = 3;
    EXPECT_EQ(Locale::getDmonSpecialOptionKey(special), "DMON_INDIVI_DESCRIPTOIN_3");
    EXPECT_EQ(Locale::getDmonMissionKey(DmonDungeonMissionModel::MissionType::NoDeath), "DMON_MISSION_DESCRIPTION_4");
    EXPECT_EQ(Locale::getDmonMissionKey(DmonDungeonMissionModel::MissionType::None), "");
    text("RESEARCH_DESCRIPTION_2", "plus {0}%");
    EXPECT_EQ(Locale::getResearchDesc(2, 1.5f), "plus 1.5%");
    // With no text there is no placeholder to fill, so the bare key comes back and the value is
    // not shown.
    EXPECT_EQ(Locale::getResearchDesc(9, 1.5f), "RESEARCH_DESCRIPTION_9");
}

// Unknown names end differently in each method: a group gives its own name, a dungeon a key with
// no number, and a stat an empty text. Callers cannot test for one common "missing" value.
TEST_F(ComposedTextTest, TypeNamesFallBackAsDocumented) {
    text("UNIT_GROUP_2", "Publisher");
    EXPECT_EQ(Locale::getGroupName("Publi"), "Publisher");
    EXPECT_EQ(Locale::getGroupName("Cheat"), "Cheat");  // no text
    EXPECT_EQ(Locale::getGroupName("Other"), "Other");
    EXPECT_EQ(Locale::getDungeonName("LastFantasy"), "DUNGEON_NAME_5");
    EXPECT_EQ(Locale::getDungeonName("Nowhere"), "DUNGEON_NAME_");
    EXPECT_EQ(Locale::getStatText("Attack Speed Fix"), "STAT_SPEED");
    EXPECT_EQ(Locale::getStatText("Luck"), "");
    // Targets come from two families of keys: a damage type such as Physical reads DAMAGE_TYPE,
    // others read PROMOTION_TARGET.
    EXPECT_EQ(Locale::getPromotionTarget("Physical"), "DAMAGE_TYPE_1");
    EXPECT_EQ(Locale::getPromotionTarget("Range"), "PROMOTION_TARGET_6");
    text("PROMOTION_TARGET_2", "all");
    text("PROMOTION_APPLY_TARGET", "(to {0})");
    // The flag asks for the bare target; without it the target is put into the
    // PROMOTION_APPLY_TARGET sentence.
    EXPECT_EQ(Locale::getEffectTarget("All", true), "all");
    EXPECT_EQ(Locale::getEffectTarget("All", false), "(to all)");
    EXPECT_EQ(Locale::getPromotionApplyTarget("Range"), "");
}

// No texts are set, so each title is its key. Intro and Highland2 have keys of their own, the
// other types here use a number, and None ends as number -1.
TEST_F(ComposedTextTest, CutsceneTitles) {
    struct Case { CutsceneType type; const char* key; };
    for (auto c : {Case{CutsceneType::Intro, "CUTSCENE_TITLE_INTRO"},
                   Case{CutsceneType::Highland2, "CUTSCENE_TITLE_HIGHLANDS"},
                   Case{CutsceneType::Persto1, "CUTSCENE_NAME_100"},
                   Case{CutsceneType::MagiCity2, "CUTSCENE_NAME_107"},
                   Case{CutsceneType::ForceFight2, "CUTSCENE_NAME_109"},
                   Case{CutsceneType::ForceFightNew1, "CUTSCENE_NAME_31"},
                   Case{CutsceneType::None, "CUTSCENE_NAME_-1"}}) {
        EXPECT_EQ(Locale::getCutsceneTitle(c.type), c.key);
    }
}

TEST_F(ComposedTextTest, TicketWithoutOwnTextGivesTheGeneralText) {
    text("PICKABLE_CLOTHES_TICKET_4", "clothes four");
    text("PICKABLE_GUARDIAN_CLOTHES_TICKET", "any clothes");
    EXPECT_EQ(Locale::getPickableGuardianClothesTicketText(4), "clothes four");
    EXPECT_EQ(Locale::getPickableGuardianClothesTicketText(5), "any clothes");
    // With neither text present the result is the general key, without the ticket's number.
    EXPECT_EQ(Locale::getPickableDmonTicket(1), "PICKABLE_DMON_TICKET");
}

TEST_F(ComposedTextTest, EquipEffectDesc) {
    text("EQUIPMENT_DESCRIPTION_7", "{0} speed {1}");
    text("PROMOTION_TARGET_1", "me");
    text("PROMOTION_APPLY_TARGET", "[{0}]");
    // The effect type selects description 7, "+" and "5%" fill {0} and {1}, and the target follows
    // after a blank: "Me" reads "me", which the apply sentence turns into "[me]".
    EXPECT_EQ(Locale::getEquipEffectDesc("Inc Attack Speed", "+", "5%", "Me"), "+ speed 5% [me]");
    // A missing text leaves the blank and the target.
    EXPECT_EQ(Locale::getEquipEffectDesc("Inc Luck", "+", "5%", "Me"), " [me]");
}

TEST_F(ComposedTextTest, PassiveDescShowsTheLevelValueInItsColour) {
    text("PASSIVE_DESCRIPTION_7", "health {value} and {value}");
    // The value starts at 10 and grows by 2 per level after the first, and the bonus enlarges only
    // the growth. Level 3 gives 10 + 2 * 2 = 14; with a bonus of 0.5 the growth of 4 becomes 6,
    // giving 16. Level 1 has no growth and stays 10.
    PassiveSkillModel m{"Jupiter", 1, "Inc Health", 10, 2, "Nobody"};
    EXPECT_EQ(Locale::getPassiveDesc(m, 1, 0.5f),
              "health <color=#E619FF>10</color> and <color=#E619FF>10</color> ");
    // The colour follows the bonus, not the value: any case here with 0.5 uses #E619FF, even level
    // 1 where the number is unchanged. The blank at the end stands before the target, which is
    // empty for "Nobody".
    EXPECT_EQ(Locale::getPassiveDesc(m, 3, 0.5f),
              "health <color=#E619FF>16</color> and <color=#E619FF>16</color> ");
    EXPECT_EQ(Locale::getPassiveDesc(m, 3, 0), "health <color=#fdfcb7>14</color> and <color=#fdfcb7>14</color> ");
    // An unknown passive type gives an empty text altogether, unlike the equipment effect, which
    // keeps its blank and target.
    m.passive_type = "Inc Luck";
    EXPECT_EQ(Locale::getPassiveDesc(m, 3, 0), "");
}

TEST_F(ComposedTextTest, ActiveDescFillsPlaceholdersOfPresentRows) {
    text("ACTIVE_SKILL_DESCRIPTION_s1", "{damage} {chance} {count} {dt} {cc_chance} {cc0} {cc1} {b1} {b2}");
    text("PHYSICAL", "phys");
    ActiveSkillModel s;
    s.setdata(platform::Json{{"id", "s1"}, {"skill_value", 300}, {"act_prob_count", 20}, {"exec_count", 3},
                             {"dmg_type", "P"}, {"status_id", "5"}, {"buff_id", "6"}});
    ASSERT_FALSE(s.init());
    UnitStatInfo stats;
    // The shown chance is the skill's own 20 plus 7 minus 2, so 25.
    stats.stat_dict.set(Stat::inc_skill_cast_chance, BigDouble(7.0));
    stats.stat_dict.set(Stat::dec_skill_cast_chance, BigDouble(2.0));
    auto v = [](const std::string& x) { return "<color=#fdfcb7>" + x + "</color>"; };
    // Rows 5 and 6 are not in the dictionaries yet, so the placeholders that need them stay in the
    // text as written.
    EXPECT_EQ(Locale::getActiveDesc(s, stats),
              v("300") + " " + v("25") + " " + v("3") + " " + v("phys") + " {cc_chance} {cc0} {cc1} {b1} {b2}");
    auto cc = std::make_shared<ActiveSkillCCModel>();
    cc->prob = 40;
    cc->duration = 1.5f;
    cc->value = 0.25f;
    // The skill names its rows by text, "5" and "6", while the dictionaries are keyed by number.
    // For the status row {cc0} is the duration and {cc1} the value; {b1} and {b2} are the same for
    // the buff.
    ActiveSkillDataSet::cc_model_dict[5] = cc;
    auto buff = std::make_shared<ActiveSkillBuffModel>();
    buff->duration = 3;
    buff->value = BigDouble(1500.0);
    ActiveSkillDataSet::buff_model_dict[6] = buff;
    // A fixed chance replaces the whole sum: the result is 60, and the 20, 7 and 2 no longer
    // count.
    stats.stat_dict.set(Stat::skill_cast_chance_fix, BigDouble(60.0));
    // The stats were already read by the first description, so values kept from then are dropped
    // before the second.
    stats.clearCache();
    s.dmg_type = "Physical";  // only "P" is physical
    EXPECT_EQ(Locale::getActiveDesc(s, stats), v("300") + " " + v("60") + " " + v("3") + " " + v("ABILITY") + " " +
                                                  v("40") + " " + v("1.5") + " " + v("0.25") + " " + v("3") + " " +
                                                  v("1.5K"));
}

TEST_F(ComposedTextTest, GuideQuestTexts) {
    // Index 1 leads to MINER_NAME_2, as miner names are numbered from 1. The research below is
    // found by its type and named by its number 4.
    auto miner = std::make_shared<MineWorker>();
    miner->worker_type = "Coin";
    miner->index = 1;
    CommandCenterDataSet::setMineWorker(miner);
    CommandCenterDataSet::research_model_dict["Speed"] = std::make_shared<ResearchModel>(ResearchModel{"Speed", 4});
    text("GUIDE_QUEST_MINER_LEVEL", "raise {0}");
    text("GUIDE_QUEST_RESEARCH_LEVEL", "study {0}");
    text("GUIDE_QUEST_DAILY_QUEST", "do {0}");
    text("GUIDE_QUEST_HARVEST", "har^vest");
    text("MINER_NAME_2", "Coin miner");
    text("RESEARCH_NAME_4", "Speed study");
    struct Case { GuideQuestType c; const char* sub; const char* expected; };
    // The sub-condition is replaced by a display name where one is found; "Gem" has no worker and
    // "Power" no research, so they appear as they are. Harvest has no placeholder and ignores its
    // sub-condition, and its "^" becomes a line break.
    for (auto c : {Case{GuideQuestType::miner_level, "Coin", "raise Coin miner"},
                   Case{GuideQuestType::miner_level, "Gem", "raise Gem"},
                   Case{GuideQuestType::research_level, "Speed", "study Speed study"},
                   Case{GuideQuestType::research_level, "Power", "study Power"},
                   Case{GuideQuestType::daily_quest, "5", "do 5"},
                   Case{GuideQuestType::harvest, "x", "har\nvest"},
                   Case{GuideQuestType::tower_floor, "x", "GUIDE_QUEST_TOWER_FLOOR"}}) {
        GuideQuestModel model;
        model.condition = c.c;
        model.sub_condition = c.sub;
        EXPECT_EQ(Locale::getGuideQuestText(model), c.expected) << c.sub;
    }
}

TEST_F(ComposedTextTest, PromoteEffectLooks) {
    text("PROMOTION_DESCRIPTION_2", "steal {0}");
    text("PROMOTION_TARGET_1", "me");
    text("PROMOTION_APPLY_TARGET", " to {0}");
    PromotionEffectModel life{9, "Life Steal", "Passive", 0, 2.5f, "Me"};
    // The first flag false greys the whole sentence and leaves the value without a colour of its
    // own. With it true the value is white, and the second flag decides whether the green colour
    // is put around the sentence.
    EXPECT_EQ(Locale::getPromoteEffectText(life, false, true), "<color=#808080ff>steal 2.5 to me</color>");
    EXPECT_EQ(Locale::getPromoteEffectText(life, true, true),
              "<color=#55CE20>steal <color=#ffffff>2.5</color> to me</color>");
    EXPECT_EQ(Locale::getPromoteEffectText(life, true, false), "steal <color=#ffffff>2.5</color> to me");

    // Both descriptions have the same text, so the two group results differ only in what the code
    // does with the target: coloured for the speed buff, plain for "GroupDamageBuff". The target
    // fills {1} here, and no apply sentence is added at the end.
    text("PROMOTION_DESCRIPTION_13", "{0}|{1}|{2}");
    text("PROMOTION_DESCRIPTION_12", "{0}|{1}|{2}");
    text("PROMOTION_CONDITION_4", "start");
    text("PROMOTION_TARGET_3", "patch");
    PromotionEffectModel group{1, "Group Attack Speed Buff", "Stage Start", 0, 5, "Patch"};
    EXPECT_EQ(Locale::getPromoteEffectText(group, true, false),
              "start|<color=#ffffff>patch</color>|<color=#ffffff>5</color>");
    group.effect_type = "GroupDamageBuff";
    EXPECT_EQ(Locale::getPromoteEffectText(group, true, false), "start|patch|<color=#ffffff>5</color>");

    text("PROMOTION_DESCRIPTION_53", "{0}:{1}");
    text("PROMOTION_GRADE_3", "rank^3");
    // Here the condition "3" selects the grade's name and the shown value is the fourth field, 15,
    // not the fifth as in the effects above. The "^" of the grade's text is kept.
    PromotionEffectModel skill{2, "Skill Power Per1", "3", 15, 0, ""};
    EXPECT_EQ(Locale::getPromoteEffectText(skill, true, false),
              "<color=#ffffff>rank^3</color>:<color=#ffffff>15</color>");

    // Has to exist before the call, since the line is logged while the text is composed. An
    // unknown type gives an empty text even with both flags set, with no colour tags around it.
    platform::LogCapture log;
    EXPECT_EQ(Locale::getPromoteEffectText(PromotionEffectModel{77, "Teleport", "", 0, 0, ""}, true, true), "");
    EXPECT_TRUE(log.contains("wrong promotion effect type, 77 Teleport"));
}

TEST_F(ComposedTextTest, PlayerTextIsEscapedWhileComposedTagsStand) {
    // The UTF-8 bytes of the zero-width space, U+200B. escape puts it after each "<", so the text
    // looks the same but is no longer read as a tag.
    const std::string zw = "\xE2\x80\x8B";
    EXPECT_EQ(RichText::escape("<color=#ff0000>Bob</color>"), "<" + zw + "color=#ff0000>Bob<" + zw + "/color>");
    EXPECT_EQ(RichText::escape("plain"), "plain");
    // A nickname placed into a composed sentence keeps the sentence's own tags working.
    text("GUIDE_QUEST_DAILY_QUEST", "<color=#fdfcb7>{0}</color>");
    GuideQuestModel model;
    model.condition = GuideQuestType::daily_quest;
    // The caller escapes the player's part before composing; the sentence's own tags never pass
    // through escape and keep working.
    model.sub_condition = RichText::escape("<b>");
    auto shown = Locale::getGuideQuestText(model);
    EXPECT_EQ(shown, "<color=#fdfcb7><" + zw + "b></color>");
}
