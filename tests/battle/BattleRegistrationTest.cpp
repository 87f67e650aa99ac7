// What the contents that fight register with the battle engine: every battle mode, result page, replay
// manager and stage object look on its list once, the looks of the clothes and the hub's way back given;
// a name registered twice or off its list is an error logged at start-up, and the first one stays.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "battle/BattleRegistrations.h"
#include "battle/replay/ContentBattleMain.h"
#include "battle/stage/StageDmonObject.h"
#include "battle/ui/BattleResultUI.h"
#include "battle/units/BattleUnitManager.h"
#include "battle/units/UnitEffects.h"
#include "platform/LogSink.h"

namespace game {
namespace {

using RegisteredNames = std::vector<std::string_view>;
using RegistrationErrors = std::vector<std::string>;

TEST(BattleRegistrationTest, EveryRegistrationIsOnItsListOnce) {
    platform::LogCapture logs;
    EXPECT_EQ(BattleRegistrations::check(), RegistrationErrors{});
    EXPECT_EQ(BattleUnitManager::modeNames(), (RegisteredNames{"STAGE", "DUNGEON", "PYRAMID", "PVP", "RAID", "DMON_DUNGEON",
                                                     "INVENTION_DUNGEON", "LIMITED_DUNGEON"}));
    EXPECT_EQ(BattleResultUI::pageNames(), (RegisteredNames{"DUNGEON", "PYRAMID", "INVENTION_DUNGEON"}));
    EXPECT_EQ(ContentBattleMain::managerNames(), (RegisteredNames{"CREED", "FORCE_FIGHT"}));
    EXPECT_EQ(StageDmonObject::lookNames(), (RegisteredNames{"dmon"}));
    // No name of any list is without its content's registration.
    EXPECT_FALSE(logs.contains("not registered"));
    EXPECT_TRUE(UnitLooks::guardianSkin.provided());
    EXPECT_TRUE(UnitLooks::clothesSkin.provided());
    EXPECT_TRUE(UnitLooks::clothesShotKey.provided());
}

TEST(BattleRegistrationTest, ModeNamesFollowTheGameModes) {
    using GM = GameMain::GAME_MODE;
    const std::pair<GM, std::string_view> cases[] = {
        {GM::STAGE, "STAGE"},
        {GM::DUNGEON, "DUNGEON"},
        {GM::PYRAMID, "PYRAMID"},
        {GM::PVP, "PVP"},
        {GM::RAID, "RAID"},
        {GM::DMON_DUNGEON, "DMON_DUNGEON"},
        {GM::INVENTION_DUNGEON, "INVENTION_DUNGEON"},
        {GM::LIMITED_DUNGEON, "LIMITED_DUNGEON"},
        // The replays and the scene's start have no set-up of the unit manager.
        {GM::CREED, ""},
        {GM::FORCE_FIGHT, ""},
        {GM::INIT, ""},
    };
    for (const auto& [mode, name] : cases) EXPECT_EQ(BattleUnitManager::modeName(mode), name) << name;
}

// A name registered twice and one off its list on each of the four lists, then a dungeon battle set up:
// 0 when the check reports and logs exactly these errors and the first dungeon set-up is the one run.
int checkFaultyBattleRegistrations() {
    platform::LogCapture logs;
    bool secondSetUpRan = false;
    BattleUnitManager::addMode("DUNGEON", {[&](BattleUnitManager::Setup&, const BattleUnitManager::Start&) {
                                               secondSetUpRan = true;
                                           },
                                           nullptr});
    BattleUnitManager::addMode("CREED", {});
    BattleResultUI::addPage("PYRAMID", {});
    BattleResultUI::addPage("PVP", {});
    ContentBattleMain::addManager("FORCE_FIGHT", {});
    ContentBattleMain::addManager("STAGE", {});
    StageDmonObject::addLook("dmon", {});
    StageDmonObject::addLook("guardian", {});
    const RegistrationErrors expected = {
        "battle mode registered twice: DUNGEON",
        "battle mode registered but not on the list: CREED",
        "result page registered twice: PYRAMID",
        "result page registered but not on the list: PVP",
        "replay manager registered twice: FORCE_FIGHT",
        "replay manager registered but not on the list: STAGE",
        "stage object look registered twice: dmon",
        "stage object look registered but not on the list: guardian",
    };
    const bool listed = BattleRegistrations::check() == expected;
    bool logged = true;
    for (const std::string& error : expected) logged = logged && logs.contains(error);
    BattleUnitManager units;
    units.setDungeonUnit("DragonGuest", 1);
    return listed && logged && !secondSetUpRan ? 0 : 1;
}

// Registrations live for the process: the faulty ones are made in a child process.
TEST(BattleRegistrationTest, ANameRegisteredTwiceOrOffItsListIsAnErrorLogged) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(checkFaultyBattleRegistrations()), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace game
