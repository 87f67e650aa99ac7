// Developer reports of the stat model: accumulator dumps, source texts, deck and registry dumps, statistics.
#include <gtest/gtest.h>

#include "core/util/RichText.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "stats/StatManager.h"
#include "StoryDeckFixture.h"

namespace game {
namespace {

using Mode = StatManager::BattleMode;

// The 13 shared headings after the all bucket, each empty.
const std::string kEmptyRest =
    "\n- patch_stat_enum_dict -\n\n- publi_stat_enum_dict -\n\n- cheat_stat_enum_dict -\n"
    "\n- range_stat_enum_dict -\n\n- melee_stat_enum_dict -\n\n- patch_melee_stat_enum_dict -\n"
    "\n- publi_melee_stat_enum_dict -\n\n- cheat_melee_stat_enum_dict -\n\n- patch_range_stat_enum_dict -\n"
    "\n- publi_range_stat_enum_dict -\n\n- cheat_range_stat_enum_dict -\n\n- none_stat_enum_dict -\n";

// Tests that read a guardian's stats follow one order: member() puts it in the deck, procAll()
// builds the sources, and only then is a dump or computation asked for.
struct StatReportTest : StoryDeckTest {
    // The story deck's guardian of that type, melee, attack 100.
    static std::shared_ptr<Guardian> member(const std::string& type) { return StoryDeckTest::member(type, "Patch", "0"); }

    // Joins the captured lines in log order, each closed by a newline, so one search can span
    // several lines and positions in the text can be compared for order.
    static std::string joined(const platform::LogCapture& log) {
        std::string all;
        for (const auto& line : log.lines()) all += line + "\n";
        return all;
    }
};

TEST_F(StatReportTest, BucketBlocks) {
    StatDict dict;
    dict.set(Stat::inc_damage, BigDouble(1.1));
    dict.set(Stat::attack, BigDouble(5.0));
    StatLogDict logs;
    // Two reasons for one stat, but only the first may show: 1.0 is the base of a factor and
    // changes nothing, so "blank" is absent from the full block expected at the end.
    logs[Stat::inc_damage].push_back({Stat::inc_damage, "<b>Axe", BigDouble(1.1)});
    logs[Stat::inc_damage].push_back({Stat::inc_damage, "blank", BigDouble(1.0)});  // the base value: empty
    // A null bucket gives no text at all, even with reasons at hand, while an empty one still
    // gives its heading.
    EXPECT_EQ(StatData::getStatDictBlock("t", nullptr, &logs, true), "");
    const StatDict empty;
    EXPECT_EQ(StatData::getStatDictBlock("t", &empty, nullptr, true), "\n- t -\n");
    // With the last argument false the reasons are left out although they are passed in; the line
    // still ends in the four spaces that precede them.
    EXPECT_EQ(StatData::getStatDictBlock("t", &dict, &logs, false),
              "\n- t -\n\tinc_damage : <color=blue>1.100000E+000</color>    \n"
              "\tattack : <color=blue>5.000000E+000</color>    \n");
    // The reason goes through RichText::escape because the block carries colour tags of its own,
    // and a raw "<b>" would mix with them. The attack stat has no reasons, so its line is the same
    // as in the short form.
    EXPECT_EQ(StatData::getStatDictBlock("t", &dict, &logs, true),
              "\n- t -\n\tinc_damage : <color=blue>1.100000E+000</color>    <color=green>" +
                  RichText::escape("<b>Axe") +
                  "( 1.100000E+000 )        </color>\n"
                  "\tattack : <color=blue>5.000000E+000</color>    \n");
}

TEST_F(StatReportTest, WholeAccumulator) {
    StatData shared;
    // The 10 given with true ends as the factor 1.1, that is 1 x (1 + 10 / 100).
    shared.calculateStat(Stat::inc_damage, "All", std::nullopt, BigDouble(10.0), true, "r");
    // The title takes the place before the first heading's newline, and with no per-object bucket
    // the obj_stat_enum_dict heading is missing altogether, unlike the shared headings, which
    // print even when empty.
    EXPECT_EQ(shared.printStatData("T", false),
              "T\n- all_stat_enum_dict -\n\tinc_damage : <color=blue>1.100000E+000</color>    \n" +
                  kEmptyRest + "\n");

    StatData objects;
    // Written straight into the bucket so that the object's name can hold markup; the name has to
    // come out escaped after the "@".
    objects.obj_stat_enum_dict[std::string("<i>G")].set(Stat::inc_health, BigDouble(1.2));
    objects.obj_stat_enum_dict[std::string("Empty")];  // a per-object bucket without stats
    // Without a title the text opens with the newline of the first heading. The object "Empty"
    // gets no "@" line, since its bucket holds no stat.
    EXPECT_EQ(objects.printStatData(std::nullopt, false),
              "\n- all_stat_enum_dict -\n" + kEmptyRest + "\n" + "\n- obj_stat_enum_dict -\n@" +
                  RichText::escape("<i>G") + "\n\tinc_health : <color=blue>1.200000E+000</color>    \n\n");
}

TEST_F(StatReportTest, SourceTextsByName) {
    member("A");
    StatManager::procAll();
    StatManager::updateGuild(1);
    // Before the first story computation: no end results.
    EXPECT_EQ(StatManager::getStatDataStr("end"), "");
    EXPECT_EQ(StatManager::getStatDataStr("invention"), "");
    // Called for its side effect: the story computation fills the end results that "end" reads,
    // and the returned list is not needed.
    StatManager::getGuardianStatDict(StatManager::storyParty(), Mode::story);
    const std::string end = StatManager::getStatDataStr("end");
    // A find from the back limited to position 0 matches only at the start, so this checks the
    // opening of the text and not just that it occurs.
    EXPECT_EQ(end.rfind("++++++++++++++++++++++end_sd++++++++++++++++++++++\n- all_stat_enum_dict -", 0), 0u);
    // Green marks the reasons, so a source's text asked for by name comes without them.
    EXPECT_EQ(end.find("<color=green>"), std::string::npos);
    EXPECT_EQ(StatManager::getStatDataStr("guardian")
                  .rfind("++++++++++++++++++++++guardian_stat_data++++++++++++++++++++++", 0),
              0u);
    EXPECT_EQ(StatManager::getStatDataStr("Invention"), "");
    // An unknown name gives the same empty text as a source that has not been built, so a caller
    // cannot tell the two apart.
    EXPECT_EQ(StatManager::getStatDataStr("unknown"), "");
    EXPECT_EQ(StatManager::getStatDataStr("hero"), "");  // no hero source yet
}

TEST_F(StatReportTest, RegistryDumpFollowsTheMode) {
    member("A");
    StatManager::procAll();
    StatManager::getGuardianStatDict(StatManager::storyParty(), Mode::story);
    // The end results exist only after the story computation above, hence this order. The values 7
    // and 8 mark the two accumulators, so the dump shows which of them it was taken from.
    StatManager::end_sd->calculateStat(Stat::inc_dragon_gem, "None", std::nullopt, BigDouble(7.0), false,
                                       "story");
    StatManager::tempo_end_sd->calculateStat(Stat::inc_dragon_gem, "None", std::nullopt, BigDouble(8.0),
                                             false, "tempo");
    struct Case {
        GameMain::GAME_MODE mode;
        const char* shown;
        const char* hidden;
    };
    // STAGE has to print end_sd with its 7 and PVP tempo_end_sd with its 8; the other mark must be
    // absent in both cases.
    for (const Case& c : {Case{GameMain::GAME_MODE::STAGE, "7.000000E+000", "8.000000E+000"},
                          Case{GameMain::GAME_MODE::PVP, "8.000000E+000", "7.000000E+000"}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // A new capture for each case, or the first mode's dump could satisfy or spoil the checks
        // of the second.
        platform::LogCapture log;
        // The cast selects the overload for a UnitManager. Given null it still dumps the registry
        // and adds the hint that names the list overload.
        StatManager::printDeckStat(static_cast<const UnitManager*>(nullptr), c.mode);
        const std::string text = joined(log);
        EXPECT_NE(text.find("Try printDeckStat( List<Guardian> gua_list, BattleMode mode )"),
                  std::string::npos);
        EXPECT_NE(text.find(c.shown), std::string::npos);
        EXPECT_EQ(text.find(c.hidden), std::string::npos);
        // Nine sources in order, each one entry.
        EXPECT_LT(text.find("+end_sd+"), text.find("+hero_stat_data+"));
        EXPECT_LT(text.find("+guardian_stat_data+"), text.find("+invention_stat_data+"));
    }
}

TEST_F(StatReportTest, DeckStatOfAList) {
    member("A");
    StatManager::procAll();
    platform::LogCapture log;
    const StatManager::GuardianList party = StatManager::storyParty();
    StatManager::printDeckStat(&party, Mode::arena);
    const std::string text = joined(log);
    // Nothing buffs the guardian, so the result equals its own attack of 100.
    EXPECT_NE(text.find("~~~~~~~~~~~~~~~~~~~~~~ A ~~~~~~~~~~~~~~~~~~~~~~\n"
                        "result attack                      : <color=blue>1.000000E+002</color>\n"),
              std::string::npos);
    EXPECT_NE(text.find("</color>\n\n"), std::string::npos);
    // A factor is broken down as a product, 1 x 1 = 1, whereas attack below is a sum, 100 + 0 =
    // 100.
    EXPECT_NE(text.find("<color=red>inc_damage</color> : <color=blue>1.000000E+000</color> "
                        "<color=grey>(unit:1.000000E+000 x buff:1.000000E+000)</color>\n"),
              std::string::npos);
    EXPECT_NE(text.find("attack : <color=blue>1.000000E+002</color> <color=grey>(unit:1.000000E+002 + "
                        "buff:0.000000E+000)</color>\n"),
              std::string::npos);
    // No list: the registry only.
    platform::LogCapture none;
    // A null list skips the "~~~" section of each guardian but keeps the dump of the sources.
    StatManager::printDeckStat(static_cast<const StatManager::GuardianList*>(nullptr), Mode::story);
    EXPECT_EQ(joined(none).find("~~~"), std::string::npos);
    EXPECT_NE(joined(none).find("+guardian_stat_data+"), std::string::npos);
}

TEST_F(StatReportTest, StatisticsTable) {
    platform::LogCapture log;
    StatManager::printStatistics();
    const auto lines = log.lines();
    // The whole table is one log entry, which lets the checks below rely on what comes first and
    // last in it.
    ASSERT_EQ(lines.size(), 1u);
    const std::string& text = lines[0];
    const std::string one = "1.000000E+000";
    const std::string zero = "0.000000E+000";
    const std::string times = "     x     ";
    const std::string plus = "     +     ";
    // With no buffs a factor row is 1 x 1 x 1 = 1, while the rows of added amounts further down
    // stay at 0.
    const std::string attackRow = one + times + one + times + one + "     =     " + one + "\n";
    std::string attack = "-------------------------attack-------------------------\n";
    for (int i = 0; i < 7; ++i) attack += attackRow;
    // Pins attack as the first table, with exactly seven rows before the health heading.
    EXPECT_EQ(text.rfind(attack + "\n-------------------------health-------------------------\n", 0), 0u);
    // Move speed mixes both forms: an amount plus a product, 0 + 0 x 0 = 0.
    EXPECT_NE(text.find("-------------------------move_spd-------------------------\n" + zero + plus + zero +
                        times + zero + "     =     " + zero + "\n"),
              std::string::npos);
    EXPECT_NE(
        text.find(attackRow + "\n\n ++++resources (compare with GetPlayerBuff request)++++ \n\n"
                              "-------------------------dec_miner_unlock_price-------------------------\n"),
        std::string::npos);
    const std::string tail = "-------------------------inc_dragon_gem-------------------------\n" + zero +
                             plus + zero + plus + zero + "     =     " + zero + "\n\n";
    // Stops the test before the subtraction below: the sizes are unsigned, so a text shorter than
    // the tail would wrap round to a huge start position and substr would throw.
    ASSERT_GE(text.size(), tail.size());
    // Compares the very end of the text, so a table added after inc_dragon_gem fails here.
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

}  // namespace
}  // namespace game
