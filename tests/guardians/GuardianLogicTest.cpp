// The guardian requests against the local server's per-run player: the fields each sends, what its
// reply stores and raises, failures that change nothing, and requests in flight together.
#include "guardians/data/GuardianLogic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/config/Setting.h"
#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "guardians/data/GuardianDataSet.h"
#include "hub/QuestDataSet.h"
#include "platform/LogSink.h"
#include "player/PlayerDataSet.h"
#include "shell/ui/CommLoading.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Settle.h"
#include "support/TestServer.h"

namespace game {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;
using Key = Updater::CallbackKey;

// The fixture turns what a reply does into plain data. SetUp loads the player and five owned
// guardians, then listens to eight Updater keys and appends one string per raise to `raised`, so a
// test can compare order and arguments in one check. Requests are asynchronous: a test calls
// GuardianLogic, waits with settle(), and only then reads the stored player, the guardians,
// `raised` and the continuations' traces.
class GuardianLogicTest : public testing_support::ScreenTest {
protected:
    void SetUp() override {
        // The assertions inside openScreens() leave only that function when they fail, so the
        // wrapper is what stops SetUp here before it works on screens that did not open.
        ASSERT_NO_FATAL_FAILURE(openScreens());
        // The sample player and guardians as the login brings them.
        PlayerDataSet::setPlayer(json{{"id", 1001}, {"name", "Sample"}, {"dragon_gem", {{"significand", 2.5}, {"exponent", 4}}},
                                      {"cash", 3000}, {"promotion_ticket", 2}, {"current_guardian_deck", 1},
                                      {"patch_transtone", 3}, {"cheat_transtone", 5}});
        for (const char* t : {"Sasquatch", "Mars", "Onyx", "Nova", "Pebble"}) {
            const json record = {{"guardian_type", t}, {"is_has_ally", true}};
            GuardianDataSet::setGuardian(&record, false);
        }
        // These keys carry the guardian's type as their first argument and are recorded as
        // "number:type". A missing or empty argument list is recorded as "number:-", which matches
        // nothing k() builds for the expected lists. The argument must hold a std::string, since
        // any_cast throws on another type.
        for (Key k : {Key::guardian_reinforce, Key::guardian_reinforce_reset, Key::guardian_transcendence,
                      Key::guardian_transforce, Key::guardian_promote})
            Updater::addCallback(k, this, "seen", [this, k](const ObjectArray* a) {
                coverAtLastStep = overlayShown();
                raised.push_back(std::to_string(static_cast<int>(k)) + ":" +
                                 (a && !a->empty() ? std::any_cast<std::string>((*a)[0]) : std::string("-")));
            });
        // These keys are raised without an argument, so the bare number is recorded, the same text
        // k() gives when it gets no type.
        for (Key k : {Key::resource_change_dragon_gem, Key::resource_change_cash, Key::event_quest_aval})
            Updater::addCallbackNoParam(k, this, "seen", [this, k] {
                coverAtLastStep = overlayShown();
                raised.push_back(std::to_string(static_cast<int>(k)));
            });
        ASSERT_TRUE(settle());
    }
    // Checks the pointer before the object, so it answers false rather than crashing while there
    // is no loading screen.
    static bool overlayShown() {
        return UIManager::commLoading() && UIManager::commLoading()->gameObject()->activeInHierarchy();
    }
    // Fields keep the order in which they were sent, so the comparisons below fix that order as
    // well as the values. A request without fields gives an empty list.
    Names fields(const std::string& action) {
        Names out;
        for (const auto& [n, v] : server.lastFields(action)) out.push_back(n + "=" + v);
        return out;
    }
    static std::string k(Key key, const std::string& type = "") {
        return std::to_string(static_cast<int>(key)) + (type.empty() ? "" : ":" + type);
    }
    // Looks the record up at each call, so a check written after settle() reads what the data set
    // holds then and not a record taken before the reply.
    static std::shared_ptr<Guardian> g(const std::string& t) { return GuardianDataSet::getGuardian(t); }

    Names raised;
    bool coverAtLastStep = false;  // whether the wait cover showed at the last key or continuation
};

// The cases run in order on one server player and some build on the ones before: souldustPage
// stores 250 dust, assembling Nova brings it to 150, and disassembling 7 stones takes Nova from 65
// to 58 and the dust to 157. Reordering or removing a case changes the numbers expected later.
TEST_F(GuardianLogicTest, EachRequestSendsItsFieldsAndAppliesItsReply) {
    int ran = 0;
    // Shares coverAtLastStep with the key listeners, so whichever runs last, key or continuation,
    // decides the value. That is how the table tells whether the wait cover was gone before the
    // reply's final step.
    const auto count = [this, &ran] {
        ++ran;
        coverAtLastStep = overlayShown();
    };
    struct Case {
        const char* action;
        std::function<void()> send;
        Names fields;
        std::function<void()> check;
        Names raised;
        int continuations;
        bool coveredToTheEnd = false;  // the wait cover still shows at the reply's last step
    };
    const std::vector<Case> cases = {
        {"guardian/GuardianReinforce", [] { GuardianLogic::guardianReinforce("Mars", 2); },
         {"guardian_type=Mars", "amount=2"},
         [] {
             // Two steps from reinforcement 1 give 3. The gem is seeded as 2.5 with exponent 4,
             // which is 25,000; the steps cost 120.75 and 154.35, so 24,724.90 must remain.
             EXPECT_EQ(g("Mars")->reinforcement, 3);
             // 100 x 1.05 x 1.15 + 100 x 1.05² x 1.4 from 25,000.
             EXPECT_NEAR(static_cast<double>(PlayerDataSet::player->dragon_gem), 25000 - 120.75 - 154.35, 1e-3);
         },
         {k(Key::guardian_reinforce, "Mars"), k(Key::resource_change_dragon_gem)}, 0, true},
        {"guardian/GuardianReinforceReset", [] { GuardianLogic::guardianReinforceReset("Sasquatch"); },
         {"guardian_type=Sasquatch"},
         [] {
             // The reset puts the level at 0, not at the 1 the guardian starts from, and takes 100
             // of the 3,000 cash. It also raises the gem key, after the cash key.
             EXPECT_EQ(g("Sasquatch")->reinforcement, 0);
             EXPECT_EQ(PlayerDataSet::player->cash, 2900);
         },
         {k(Key::guardian_reinforce_reset, "Sasquatch"), k(Key::resource_change_cash), k(Key::resource_change_dragon_gem)}, 0},
        {"guardian/GuardianTranscend", [&] { GuardianLogic::guardianTranscend("Onyx", count); }, {"guardian_type=Onyx"},
         [] {
             EXPECT_EQ(g("Onyx")->transcendence, 1);
             EXPECT_EQ(g("Onyx")->soul_stone, 10);
         },
         {k(Key::guardian_transcendence, "Onyx")}, 1},
        {"guardian/GuardianPromote", [&] { GuardianLogic::guardianPromote("Sasquatch", 1, count, "", "", "", ""); },
         {"guardian_type=Sasquatch", "promote_type=1", "ingredient_one_type=", "ingredient_two_type=",
          "ingredient_three_type=", "ingredient_four_type="},
         [] {
             EXPECT_EQ(g("Sasquatch")->rank, 3);
             EXPECT_EQ(PlayerDataSet::player->promotion_ticket, 0);
         },
         {k(Key::guardian_promote, "Sasquatch")}, 1},
        {"guardian/ChangeParty", [&] { GuardianLogic::changeParty(3, count); }, {"party=3"},
         [] { EXPECT_EQ(PlayerDataSet::player->current_guardian_deck, 3); }, {}, 1},
        {"guardian/TranstoneChange", [&] { GuardianLogic::transtoneChange("Cheat", "Patch", 5, count); },
         {"source=Cheat", "target=Patch", "amount=5"},
         [] {
             // Five cheat stones become one patch stone: 5 goes to 0 and 3 goes to 4.
             EXPECT_EQ(PlayerDataSet::player->cheat_transtone, 0);
             EXPECT_EQ(PlayerDataSet::player->patch_transtone, 4);
         },
         {}, 1},
        {"souldust/SouldustPage", [&] { GuardianLogic::souldustPage(count); }, {},
         [] {
             // A failed ASSERT leaves only this lambda. It keeps the read of the page below from
             // using a null pointer, but the loop goes on with the next case.
             ASSERT_TRUE(GuardianDataSet::getPlayerSouldust());
             EXPECT_EQ(GuardianDataSet::getPlayerSouldust()->souldust_4, 250);
             EXPECT_EQ(GuardianDataSet::exclude_dict.count("Mars"), 1u);
         },
         {}, 1},
        {"souldust/SoulstoneAssemble", [&] { GuardianLogic::soulstoneAssemble("Nova", count); }, {"guardian_type=Nova"},
         [] {
             EXPECT_EQ(g("Nova")->soul_stone, 65);
             EXPECT_EQ(GuardianDataSet::getPlayerSouldust()->souldust_4, 150);
         },
         {}, 1},
        {"souldust/SoulstoneDisassemble", [&] { GuardianLogic::soulstoneDisassemble("Nova", 7, count); },
         {"guardian_type=Nova", "count=7"},
         [] {
             EXPECT_EQ(g("Nova")->soul_stone, 58);
             EXPECT_EQ(GuardianDataSet::getPlayerSouldust()->souldust_4, 157);
         },
         {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // Cleared before sending so that nothing from the previous case counts in this one.
        raised.clear();
        ran = 0;
        coverAtLastStep = false;
        c.send();
        ASSERT_TRUE(settle());
        EXPECT_EQ(coverAtLastStep, c.coveredToTheEnd);
        EXPECT_EQ(fields(c.action), c.fields);
        // The server's record is not cleared between cases. One request is expected because each
        // action stands in the table once; a second case for the same action would need a
        // clearReceived() first.
        EXPECT_EQ(server.receivedFor(c.action).size(), 1u);
        c.check();
        EXPECT_EQ(raised, c.raised);
        EXPECT_EQ(ran, c.continuations);
        EXPECT_FALSE(overlayShown());
    }
    EXPECT_TRUE(alerts.empty());
}

// The two deploys overlap, and lastTargetGuardian and lastIsJoin are shared by both calls, so they
// end up holding the second one. The continuation must therefore get the values of its own
// request: Onyx is still reported as a join although the shared fields already say Pebble and
// exit.
TEST_F(GuardianLogicTest, DeploymentCallsBackWithItsOwnJoinAndTarget) {
    std::vector<std::string> got;
    const auto cb = [&got](bool isJoin, const std::string& type) { got.push_back((isJoin ? "join " : "exit ") + type); };
    GuardianLogic::guardianDeploy(3, "Onyx", "", cb, true);
    GuardianLogic::guardianDeploy(3, "", "Pebble", cb, false);  // in flight together
    ASSERT_TRUE(settle());
    std::sort(got.begin(), got.end());  // the replies may come in either order
    EXPECT_EQ(got, (std::vector<std::string>{"exit Pebble", "join Onyx"}));
    std::vector<Names> sent;
    for (const auto& r : server.receivedFor("guardian/GuardianDeploy")) {
        Names f;
        for (const auto& [n, v] : r.fields) f.push_back(n + "=" + v);
        sent.push_back(f);
    }
    // Sorted for the same reason as the callbacks. The decks are equal, so the join field decides,
    // and the empty one comes before "Onyx".
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (std::vector<Names>{{"current_guardian_deck=3", "join_guardian_type=", "exit_guardian_type=Pebble"},
                                        {"current_guardian_deck=3", "join_guardian_type=Onyx", "exit_guardian_type="}}));
    EXPECT_TRUE(g("Onyx")->party_three);
    EXPECT_FALSE(g("Pebble")->party_three);
    EXPECT_EQ(GuardianLogic::lastTargetGuardian, "Pebble");
    EXPECT_FALSE(GuardianLogic::lastIsJoin);
    // A full deck refuses a join: 403, no continuation, nothing stored.
    GuardianLogic::guardianDeploy(2, "Onyx", "", cb, true);
    // The size stays at the 2 entries of the first pair, which shows that the refused deploy did
    // not call back.
    ASSERT_TRUE(settle());
    EXPECT_EQ(got.size(), 2u);
    EXPECT_FALSE(g("Onyx")->party_two);
}

// Two requests to the same action and two to different actions overlap. Were the guardian or the
// continuation kept in one shared place, a later call would overwrite the earlier one, and a name
// would show up twice or be missing in the sorted lists.
TEST_F(GuardianLogicTest, RequestsInFlightKeepTheirOwnContinuationAndGuardian) {
    std::vector<std::string> order;
    GuardianLogic::guardianReinforce("Mars", 1);
    GuardianLogic::guardianReinforce("Sasquatch", 1);
    GuardianLogic::soulstoneAssemble("Nova", [&] { order.push_back("assemble"); });
    GuardianLogic::soulstoneDisassemble("Nova", 2, [&] { order.push_back("disassemble"); });
    ASSERT_TRUE(settle());
    // The replies may come in either order; each raises its own request's guardian.
    std::sort(raised.begin(), raised.end());
    std::sort(order.begin(), order.end());
    // `raised` is sorted as text, so this expected order relies on the gem key's number sorting
    // before the reinforce key's as a string. Renumbering the enum can call for a new order here.
    EXPECT_EQ(raised, (Names{k(Key::resource_change_dragon_gem), k(Key::resource_change_dragon_gem),
                             k(Key::guardian_reinforce, "Mars"), k(Key::guardian_reinforce, "Sasquatch")}));
    EXPECT_EQ(order, (std::vector<std::string>{"assemble", "disassemble"}));
    EXPECT_EQ(g("Mars")->reinforcement, 2);
    EXPECT_EQ(g("Sasquatch")->reinforcement, 2);
}

// Each case prepares its own obstacle in setUp, then sends with a continuation that must not run.
// The status and the reply forced on the server stay in force until the test ends, so a later case
// using ChangeParty or GuardianTransforce would meet them too.
TEST_F(GuardianLogicTest, AShortfallOrAFailureRunsNothingAndChangesNothing) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::function<void(GuardianLogic::Callback)> send;
    };
    const std::vector<Case> cases = {
        {"Mars holds 12 of the 20 soul stones", [] {}, [](auto cb) { GuardianLogic::guardianTranscend("Mars", cb); }},
        {"no second ticket",
         [this] {
             // This promotion is meant to succeed and use up the tickets, so that the one sent by
             // the case finds none. The null continuation shows that a caller may leave it out.
             GuardianLogic::guardianPromote("Mars", 1, nullptr, "", "", "", "");
             EXPECT_TRUE(settle());
         },
         [](auto cb) { GuardianLogic::guardianPromote("Mars", 1, cb, "", "", "", ""); }},
        {"a guardian not owned", [] {}, [](auto cb) { GuardianLogic::soulstoneDisassemble("Wisp", 1, cb); }},
        {"grade 3 has no dust", [] {}, [](auto cb) { GuardianLogic::soulstoneAssemble("Onyx", cb); }},
        {"transtones below the amount", [] {}, [](auto cb) { GuardianLogic::transtoneChange("Patch", "Cheat", 10, cb); }},
        {"server error", [this] { server.setStatus("guardian/ChangeParty", 500); },
         [](auto cb) { GuardianLogic::changeParty(2, cb); }},
        {"reply without its object", [this] { server.setReply("guardian/GuardianTransforce", json{{"other", 1}}); },
         [](auto cb) { GuardianLogic::guardianTransforce("Mars", cb); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        const auto mars = g("Mars");
        // Read after setUp, so only the case's own request can make a difference. The changeParty
        // case is the one that would move it, from 1 to 2.
        const int deck = PlayerDataSet::player->current_guardian_deck;
        int ran = 0;
        c.send([&ran] { ++ran; });
        ASSERT_TRUE(settle());
        EXPECT_EQ(ran, 0);
        EXPECT_EQ(PlayerDataSet::player->current_guardian_deck, deck);
        EXPECT_FALSE(overlayShown());
    }
    EXPECT_EQ(g("Mars")->rank, 2) << "the first ticket promotion went through";
}

// The reply is reduced to the player and guardian objects plus the flag. With false the mark stays
// down and its key is not raised; with true the mark is set and the key is raised once.
TEST_F(GuardianLogicTest, TheReinforceReplysEventQuestFlagIsReadOnlyWhenTrue) {
    const json body = {{"player", {{"id", 1001}}}, {"guardian", {{"guardian_type", "Mars"}, {"is_has_ally", true}}}};
    for (bool aval : {false, true}) {
        json reply = body;
        reply["event_quest_aval"] = aval;
        server.setReply("guardian/GuardianReinforce", json{{"guardian_reinforce_response", reply}});
        // The mark is static and outlives a pass, so it is put down first; otherwise an earlier
        // true could pass for this reply's result.
        QuestMarks::eventQuestAval = false;
        raised.clear();
        GuardianLogic::guardianReinforce("Mars", 1);
        ASSERT_TRUE(settle());
        EXPECT_EQ(QuestMarks::eventQuestAval, aval);
        EXPECT_EQ(std::count(raised.begin(), raised.end(), k(Key::event_quest_aval)), aval ? 1 : 0);
    }
}

// Sends the same request at both levels and expects the line at TRACE and not at INFO. The capture
// is created inside the loop, so each pass looks only at its own lines.
TEST_F(GuardianLogicTest, SoulDustRepliesAreLoggedAtTheDebugLevelOnly) {
    for (Log::Level level : {Log::Level::INFO, Log::Level::TRACE}) {
        Setting::logLevel = level;
        platform::LogCapture log;
        GuardianLogic::souldustPage(nullptr);
        ASSERT_TRUE(settle());
        EXPECT_EQ(log.contains("souldust page"), level == Log::Level::TRACE);
    }
    EXPECT_TRUE(GuardianDataSet::getPlayerSouldust());
}

}  // namespace
}  // namespace game
