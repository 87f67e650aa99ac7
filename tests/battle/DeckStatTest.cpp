// The developer report of a running battle's player side.
#include <gtest/gtest.h>

#include <string>

#include "battle/units/BattleUnitManager.h"
#include "battle/units/HeroObject.h"
#include "LaneFixture.h"
#include "platform/LogSink.h"
#include "stats/StatManager.h"

namespace game {
namespace {

// A newline follows each captured line, the last one too, so a test can close its pattern with a
// newline and match a complete line, not just its beginning.
std::string joined(const platform::LogCapture& log) {
    std::string all;
    for (const std::string& l : log.lines()) all += l + "\n";
    return all;
}

using DeckStatTest = lane::LaneTest;

TEST_F(DeckStatTest, TheRunningBattlesUnitsAreListedWithoutHeroAndPortal) {
    BattleUnitManager units;
    auto* hero = root->addChild("hero")->addComponent<HeroObject>();
    UnitObject* knight = unit(left, -1.0f, 1, 1, 2, "knight");
    knight->atk_count = 3;
    UnitObject* gate = unit(left, -2.0f, 1, 1, 2, "portal_like");
    gate->unit_kind = UnitObject::UnitKind::portal;
    // The report has to skip two of these three units by different marks: the hero, and the gate,
    // which is an ordinary unit until its unit_kind is set to portal.
    units.allyParty.unitList = {hero, knight, gate};

    platform::LogCapture log;
    StatManager::printDeckStat(&units, GameMain::GAME_MODE::STAGE);
    const std::string text = joined(log);
    EXPECT_NE(text.find("~~~~~~~~~~~~~~~~~~~~~~ knight ~~~~~~~~~~~~~~~~~~~~~~\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("portal_like"), std::string::npos);
    EXPECT_NE(text.find("attack : <color=blue>1.000000E+001</color> <color=grey>(unit:1.000000E+001 + "
                        "buff:0.000000E+000)</color>\n"),
              std::string::npos)
        << text;
    // The hint line stands in for a report with nothing to list, so it must stay away while one
    // unit is printed.
    EXPECT_EQ(text.find("Try printDeckStat"), std::string::npos);

    // The capture is emptied so that the hint can come from the second call only, made on an empty
    // party.
    log.clear();
    units.allyParty.unitList.clear();
    StatManager::printDeckStat(&units, GameMain::GAME_MODE::STAGE);
    EXPECT_NE(joined(log).find("Try printDeckStat( List<Guardian> gua_list, BattleMode mode )"), std::string::npos);
}

}  // namespace
}  // namespace game
