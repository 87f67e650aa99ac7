// The vault popup on its real layout against the local server: its texts, the countdown, both
// harvests with the gold added on the device, the empty-vault toast and the tutorial highlight.
#include "headquarters/HarvestUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "core/platform/NotiControl.h"
#include "headquarters/CommandCenterDataSet.h"
#include "platform/Clock.h"
#include "platform/Push.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenAs;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;
constexpr auto kHarvestType = UI::Type::harvest;
// Every time in these tests counts from this one instant. The device clock is fixed on it, so a
// box due at kHarvestNow + 600 is exactly ten minutes away.
constexpr int64_t kHarvestNow = 1'700'000'000;

// The same shape serves twice: as the player's stored vault given to setPlayerMine and as
// player_mine inside the replies of the local server.
json vault(int count, int64_t updateAt) { return {{"harvest_count", count}, {"harvest_update_at", updateAt}}; }

// Each test starts with the popup open on the same state: 3 boxes, the next one due in 600 s,
// 1,000 gold and the guide quest at 0. The values are set before the popup loads, so its first
// build already shows them.
class HarvestUITest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        platform::Clock::setFixed(static_cast<double>(kHarvestNow));
        // A fatal assertion inside the helper ends just the helper; the wrapper makes SetUp stop
        // as well instead of going on without screens.
        ASSERT_NO_FATAL_FAILURE(openScreens());
        const auto login = server::readFile(server.server().dataDir() + "/auth/Login.json");
        const auto tables = server::readFile(server.server().dataDir() + "/model/tables/command_center.json");
        ASSERT_TRUE(login && tables);
        ASSERT_TRUE(CommandCenterDataSet::initModel(json::parse(*tables)));
        const json game = json::parse(*login)["login_data"]["game_data"];
        PlayerDataSet::setPlayer(game["player"]);
        ASSERT_TRUE(PlayerDataSet::player);
        PlayerDataSet::player->set_gold(BigDouble(1000.0));
        CommandCenterDataSet::setMineData(game["mine_data"]);
        // 100 workforce, 12 beats a box (the mine constants): 1,200 gold a box.
        CommandCenterDataSet::curWorkforce = BigDouble(100.0);
        // The assignment yields the member itself, so the pointer refers to JSON that lives as
        // long as the fixture and not to a temporary.
        CommandCenterDataSet::setPlayerMine(&(mine = vault(3, kHarvestNow + 600)));
        // The entries are dropped first and four of the five set again below. MINE_HARVEST_TITLE
        // stays without a text, and the popup then shows the key itself.
        for (const char* key : {"REMAIN", "MINE_HARVEST_DESCRIPTION", "DIALOG_CANNOT_HARVEST", "MINE_HARVEST_TITLE",
                                "HARVEST_REMAIN_DESCRIPTION"})
            Locale::codeDict.erase(key);
        Locale::codeDict["REMAIN"] = "Boxes {0}";
        Locale::codeDict["MINE_HARVEST_DESCRIPTION"] = "every {0} min, {1} beats, {2} boxes";
        Locale::codeDict["DIALOG_CANNOT_HARVEST"] = "none yet, one every {0} min";
        Locale::codeDict["HARVEST_REMAIN_DESCRIPTION"] = "Next box";
        // One guide quest counts harvests up to 5. The tests reach 2 at most, so the quest stays
        // unfinished and its counter can be read directly.
        StoryDataSet::initModel(
            json{{"story_model_set",
                  {{"gold_box_model_list", json::array()},
                   {"story_enemy_stat_data_model_list", json::array()},
                   {"stage_info_model_list", json::array()},
                   {"monster_pool_model_list", json::array()},
                   {"battle_bg_model_list", json::array()},
                   {"guide_quest_model_list",
                    json::array({{{"id", 3}, {"condition", "harvest"}, {"sub_condition", ""}, {"value", 5},
                                  {"reward", "DIA_3"}}})}}}});
        StoryDataSet::setGuideQuestInfo(3);
        StoryDataSet::setCurGuideQuestCount(0);
        // A fixed value for the mine notification, whatever vault a test sets; the harvest test
        // counts the push that is scheduled.
        NotiControl::setFullTickSource(NotiControl::NotiEnum::mine, [] { return std::optional<int>(600); });
        Updater::addCallbackNoParam(Updater::CallbackKey::tutorial_message, this, "tutorial",
                                    [this] { ++tutorialSteps; });
        UIManager::load(kHarvestType);
        ASSERT_TRUE(screenShown(kHarvestType));
    }

    platform::GameObject* view() { return screenView(kHarvestType); }
    static double gold() { return static_cast<double>(PlayerDataSet::player->gold()); }

    // Holds the vault last passed by pointer to setPlayerMine.
    json mine;
    int tutorialSteps = 0;
};

TEST_F(HarvestUITest, TheTextsShowTheBoxesTheGoldOfOneAndTheCountdown) {
    EXPECT_EQ(textOf(view(), "PopUp/text_subject"), "MINE_HARVEST_TITLE");
    EXPECT_EQ(textOf(view(), "PopUp/frame_inner/title_frame/Text"), "HARVEST_COLLECT_VALUE_TITLE");
    EXPECT_EQ(textOf(view(), "PopUp/btn_All/btn_ReceiveAll/text_subject"), "MINE_HARVEST_ALL_TITLE");
    EXPECT_EQ(textOf(view(), "PopUp/text_content"), "every 60 min, 12 beats, 10 boxes");
    // The gold of one box, not of the three in the vault: 100 workforce x 12 beats = 1,200.
    EXPECT_EQ(textOf(view(), "PopUp/frame_inner/gold_amount/Text"), "+1.2K");
    EXPECT_EQ(textOf(view(), "PopUp/frame_inner/Text_Boxcount"), "Boxes 3/10");
    EXPECT_EQ(textOf(view(), "PopUp/Text_time"), "Next box : 10:00");
    EXPECT_FALSE(isShown(view(), "PopUp/btn/Tutorial"));

    // A full vault has no next box: the countdown is hidden.
    CommandCenterDataSet::setPlayerMine(&(mine = vault(10, 0)));
    // Loading the open popup again makes it rebuild its texts from the changed vault.
    UIManager::load(kHarvestType);
    EXPECT_EQ(textOf(view(), "PopUp/frame_inner/Text_Boxcount"), "Boxes 10/10");
    EXPECT_FALSE(isShown(view(), "PopUp/Text_time"));
}

TEST_F(HarvestUITest, BothHarvestsAddTheirBoxesOfGoldAndOneGuideQuestStepEach) {
    // gold and quest are running totals after the case, so the order of the cases matters: 1,000 +
    // 1,200 = 2,200, then 2,200 + 2 x 1,200 = 4,600.
    struct Case {
        const char* button;
        const char* action;
        json reply;
        double gold;
        const char* count;
        int quest;
    };
    const Case cases[] = {
        {"PopUp/btn/btn_open", "command_center/Harvest",
         json{{"harvest_response", {{"player_mine", vault(2, kHarvestNow + 600)}}}}, 2200.0, "Boxes 2/10", 1},
        // Two boxes at once: twice the gold, still one step of the guide quest.
        {"PopUp/btn_All/btn_ReceiveAll", "command_center/HarvestAll",
         json{{"harvest_all_response", {{"player_mine", vault(0, kHarvestNow + 600)}, {"harvest_count", 2}}}},
         4600.0, "Boxes 0/10", 2},
    };
    int goldRaised = 0;
    Updater::addCallbackNoParam(Updater::CallbackKey::resource_change_gold, this, "gold", [&] { ++goldRaised; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        server.setReply(c.action, c.reply);
        // Pushes of the previous case go first, so that the count of 1 below belongs to this
        // press.
        NotiControl::clearNotification();
        ASSERT_TRUE(press(view(), c.button));
        ASSERT_TRUE(settle());
        // The reply carries no gold figure; the sum is worked out on the device.
        EXPECT_DOUBLE_EQ(gold(), c.gold);
        EXPECT_EQ(textOf(view(), "PopUp/frame_inner/Text_Boxcount"), c.count);
        EXPECT_EQ(StoryDataSet::curGuideQuestCount(), c.quest);
        EXPECT_EQ(platform::Push::scheduled().size(), 1u) << "the vault-full notification";
        EXPECT_EQ(
            testing_support::elementOf<platform::Animator>(view(), "PopUp/SafeBoxOPEN_VFX").currentState,
            "SafeBoxOPEN_On");
    }
    // One gold event per harvest, also for the one that opened two boxes.
    EXPECT_EQ(goldRaised, 2);
    EXPECT_TRUE(alerts.empty());

    // A refused harvest adds nothing.
    CommandCenterDataSet::setPlayerMine(&(mine = vault(3, kHarvestNow + 600)));
    // The vault holds 3 boxes on the device, so the press gets past the empty check and the
    // refusal comes from the server.
    server.setStatus("command_center/Harvest", 403, R"({"message":"no_harvest"})");
    ASSERT_TRUE(press(view(), "PopUp/btn/btn_open"));
    ASSERT_TRUE(settle());
    EXPECT_DOUBLE_EQ(gold(), 4600.0);
    EXPECT_EQ(StoryDataSet::curGuideQuestCount(), 2);
}

TEST_F(HarvestUITest, AnEmptyVaultShowsTheToastAndSendsNothing) {
    CommandCenterDataSet::setPlayerMine(&(mine = vault(0, kHarvestNow + 600)));
    for (const char* button : {"PopUp/btn/btn_open", "PopUp/btn_All/btn_ReceiveAll"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(press(view(), button));
        ASSERT_TRUE(settle());
        const auto toasts = testing_support::toastTexts();
        ASSERT_FALSE(toasts.empty());
        EXPECT_EQ(toasts.back(), "none yet, one every 60 min");
    }
    // No request for either button: the toast comes from the device's own count of 0.
    EXPECT_TRUE(server.receivedFor("command_center/Harvest").empty());
    EXPECT_TRUE(server.receivedFor("command_center/HarvestAll").empty());
    EXPECT_DOUBLE_EQ(gold(), 1000.0);
}

TEST_F(HarvestUITest, TheTutorialHighlightHarvestsOneBoxHidesItselfAndAdvancesTheTutorial) {
    auto* popup = screenAs<HarvestUI>(kHarvestType);
    ASSERT_TRUE(popup);
    auto parent = platform::GameObject::create("tutorial_parent");
    canvas->attach(parent);
    // The routine runs on the popup but puts its marker under the given parent, and it needs a
    // frame before the marker shows; settle() supplies it.
    popup->startRoutine(popup->TutorialAni8_Vault(parent.get()));
    EXPECT_FALSE(isShown(parent.get(), "Tutorial")) << "shown a frame later";
    ASSERT_TRUE(settle());
    ASSERT_TRUE(isShown(parent.get(), "Tutorial"));
    server.setReply("command_center/Harvest",
                    json{{"harvest_response", {{"player_mine", vault(2, kHarvestNow + 600)}}}});
    ASSERT_TRUE(press(parent.get(), "Tutorial/frame"));
    // Hiding the marker and the tutorial step come with the press itself, so they are checked
    // before settle() lets the reply in.
    EXPECT_FALSE(isShown(parent.get(), "Tutorial"));
    EXPECT_EQ(tutorialSteps, 1);
    ASSERT_TRUE(settle());
    // One press sends one request, and the gold is that of a normal single harvest: 1,000 + 1,200.
    EXPECT_EQ(server.receivedFor("command_center/Harvest").size(), 1u);
    EXPECT_DOUBLE_EQ(gold(), 2200.0);
}

}  // namespace
}  // namespace game
