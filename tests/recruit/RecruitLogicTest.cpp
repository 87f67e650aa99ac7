// The six recruit requests over real HTTP against the local server's per-run player: the fields each
// sends, the spinner, the reply applied in order before the continuation, and refusals that change nothing.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameServer.h"
#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "core/platform/PluginControl.h"
#include "platform/Engine.h"
#include "guardians/data/GuardianDataSet.h"
#include "hub/QuestDataSet.h"
#include "market/CashDataSet.h"
#include "market/PassDataSet.h"
#include "platform/Analytics.h"
#include "platform/LogSink.h"
#include "player/PlayerDataSet.h"
#include "recruit/RecruitDataSet.h"
#include "recruit/RecruitLogic.h"
#include "shell/locale/Locale.h"
#include "shell/ui/CommLoading.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/ServerFaults.h"

namespace game {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;
using Key = Updater::CallbackKey;

// Starts a test from one known state: the login's recruit pair with Xeno in slot 1 and Vale in
// slot 2, two free refreshes and 3000 cash. Texts sent through CommUi::toast land in alerts and
// raised Updater keys land in events, so a test reads what a request caused, and in which order,
// from these two lists.
class RecruitLogicTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        // An ASSERT inside openScreens() leaves that function alone; the wrapper ends SetUp too,
        // so nothing below runs on half-opened screens.
        ASSERT_NO_FATAL_FAILURE(openScreens());
        // Refusals arrive here as their message keys, such as "SERVER_already_recruited". Reward
        // toasts do not pass through this hook and are read with toastTexts() instead, which is
        // why an ad reward leaves alerts empty.
        CommUi::toast = [this](const std::string& text) { alerts.push_back(text); };
        const std::string dir = server.server().dataDir();
        const auto login = server::readFile(dir + "/auth/Login.json");
        const auto guardians = server::readFile(dir + "/model/tables/guardian.json");
        const auto recruit = server::readFile(dir + "/model/tables/recruit.json");
        ASSERT_TRUE(login && guardians && recruit);
        ASSERT_TRUE(GuardianDataSet::initModel(json::parse(*guardians)));
        ASSERT_TRUE(RecruitDataSet::initModel(json::parse(*recruit)));
        // Kept as a member because setRecruit() below takes an address into it and because tests
        // reuse its guardian list and recruit state as reply bodies.
        game = json::parse(*login)["login_data"]["game_data"];
        PlayerDataSet::setPlayer(json{{"id", 1001}, {"name", "Sample"}, {"level", 12}, {"cash", 3000}});
        GuardianDataSet::setGuardianData(game["guardian_data"], false);
        RecruitDataSet::setRecruit(&game["recruit"]);
        Locale::codeDict["OBTAINED_BY_POST"] = "got {0}";
        // Both callbacks append to one list, so a comparison with {"cash", "quest"} checks the
        // order as well as the number of raises. They are registered after the player above is
        // set, which keeps that call out of the list.
        Updater::addCallbackNoParam(Key::resource_change_cash, this, "cash", [this] { events.push_back("cash"); });
        Updater::addCallbackNoParam(Key::event_quest_aval, this, "quest", [this] { events.push_back("quest"); });
        ASSERT_TRUE(settle());
        trackingObject = platform::GameObject::create("StartMain");
        PluginControl::init(trackingObject->addComponent<platform::Component>());
        // Outstanding answers are awaited first and the recorded calls cleared after, so
        // acquired() counts what the test itself caused.
        ASSERT_TRUE(platform::FrameLoop::runUntil([] { return platform::Analytics::pendingAnswers() == 0; }, 20));
        platform::Analytics::clearCalls();
    }
    void TearDown() override {
        // The callbacks capture this fixture while Updater's registrations are static, so they are
        // removed with the same key, owner and name before the fixture is destroyed.
        Updater::removeCallbackNoParam(Key::resource_change_cash, this, "cash");
        Updater::removeCallbackNoParam(Key::event_quest_aval, this, "quest");
    }
    static bool overlayShown() {
        return UIManager::commLoading() && UIManager::commLoading()->gameObject()->activeInHierarchy();
    }
    static const Recruit& state() { return *RecruitDataSet::recruit; }
    static int acquired() {
        int n = 0;
        for (auto& e : platform::Analytics::events()) n += e.name == "guardian_acquire";
        return n;
    }

    json game;
    Names events;
    std::shared_ptr<platform::GameObject> trackingObject;
};

// One request with its expected effect. send hides the differing signatures behind a plain done
// callback; empty fields mean that the request carries none.
struct RecruitSendCase {
    const char* name;
    std::function<void(std::function<void()> done)> send;
    const char* action;
    server::Fields fields;
    bool spinner;
};

TEST_F(RecruitLogicTest, EachRequestSendsItsFieldsInOrderAndRunsItsContinuationOnce) {
    // done is captured by value because the request calls it after send has returned. Flags travel
    // as the texts "True" and "False", numbers as decimal text. The cases share one player, so the
    // free refresh here spends one of its two.
    const RecruitSendCase cases[] = {
        {"event check", [](auto done) { RecruitLogic::checkRecruitEvent(done); }, "recruit/CheckRecruitEvent", {}, false},
        {"attempt", [](auto done) { RecruitLogic::recruit(2, 1, [done](int, int, bool, bool) { done(); }); },
         "recruit/Recruit", {{"recruit_slot", "2"}, {"recruit_type", "1"}}, true},
        {"free refresh", [](auto done) { RecruitLogic::recruitRefresh(false, done); }, "recruit/RecruitRefresh",
         {{"diamond_refresh", "False"}}, true},
        {"paid refresh", [](auto done) { RecruitLogic::recruitRefresh(true, done); }, "recruit/RecruitRefresh",
         {{"diamond_refresh", "True"}}, true},
        {"auto refresh", [](auto done) { RecruitLogic::autoRecruitRefresh(true, 4, done); },
         "recruit/AutoRecruitRefresh", {{"diamond_refresh", "True"}, {"check_grade", "4"}}, true},
        {"chance", [](auto done) { RecruitLogic::recruitChance([done](auto&, auto&, auto&) { done(); }); },
         "recruit/RecruitChance", {}, false},
        {"ad", [](auto done) { RecruitLogic::RewardAd(done); }, "recruit/RecruitRewardAd", {}, false},
    };
    for (const auto& c : cases) {
        int ran = 0;
        bool coverInContinuation = false;
        // The continuation writes to locals by reference, so settle() has to finish the request
        // inside this pass of the loop.
        c.send([&] {
            ++ran;
            coverInContinuation = overlayShown();
        });
        // Checked right after the send and before settle(): the cover must be up as soon as the
        // request is made, not when the reply comes.
        EXPECT_EQ(overlayShown(), c.spinner) << c.name;
        ASSERT_TRUE(settle()) << c.name;
        EXPECT_EQ(ran, 1) << c.name;
        EXPECT_EQ(coverInContinuation, c.spinner) << c.name << ": the cover ends after the continuation";
        EXPECT_EQ(server.lastFields(c.action), c.fields) << c.name;
        EXPECT_FALSE(overlayShown()) << c.name;
        UIManager::unload(UI::Type::stamp, false);
    }
    EXPECT_TRUE(alerts.empty());
}

// Runs each fault against the six actions on one player. Nothing is reset between the pairs, so
// state altered by one pair would also show up in the checks of the following ones.
TEST_F(RecruitLogicTest, ARefusedFailedOrUnusableReplyRunsNoContinuationAndChangesNothing) {
    const std::pair<const char*, std::function<void(int&)>> sends[] = {
        {"recruit/CheckRecruitEvent", [](int& ran) { RecruitLogic::checkRecruitEvent([&ran] { ++ran; }); }},
        {"recruit/RecruitRefresh", [](int& ran) { RecruitLogic::recruitRefresh(false, [&ran] { ++ran; }); }},
        {"recruit/AutoRecruitRefresh", [](int& ran) { RecruitLogic::autoRecruitRefresh(false, 5, [&ran] { ++ran; }); }},
        {"recruit/Recruit", [](int& ran) { RecruitLogic::recruit(1, 2, [&ran](int, int, bool, bool) { ++ran; }); }},
        {"recruit/RecruitChance", [](int& ran) { RecruitLogic::recruitChance([&ran](auto&, auto&, auto&) { ++ran; }); }},
        {"recruit/RecruitRewardAd", [](int& ran) { RecruitLogic::RewardAd([&ran] { ++ran; }); }},
    };
    for (const auto& fault : testing_support::serverFaults()) {
        for (const auto& [action, send] : sends) {
            fault.set(server, action);
            int ran = 0;
            send(ran);
            ASSERT_TRUE(settle()) << action;
            EXPECT_EQ(ran, 0) << action << " " << fault.name;
            EXPECT_FALSE(overlayShown()) << action;
            // Xeno, 2 and 3000 are the values from SetUp. A free refresh would lower the count and
            // a diamond attempt the cash, so these checks catch a reply that was applied in spite
            // of the fault.
            EXPECT_EQ(state().guardian_one_type, "Xeno") << action;
            EXPECT_EQ(state().refresh_count, 2) << action;
            EXPECT_EQ(PlayerDataSet::player->cash, 3000) << action;
            EXPECT_FALSE(RecruitDataSet::eventGuardian1) << action;
            // Removes the fault so that the next action meets its own fault alone.
            server.clearReply(action);
        }
    }
    EXPECT_TRUE(events.empty()) << "no key raised";
    EXPECT_EQ(GuardianDataSet::getGuardian("Xeno"), nullptr);
}

// Follows one player through both kinds of refresh: the free ones go 2, 1, 0 and then meet a
// refusal; the paid ones take 50 each and count from 1 up to the limit of 20.
TEST_F(RecruitLogicTest, AFreeRefreshSpendsOneAndAPaidOneTakesDiamondsUntilTheServerRefuses) {
    bool applied = false;
    // Testing inside the continuation proves the order: the reply is applied and the keys are
    // raised first. The cash key is raised for a free refresh too, although cash stays at 3000.
    RecruitLogic::recruitRefresh(false, [&] { applied = state().refresh_count == 1 && events == Names{"cash", "quest"}; });
    ASSERT_TRUE(settle());
    EXPECT_TRUE(applied) << "state, cash key and quest flag before the continuation";
    EXPECT_TRUE(QuestMarks::eventQuestAval);
    EXPECT_TRUE(state().guardian_one_avail);
    EXPECT_TRUE(state().guardian_two_avail);
    EXPECT_NE(state().guardian_one_type, state().guardian_two_type);
    EXPECT_EQ(PlayerDataSet::player->cash, 3000);

    // A null continuation is accepted. The daily count goes from 1 to 2 and cash from 3000 to
    // 2950.
    RecruitLogic::recruitRefresh(true, nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(PlayerDataSet::player->cash, 2950);
    EXPECT_EQ(state().daily_cash_refresh_count, 2);

    // The second free refresh spends the last one; the growth time is ahead, so the third is refused.
    RecruitLogic::recruitRefresh(false, nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(state().refresh_count, 0);
    int ran = 0;
    RecruitLogic::recruitRefresh(false, [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(alerts, (Names{"SERVER_not_enough_refresh"}));

    // Diamond refreshes stop at the daily limit of 20 (one was used before the run).
    for (int i = 0; i < 18; ++i) {
        RecruitLogic::recruitRefresh(true, [&] { ++ran; });
        ASSERT_TRUE(settle());
    }
    // The daily count stood at 2, so 18 more reach 20. ran started from 0 because the refused free
    // refresh did not run its continuation.
    EXPECT_EQ(ran, 18);
    EXPECT_EQ(state().daily_cash_refresh_count, 20);
    RecruitLogic::recruitRefresh(true, [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 18);
    EXPECT_EQ(alerts.back(), "SERVER_daily_refresh_limit");
    // 2950 less 18 times 50 is 2050: the refused refresh after them took nothing.
    EXPECT_EQ(PlayerDataSet::player->cash, 2950 - 18 * 50);
}

// A prepared reply and what the attempt must make of it. xenoStored and acquired tell whether a
// new guardian was kept and reported, apart from the success flag.
struct RecruitReplyCase {
    const char* name;
    int slot;
    json reply;
    bool success;
    bool isNew;
    bool xenoStored;
    int acquired;
};

// An attempt counts as a success when its own slot is no longer available in the reply, whatever
// the other slot holds and even if the reply carries a guardian. For slot 1 with one=true and
// two=false the result is false although Xeno is in the body.
TEST_F(RecruitLogicTest, AnAttemptIsJudgedByItsOwnSlotsAvailabilityOnly) {
    const json xeno = {{"guardian_type", "Xeno"}, {"is_has_ally", true}, {"level", 1}, {"rank", 1}};
    const json vale = game["guardian_data"]["guardian_list"][11];
    ASSERT_EQ(vale["guardian_type"], "Vale");
    const auto recruitState = [](bool one, bool two) {
        return json{{"guardian_one_type", "Xeno"}, {"guardian_one_avail", one}, {"guardian_one_counter", 1},
                    {"guardian_two_type", "Vale"}, {"guardian_two_avail", two}, {"guardian_two_counter", 3}};
    };
    // The order matters: stored guardians are not reset between cases, so the one that stores Xeno
    // comes last, after three that expect it to be absent.
    const RecruitReplyCase cases[] = {
        {"slot 1 still available: nothing stored", 1, {{"recruit", recruitState(true, false)}, {"guardian", xeno}},
         false, false, false, 0},
        {"slot 2 recruited, owned", 2, {{"recruit", recruitState(true, false)}, {"guardian", vale}}, true, false, false, 0},
        {"slot 2 still available", 2, {{"recruit", recruitState(false, true)}, {"guardian", vale}}, false, false, false, 0},
        {"slot 1 recruited, new", 1, {{"recruit", recruitState(false, true)}, {"guardian", xeno}}, true, true, true, 1},
    };
    for (const auto& c : cases) {
        platform::Analytics::clearCalls();
        events.clear();
        json body = c.reply;
        // The player and quest parts apply whatever the outcome: the first case fails and still
        // ends with cash 2500 and both keys. Later cases set 2500 again and the cash key is raised
        // all the same.
        body["player"] = {{"id", 1001}, {"cash", 2500}};
        body["event_quest_aval"] = true;
        server.setReply("recruit/Recruit", json{{"recruit_response", body}});
        // Collecting the calls in a list makes a second run of the continuation visible.
        std::vector<std::tuple<int, int, bool, bool>> got;
        RecruitLogic::recruit(c.slot, 1, [&](int s, int t, bool ok, bool isNew) { got.emplace_back(s, t, ok, isNew); });
        ASSERT_TRUE(settle()) << c.name;
        ASSERT_EQ(got.size(), 1u) << c.name;
        EXPECT_EQ(got[0], std::make_tuple(c.slot, 1, c.success, c.isNew)) << c.name;
        EXPECT_EQ(GuardianDataSet::getGuardian("Xeno") != nullptr, c.xenoStored) << c.name;
        EXPECT_EQ(acquired(), c.acquired) << c.name;
        EXPECT_EQ(PlayerDataSet::player->cash, 2500) << c.name;
        EXPECT_EQ(events, (Names{"cash", "quest"})) << c.name;
    }
}

TEST_F(RecruitLogicTest, TwoAttemptsInFlightKeepTheirOwnSlotKindAndContinuation) {
    // With the delay and no settle() between the sends, the second attempt goes out while the
    // first is still open, so slot and kind must belong to each request rather than to shared
    // state.
    server.setDelay("recruit/Recruit", 50);
    std::vector<std::string> got;
    RecruitLogic::recruit(1, 1, [&](int s, int t, bool, bool) { got.push_back("a" + std::to_string(s) + std::to_string(t)); });
    RecruitLogic::recruit(2, 2, [&](int s, int t, bool, bool) { got.push_back("b" + std::to_string(s) + std::to_string(t)); });
    ASSERT_TRUE(settle());
    // The replies may arrive in either order, so the list is sorted; "a11" still ties the first
    // continuation to slot 1 and kind 1.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (Names{"a11", "b22"}));
}

TEST_F(RecruitLogicTest, TheServersAttemptsFollowTheRunsSeedAndStopWhenNoneAreLeft) {
    // Vale (grade 3, owned) has 3 attempts, Xeno (grade 5) 2; the run's seed decides each.
    std::vector<std::string> outcomes;
    // Writes an outcome as slot and result: "2+" is an owned guardian recruited, "1-" a failure,
    // "1+new" a new guardian. A refused attempt adds nothing, because its continuation does not
    // run.
    const auto attempt = [&](int slot) {
        RecruitLogic::recruit(slot, 1, [&](int s, int, bool ok, bool isNew) {
            outcomes.push_back(std::to_string(s) + (ok ? (isNew ? "+new" : "+") : "-"));
        });
        return settle();
    };
    while (state().guardian_two_avail && state().guardian_two_counter > 0) ASSERT_TRUE(attempt(2));
    while (state().guardian_one_avail && state().guardian_one_counter > 0) ASSERT_TRUE(attempt(1));
    // Vale succeeds at once, so its loop stops with 2 of 3 attempts left. Xeno fails once, going
    // from 2 to 1, and succeeds on the last attempt, which leaves 0.
    EXPECT_EQ(outcomes, (Names{"2+", "1-", "1+new"}));
    EXPECT_EQ(state().guardian_one_counter, 0);
    EXPECT_EQ(state().guardian_two_counter, 2);
    EXPECT_EQ(acquired(), 1);
    // A recruited candidate is refused without a continuation.
    ASSERT_TRUE(attempt(1));
    ASSERT_TRUE(attempt(2));
    EXPECT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(alerts, (Names{"SERVER_already_recruited", "SERVER_already_recruited"}));
}

TEST_F(RecruitLogicTest, ADiamondRecruitSucceedsAndIsRefusedOnceRecruited) {
    ASSERT_TRUE(CashDataSet::initModel(json::parse(*server::readFile(server.server().dataDir() + "/model/tables/cash.json"))));
    bool ok = false, isNew = false;
    RecruitLogic::recruit(1, 2, [&](int, int, bool s, bool n) { ok = s, isNew = n; });
    ASSERT_TRUE(settle());
    EXPECT_TRUE(ok);
    EXPECT_TRUE(isNew);
    EXPECT_EQ(PlayerDataSet::player->cash, 2500);
    ASSERT_TRUE(GuardianDataSet::getGuardian("Xeno"));
    EXPECT_TRUE(GuardianDataSet::getGuardian("Xeno")->is_has_ally);
    EXPECT_EQ(acquired(), 1);
    // Recruited: a second try is refused.
    RecruitLogic::recruit(1, 2, nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(alerts, (Names{"SERVER_already_recruited"}));
}

TEST_F(RecruitLogicTest, AnAutoRefreshStoresAndRewardsEveryListedGuardian) {
    const json fresh = {{"guardian_one_type", "Xeno"}, {"guardian_one_avail", false},
                        {"guardian_two_type", "Vale"}, {"guardian_two_avail", false}};
    // The list in the reply decides what is stored and rewarded, not the two candidate slots:
    // Comet is in neither slot and is still granted, with a log line about it.
    server.setReply("recruit/AutoRecruitRefresh",
                    json{{"auto_recruit_refresh_response",
                          {{"player", {{"id", 1001}, {"cash", 2000}}},
                           {"recruit", fresh},
                           {"recruited_guardian_list",
                            json::array({{{"guardian_type", "Xeno"}, {"is_has_ally", true}},
                                         game["guardian_data"]["guardian_list"][11],
                                         {{"guardian_type", "Comet"}, {"is_has_ally", true}}})},
                           {"recruit_refresh_event_quest_aval", true},
                           {"recruit_recruit_event_quest_aval", true}}}});
    platform::LogCapture log;
    bool applied = false;
    RecruitLogic::autoRecruitRefresh(false, 5, [&] {
        applied = GuardianDataSet::getGuardian("Comet") && state().guardian_one_type == "Xeno";
    });
    ASSERT_TRUE(settle());
    EXPECT_TRUE(applied);
    EXPECT_EQ(PlayerDataSet::player->cash, 2000);
    // The quest key comes twice because the reply sets two flags, one for the refresh and one for
    // the recruiting.
    EXPECT_EQ(events, (Names{"cash", "quest", "quest"}));
    EXPECT_EQ(acquired(), 2) << "Xeno and Comet were new";
    EXPECT_TRUE(log.contains("neither candidate, granted\tComet"));
    // The toasts may need further frames, so they are awaited. There are three for three list
    // entries: the owned Vale gets one too, though it is not counted as acquired.
    ASSERT_TRUE(testing_support::runUntil([] { return testing_support::toastTexts().size() == 3; }, 2.0));
    EXPECT_EQ(testing_support::toastTexts()[1].substr(0, 4), "got ");

    // Without a list: no reward, the continuation still runs.
    server.setReply("recruit/AutoRecruitRefresh", json{{"auto_recruit_refresh_response", {{"recruit", fresh}}}});
    int ran = 0;
    RecruitLogic::autoRecruitRefresh(false, 5, [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 1);
}

// Both refreshes hand the reply's season pass record on before their continuation; the attempt does not.
TEST_F(RecruitLogicTest, TheRefreshesApplyThePassSeasonOfTheirReply) {
    // Each case has its own season id, so a season stored by an earlier case cannot satisfy a
    // later one. For the attempt, id 33 must be absent when the continuation runs.
    const struct {
        const char* action;
        const char* response;
        std::function<void(std::function<void()>)> send;
        int seasonId;
        bool applied;
    } cases[] = {
        {"recruit/RecruitRefresh", "recruit_refresh_response",
         [](auto cb) { RecruitLogic::recruitRefresh(false, cb); }, 31, true},
        {"recruit/AutoRecruitRefresh", "auto_recruit_refresh_response",
         [](auto cb) { RecruitLogic::autoRecruitRefresh(false, 4, cb); }, 32, true},
        {"recruit/Recruit", "recruit_response",
         [](auto cb) { RecruitLogic::recruit(1, 1, [cb](int, int, bool, bool) { cb(); }); }, 33, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        server.setReply(c.action, json{{c.response,
                                        {{"recruit", game["recruit"]},
                                         {"player_pass_season", {{"pass_season_id", c.seasonId}}}}}});
        bool atContinuation = false;
        c.send([&] { atContinuation = PassDataSet::PlayerPassSeasonDic.count(c.seasonId) == 1; });
        ASSERT_TRUE(settle());
        EXPECT_EQ(atContinuation, c.applied);
        server.clearReply(c.action);
    }
}

TEST_F(RecruitLogicTest, TheEventCheckAndTheChanceListsComeFromTheServer) {
    RecruitLogic::checkRecruitEvent(nullptr);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(RecruitDataSet::eventGuardian1 && RecruitDataSet::eventGuardian2 && RecruitDataSet::eventGuardian3);
    EXPECT_EQ(RecruitDataSet::eventGuardian1->guardian_type, "Warden");
    EXPECT_EQ(RecruitDataSet::eventGuardian2->guardian_type, "Nova");
    EXPECT_EQ(RecruitDataSet::eventGuardian3->guardian_type, "Coral");
    EXPECT_GT(RecruitDataSet::recruitEventEndAt, 0);

    size_t counts[3] = {};
    float first = 0;
    // The lists come in the order guardians, event, grades. An empty first list gives 0 rather
    // than reading g[0].
    RecruitLogic::recruitChance([&](auto& g, auto& e, auto& r) {
        counts[0] = g.size(), counts[1] = e.size(), counts[2] = r.size();
        first = g.empty() ? 0 : g[0]->chance;
    });
    ASSERT_TRUE(settle());
    EXPECT_EQ(counts[0], 3u);
    EXPECT_EQ(counts[1], 3u);
    EXPECT_EQ(counts[2], 5u);
    EXPECT_FLOAT_EQ(first, 1.5f);

    // A list missing or unreadable is logged and given empty.
    server.setReply("recruit/RecruitChance",
                    json{{"recruit_chance_response", {{"recruit_event_chance_list", json::array({1, 2})},
                                                      {"recruit_grade_chance_list", json::array({{{"grade", 4}}})}}}});
    platform::LogCapture log;
    RecruitLogic::recruitChance([&](auto& g, auto& e, auto& r) { counts[0] = g.size(), counts[1] = e.size(), counts[2] = r.size(); });
    ASSERT_TRUE(settle());
    // The guardian list is absent and gives 0, the event list holds numbers instead of objects and
    // gives 0, and the grade list keeps its one entry although it names just a grade.
    EXPECT_EQ(counts[0], 0u);
    EXPECT_EQ(counts[1], 0u);
    EXPECT_EQ(counts[2], 1u);
    EXPECT_TRUE(log.contains("recruit_guardian_chance_list\tmissing, empty list"));
}

TEST_F(RecruitLogicTest, TheAdRewardToastsItsRewardAndOpensTheStampCard) {
    int ran = 0;
    RecruitLogic::RewardAd([&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 1);
    // The login holds 2 free refreshes and 2 ads: the reward adds one refresh and the claim uses
    // one ad.
    EXPECT_EQ(state().refresh_count, 3) << "the interview ticket through the reward result";
    EXPECT_EQ(state().adv_remain_count, 1);
    ASSERT_TRUE(PlayerDataSet::playerStamp);
    EXPECT_EQ(PlayerDataSet::playerStamp->stamp, 4);
    EXPECT_TRUE(testing_support::screenShown(UI::Type::stamp));
    ASSERT_EQ(testing_support::toastTexts().size(), 1u);

    // A reply without "reward" or "player_stamp": no toast, no stamp card, the continuation runs.
    UIManager::unload(UI::Type::stamp, false);
    server.setReply("recruit/RecruitRewardAd", json{{"recruit_ad_response", json::object()}});
    platform::LogCapture log;
    RecruitLogic::RewardAd([&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(log.contains("without a readable reward"));
    EXPECT_FALSE(testing_support::screenShown(UI::Type::stamp));
}

}  // namespace
}  // namespace game
