// Soul-stone recycling: the page and run requests against the local server's per-run player, their
// replies stored in the data set, and what failures and odd replies leave behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/net/CommUi.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/souldust/DelCorporationDataSet.h"
#include "guardians/souldust/DelCorporationLogic.h"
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

// Exercises the page and run requests without the popup and reads what they leave in the static
// data sets. A test calls page() or proc(), lets settle() finish the exchange, then checks the
// stored record, the reward, the guardians and whether the continuation ran. Continuations run
// after a reply has been stored and are skipped on failure. A run needs the page first, so most
// tests start with openPage(). No guardian table is loaded here, so the offers carry type names
// without a model behind them.
class DelCorporationTest : public testing_support::ScreenTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openScreens());
        PlayerDataSet::setPlayer(json{{"id", 1001}, {"name", "Sample"}, {"level", 12}});
        ASSERT_TRUE(settle());
    }
    // A loading overlay that does not exist counts as not shown, and one under an inactive parent
    // does too.
    static bool overlayShown() {
        return UIManager::commLoading() && UIManager::commLoading()->gameObject()->activeInHierarchy();
    }
    // The offer positions as "type xcount", "-" where empty.
    static Names offers() {
        Names out;
        for (const auto& d : DelCorporationDataSet::playerDelCorporation->dataArr)
            out.push_back(d ? d->guardianType + " x" + std::to_string(d->soulstoneCount) : "-");
        return out;
    }
    // Keeps the order of the fields, so the comparison also catches counts sent in the wrong
    // positions.
    static Names fieldNames(const server::Fields& fields) {
        Names out;
        for (const auto& [n, v] : fields) out.push_back(n + "=" + v);
        return out;
    }
    // A well-formed run reply that spends Mars.
    static json runBody() {
        // The values differ from what the opening page stores: no free runs left instead of 3, a
        // reward, and a Mars guardian where none is stored. A damaged copy of this body that was
        // stored in part would therefore show up.
        return {{"player_del_corp", {{"player_id", 1001}, {"left_count", 0}}},
                {"player", {{"id", 1001}}},
                {"reward", {{"reward_type", "soul_stone"}, {"count", 2}, {"piece_id", 0}, {"guardian_type", "Mars"}}},
                {"reward_result", json::object()},
                {"ingredient_list", json::array({json{{"player_id", 1001}, {"guardian_type", "Mars"}, {"grade", 5}}})},
                {"is_success", true}};
    }
    // Succeeds when the requests have finished and a record is stored; the null continuation shows
    // that page() can go without one.
    bool openPage() {
        DelCorporationLogic::page(nullptr);
        return settle() && DelCorporationDataSet::playerDelCorporation;
    }

};

TEST_F(DelCorporationTest, ThePageReplyFillsTheOfferAndTheCountsThenTheContinuationRuns) {
    int ran = 0;
    DelCorporationLogic::page([&] {
        ++ran;
        EXPECT_TRUE(DelCorporationDataSet::playerDelCorporation) << "stored before the continuation";
    });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 1);
    ASSERT_EQ(server.receivedFor("del_corp/DelCorpPage").size(), 1u);
    // The page request carries no fields.
    EXPECT_TRUE(server.lastFields("del_corp/DelCorpPage").empty());
    const auto& rec = DelCorporationDataSet::playerDelCorporation;
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->player_id, 1001);
    EXPECT_EQ(rec->left_count, 3);
    EXPECT_EQ(rec->adv_remain_count, 2);
    EXPECT_GT(rec->refresh_at, 1700000000);
    EXPECT_EQ(offers(), (Names{"Sasquatch x10", "Fatality x10", "Mars x5", "Venus x5", "Saturn x8"}));
    EXPECT_EQ(DelCorporationDataSet::dailyCount, 3);
    EXPECT_EQ(DelCorporationDataSet::dailyAdvCount, 2);
    ASSERT_TRUE(rec->dataArr[2]);
    EXPECT_EQ(rec->dataArr[2]->getGuardianModel(), nullptr) << "no guardian table here";
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(alerts.empty());
}

TEST_F(DelCorporationTest, AnOfferPositionMissingEitherKeyStaysEmpty) {
    // Position 3 has an amount without a guardian and position 4 a guardian without an amount, so
    // the test covers a gap from either side.
    server.setReply("del_corp/DelCorpPage",
                    {{"del_corp_page_response",
                      {{"player_del_corp",
                        {{"player_id", 1001}, {"left_count", 1}, {"refresh_at", 1700086400}, {"adv_remain_count", 0},
                         {"guardian1", "Mars"}, {"soulstone_count1", 4}, {"guardian2", "Venus"}, {"soulstone_count2", 6},
                         {"soulstone_count3", 7}, {"guardian4", "Pluto"}, {"guardian5", "Saturn"}, {"soulstone_count5", 1}}},
                       {"daily_count", 5},
                       {"daily_adv_count", 1}}}});
    ASSERT_TRUE(openPage());
    // Saturn stays in fifth place: an empty position keeps its index, which matters because a run
    // sends its counts by position.
    EXPECT_EQ(offers(), (Names{"Mars x4", "Venus x6", "-", "-", "Saturn x1"}));
    EXPECT_EQ(DelCorporationDataSet::dailyCount, 5);
}

TEST_F(DelCorporationTest, ARunSendsItsCountsInOrderAndStoresWhatTheReplyGrants) {
    ASSERT_TRUE(openPage());
    std::vector<bool> got;
    // Puts in 3 + 0 + 2 + 0 + 1 = 6 stones. The reward below is also 6, the plain rate of a run
    // that is no great success.
    DelCorporationLogic::proc([&](bool stamped) { got.push_back(stamped); }, 3, 0, 2, 0, 1, false);
    ASSERT_TRUE(settle());
    EXPECT_EQ(fieldNames(server.lastFields("del_corp/DelCorpProc")),
              (Names{"count1=3", "count2=0", "count3=2", "count4=0", "count5=1", "is_ad=False"}));
    EXPECT_EQ(got, (std::vector<bool>{false}));
    // A free run lowers the free count from 3 to 2 and leaves the ad runs alone.
    EXPECT_EQ(DelCorporationDataSet::playerDelCorporation->left_count, 2);
    EXPECT_EQ(DelCorporationDataSet::playerDelCorporation->adv_remain_count, 2);
    EXPECT_EQ(DelCorporationDataSet::procReward.reward_type, Reward::Type::soul_stone);
    EXPECT_EQ(DelCorporationDataSet::procReward.count, 6);
    EXPECT_EQ(DelCorporationDataSet::procReward.guardian_type, "Jupiter");
    EXPECT_FALSE(DelCorporationDataSet::isGreatSuccess);
    // The spent guardians are stored, not as new; the reward result brings the granted one as new.
    for (const char* type : {"Sasquatch", "Mars", "Saturn"}) {
        auto g = GuardianDataSet::getGuardian(type);
        ASSERT_TRUE(g) << type;
        EXPECT_FALSE(g->is_new) << type;
    }
    // Only positions with a count above zero come back as spent, so Fatality and its 0 add no
    // entry.
    EXPECT_EQ(GuardianDataSet::getGuardian("Fatality"), nullptr) << "nothing put in";
    ASSERT_TRUE(GuardianDataSet::getGuardian("Jupiter"));
    EXPECT_TRUE(GuardianDataSet::getGuardian("Jupiter")->is_new);
    // The page's per-period counts are the run reply's to keep.
    EXPECT_EQ(DelCorporationDataSet::dailyCount, 3);
    EXPECT_EQ(DelCorporationDataSet::dailyAdvCount, 2);
    EXPECT_FALSE(overlayShown());

    // Sasquatch holds 9 stones now: 10 are refused and nothing runs.
    DelCorporationLogic::proc([&](bool stamped) { got.push_back(stamped); }, 10, 0, 0, 0, 0, true);
    // The refusal comes from the server: the request went out with is_ad set to True, yet the list
    // of results does not grow.
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("del_corp/DelCorpProc").back().second, "True");
    EXPECT_EQ(got, (std::vector<bool>{false}));
    // An ad-paid run of 20 stones is a great success and brings the stamp record: the flag is true.
    DelCorporationLogic::proc([&](bool stamped) { got.push_back(stamped); }, 9, 4, 3, 0, 4, true);
    ASSERT_TRUE(settle());
    EXPECT_EQ(got, (std::vector<bool>{false, true}));
    EXPECT_TRUE(DelCorporationDataSet::isGreatSuccess);
    EXPECT_EQ(DelCorporationDataSet::procReward.count, 40);
    // Down from 2 to 1 after two ad-paid requests: the refused one cost nothing.
    EXPECT_EQ(DelCorporationDataSet::playerDelCorporation->adv_remain_count, 1);
    ASSERT_TRUE(PlayerDataSet::playerStamp);
    EXPECT_EQ(PlayerDataSet::playerStamp->stamp, 4);
}

TEST_F(DelCorporationTest, TheStampFlagFollowsTheReplyNotTheAdField) {
    ASSERT_TRUE(openPage());
    // The two bodies differ in the stamp record alone, so a changed flag can have no other cause
    // in the reply.
    auto reply = [](bool withStamp) {
        json body = {{"player_del_corp", {{"player_id", 1001}, {"left_count", 0}}},
                     {"player", {{"id", 1001}}},
                     {"reward", {{"reward_type", "soul_stone"}, {"count", 2}, {"piece_id", 0}, {"guardian_type", "Mars"}}},
                     {"reward_result", json::object()},
                     {"ingredient_list", json::array()},
                     {"is_success", false}};
        if (withStamp) body["player_stamp"] = {{"stamp", 7}};
        return json{{"del_corp_proc_response", body}};
    };
    struct Case {
        bool isAd;
        bool withStamp;
    };
    // In the first two cases the ad field and the stamp disagree, which is where a flag taken from
    // the request would give the wrong answer.
    for (auto c : {Case{false, true}, Case{true, false}, Case{true, true}, Case{false, false}}) {
        server.setReply("del_corp/DelCorpProc", reply(c.withStamp));
        std::vector<bool> got;
        DelCorporationLogic::proc([&](bool stamped) { got.push_back(stamped); }, 1, 0, 0, 0, 0, c.isAd);
        ASSERT_TRUE(settle());
        EXPECT_EQ(got, (std::vector<bool>{c.withStamp})) << c.isAd << c.withStamp;
    }
    // The last case brought no stamp, and the 7 from the case before is still there: a reply
    // without a stamp record leaves the stored one as it is.
    EXPECT_EQ(PlayerDataSet::playerStamp->stamp, 7);
}

TEST_F(DelCorporationTest, AShortfallOrAFailureRunsNothingAndChangesNothing) {
    ASSERT_TRUE(openPage());
    // Kept from the opening page, so the cases below can tell whether the stored record has been
    // replaced.
    const auto record = DelCorporationDataSet::playerDelCorporation;
    struct Case {
        const char* what;
        std::function<void()> setUp;
        int counts[5];
    };
    // The order matters. The two refusals rest on the local server's own judgement and come first;
    // the later cases put a fixed status or reply in its place.
    const std::vector<Case> cases = {
        {"Fatality holds only 4", [] {}, {0, 5, 0, 0, 0}},
        {"above the offer", [] {}, {11, 0, 0, 0, 0}},
        {"server error", [this] { server.setStatus("del_corp/DelCorpProc", 500); }, {1, 0, 0, 0, 0}},
        {"reply without is_success",
         [this] {
             // Each damaged reply is the well-formed one with a single fault, so that fault alone
             // must be enough to turn the run down.
             json body = runBody();
             body.erase("is_success");
             server.setReply("del_corp/DelCorpProc", {{"del_corp_proc_response", body}});
         },
         {1, 0, 0, 0, 0}},
        {"reply with an unreadable record",
         [this] {
             // The reward and the spent guardian in this body are still readable. They must not be
             // stored either, so the whole reply counts as failed.
             json body = runBody();
             body["player_del_corp"]["left_count"] = "many";
             server.setReply("del_corp/DelCorpProc", {{"del_corp_proc_response", body}});
         },
         {1, 0, 0, 0, 0}},
        {"reply with an unreadable reward",
         [this] {
             // Here the record is fine and the reward names an unknown kind. Storing the record
             // before reading the reward would leave the free runs at 0.
             json body = runBody();
             body["reward"] = {{"reward_type", "no_such_kind"}, {"count", 1}};
             server.setReply("del_corp/DelCorpProc", {{"del_corp_proc_response", body}});
         },
         {1, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        c.setUp();
        int ran = 0;
        DelCorporationLogic::proc([&](bool) { ++ran; }, c.counts[0], c.counts[1], c.counts[2], c.counts[3],
                                  c.counts[4], false);
        ASSERT_TRUE(settle()) << c.what;
        EXPECT_EQ(ran, 0) << c.what;
        EXPECT_EQ(DelCorporationDataSet::playerDelCorporation, record) << c.what;
        // No run has succeeded in this test, so the reward and the success flag must still hold
        // their starting values.
        EXPECT_EQ(DelCorporationDataSet::procReward.reward_type, Reward::Type::none) << c.what;
        EXPECT_FALSE(DelCorporationDataSet::isGreatSuccess) << c.what;
        // The reply bodies name Mars as spent, so an entry here would mean that the guardians were
        // stored from a rejected reply.
        EXPECT_TRUE(GuardianDataSet::guardian_dict.empty()) << c.what;
        EXPECT_FALSE(overlayShown()) << c.what;
    }
    EXPECT_EQ(record->left_count, 3);

    // The page: a 403, a 500 or a reply lacking a count or with an unreadable offer keeps the record
    // and the counts too.
    const json offer = {{"left_count", 1}, {"guardian1", "Mars"}, {"soulstone_count1", 2}};
    json badOffer = offer;
    badOffer["soulstone_count1"] = "two";
    struct PageCase {
        const char* what;
        int status;
        json body;
    };
    // The counts of 9 differ from the stored 3 and 2, so a page taken over in part would be
    // noticed. The last entry has a good offer, but outside the response object where it is looked
    // for.
    const std::vector<PageCase> pages = {
        {"403", 403, {{"message", "closed"}}},
        {"500", 500, json::object()},
        {"no daily_adv_count", 200,
         {{"del_corp_page_response", {{"player_del_corp", offer}, {"daily_count", 9}}}}},
        {"unreadable offer", 200,
         {{"del_corp_page_response", {{"player_del_corp", badOffer}, {"daily_count", 9}, {"daily_adv_count", 9}}}}},
        {"no response object", 200, {{"player_del_corp", offer}}},
    };
    for (const auto& c : pages) {
        // A 200 goes through setReply, which also replaces the failing status left by the case
        // before.
        if (c.status == 200) server.setReply("del_corp/DelCorpPage", c.body);
        else server.setStatus("del_corp/DelCorpPage", c.status, c.body.dump());
        int ran = 0;
        DelCorporationLogic::page([&] { ++ran; });
        ASSERT_TRUE(settle()) << c.what;
        EXPECT_EQ(ran, 0) << c.what;
        EXPECT_EQ(DelCorporationDataSet::playerDelCorporation, record) << c.what;
        EXPECT_EQ(DelCorporationDataSet::dailyCount, 3) << c.what;
        EXPECT_EQ(DelCorporationDataSet::dailyAdvCount, 2) << c.what;
        EXPECT_FALSE(overlayShown()) << c.what;
    }
}

TEST_F(DelCorporationTest, TwoRequestsInFlightReachTheirOwnContinuations) {
    // The delay holds back the first reply, so the second request starts while the first is still
    // open.
    server.setDelay("del_corp/DelCorpPage", 50);
    std::vector<char> pages;
    DelCorporationLogic::page([&] { pages.push_back('a'); });
    DelCorporationLogic::page([&] { pages.push_back('b'); });
    ASSERT_TRUE(settle());
    // Either reply may arrive first; sorting leaves the question of whether each continuation ran
    // exactly once.
    std::sort(pages.begin(), pages.end());
    EXPECT_EQ(pages, (std::vector<char>{'a', 'b'}));

    server.setDelay("del_corp/DelCorpProc", 50);
    std::vector<std::string> runs;
    // The flag passed in tells the runs apart: the ad-paid one brings a stamp and the free one
    // does not. Had one continuation been called twice or the other lost, the list would not hold
    // one of each.
    DelCorporationLogic::proc([&](bool stamped) { runs.push_back(stamped ? "ad" : "free"); }, 1, 0, 0, 0, 0, false);
    DelCorporationLogic::proc([&](bool stamped) { runs.push_back(stamped ? "ad" : "free"); }, 0, 0, 1, 0, 0, true);
    ASSERT_TRUE(settle());
    std::sort(runs.begin(), runs.end());
    EXPECT_EQ(runs, (Names{"ad", "free"}));
    // Both requests share one loading overlay, and it must be gone once the two have finished.
    EXPECT_FALSE(overlayShown());
}

}  // namespace
}  // namespace game
