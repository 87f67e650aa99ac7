// What the other contents give the guardians' screens from their own folders: the party lists of the
// guardian picker, each on its list once (a list registered twice or off the list is an error logged at
// start-up), and the looks and inventions the detail screens show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "guardians/screens/GuardianDetailPanels.h"
#include "guardians/ui/GuardianPartyLists.h"
#include "guardians/widgets/GuardianLook.h"
#include "platform/LogSink.h"

namespace game {
namespace {

TEST(GuardianPartyListsTest, EveryContentsPartyListIsRegisteredOnItsListOnce) {
    platform::LogCapture logs;
    EXPECT_EQ(GuardianPartyLists::check(), std::vector<std::string>{});
    const std::vector<std::string_view> names(GuardianPartyLists::names().begin(), GuardianPartyLists::names().end());
    EXPECT_EQ(names, (std::vector<std::string_view>{"team", "dungeon_party", "pyramid_party", "pvp_party",
                                                    "dmon_party", "creed_party", "invention_dungeon_party",
                                                    "dispatch_deck", "raid_party", "guildboss_party"}));
    for (std::string_view name : names) EXPECT_NE(GuardianPartyLists::find(name), nullptr) << name;
    EXPECT_FALSE(logs.contains("not registered"));
}

// A list registered twice and one off the list: 0 when check reports and logs exactly these.
int checkFaultyPartyLists() {
    platform::LogCapture logs;
    GuardianPartyLists::add("dmon_party", [](int) { return GuardianPartyLists::List{}; });
    GuardianPartyLists::add("arena_party", [](int) { return GuardianPartyLists::List{}; });
    const std::vector<std::string> expected = {
        "party list registered twice: dmon_party",
        "party list registered but not on the list: arena_party",
    };
    const bool listed = GuardianPartyLists::check() == expected;
    bool logged = true;
    for (const std::string& error : expected) logged = logged && logs.contains(error);
    return listed && logged ? 0 : 1;
}

// Registrations live for the process: the faulty ones are made in a child process.
TEST(GuardianPartyListsTest, AListRegisteredTwiceOrOffTheListIsAnErrorLogged) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(checkFaultyPartyLists()), testing::ExitedWithCode(0), "");
}

TEST(GuardianProvidedTest, TheLooksAndInventionsOfTheDetailScreensAreProvided) {
    EXPECT_TRUE(GuardianLook::skinOfClothes.provided());
    EXPECT_TRUE(GuardianLook::openPicker.provided());
    EXPECT_TRUE(GuardianDetailPanels::buildInventionSlot.provided());
    EXPECT_TRUE(GuardianDetailPanels::inventionUnlockRank.provided());
    EXPECT_TRUE(GuardianDetailPanels::openInventionList.provided());
    EXPECT_TRUE(GuardianDetailPanels::openInventionDeck.provided());
}

// The built-in looks and a look without a clothes row, by the skin the guardians' tiles put on.
TEST(GuardianProvidedTest, TheWornSkinOfTheBuiltInLooksAndOfAnUnknownClothesId) {
    const struct {
        int clothesId;
        const char* skin;
    } cases[] = {{0, "normal"}, {1000001, "awaken_01"}, {1000002, "awaken_02"}, {987654, "normal"}};
    for (const auto& c : cases) {
        Guardian g;
        g.clothes_id = c.clothesId;
        EXPECT_EQ(GuardianLook::wornSkin(g), c.skin) << c.clothesId;
    }
}

}  // namespace
}  // namespace game
