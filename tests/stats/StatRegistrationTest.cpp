// The stat sources and monster tables the contents register from their own folders: each on its list
// once; a source registered twice or off its list is an error logged at start-up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/LogSink.h"
#include "stats/StatManager.h"

namespace game {
namespace {

TEST(StatRegistrationTest, EverySourceAndMonsterTableIsRegisteredOnItsListOnce) {
    platform::LogCapture logs;
    EXPECT_EQ(StatManager::checkSources(), std::vector<std::string>{});
    // The order the parts are summed in.
    EXPECT_EQ(StatManager::sourceNames(),
              (std::vector<std::string_view>{"hero", "guild", "guardian", "equipment", "research", "dmon",
                                             "clothes"}));
    EXPECT_EQ(StatManager::monsterTableNames(),
              (std::vector<std::string_view>{"dungeon", "tower", "invention_dungeon", "limited_dungeon"}));
    // No name of either list is without its content's registration.
    EXPECT_FALSE(logs.contains("not registered"));
}

// A source registered twice, one off the list and a monster table registered twice: 0 when
// checkSources reports and logs exactly these.
int checkFaultyRegistrations() {
    platform::LogCapture logs;
    StatManager::addSource("equipment", {});
    StatManager::addSource("equipment_sets", {});
    StatManager::addMonsterTables({{"tower", [](const std::string&) { return nullptr; }}});
    const std::vector<std::string> expected = {
        "stat source registered twice: equipment",
        "stat source registered but not on the list: equipment_sets",
        "monster table registered twice: tower",
    };
    const bool listed = StatManager::checkSources() == expected;
    bool logged = true;
    for (const std::string& error : expected) logged = logged && logs.contains(error);
    return listed && logged ? 0 : 1;
}

// Registrations live for the process: the faulty ones are made in a child process.
TEST(StatRegistrationTest, ASourceRegisteredTwiceOrOffTheListIsAnErrorLogged) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(checkFaultyRegistrations()), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace game
