// The miner transcendence popup on its real layout against the local server: the prices by tier, the
// checks in their order, one request until its reply, the continuation before the close, a refusal.
#include "headquarters/MinerTranscendUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "headquarters/CommandCenterDataSet.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using testing_support::press;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;
// Drives the popup through its buttons and reads each outcome from the screen state, the requests
// the server received, the static data sets and the continuation's record. SetUp refills the
// player and mine data from the server's own files, so a balance or tier changed by one test does
// not reach the next. The usual path is to set the balances, call open() for a worker type, press
// a button and settle() before checking, because the reply arrives after the press has returned.
constexpr auto kTranscendType = UI::Type::miner_transcend;
constexpr const char* kTranscendAction = "command_center/WorkerTranscend";

class MinerTranscendUITest : public testing_support::ScreenTest {
  protected:
    // ASSERT_NO_FATAL_FAILURE is needed because a fatal failure inside a helper only leaves that
    // helper; without it SetUp would go on with no screens open.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openScreens());
        const auto login = server::readFile(server.server().dataDir() + "/auth/Login.json");
        const auto tables = server::readFile(server.server().dataDir() + "/model/tables/command_center.json");
        // Both reads are dereferenced below, so a missing file has to stop the setup here.
        ASSERT_TRUE(login && tables);
        ASSERT_TRUE(CommandCenterDataSet::initModel(json::parse(*tables)));
        const json game = json::parse(*login)["login_data"]["game_data"];
        PlayerDataSet::setPlayer(game["player"]);
        ASSERT_TRUE(PlayerDataSet::player);
        CommandCenterDataSet::setMineData(game["mine_data"]);
        // Only the texts the tests compare are filled in. A code without an entry is shown as the
        // code itself, which the title and button checks rely on.
        Locale::codeDict["MINER_TRANSCEND_DESCRIPTION_1"] = "Transcend {0}?";
        Locale::codeDict["MINER_NAME_1"] = "Coin miner";
        Locale::codeDict["MINER_NAME_2"] = "Pick miner";
        Locale::codeDict["DIALOG_NOT_ENOUGH_HONOR_COIN"] = "Not enough honor coins.";
        Locale::codeDict["DIALOG_NOT_ENOUGH_GOLD"] = "Not enough gold.";
    }

    // Opens the popup for a miner; ran counts the continuation, shownAtRun whether the popup was
    // still open when it ran.
    void open(const std::string& type) {
        UIManager::load(kTranscendType, MinerTranscendUI::makeParam(CommandCenterDataSet::getMineWorkerByType(type), [this] {
            ++ran;
            shownAtRun = screenShown(kTranscendType);
        }));
        // This assertion leaves only open() itself; the calling test still runs on, so its later
        // checks can fail as a result of this one.
        ASSERT_TRUE(screenShown(kTranscendType));
    }
    platform::GameObject* view() { return screenView(kTranscendType); }

    // Not reset by open(), so it adds up over all openings within one test; each test starts at 0
    // because it gets a fresh fixture.
    int ran = 0;
    bool shownAtRun = false;
};

TEST_F(MinerTranscendUITest, ThePricesFollowTheMinersTier) {
    struct Case {
        const char* type;
        const char* question;
        const char* gold;
        const char* honor;
    };
    // Pick (tier 0): 5M gold and 60 coins; Coin (tier 1): the second tier's 1B and 100.
    const Case cases[] = {
        {"Pick", "Transcend Pick miner?", "5M", "60"},
        {"Coin", "Transcend Coin miner?", "1B", "100"},
    };
    // Each round closes its popup with the no button, so the next miner's opening starts from a
    // closed screen.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        open(c.type);
        EXPECT_EQ(textOf(view(), "PopUp/Text"), c.question);
        EXPECT_EQ(textOf(view(), "PopUp/frame_inner/amount/Slot1/Text"), c.gold);
        EXPECT_EQ(textOf(view(), "PopUp/frame_inner/amount/Slot2/Text"), c.honor);
        EXPECT_EQ(textOf(view(), "PopUp/frame/title/Text"), "MINER_TRANSCEND_TITLE");
        EXPECT_EQ(textOf(view(), "PopUp/btn/btn_yes/Text"), "TRANSCEND");
        ASSERT_TRUE(press(view(), "PopUp/btn/btn_no"));
        EXPECT_FALSE(screenShown(kTranscendType));
    }
    // Neither opening nor declining may send the request, checked once for both miners.
    EXPECT_TRUE(server.receivedFor(kTranscendAction).empty());
}

TEST_F(MinerTranscendUITest, TheHonorCoinsAreCheckedBeforeTheGoldAndNothingIsSent) {
    struct Case {
        int coins;
        double gold;
        const char* toast;
    };
    // Pick costs 60 coins and 5M gold. With 10 coins and 0 gold both are short and the coin
    // message wins; with 1e7 gold only the coins are short; with 120 coins and 1e6 gold only the
    // gold is.
    const Case cases[] = {
        {10, 0.0, "Not enough honor coins."},
        {10, 1e7, "Not enough honor coins."},
        {120, 1e6, "Not enough gold."},
    };
    // One popup serves all the cases: a failed check leaves it open, and the balances changed
    // afterwards must be read at the press, not at the opening.
    open("Pick");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        PlayerDataSet::player->honor_coin = c.coins;
        PlayerDataSet::player->set_gold(BigDouble(c.gold));
        ASSERT_TRUE(press(view(), "PopUp/btn/btn_yes"));
        ASSERT_TRUE(settle());
        const auto toasts = testing_support::toastTexts();
        // Has to be fatal, since back() on an empty vector is undefined.
        ASSERT_FALSE(toasts.empty());
        EXPECT_EQ(toasts.back(), c.toast);
        EXPECT_TRUE(screenShown(kTranscendType));
    }
    EXPECT_TRUE(server.receivedFor(kTranscendAction).empty());
    EXPECT_EQ(ran, 0);
}

TEST_F(MinerTranscendUITest, AConfirmedTranscendenceSendsOnceRunsTheContinuationThenCloses) {
    PlayerDataSet::player->set_gold(BigDouble(1e7));
    open("Pick");
    // The delay holds the first reply back, so the second press surely falls while that request is
    // still waiting.
    server.setDelay(kTranscendAction, 200);
    ASSERT_TRUE(press(view(), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(press(view(), "PopUp/btn/btn_yes")) << "pressed again while the first waits";
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor(kTranscendAction).size(), 1u);
    EXPECT_EQ(server.lastFields(kTranscendAction), (server::Fields{{"worker_type", "Pick"}}));
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(shownAtRun) << "the continuation runs before the close";
    EXPECT_FALSE(screenShown(kTranscendType));
    EXPECT_EQ(PlayerDataSet::player->honor_coin, 60);
    // The tier starts at 0 for Pick, so 1 shows that the reply reached the mine data.
    EXPECT_EQ(CommandCenterDataSet::getMineWorkerByType("Pick")->tier(), 1);
    EXPECT_TRUE(alerts.empty());
}

TEST_F(MinerTranscendUITest, ARefusedTranscendenceKeepsThePopupOpenAndLetsTheNextPressThrough) {
    PlayerDataSet::player->set_gold(BigDouble(1e7));
    open("Pick");
    // The refusal must change nothing locally: the tier stays 0, the continuation does not run and
    // the popup stays for another try.
    server.setStatus(kTranscendAction, 403, R"({"message":"no"})");
    ASSERT_TRUE(press(view(), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(screenShown(kTranscendType));
    EXPECT_EQ(CommandCenterDataSet::getMineWorkerByType("Pick")->tier(), 0);
    // Drops the set 403, so the server's normal handler answers the second press.
    server.clearReply(kTranscendAction);
    ASSERT_TRUE(press(view(), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    // Two requests, the refused one and the repeated one, prove that a failure ends the wait which
    // blocks a double press; ran is 1 because only the second succeeded.
    EXPECT_EQ(server.receivedFor(kTranscendAction).size(), 2u);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(screenShown(kTranscendType));
}

}  // namespace
}  // namespace game
