// The boss information popup: the floor's ban, passives, immunity and reward names, by floor, with the rows
// reused and nothing left over from the floor shown before.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ui/Find.h"
#include "raid/GuildbossDataSet.h"
#include "raid/RaidBossInfoPopup.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using Type = UI::Type;
using testing_support::isShown;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;
using V = std::vector<std::string>;

// Loads a small handmade boss table and reads back what the popup shows for one floor after
// another. Floors 1, 2 and 4 exist, which leaves a gap at 3 and room above the table. The floor
// row points to its passives by id and to its rewards by box, and the popup turns both into texts
// and rows. Because a floor is opened over the one before without closing, the order of the
// openings is part of the test: leftovers would show in the next check.
json bossInfoFloor(int floor, const char* ban, const char* passive, const char* immune, int rate, const char* box) {
    return {{"floor", floor},     {"boss_type", "Golem"}, {"ban_group", ban}, {"boss_passive", passive},
            {"immune_type", immune}, {"immune_rate", rate}, {"reward_box", box}};
}

// The id is the box that a floor's reward_box names, so several rows with the same id make up one
// box. Box 1 gets five rows, box 2 three, and box 7 of floor 4 none.
json bossInfoReward(int id, const char* type, int count) {
    return {{"id", id}, {"weight", 1}, {"code", "c"}, {"count", count}, {"type", type}};
}

// Supplies the table and small readers that look only at active elements, so hidden leftovers do
// not count as shown.
class RaidBossInfoPopupTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The data set is static, so it is emptied before the table of this test is loaded.
        GuildbossDataSet::reset();
        // The texts are chosen to show which key and value were used: {0} receives the number from
        // the table.
        Locale::localeDataProc(std::string(
            "GUILD_RAID_BAN_PUBLI||no Publi\nGUILD_RAID_BAN_CHEAT||no Cheat\nGUILD_RAID_IMMUNE_MAGIC||magic {0}%\n"
            "GUILD_RAID_IMMUNE_PHY||physical {0}%\nGUILD_RAID_BOSS_SKILL_DESCRIPT_1||ignores {0} hits\n"
            "GUILD_RAID_BOSS_SKILL_DESCRIPT_5||poison {0}%\nGUILD_RAID_NO_ENTRY_GROUP||Ban\n"));
        ASSERT_TRUE(GuildbossDataSet::initModel(json{
            {"guildboss_model_set",
             {{"guildboss_floor_model_list",
               {bossInfoFloor(1, "2", "1,5", "A", 30, "1"), bossInfoFloor(2, "3", "", "P", 0, "2"),
                bossInfoFloor(4, "1", "9", "P", 5, "7")}},
              {"guildboss_boss_passive_model_list",
               {{{"id", 1}, {"type", 1}, {"value", 3}}, {{"id", 5}, {"type", 5}, {"value", 0.05}}}},
              {"guildboss_random_reward_model_list",
               {bossInfoReward(1, "gold", 100), bossInfoReward(1, "cash", 5), bossInfoReward(1, "flask", 7),
                bossInfoReward(1, "gold", 8), bossInfoReward(1, "cash", 9), bossInfoReward(2, "gold", 1),
                bossInfoReward(2, "cash", 2), bossInfoReward(2, "flask", 3)}}}}}));
    }
    void open(int floor) {
        UIManager::load(Type::guild_raid_bossinfo, RaidBossInfoPopup::makeParam(floor));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::guild_raid_bossinfo));
    }
    static platform::GameObject* view() { return screenView(Type::guild_raid_bossinfo); }
    static V icons() {
        // The result follows the order of this fixed list, ban icons first, so expected lists must
        // be written in the same order.
        V out;
        for (const char* i : {"Ban/icon_patch", "Ban/icon_publi", "Ban/icon_cheat", "Immune/icon_ap", "Immune/icon_ad",
                              "Immune/icon_air", "Immune/icon_melee", "Immune/icon_target"})
            if (isShown(view(), std::string("PopUp/Info/") + i)) out.push_back(i);
        return out;
    }
    static size_t rewardRows(V* names = nullptr) {
        // Counts only active rows, unlike rewardObjects(), which counts hidden ones too. The two
        // together tell a reused row from a newly made one.
        auto content = platform::ui::findElement(view(), "PopUp/Reward/List/Viewport/Content");
        size_t shown = 0;
        for (const auto& r : content->children())
            if (r->activeSelf()) {
                ++shown;
                if (names) names->push_back(textOf(r.get(), "."));
            }
        return shown;
    }
    static size_t rewardObjects() {
        return testing_support::nodeOf(view(), "PopUp/Reward/List/Viewport/Content").children().size();
    }
};

TEST_F(RaidBossInfoPopupTest, EachFloorShowsOnlyItsOwnBanPassivesImmunityAndRewards) {
    open(1);
    EXPECT_EQ(icons(), (V{"Ban/icon_publi", "Immune/icon_ap"}));
    EXPECT_EQ(textOf(view(), "PopUp/Info/Ban/Text"), "no Publi");
    // The passive list "1,5" gives one line for each id, in that order. The value 3 is printed as
    // it is, while the poison value 0.05 becomes 5 percent.
    EXPECT_EQ(textOf(view(), "PopUp/Text_Desc"), "ignores 3 hits\npoison 5%");
    EXPECT_EQ(textOf(view(), "PopUp/Info/Immune/Text"), "magic 30%");
    EXPECT_EQ(textOf(view(), "PopUp/Info/Title"), "[Ban]");
    EXPECT_EQ(rewardRows(), 5u);

    open(2);
    EXPECT_EQ(icons(), (V{"Ban/icon_cheat", "Immune/icon_ad"})) << "nothing of the floor before";
    EXPECT_EQ(textOf(view(), "PopUp/Text_Desc"), "") << "no passives";
    // A rate of 0 is still written out; it does not hide the immunity line.
    EXPECT_EQ(textOf(view(), "PopUp/Info/Immune/Text"), "physical 0%");
    EXPECT_EQ(rewardRows(), 3u) << "three rows refilled, two hidden";
    // Still the five objects made for floor 1: none was destroyed and none added.
    EXPECT_EQ(rewardObjects(), 5u);

    open(4);
    EXPECT_EQ(textOf(view(), "PopUp/Text_Desc"), "") << "a passive without a row is skipped";
    EXPECT_EQ(rewardRows(), 0u) << "an unknown box shows no rewards";

    // Floor 9 falls back to floor 4, the highest in the table, hence its ban icon and its 5
    // percent.
    open(9);
    EXPECT_EQ(icons(), (V{"Ban/icon_patch", "Immune/icon_ad"})) << "above the table: the last floor's boss";
    EXPECT_EQ(textOf(view(), "PopUp/Info/Immune/Text"), "physical 5%");

    // Unlike a floor above the table, a missing floor within it borrows no neighbour's data. It
    // comes after a filled popup, so the empty texts prove that the old ones were cleared.
    open(3);
    EXPECT_TRUE(icons().empty()) << "a gap in the table: an empty popup";
    EXPECT_EQ(textOf(view(), "PopUp/Text_Desc"), "");
    EXPECT_EQ(textOf(view(), "PopUp/Info/Ban/Text"), "");
    EXPECT_EQ(textOf(view(), "PopUp/Info/Immune/Text"), "");
    EXPECT_EQ(rewardRows(), 0u);

    ASSERT_TRUE(testing_support::press(view(), "PopUp/btn_ok"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::guild_raid_bossinfo));
}

}  // namespace
}  // namespace game
