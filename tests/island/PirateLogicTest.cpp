// The treasure island's table loader and its page request over HTTP against the local server, in the
// booted game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameServer.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "island/PirateDataSet.h"
#include "island/PirateLogic.h"
#include "platform/Http.h"
#include "platform/LogSink.h"
#include "shell/data/ModelControl.h"
#include "shell/game/GameMain.h"
#include "support/GameSceneDriver.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using Mode = GameMain::GAME_MODE;
using Names = std::vector<std::string>;

// A file that readFile cannot deliver becomes a null json value, while text that is not valid JSON
// makes json::parse throw and so fails the test.
json readJson(const std::string& path) {
    const auto text = server::readFile(path);
    return text ? json::parse(*text) : json();
}

// Turns a party into names in list order, so that one comparison covers members, order and length.
// An empty slot becomes "(null)" and shows up as a mismatch instead of being dereferenced.
Names typesOf(const std::vector<std::shared_ptr<Guardian>>& list) {
    Names out;
    for (const auto& g : list) out.push_back(g ? g->guardian_type : "(null)");
    return out;
}

// ---- the table set

TEST(PirateTablesTest, TheLoaderKeepsTheSetWholeAndEachLoadReplacesIt) {
    const json set = readJson(std::string(GAME_SERVER_DATA_DIR) + "/model/tables/pirate.json");
    ASSERT_TRUE(PirateDataSet::initModel(set));
    // A const reference to the shared set: it follows the later loads, and indexing through it
    // cannot add a missing key.
    const auto& kept = PirateDataSet::pirateModelSet;
    ASSERT_TRUE(kept.is_object());
    ASSERT_EQ(kept["pirate_area_model_list"].size(), 3u);
    EXPECT_EQ(kept["pirate_area_model_list"][2]["stage_count"], 6);
    ASSERT_EQ(kept["pirate_relic_model_list"].size(), 2u);
    EXPECT_EQ(kept["pirate_relic_model_list"][1]["relic_id"], 102);

    // This set has a relic list and no area list, so a merge would leave the three areas of the
    // first load behind.
    ASSERT_TRUE(
        PirateDataSet::initModel(json{{"pirate_model_set", {{"pirate_relic_model_list", json::array()}}}}));
    EXPECT_FALSE(PirateDataSet::pirateModelSet.contains("pirate_area_model_list")) << "replaced, not merged";

    // Capturing starts after the two good loads, so the message checked below can come only from
    // the refused ones. The first lacks the set's key, the second has an array where an object is
    // needed.
    platform::LogCapture log;
    EXPECT_FALSE(PirateDataSet::initModel(json{{"other", 1}}));
    EXPECT_FALSE(PirateDataSet::initModel(json{{"pirate_model_set", json::array()}}));
    EXPECT_TRUE(log.contains("pirate_model_set"));
    EXPECT_TRUE(PirateDataSet::pirateModelSet.contains("pirate_relic_model_list"))
        << "a refused load keeps the last";
}

TEST(PirateTablesTest, TheSetIsRegisteredAndListedByTheServer) {
    auto& loaders = ModelControl::modelInitializer();
    // The count comes first because operator[] on a standard map would itself insert an empty
    // entry for a missing key. The next check then shows that the entry holds something callable.
    ASSERT_TRUE(loaders.count("pirate"));
    EXPECT_TRUE(static_cast<bool>(loaders["pirate"]));
    const json list = readJson(std::string(GAME_SERVER_DATA_DIR) + "/model/List.json");
    Names keys;
    for (const auto& row : list["model"]) keys.push_back(row["key"]);
    EXPECT_NE(std::find(keys.begin(), keys.end(), "pirate"), keys.end());
}

// ---- the page

class PirateLogicTest : public testing::Test {
  protected:
    void SetUp() override {
        platform::FrameLoop::setFixedStep(0.25);
        // The 7 given here is the value the tests expect in GameMain::backupStage once page() has
        // saved the stage.
        scene = std::make_unique<testing_support::GameSceneDriver>(7);
        ASSERT_TRUE(scene->boot());
        // Comm is given the address of the scene's host, so the scene has to exist first.
        Comm::init(&scene->host);
        Comm::setSite(Comm::Type::main, server.baseUrl());
        // The hooks are shared by the whole program and capture this fixture, so each SetUp
        // installs its own pair. The alert's bool is ignored.
        CommUi::toast = [this](const std::string& text) { toasts.push_back(text); };
        CommUi::alert = [this](const std::string& text, bool) { alerts.push_back(text); };
        // The sample player's guardians: Sasquatch, Fatality and Mars in island deck 1, Goblet in deck 2.
        const json doc = readJson(std::string(GAME_SERVER_DATA_DIR) + "/auth/Login.json");
        GuardianDataSet::setGuardianData(doc["login_data"]["game_data"]["guardian_data"], false);
    }

    // Frames until the server has had `requests` pages and the client no request in flight, then a few
    // more for the reply's handling.
    bool settle(size_t requests) {
        // False means the limit passed before both conditions held. The test is "at least", so a
        // surplus request does not show here, and tests that care compare the exact count
        // afterwards.
        const bool done = testing_support::runUntil(
            [this, requests] {
                return server.receivedFor("pirate/PiratePage").size() >= requests &&
                       platform::Http::inFlight() == 0;
            },
            60.0);
        platform::FrameLoop::runFrames(3);
        return done;
    }
    GameMain& main() { return scene->main(); }
    // Sends the page with the run and the mode given; counts the continuation.
    void page(Mode mode, bool running) {
        // Mode and run flag are set before the call because page() decides from them whether to
        // refuse, and whether there is a run to stop.
        main().game_mode = mode;
        GameMain::isRun = running;
        PirateLogic::page([this] { ++continued; });
    }

    // Declared before the scene, so it is built first and, as members are destroyed in reverse
    // order, is still there while the scene is torn down.
    testing_support::TestServer server;
    std::unique_ptr<testing_support::GameSceneDriver> scene;
    Names toasts, alerts;
    int continued = 0;
};

TEST_F(PirateLogicTest, AStageThatIsChangingRefusesWithAToastAndSendsNothing) {
    // In STAGE mode a stopped run counts as a stage change in progress, which is the one
    // combination refused here.
    page(Mode::STAGE, false);
    // With 0 the count condition holds from the start, so this waits only for the client to be
    // idle and then runs the extra frames, in which a late request could still show.
    ASSERT_TRUE(settle(0));
    EXPECT_EQ(toasts, (Names{"STAGE_CHANGING_TRY_LATER"}));
    EXPECT_TRUE(server.receivedFor("pirate/PiratePage").empty());
    EXPECT_FALSE(GameMain::isRun);
    EXPECT_EQ(GameMain::backupStage, 0) << "nothing saved";
    EXPECT_EQ(continued, 0);
}

TEST_F(PirateLogicTest, ADungeonWithItsRunStoppedStillSendsAndTheReplyFillsBothParties) {
    // The null entry is a leftover for the reply to replace. Had the reply appended, the names
    // below would begin with "(null)".
    PirateDataSet::firstPartyList = {nullptr};
    page(Mode::DUNGEON, false);
    EXPECT_FALSE(GameMain::isRun);
    ASSERT_TRUE(settle(1));
    EXPECT_TRUE(toasts.empty());
    ASSERT_EQ(server.receivedFor("pirate/PiratePage").size(), 1u);
    // The stage is saved even though the run was already stopped, unlike in the refused case,
    // where it stays 0.
    EXPECT_EQ(GameMain::backupStage, 7);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(PirateDataSet::pirateData["current_area"], 1);
    EXPECT_EQ(typesOf(PirateDataSet::firstPartyList), (Names{"Sasquatch", "Fatality", "Mars"}));
    EXPECT_EQ(typesOf(PirateDataSet::secondPartyList), (Names{"Goblet"}));
}

TEST_F(PirateLogicTest, ARunningStageIsStoppedAndSavedBeforeTheRequest) {
    // Holding the reply back lets the two checks right after page() see the state before any
    // answer is handled.
    server.setDelay("pirate/PiratePage", 200);
    page(Mode::STAGE, true);
    EXPECT_FALSE(GameMain::isRun) << "stopped at once";
    EXPECT_EQ(GameMain::backupStage, 7);
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(server.receivedFor("pirate/PiratePage").size(), 1u);
    EXPECT_FALSE(GameMain::isRun) << "the island keeps the battlefield";
    EXPECT_EQ(continued, 1);
}

TEST_F(PirateLogicTest, FailuresResumeTheRunAndRunNothing) {
    struct Case {
        const char* name;
        int status;
        json body;
        size_t alerts;
    };
    // The server error raises one alert. The two 200 replies arrive but lack a usable page object,
    // so they raise no alert and are logged instead.
    const std::vector<Case> cases = {
        {"server error", 500, json{{"message", "internal_server_error"}}, 1},
        {"reply without its object", 200, json{{"other_response", json::object()}}, 0},
        {"object of the wrong kind", 200, json{{"pirate_page_response", json::array()}}, 0},
    };
    // The server's record grows through the loop, so the cases wait for 1, 2 and 3 requests in
    // turn.
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.clear();
        continued = 0;
        // A marker value and an empty party make any write by a failed reply visible.
        PirateDataSet::pirateData = json{{"kept", true}};
        PirateDataSet::firstPartyList.clear();
        if (c.status == 200)
            server.setReply("pirate/PiratePage", c.body);
        else
            server.setStatus("pirate/PiratePage", c.status, c.body.dump());
        // A new capture for each case, so the third cannot pass on the message logged by the
        // second.
        platform::LogCapture log;
        page(Mode::STAGE, true);
        ASSERT_TRUE(settle(++sent));
        // page() cleared the flag when it stopped the run, so true here means the failure handling
        // set it again.
        EXPECT_TRUE(GameMain::isRun) << "the run resumes";
        EXPECT_EQ(continued, 0);
        EXPECT_EQ(PirateDataSet::pirateData, (json{{"kept", true}}));
        EXPECT_TRUE(PirateDataSet::firstPartyList.empty());
        EXPECT_EQ(alerts.size(), c.alerts);
        if (c.status == 200) {
            EXPECT_TRUE(log.contains("pirate_page_response"));
        }
    }
}

}  // namespace
}  // namespace game
