// The dmon dungeon star rewards against the local server: the claimed quests, the popup's stars, resources
// and slots in their three states, a claim by tap with its reward, and faults.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "dmons/DmonDataSet.h"
#include "dmons/DmonDungeonLogic.h"
#include "dmons/DmonDungeonStarRewardPopup.h"
#include "guardians/data/GuardianDataSet.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/ServerFaults.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using Type = UI::Type;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;

// Each test starts from a loaded dungeon page with 7 stars collected on difficulty 1 and 3,000
// diamonds. The expected lock states and amounts below all rest on these figures from the server's
// data.
class DmonStarRewardTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openScreens());
        const std::string dir = server.server().dataDir();
        const auto tables = server::readFile(dir + "/model/tables/dmon.json");
        const auto login = server::readFile(dir + "/auth/Login.json");
        ASSERT_TRUE(tables && login);
        ASSERT_TRUE(DmonDataSet::initModel(json::parse(*tables)));
        PlayerDataSet::setPlayer(json::parse(*login)["login_data"]["game_data"]["player"]);
        // The {0} is filled by the popup: 7 of 36 turns "Stars {0}" into "Stars 7/36".
        Locale::codeDict["DMON_QUEST_COUNT"] = "Stars {0}";
        Locale::codeDict["DMON_QUEST_BODY"] = "Collect {0}";
        Locale::codeDict["OBTAIN_REWARD"] = "Claim";
        Locale::codeDict["COMPLETE"] = "Done";
        // No callback is passed, so settle() is what waits for the reply. The star counts live in
        // player_dmon_dungeon, which a test later writes through, hence the check that it is
        // there.
        DmonDungeonLogic::dmonDungeonPage(nullptr);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(DmonDataSet::player_dmon_dungeon);
    }
    // Fetches the quests first and loads the popup only after the reply, because the popup draws
    // its slots from the stored quest list.
    void open(int difficulty) {
        bool fetched = false;
        // The callback writes to a local by reference, so settle() has to let it run before this
        // function returns.
        DmonDungeonLogic::dmonQuestPage([&] { fetched = true; });
        ASSERT_TRUE(settle());
        ASSERT_TRUE(fetched);
        UIManager::load(Type::dmon_dungeon_star_reward, DmonDungeonStarRewardPopup::makeParam(difficulty));
        ASSERT_TRUE(screenShown(Type::dmon_dungeon_star_reward));
    }
    // Looks the view up on each call instead of caching it, as the tests unload and load screens
    // between calls.
    static platform::GameObject* popup() { return screenView(Type::dmon_dungeon_star_reward); }
    // The shown slots in order.
    static std::vector<platform::GameObject*> slots() {
        // Inactive children are skipped, so an index counts visible slots only. The pointers are
        // plain ones into the popup; the tests call slots() again after a claim or a reload rather
        // than keep old ones.
        std::vector<platform::GameObject*> out;
        if (auto content = popup()->find("Popup/Scroll/Viewport/Content"))
            for (auto& c : content->children())
                if (c->activeSelf()) out.push_back(c.get());
        return out;
    }
    // "claim", "locked" or "done" (or "none" when no state shows).
    static std::string state(platform::GameObject* slot) {
        // Checked in this order, and the first button shown decides.
        if (isShown(slot, "btn_GetReward")) return "claim";
        if (isShown(slot, "btn_Disabled")) return "locked";
        if (isShown(slot, "btn_Finished")) return "done";
        return "none";
    }
    static std::string icon(platform::GameObject* slot) {
        for (const char* name : {"Icon_dia", "Icon_ticket45", "Icon_ticket5", "Icon_promotion"})
            if (isShown(slot, std::string("Reward/") + name)) return name;
        return "none";
    }
};

TEST_F(DmonStarRewardTest, ThePopupShowsTheStarsResourcesAndEachQuestsState) {
    open(1);
    EXPECT_EQ(textOf(popup(), "Popup/Star/Text"), "Stars 7/36") << "twelve floors of three stars";
    EXPECT_EQ(textOf(popup(), "Popup/Resource/Cash/Text"), "3,000");
    const auto shown = slots();
    // This has to be fatal: the loop below indexes rows by the number of shown slots, and a fourth
    // slot would read past its three entries.
    ASSERT_EQ(shown.size(), 3u);
    // With 7 stars collected, the quest for 6 can be claimed while those for 18 and 36 stay
    // locked.
    const struct {
        const char* name;
        const char* value;
        const char* icon;
        const char* state;
    } rows[] = {{"Collect 6", "50", "Icon_dia", "claim"},
                {"Collect 18", "1", "Icon_promotion", "locked"},
                {"Collect 36", "1", "Icon_ticket5", "locked"}};
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(textOf(shown[i], "Name"), rows[i].name);
        EXPECT_EQ(textOf(shown[i], "Reward/Value"), rows[i].value);
        EXPECT_EQ(icon(shown[i]), rows[i].icon);
        EXPECT_EQ(state(shown[i]), rows[i].state);
    }

    // The lock follows the collected stars: 17 of 18 locked, 18 of 18 claimable; an unlisted reward kind
    // shows its count without an icon.
    auto odd = std::make_shared<DmonQuestModel>();
    // Its 12 stars lie between the quests for 6 and 18, yet it is expected in the fourth slot. The
    // slots follow the order of the list and are not sorted by stars.
    odd->difficulty = 1;
    odd->star_count = 12;
    odd->reward = Reward(Reward::Type::gold, 0);
    // A fractional count shows that the value text is not cut to a whole number.
    odd->reward.count = 2.5;
    DmonDataSet::dmon_quest_model_dict[1].push_back(odd);
    for (const auto& [stars, second] : {std::pair{17, "locked"}, std::pair{18, "claim"}}) {
        SCOPED_TRACE(stars);
        DmonDataSet::player_dmon_dungeon->star_collected_easy = stars;
        // Loaded directly and not through open(), so no page request comes between the edits to
        // the stored data and the drawing.
        UIManager::load(Type::dmon_dungeon_star_reward, DmonDungeonStarRewardPopup::makeParam(1));
        const auto again = slots();
        ASSERT_EQ(again.size(), 4u);
        EXPECT_EQ(state(again[1]), second);
        EXPECT_EQ(icon(again[3]), "none");
        EXPECT_EQ(textOf(again[3], "Reward/Value"), "2.5");
    }
    // A diamond change while the popup is open redraws the diamonds.
    PlayerDataSet::player->cash = 1234;
    // The diamonds were written straight into the record, which announces nothing, so the callback
    // that the popup listens to is run by hand.
    Updater::runCallback(Updater::CallbackKey::resource_change_cash);
    EXPECT_EQ(textOf(popup(), "Popup/Resource/Cash/Text"), "1,234");

    ASSERT_TRUE(press(popup(), "Popup/btn_close"));
    EXPECT_FALSE(screenShown(Type::dmon_dungeon_star_reward));
}

TEST_F(DmonStarRewardTest, AClaimByTapShowsTheClaimedStateAndTheRewardAndGrantsIt) {
    open(1);
    ASSERT_TRUE(press(slots()[0], "btn_GetReward"));
    ASSERT_TRUE(settle());
    // The claim names its quest by difficulty and star count, both sent as text; there is no
    // separate quest id among the fields.
    EXPECT_EQ(server.lastFields("dmon/DmonQuestComplete"), (server::Fields{{"difficulty", "1"}, {"stars", "6"}}));
    EXPECT_EQ(state(slots()[0]), "done");
    EXPECT_EQ(textOf(slots()[0], "btn_Finished/Text"), "Done");
    ASSERT_TRUE(DmonDataSet::getPlayerDmonQuest(1, 6));
    // Fatal, because the next lines read through this pointer.
    ASSERT_TRUE(DmonDataSet::questCompleteReward);
    EXPECT_EQ(DmonDataSet::questCompleteReward->reward_type, Reward::Type::cash);
    EXPECT_EQ(DmonDataSet::questCompleteReward->count, 50);
    EXPECT_TRUE(screenShown(Type::get_reward));
    // The 3,000 held before plus the 50 of the reward.
    EXPECT_EQ(PlayerDataSet::player->cash, 3050) << "the reply's player is applied";
    EXPECT_EQ(textOf(popup(), "Popup/Resource/Cash/Text"), "3,050");

    // The next page keeps the claim; a second claim is refused and runs nothing.
    UIManager::unload(Type::get_reward);
    // Fetches the page anew, so the claimed state now comes from the server's record and not only
    // from the reply to the claim.
    open(1);
    EXPECT_EQ(state(slots()[0]), "done");
    // Counts callbacks across both refusals below. It is captured by reference, so each settle()
    // must finish before the test ends.
    int ran = 0;
    DmonDungeonLogic::dmonQuestComplete(1, 6, [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 0);
    // A quest above the collected stars is refused as well.
    DmonDungeonLogic::dmonQuestComplete(1, 18, [&] { ++ran; });
    // Only 7 stars are collected, so the server turns down the quest for 18 and no claimed record
    // may appear for it.
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(DmonDataSet::getPlayerDmonQuest(1, 18));
}

TEST_F(DmonStarRewardTest, FaultsOfTheClaimKeepTheClaimButtonAndOfThePageTheQuests) {
    open(1);
    // Every round presses the same slot again, which works only if the round before left the claim
    // button in place. The reply is cleared at the end so that faults do not pile up.
    for (const auto& fault : testing_support::serverFaults()) {
        SCOPED_TRACE(fault.name);
        fault.set(server, "dmon/DmonQuestComplete");
        ASSERT_TRUE(press(slots()[0], "btn_GetReward"));
        ASSERT_TRUE(settle());
        EXPECT_EQ(state(slots()[0]), "claim");
        EXPECT_FALSE(screenShown(Type::get_reward));
        EXPECT_FALSE(DmonDataSet::questCompleteReward);
        EXPECT_EQ(PlayerDataSet::player->cash, 3000);
        server.clearReply("dmon/DmonQuestComplete");
    }
    // A default record has difficulty 0 and star count 0 and serves as a marker. If a failed page
    // emptied the claimed quests before reading the reply, the lookup of (0, 0) below would come
    // back empty.
    DmonDataSet::addPlayerDmonQuest(std::make_shared<PlayerDmonQuest>());
    for (const auto& fault : testing_support::serverFaults()) {
        SCOPED_TRACE(fault.name);
        fault.set(server, "dmon/DmonQuestPage");
        int ran = 0;
        DmonDungeonLogic::dmonQuestPage([&] { ++ran; });
        ASSERT_TRUE(settle());
        EXPECT_EQ(ran, 0);
        EXPECT_TRUE(DmonDataSet::getPlayerDmonQuest(0, 0)) << "the claimed quests stay";
        server.clearReply("dmon/DmonQuestPage");
    }
}

}  // namespace
}  // namespace game
