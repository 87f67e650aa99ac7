// The hero's skin table, the dragon gem event, the rebirth's dragon gems, and the rebirth and skin
// requests against the local server's per-run player.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameServer.h"
#include "core/foundation/Updater.h"
#include "core/login/GameLogin.h"
#include "core/net/CommUi.h"
#include "hub/QuestDataSet.h"
#include "hub/mail/MailDataSet.h"
#include "market/CashDataSet.h"
#include "platform/LogSink.h"
#include "player/PlayerDataSet.h"
#include "recruit/HeroDataSet.h"
#include "recruit/HeroLogic.h"
#include "recruit/RebirthUI.h"
#include "shell/data/ModelControl.h"
#include "shell/ui/CommLoading.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenCanvas.h"
#include "support/Settle.h"
#include "support/TestServer.h"

namespace game {
namespace {

using nlohmann::json;
using Key = Updater::CallbackKey;

// Checks the hero's static tables and formulas first, then the two requests that change the hero.
// The table tests feed small JSON sets to the loaders and read the static data back, which stays
// set from one test to the next, so a test writes the values it depends on. The request tests
// share a fixture with a local server and a sample player: a call to HeroLogic returns at once,
// settle lets the replies arrive, and then the fields sent, the player data and the recorded
// update keys are compared.
json heroSkinRow(const char* type, int level, int idx) { return {{"skin_type", type}, {"hero_level", level}, {"idx", idx}}; }
// Nests the rows under the two keys the loader looks for; a set without the outer key is refused,
// as the table test shows.
json heroSkinSet(const json& rows) { return {{"hero_model_set", {{"skin_model_list", rows}}}}; }

// Keeps the order of getSkinList, so a comparison checks the sorting by hero level as well as the
// contents.
std::vector<std::string> heroSkinNames() {
    std::vector<std::string> out;
    for (const auto& row : HeroDataSet::getSkinList()) out.emplace_back(HeroDataSet::skinName(*row->skin_type));
    return out;
}

// ---- tables and formula

TEST(HeroDataSetTest, TheSkinTableKeepsOneRowPerKnownSkin) {
    // The capture has to exist before the load, since the skipped rows are reported while the
    // table is being read.
    platform::LogCapture log;
    // Seven rows, three of them usable. "shark" is no known name because case counts, two rows
    // have a missing or numeric type, and the second Shark is a repeat.
    ASSERT_TRUE(HeroDataSet::initModel(heroSkinSet(json::array(
        {heroSkinRow("Shark", 20, 10), heroSkinRow("Normal", 1, 7), heroSkinRow("shark", 3, 99), heroSkinRow("Pirate", 10, 9),
         heroSkinRow("Shark", 2, 11), json{{"hero_level", 4}, {"idx", 12}},
         json{{"skin_type", 5}, {"hero_level", 4}, {"idx", 13}}}))));
    // The levels are 1, 10 and 20. Had the repeated Shark row with level 2 won, Shark would stand
    // before Pirate.
    EXPECT_EQ(heroSkinNames(), (std::vector<std::string>{"Normal", "Pirate", "Shark"}));
    EXPECT_EQ(HeroDataSet::skin_dict.at(HeroDataSet::SkinType::Shark)->idx, 10) << "the first row stays";
    EXPECT_TRUE(log.contains("skin row names no skin, skipped"));
    EXPECT_TRUE(log.contains("skin row repeats a skin, skipped"));

    // The sample server's set loads through the registered loader, levels rising, every skin once.
    const auto text = server::readFile(server::GameServer::defaultDataDir() + "/model/tables/hero.json");
    ASSERT_TRUE(text);
    ASSERT_TRUE(ModelControl::modelInitializer().at("hero")(json::parse(*text)));
    // The full set replaces the three rows loaded above; the number equals that of the names in
    // the round-trip test.
    EXPECT_EQ(HeroDataSet::skin_dict.size(), 18u);
    EXPECT_EQ(heroSkinNames().front(), "Normal");
    EXPECT_FALSE(HeroDataSet::initModel(json{{"other", 1}}));
    EXPECT_EQ(HeroDataSet::skin_dict.size(), 18u) << "kept";
}

TEST(HeroDataSetTest, EveryNameRoundTrips) {
    // The order is that of the enum, and the index is compared with its value: Aloha is 0, Normal
    // 6, Shark 9. A skin added or moved in the enum needs the same change here and in the loop's
    // bound.
    const char* names[] = {"Aloha",  "Blossom", "Fighter",      "Halloween", "Magician", "MecaCity",
                           "Normal", "Pharaoh", "Pirate",       "Shark",     "Sulbim",   "WinterPrince",
                           "WorldCup", "Choir", "WinterFairy", "Rudolph",   "Penguin",  "Paperdoll"};
    for (int i = 0; i < 18; ++i) {
        const auto type = HeroDataSet::skinOf(names[i]);
        // Fatal, because the next lines read the value out of the optional.
        ASSERT_TRUE(type) << names[i];
        EXPECT_EQ(static_cast<int>(*type), i);
        EXPECT_EQ(HeroDataSet::skinName(*type), names[i]);
    }
    EXPECT_FALSE(HeroDataSet::skinOf("normal"));
}

TEST(HeroDataSetTest, RebirthDragonGems) {
    struct Case {
        const char* name;
        int stage, level, eventLevel, multiplier;
        double bonus, gems;
    };
    // The figures fit 50 x 1.25^t x (1 + 0.2t), with t the stage divided by ten and rounded down.
    // For stage 50 that is 50 x 3.0517578125 x 2 = 305.17578125. A bonus of 0.5 multiplies this by
    // 1.5, and the event multiplier counts up to and including its level: 30 gets it, 31 does not.
    const Case cases[] = {
        {"stage 50", 50, 1, 0, 0, 0, 305.17578125},
        {"stage 59 as 50", 59, 1, 0, 0, 0, 305.17578125},
        {"stage 60", 60, 1, 0, 0, 0, 50 * 3.814697265625 * 2.2000000476837158},
        {"stage 100", 100, 1, 0, 0, 0, 50 * 9.313225746154785 * 3},
        {"stage 9", 9, 1, 0, 0, 0, 50},
        {"bonus 0.5", 50, 1, 0, 0, 0.5, 457.763671875},
        {"event at its level", 50, 30, 30, 2, 0, 610.3515625},
        {"event above its level", 50, 31, 30, 2, 0, 305.17578125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both values are static and outlast a case, so they are written every time; the rows
        // without an event set them to 0.
        HeroDataSet::gemEventLevel = c.eventLevel;
        HeroDataSet::gemEventMultiplier = c.multiplier;
        // The tolerance is relative, about 3e-10 for 305. It is tight enough to tell the
        // single-precision 2.2 in the stage 60 row from a double 2.2, which differs by about 2e-8.
        EXPECT_NEAR(static_cast<double>(HeroDataSet::getRebirthDragonGem(c.stage, c.level, BigDouble(c.bonus))), c.gems,
                    c.gems * 1e-12);
    }
}

TEST(HeroDataSetTest, TheExpectedLevelAfterARebirth) {
    struct Case {
        int stage, level, expected;
    };
    // The expected values fit the larger of the present level and stage / 100 + 2 in whole
    // numbers. Stage 250 gives 2 + 2 = 4, while stage 150 gives 3 and leaves level 5 as it is. The
    // call takes the level first, the reverse of the struct.
    for (const Case& c : {Case{50, 1, 2}, Case{250, 2, 4}, Case{150, 5, 5}, Case{99, 1, 2}, Case{1000, 3, 12}})
        EXPECT_EQ(RebirthUI::expectedLevel(c.level, c.stage), c.expected) << c.stage << " " << c.level;
}

TEST(HeroDataSetTest, TheLoginSetsEachEventValueOnlyWhenPresent) {
    // Wraps the event values in a small login reply that also carries a player. The three calls
    // below build on each other: what one sets is what the next must keep.
    auto login = [](const json& event) {
        GameLogin::gameLoginLoaded(
            json{{"login_data", {{"dragon_gem_event", event}, {"game_data", {{"player", {{"id", 1}}}}}}}});
    };
    login(json{{"dragon_gem_event_level", 30}, {"dragon_gem_event_multiplier", 3}});
    EXPECT_EQ(HeroDataSet::gemEventLevel, 30);
    EXPECT_EQ(HeroDataSet::gemEventMultiplier, 3);
    login(json{{"dragon_gem_event_multiplier", 4}});
    EXPECT_EQ(HeroDataSet::gemEventLevel, 30);
    EXPECT_EQ(HeroDataSet::gemEventMultiplier, 4);
    login(json{{"dragon_gem_event_level", "x"}});
    EXPECT_EQ(HeroDataSet::gemEventLevel, 30) << "unreadable: kept";
}

// ---- requests

class HeroLogicTest : public testing::Test {
  protected:
    void SetUp() override {
        canvas = testing_support::openScreenCanvas(host, server.baseUrl());
        ASSERT_TRUE(canvas);
        // Messages for the user end up in a list here instead of on the screen.
        CommUi::alert = [this](const std::string& text, bool) { alerts.push_back(text); };
        CommUi::toast = [this](const std::string& text) { alerts.push_back(text); };
        const auto login = server::readFile(server.server().dataDir() + "/auth/Login.json");
        const auto cash = server::readFile(server.server().dataDir() + "/model/tables/cash.json");
        ASSERT_TRUE(login && cash);
        PlayerDataSet::setPlayer(json::parse(*login)["login_data"]["game_data"]["player"]);
        // The paid rebirth needs a price from this table before it is sent.
        ASSERT_TRUE(CashDataSet::initModel(json::parse(*cash)));
        // The skin is read at the moment the key is raised, so an entry shows whether the player
        // had already been changed by then.
        Updater::addCallbackNoParam(Key::hero_skin_change, this, "test", [this] {
            seen.push_back("hero_skin_change " + PlayerDataSet::player->skin);
        });
        Updater::addCallbackNoParam(Key::event_quest_aval, this, "test", [this] { seen.push_back("event_quest_aval"); });
    }
    void TearDown() override {
        Updater::removeCallbackNoParam(Key::hero_skin_change, this, "test");
        Updater::removeCallbackNoParam(Key::event_quest_aval, this, "test");
    }
    bool settle() { return testing_support::settle(host); }
    // Gives false as long as no spinner exists; otherwise its parents must be active too.
    static bool overlayShown() {
        return UIManager::commLoading() && UIManager::commLoading()->gameObject()->activeInHierarchy();
    }

    // Members are destroyed in reverse order, so the server outlives the host and the canvas that
    // were set up to use it.
    testing_support::TestServer server;
    platform::RoutineHost host;
    std::shared_ptr<platform::GameObject> canvas;
    std::vector<std::string> alerts;
    std::vector<std::string> seen;
};

TEST_F(HeroLogicTest, ARebirthSendsItsFieldsAppliesTheReplyInOrderAndCallsItsOwnContinuation) {
    platform::LogCapture log;
    std::vector<std::string> calls;
    HeroLogic::rebirth(1, 1, "SNAPSHOT-TEXT", [&](int prev) {
        // Records the level handed over next to the level after the reply. This reply keeps the
        // level at 12, so both are equal.
        calls.push_back("first " + std::to_string(prev) + " now " + std::to_string(PlayerDataSet::player->level));
        EXPECT_TRUE(PlayerDataSet::contentOpenList) << "the reply is applied before the continuation";
        EXPECT_TRUE(overlayShown()) << "the spinner ends after the continuation";
    });
    // The spinner is up as soon as the call returns, before the reply can be handled by settle.
    EXPECT_TRUE(overlayShown());
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("hero/Rebirth"),
              (server::Fields{{"rebirth_type", "1"}, {"rebirth_count", "1"}, {"sfggm", "SNAPSHOT-TEXT"}}));
    EXPECT_EQ(calls, (std::vector<std::string>{"first 12 now 12"}));
    EXPECT_EQ(PlayerDataSet::player->rebirth_count, 2);
    // Stage 74 on the server, level 12 within the event level 15 (x2): 50 x 1.25^7 x 2.4 x 2 gems added.
    EXPECT_NEAR(static_cast<double>(PlayerDataSet::player->dragon_gem), 26144.4091796875, 0.01);
    ASSERT_TRUE(PlayerDataSet::contentOpenList);
    // Fatal, since the next line reads the first element.
    ASSERT_EQ(PlayerDataSet::contentOpenList->size(), 1u);
    EXPECT_EQ((*PlayerDataSet::contentOpenList)[0]->type, "GUILD_WELFARE");
    EXPECT_FALSE(MailDataSet::new_mail_exist());
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(log.contains("SNAPSHOT-TEXT")) << "the snapshot never reaches the log";

    // Two rebirths in flight: each reply calls its own continuation.
    server.setReply("hero/Rebirth", json{{"rebirth_response", {{"player", {{"id", 1001}, {"level", 20}}},
                                                                {"event_quest_aval", true}}}});
    std::vector<std::string> own;
    std::vector<int> prevs;
    HeroLogic::rebirth(1, 2, "a", [&](int prev) { own.push_back("a"), prevs.push_back(prev); });
    HeroLogic::rebirth(1, 2, "b", [&](int prev) { own.push_back("b"), prevs.push_back(prev); });
    ASSERT_TRUE(settle());
    // The arrival order of the two replies is not fixed, so the names are sorted before the
    // comparison.
    std::sort(own.begin(), own.end());
    EXPECT_EQ(own, (std::vector<std::string>{"a", "b"})) << "each reply calls its own continuation once";
    // This list needs no sorting. Whichever reply comes first finds level 12 and sets 20, and the
    // other one then finds 20.
    EXPECT_EQ(prevs, (std::vector<int>{12, 20})) << "the level before each reply, in arrival order";
    EXPECT_TRUE(QuestMarks::eventQuestAval);
    // The list covers the whole test, so it also shows that the first rebirth raised neither key.
    EXPECT_EQ(seen, (std::vector<std::string>{"event_quest_aval", "event_quest_aval"}));
    EXPECT_FALSE(PlayerDataSet::contentOpenList) << "a reply without opened contents clears the list";
}

TEST_F(HeroLogicTest, ARefusedOrFailedRebirthChangesNothing) {
    int ran = 0;
    server.setStatus("hero/Rebirth", 500, R"({"message":"boom"})");
    HeroLogic::rebirth(1, 1, "s", [&](int) { ++ran; });
    ASSERT_TRUE(settle());
    // Hands the route back to the server's own handling; with the forced 500 in place the wrong
    // count would never be judged.
    server.clearReply("hero/Rebirth");
    HeroLogic::rebirth(1, 7, "s", [&](int) { ++ran; });  // the server's count is 1: 403
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(PlayerDataSet::player->rebirth_count, 1);
    EXPECT_EQ(PlayerDataSet::player->level, 12);
    EXPECT_FALSE(overlayShown());
    // Both were sent, so it was the server that turned them down. The same number further on
    // proves that the paid one never left.
    EXPECT_EQ(server.receivedFor("hero/Rebirth").size(), 2u);

    // The paid rebirth is not sent without a price.
    CashDataSet::reset();
    // Started after the two refusals, so the message found can only come from the paid rebirth.
    platform::LogCapture log;
    HeroLogic::rebirth(2, 1, "s", [&](int) { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("hero/Rebirth").size(), 2u);
    EXPECT_TRUE(log.contains("double-bonus rebirth without a price"));
    EXPECT_FALSE(overlayShown());
}

TEST_F(HeroLogicTest, ASkinChangeAppliesItsOwnSkinWhateverTheReplyHolds) {
    // Both replies name Shark, a skin neither call asks for. Had the reply's field been applied,
    // Shark would turn up in the recorded entries.
    server.setReply("hero/ChangeSkin",
                    json{{"change_skin_response", {{"skin", "Shark"}, {"event_quest_aval", true}}}});
    HeroLogic::changeSkin("Normal");
    HeroLogic::changeSkin("Aloha");
    ASSERT_TRUE(settle());
    ASSERT_EQ(server.receivedFor("hero/ChangeSkin").size(), 2u);
    // The two replies may come in either order: each applies its own request's skin.
    ASSERT_EQ(seen.size(), 4u);
    // A reply raises the skin key first and the quest key second. The entries therefore come in
    // pairs, with the skins at 0 and 2.
    EXPECT_EQ(seen[1], "event_quest_aval");
    EXPECT_EQ(seen[3], "event_quest_aval");
    std::vector<std::string> applied{seen[0], seen[2]};
    std::sort(applied.begin(), applied.end());
    EXPECT_EQ(applied, (std::vector<std::string>{"hero_skin_change Aloha", "hero_skin_change Normal"}));
    // Holds in either arrival order, because it compares with the last recorded skin and not with
    // a fixed name.
    EXPECT_EQ("hero_skin_change " + PlayerDataSet::player->skin, seen[2]) << "the later reply's skin stays";
    // The player may have either skin at this point. One more change, on its own, gives the
    // refusals below a known starting skin.
    HeroLogic::changeSkin("Aloha");
    ASSERT_TRUE(settle());
    EXPECT_EQ(PlayerDataSet::player->skin, "Aloha");

    // The server's own answers: a locked skin (level 12) and an unknown one are refused.
    server.clearReply("hero/ChangeSkin");
    seen.clear();
    HeroLogic::changeSkin("Paperdoll");
    HeroLogic::changeSkin("Nobody");
    HeroLogic::changeSkin("bad name;");
    ASSERT_TRUE(settle());
    // Two at first, one for the single Aloha change, then Paperdoll and Nobody make five.
    EXPECT_EQ(server.receivedFor("hero/ChangeSkin").size(), 5u) << "the unsafe name is not sent";
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(PlayerDataSet::player->skin, "Aloha");
    // An allowed skin still goes through under the server's own rules, so the refusals above
    // depend on the skin and not on a broken route.
    HeroLogic::changeSkin("Normal");
    ASSERT_TRUE(settle());
    EXPECT_EQ(PlayerDataSet::player->skin, "Normal");
    EXPECT_FALSE(overlayShown()) << "no spinner on this request";
}

}  // namespace
}  // namespace game
