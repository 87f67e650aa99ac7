// The whole client against a login reply with one hostile member: the title goes on into the game, and
// what the player sees, what the device saves and what the first progress report sends keep to the
// bounds of each value.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/config/LaunchSettings.h"
#include "core/foundation/Lock.h"
#include "core/foundation/Scene.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/ui/GuardianSlot.h"
#include "guardians/ui/GuardianUI.h"
#include "platform/AssetCatalog.h"
#include "platform/Prefs.h"
#include "player/PlayerDataSet.h"
#include "player/ResourceBarUI.h"
#include "player/StoryLogic.h"
#include "core/util/ZUtil.h"
#include "shell/data/DataManager.h"
#include "shell/game/GameMain.h"
#include "shell/start/StartMain.h"
#include "shell/title/TitleMain.h"
#include "shell/ui/UIManager.h"
#include "support/SampleLogin.h"
#include "support/Screens.h"
#include "support/LaterStart.h"
#include "support/Settle.h"
#include "support/SnapshotRead.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using testing_support::textOf;
using testing_support::TestServer;

// The sample login as the server sends it now, without the mine.
json sampleLogin() {
    json login = testing_support::sampleLoginAsOfNow();
    // Without the sample mine, whose income would move the gold these cases check.
    login["login_data"]["game_data"].erase("mine_data");
    return login;
}

json& playerOf(json& login) { return login["login_data"]["game_data"]["player"]; }
json& guardiansOf(json& login) { return login["login_data"]["game_data"]["guardian_data"]["guardian_list"]; }

// What the run shows and keeps once the first progress report has gone out. The sample player stood
// at stage 74 with 1.5M gold and 22.5K flask, away for 500 s: at hero level 12 eight minutes of
// offline progress bring it to stage 99 and 824 flask more (no mine: no gold).
struct Expect {
    int stage = 99;                              // seen, saved and sent
    std::string gold = "1.5M";                   // the resource bar
    std::string goldText = "1.500000E+006";      // saved and sent
    std::string flask = "23.32K";                // the resource bar
    std::string flaskSaved = "2.3324000000E+004";
    std::string flaskSent = "2.332400E+004";
    std::string heroLevel = "Lv.12";             // the hero portrait of the main screen
    bool granted = true;                         // the offline grant ran ("story/AbsentTime"), else a plain report
};

struct LoginCase {
    const char* name;
    std::function<void(json& login)> spoil;  // changes the sample login
    Expect expect;
};

void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.name; }

// A device with nothing stored holds stage 1: eight minutes away from there reach stage 26 and
// 751 flask.
Expect heldStage() {
    Expect e;
    e.stage = 26;
    e.flask = "23.25K";
    e.flaskSaved = "2.3251000000E+004";
    e.flaskSent = "2.325100E+004";
    return e;
}

// ... and no gold or flask.
Expect heldGold() {
    Expect e;
    e.gold = "0";
    e.goldText = "0.000000E+000";
    return e;
}

Expect heldFlask() {
    Expect e;
    e.flask = "824";
    e.flaskSaved = "8.2400000000E+002";
    e.flaskSent = "8.240000E+002";
    return e;
}

// A new record's hero level is 0: below level 2 no offline progress is granted and the stage stays.
Expect heldHeroLevel() {
    Expect e;
    e.heroLevel = "Lv.0";
    e.stage = 74;
    e.flask = "22.5K";
    e.flaskSaved = "2.2500000000E+004";
    e.flaskSent = "2.250000E+004";
    e.granted = false;
    return e;
}

std::vector<LoginCase> loginCases() {
    auto player = [](const char* key, json value) {
        return [key, value](json& login) { playerOf(login)[key] = value; };
    };
    auto amount = [](double significand, double exponent) {
        return json{{"significand", significand}, {"exponent", exponent}};
    };
    return {
        {"sound", [](json&) {}, Expect{}},
        {"stage_negative", player("stage", -5), heldStage()},
        {"stage_zero", player("stage", 0), heldStage()},
        {"stage_near_int_max", player("stage", 2147483640), heldStage()},
        {"stage_text", player("stage", "far"), heldStage()},
        {"gold_exponent_400", player("gold", amount(1.5, 400)), heldGold()},
        {"gold_negative", player("gold", amount(-1.5, 6)), heldGold()},
        {"gold_text_nan", player("gold", "NaN"), heldGold()},
        {"gold_significand_text", player("gold", {{"significand", "NaN"}, {"exponent", 6}}),
         heldGold()},
        {"gold_text_beyond_double", player("gold", "-1e400"), heldGold()},
        {"gold_significand_text_beyond_double", player("gold", {{"significand", "-1e400"}, {"exponent", 0}}),
         heldGold()},
        {"flask_exponent_1e300", player("flask", amount(2.25, 1e300)), heldFlask()},
        {"flask_an_array", player("flask", json::array({1, 2})), heldFlask()},
        {"hero_level_negative", player("level", -5), heldHeroLevel()},
        {"hero_level_near_int_max", player("level", 2147483647), heldHeroLevel()},
        {"dragon_gem_unreadable", player("dragon_gem", "lots"), Expect{}},
    };
}

class HostileLoginRun : public testing::Test {
  protected:
    TestServer server;

    // Sends the login as the "auth/Login" reply and plays a later start of the sample player on a
    // device that holds nothing of it: the agreement given, the player chosen, touch to start.
    void enterGame(const json& login) {
        server.setReply("auth/Login", login);
        ASSERT_TRUE(testing_support::pressTouchToStart(server, 60, 30));
        ASSERT_TRUE(runUntil([] { return GameMain::instance && Scene::isExistGameScene(); })) << "no game scene";
        ASSERT_TRUE(PlayerDataSet::player);
    }

    // Runs until the first progress report of the game scene has reached the server.
    void untilReported(const std::string& action) {
        ASSERT_TRUE(runUntil([&] { return GameMain::isRun && !server.receivedFor(action).empty(); }, 30))
            << "no " << action;
    }

    static bool runUntil(const std::function<bool()>& pred, double frameSeconds = 60) {
        return testing_support::runUntil(pred, frameSeconds, 30);
    }

    // The plain snapshot of the latest request of an action.
    json snapshotOf(const std::string& action) const {
        for (const auto& [name, value] : server.lastFields(action))
            if (name == "sfggm") return json::parse(testing_support::readBack(value));
        ADD_FAILURE() << action << " sent no snapshot";
        return json::object();
    }

    static std::string mainText(const char* path) {
        return textOf(testing_support::screenView(UI::Type::main), path);
    }

    // The guardian screen on its party tab.
    static platform::GameObject* openGuardians() {
        UIManager::load(UI::Type::guardian);
        runUntil([] { return testing_support::screenShown(UI::Type::guardian); }, 5);
        return testing_support::screenView(UI::Type::guardian);
    }
};

class HostileLoginTest : public HostileLoginRun, public testing::WithParamInterface<LoginCase> {};

TEST_P(HostileLoginTest, TheGameGoesOnAndNoValueOutOfItsBoundIsShownKeptOrSent) {
    const LoginCase& c = GetParam();
    json login = sampleLogin();
    c.spoil(login);
    enterGame(login);
    const Expect& e = c.expect;
    const std::string report = e.granted ? "story/AbsentTime" : "story/Stage";
    untilReported(report);
    EXPECT_EQ(StoryLogic::absentGrants, e.granted ? 1 : 0);

    // Seen: the stage panel, the hero level and the resource bar of the main screen.
    EXPECT_EQ(GameMain::cur_stage_idx(), e.stage);
    EXPECT_EQ(mainText("PlayWorldmap/Stage_Info/Text"), "Stage " + std::to_string(e.stage));
    EXPECT_EQ(mainText("PlayWorldmap/Warrior_portrait/frame/text_level"), e.heroLevel);
    auto* bar = ResourceBarUI::instance();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->amountText(Reward::Type::gold), e.gold);
    EXPECT_EQ(bar->amountText(Reward::Type::flask), e.flask);

    // Saved on the device.
    EXPECT_EQ(DataManager::GetInt("1001_player_stage", -1), e.stage);
    EXPECT_EQ(DataManager::GetString("1001_player_gold", "none"), e.goldText);
    EXPECT_EQ(DataManager::GetString("1001_player_flask", "none"), e.flaskSaved);

    // Sent to the server.
    const json snapshot = snapshotOf(report);
    EXPECT_EQ(snapshot.value("stage", -1), e.stage);
    EXPECT_EQ(snapshot.value("gold", ""), e.goldText);
    EXPECT_EQ(snapshot.value("flask", ""), e.flaskSent);
}

INSTANTIATE_TEST_SUITE_P(Members, HostileLoginTest, testing::ValuesIn(loginCases()),
                         [](const testing::TestParamInfo<LoginCase>& info) { return std::string(info.param.name); });

// Guardian levels and awaken levels out of their bounds are not taken: the device's stored value (the
// first level when nothing is stored) stays, is shown and is what the snapshot sends.
TEST_F(HostileLoginRun, GuardianLevelsOutOfTheirBoundsKeepTheHeldOnes) {
    json login = sampleLogin();
    json& list = guardiansOf(login);
    list[0]["level"] = -5;          // Sasquatch
    list[1]["level"] = 2147483647;  // Fatality
    list[2]["awaken"] = -1;         // Mars, level 7
    enterGame(login);
    untilReported("story/AbsentTime");

    auto* view = openGuardians();
    ASSERT_TRUE(view);
    auto* screen = testing_support::screenAs<GuardianUI>(UI::Type::guardian);
    ASSERT_TRUE(screen);
    std::map<std::string, std::string> shown;
    for (auto* slot : screen->shownSlots())
        if (slot->guardianInfo)
            shown[slot->guardianInfo->guardian_type] = textOf(slot->gameObject(), "Guardians/text_Level");
    EXPECT_EQ(shown, (std::map<std::string, std::string>{{"Sasquatch", "Lv 1"}, {"Fatality", "Lv 1"}, {"Mars", "Lv 7"}}));

    EXPECT_EQ(DataManager::GetInt("1001_Sasquatch_glevel", -1), 1);
    EXPECT_EQ(DataManager::GetInt("1001_Fatality_glevel", -1), 1);
    EXPECT_EQ(DataManager::GetInt("1001_Mars_glevel", -1), 7);
    EXPECT_EQ(DataManager::GetInt("1001_Mars_gawaken", -1), 0);

    std::map<std::string, std::pair<int, int>> sent;
    const json snapshot = snapshotOf("story/AbsentTime");
    for (const auto& g : snapshot["guardian"])
        sent[g["type"].get<std::string>()] = {g["level"].get<int>(), g["awaken"].get<int>()};
    EXPECT_EQ(sent.at("Sasquatch"), (std::pair<int, int>{1, 0}));
    EXPECT_EQ(sent.at("Fatality"), (std::pair<int, int>{1, 0}));
    EXPECT_EQ(sent.at("Mars"), (std::pair<int, int>{7, 0}));
}

// A login on a new device queues every guardian it holds. The local server takes form bodies of up to
// 8 KB: the reports carry the queue a hundred entries at a time, each answered, instead of one body
// that the server refuses as too large at every report.
TEST_F(HostileLoginRun, ALargeQueueReachesTheServerInReportsItTakes) {
    json login = sampleLogin();
    json& list = guardiansOf(login);
    const json record = list[0];
    for (int i = 1; i <= 300; ++i) {
        json extra = record;
        extra["guardian_type"] = "Extra" + std::to_string(i);
        extra["party_one"] = extra["party_two"] = false;
        list.push_back(extra);
    }
    enterGame(login);
    untilReported("story/AbsentTime");
    ASSERT_TRUE(runUntil([] { return StoryLogic::reportsAcknowledged > 0; }, 10));
    EXPECT_FALSE(testing_support::screenShown(UI::Type::alert));
    const json snapshot = snapshotOf("story/AbsentTime");
    EXPECT_EQ(snapshot["guardian"].size(), 100u);
    EXPECT_EQ(snapshot["guardian"][0]["type"], "Sasquatch");
    EXPECT_LT(snapshot["time"].get<int64_t>(), PlayerDataSet::player->sfg_update_at())
        << "the server's copy is older than the device's while entries wait";
    EXPECT_EQ(ZUtil::level_up_guardian_dict.size(), 220u);
}

// A story deck outside 1 to 3 is deck 1: its three members make the party, not every guardian.
TEST_F(HostileLoginRun, AnUnknownDeckIsDeckOne) {
    for (int deck : {4, 0}) {
        SCOPED_TRACE(deck);
        testing_support::restartProcess();
        json login = sampleLogin();
        playerOf(login)["current_guardian_deck"] = deck;
        enterGame(login);
        untilReported("story/AbsentTime");
        EXPECT_EQ(PlayerDataSet::player->current_guardian_deck, 1);
        EXPECT_EQ(GuardianDataSet::getPartyList(1, 1).size(), 3u);
        auto* view = openGuardians();
        ASSERT_TRUE(view);
        EXPECT_EQ(textOf(view, "Tab/Tab_Menu/Party/Label"), "Party(3/5)");
        EXPECT_EQ(textOf(view, "Tab/Tab_Menu/StandBy/Label"), "Standby(12)");
    }
}

// Twenty owned guardians flagged for deck 1 make a party of its five places; the others wait.
TEST_F(HostileLoginRun, ADeckNeverHoldsMoreThanThePartySize) {
    json login = sampleLogin();
    for (auto& g : guardiansOf(login)) {
        g["is_has_ally"] = true;
        g["party_one"] = true;
    }
    enterGame(login);
    untilReported("story/AbsentTime");
    EXPECT_EQ(GuardianDataSet::getPartyList(1, 1).size(), 5u);
    EXPECT_EQ(GuardianDataSet::getPartyList(1, 2).size(), 15u);
    auto* view = openGuardians();
    ASSERT_TRUE(view);
    EXPECT_EQ(textOf(view, "Tab/Tab_Menu/Party/Label"), "Party(5/5)");
    EXPECT_EQ(textOf(view, "Tab/Tab_Menu/StandBy/Label"), "Standby(15)");
}

}  // namespace
}  // namespace game
