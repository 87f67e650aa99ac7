// The raid's honour coin, season reward information and season end popups: what each shows from the
// raid data, binding once, and closing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "raid/GuildbossDataSet.h"
#include "raid/RaidRewardPopups.h"
#include "raid/RaidSeasonEndPopup.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using Type = UI::Type;
using testing_support::press;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;

// Model and texts are loaded anew before each test. Only floors 10 and 12 have an honour row and
// only groups 1 and 2 a season reward, so a floor between them, a floor past the last and an
// unknown group can each be tried.
class RaidPopupsTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Each line is a key, two bars and the text. RANK takes the number as it is, which is why
        // the tests expect 2th and 3th.
        Locale::localeDataProc(std::string("RANK||{0}th\nGUILD_RAID_PREV_SEASON_REWARD_COUNT||{0}/{1}\nRAID_SEASON_END||Season over\n"));
        const json floors = json::array({floorRow(10, "100", "60", "30"), floorRow(12, "300", "200", "100")});
        ASSERT_TRUE(GuildbossDataSet::initModel(json{
            {"guildboss_model_set",
             {{"guildboss_const_model", {{"reward_min_count", 5}}},
              {"guildboss_floor_model_list", floors},
              {"guildboss_season_reward_model_list",
               {{{"group", 1}, {"reward_dia", "3000"}, {"reward_honor", "1500"}},
                {{"group", 2}, {"reward_dia", "2500"}, {"reward_honor", "1200"}}}}}}}));
    }
    // The three amounts end up on the popup's Gold, Silver and Bronze rows in this order. They
    // stay strings, so the shown text can be compared with them directly.
    static json floorRow(int floor, const char* r1, const char* r2, const char* r3) {
        return {{"floor", floor}, {"honor_rank1", r1}, {"honor_rank2", r2}, {"honor_rank3", r3}, {"ban_group", "1"},
                {"reward_box", "1"}};
    }
    static std::vector<std::string> amounts() {
        std::vector<std::string> out;
        for (const char* row : {"Gold", "Silver", "Bronze"})
            out.push_back(textOf(screenView(Type::guild_raid_reward_honor), std::string("PopUp/") + row + "/Text"));
        return out;
    }
    // Settles before checking, so the assertion looks at the screen once loading has come to rest.
    // A null param opens the popup without data.
    void open(Type type, UIParam param = nullptr) {
        UIManager::load(type, std::move(param));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(type));
    }
};

TEST_F(RaidPopupsTest, TheHonourCoinsAreThoseOfTheBossFloorAndTheCountThatOfThePreviousSeason) {
    using V = std::vector<std::string>;
    // The order of the cases matters. Floor 11 has no row, so it must still show the 300, 200, 100
    // left by floor 40, which itself falls back to the row of floor 12. The case without a boss
    // likewise keeps the 100, 60, 30 of floor 10.
    const struct {
        const char* name;
        int bossFloor;  // 0: no boss state
        V shown;
    } cases[] = {
        {"the boss's floor", 12, {"300", "200", "100"}},
        {"above the last floor", 40, {"300", "200", "100"}},
        {"a floor without a row keeps what was shown", 11, {"300", "200", "100"}},
        {"the tenth floor", 10, {"100", "60", "30"}},
        {"no boss keeps what was shown", 0, {"100", "60", "30"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Dropping the boss first keeps the floor of the case before from leaking in; with
        // bossFloor 0 the pointer stays null for the opening.
        GuildbossDataSet::guildbossMain.reset();
        if (c.bossFloor) {
            GuildbossDataSet::guildbossMain = std::make_shared<GuildbossMain>();
            GuildbossDataSet::guildbossMain->floor = c.bossFloor;
        }
        open(Type::guild_raid_reward_honor);
        EXPECT_EQ(amounts(), c.shown);
        EXPECT_EQ(textOf(screenView(Type::guild_raid_reward_honor), "PopUp/Silver/Rank"), "2th");
        ASSERT_TRUE(press(screenView(Type::guild_raid_reward_honor), "PopUp/btn_ok"));
        ASSERT_TRUE(settle());
        EXPECT_FALSE(screenShown(Type::guild_raid_reward_honor));
    }

    // The 5 is reward_min_count from the model, and the count falls back to 0 while
    // prevPlayerGuildBoss is null.
    open(Type::guild_raid_reward_info);
    EXPECT_EQ(textOf(screenView(Type::guild_raid_reward_info), "PopUp/Text_Count"), "0/5") << "no previous record";
    UIManager::onPressBackButon();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::guild_raid_reward_info));
    GuildbossDataSet::prevPlayerGuildBoss = std::make_shared<PlayerGuildboss>();
    GuildbossDataSet::prevPlayerGuildBoss->count = 3;
    // This is the second opening of the same popup, so a button hooked again at each opening would
    // carry two handlers by now.
    open(Type::guild_raid_reward_info);
    EXPECT_EQ(textOf(screenView(Type::guild_raid_reward_info), "PopUp/Text_Count"), "3/5");
    ASSERT_TRUE(press(screenView(Type::guild_raid_reward_info), "PopUp/btn_ok"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::guild_raid_reward_info)) << "one press closes: the button is hooked once";
}

TEST_F(RaidPopupsTest, TheSeasonEndShowsTheRankAndTheRewardRowOfTheClaimedGroup) {
    // The result names only a rank and a group. The amounts come from the season reward row with
    // that group, so rank 3 with group 2 shows 2500 and 1200.
    auto result = [](int rank, int group) {
        auto r = std::make_shared<GuildbossSeasonReward>();
        r->rank = rank;
        r->group = group;
        return r;
    };
    auto shown = [] {
        auto* v = screenView(Type::guild_raid_season_reward);
        return std::vector<std::string>{textOf(v, "PopUP/Rank/glow/Text"), textOf(v, "PopUP/Info/reward/Diamond/Text"),
                                        textOf(v, "PopUP/Info/reward/DragonCoin/Text")};
    };
    using V = std::vector<std::string>;
    open(Type::guild_raid_season_reward, RaidSeasonEndPopup::makeParam(result(3, 2)));
    EXPECT_EQ(shown(), (V{"3th", "2500", "1200"}));
    EXPECT_EQ(textOf(screenView(Type::guild_raid_season_reward), "PopUP/Title/Text"), "Season over");
    UIManager::onPressBackButon();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::guild_raid_season_reward));

    open(Type::guild_raid_season_reward, RaidSeasonEndPopup::makeParam(result(1, 1)));
    EXPECT_EQ(shown(), (V{"1th", "3000", "1500"})) << "another claim";
    UIManager::unload(Type::guild_raid_season_reward, false);
    // No param is passed here, so rank and amounts must be those of the opening before.
    open(Type::guild_raid_season_reward);
    EXPECT_EQ(shown(), (V{"1th", "3000", "1500"})) << "without a result the popup keeps what it showed";
    UIManager::unload(Type::guild_raid_season_reward, false);
    // Unlike an opening without a result, a group that has no row still updates the rank and
    // empties both amounts, so nothing of group 1 remains.
    open(Type::guild_raid_season_reward, RaidSeasonEndPopup::makeParam(result(9, 7)));
    EXPECT_EQ(shown(), (V{"9th", "", ""})) << "a group without a row";
    ASSERT_TRUE(press(screenView(Type::guild_raid_season_reward), "PopUP/btn/button"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::guild_raid_season_reward));
}

}  // namespace
}  // namespace game
