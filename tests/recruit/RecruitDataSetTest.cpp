// The recruit tables, the recruit state from every source that reports it, the featured event, the skip
// flag and the regrowth of free refreshes at a fixed server clock.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/login/GameLogin.h"
#include "core/time/TimeControl.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianModel.h"
#include "market/CashDataSet.h"
#include "platform/Clock.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "player/RewardResult.h"
#include "recruit/GuardianClothesDataSet.h"
#include "recruit/RecruitDataSet.h"
#include "GameServer.h"
#include "shell/data/ModelControl.h"

namespace game {
namespace {

using nlohmann::json;
// Fixed server time in seconds. Stamps in the tests are written relative to it, so their expected
// values do not depend on when the tests run.
constexpr int64_t kRecruitDataSetNow = 1'700'000'000;

// Reads one of the server's own table files. ASSERT macros need a void function, so a missing file
// is reported with EXPECT and an empty object returned, which RecruitDataSet::initModel refuses.
json recruitServerTable(const std::string& name) {
    const auto text = server::readFile(server::GameServer::defaultDataDir() + "/model/tables/" + name + ".json");
    EXPECT_TRUE(text) << name;
    return text ? json::parse(*text) : json::object();
}

// The data sets hold static state that outlives a test. Loading the recruit table before each one
// restores the constants, which one test removes; the held recruit state is not reset, so tests
// set their own.
class RecruitDataSetTest : public testing::Test {
  protected:
    void SetUp() override {
        platform::Clock::setFixed(static_cast<double>(kRecruitDataSetNow));
        // With no difference between server and local time, server time equals the fixed clock.
        TimeControl::diffServerLocalSecondsVar = 0;
        ASSERT_TRUE(RecruitDataSet::initModel(recruitServerTable("recruit")));
    }
    // setRecruit takes a pointer because null stands for a reply without the state; this wrapper
    // covers the usual case of having one.
    static void holdState(const json& state) { RecruitDataSet::setRecruit(&state); }
};

TEST_F(RecruitDataSetTest, TheTableSetGivesTheConstantsAndOneRowPerGrade) {
    ASSERT_TRUE(RecruitDataSet::recruitConstModel);
    EXPECT_EQ(RecruitDataSet::recruitConstModel->max_refresh, 5);
    EXPECT_EQ(RecruitDataSet::recruitConstModel->refresh_tick, 600);
    EXPECT_EQ(RecruitDataSet::recruitConstModel->max_daily_cash_refresh_count, 20);
    EXPECT_EQ(RecruitDataSet::recruitConstModel->daily_adv_count, 3);
    ASSERT_EQ(RecruitDataSet::recruit_model_dict.size(), 5u);
    ASSERT_TRUE(RecruitDataSet::getRecruitModel(1));
    EXPECT_EQ(RecruitDataSet::getRecruitModel(1)->normal_recruit_count, 5);
    EXPECT_EQ(RecruitDataSet::getRecruitModel(5)->normal_recruit_count, 3);
    EXPECT_EQ(RecruitDataSet::getRecruitModel(5)->cash_recruit_cost, 500);
    // There are grades 1 to 5; a grade outside the table gives null, not a default row.
    EXPECT_FALSE(RecruitDataSet::getRecruitModel(6));
    EXPECT_TRUE(ModelControl::modelInitializer().at("recruit")) << "the set has its loader";
}

TEST_F(RecruitDataSetTest, ABrokenTableSetKeepsTheTablesItHad) {
    platform::LogCapture log;
    // In order: no set at all, a set without constants, a list with an entry that is not an
    // object, and a constant of the wrong type. The third has a readable max_refresh of 9, so
    // seeing 5 afterwards shows that nothing is taken over until the whole set has been read.
    const json cases[] = {
        json::object(),
        json{{"recruit_model_set", {{"recruit_model_list", json::array()}}}},
        json{{"recruit_model_set",
              {{"recruit_const_model", {{"max_refresh", 9}}},
               {"recruit_model_list", json::array({{{"guardian_grade", 1}}, 7})}}}},
        json{{"recruit_model_set",
              {{"recruit_const_model", {{"max_refresh", "nine"}}}, {"recruit_model_list", json::array()}}}},
    };
    for (const json& c : cases) {
        EXPECT_FALSE(RecruitDataSet::initModel(c)) << c.dump();
        EXPECT_EQ(RecruitDataSet::recruitConstModel->max_refresh, 5) << c.dump();
        EXPECT_EQ(RecruitDataSet::recruit_model_dict.size(), 5u) << c.dump();
    }
}

TEST_F(RecruitDataSetTest, TheDiamondPriceOfAGradeComesFromTheCashTable) {
    ASSERT_TRUE(CashDataSet::initModel(recruitServerTable("cash")));
    // A grade without a price gives -1, which callers can tell from any real cost. Grades 0, 6 and
    // -3 test both sides of the range.
    const std::pair<int, int> cases[] = {{0, -1}, {1, 100}, {2, 200}, {3, 300}, {4, 400}, {5, 500}, {6, -1}, {-3, -1}};
    for (auto [grade, cost] : cases) EXPECT_EQ(RecruitDataSet::getRecruitCost(grade), cost) << grade;
    // Loading replaces the cash table as a whole, so grade 3 loses the price of 300 it had above.
    ASSERT_TRUE(CashDataSet::initModel(json{{"cash_model_set", {{"cash_model_list", json::array({{{"code", "GRADE2_RECRUIT_COST"}, {"cost", 7}}})}}}}));
    EXPECT_EQ(RecruitDataSet::getRecruitCost(2), 7);
    EXPECT_EQ(RecruitDataSet::getRecruitCost(3), -1) << "a missing code";
}

TEST_F(RecruitDataSetTest, EverySourceReplacesTheStateWholeAndNoneOrBadDataKeepsIt) {
    holdState(json{{"guardian_one_type", "Xeno"}, {"guardian_one_avail", true}, {"guardian_one_counter", 2},
                   {"refresh_count", 3}});
    ASSERT_TRUE(RecruitDataSet::recruit);
    EXPECT_EQ(RecruitDataSet::recruit->guardian_one_type, "Xeno");
    EXPECT_TRUE(RecruitDataSet::recruit->guardian_one_avail);
    EXPECT_EQ(RecruitDataSet::recruit->guardian_one_counter, 2);

    platform::LogCapture log;
    RecruitDataSet::setRecruit(nullptr);
    const json notObject = json::array();
    RecruitDataSet::setRecruit(&notObject);
    // The type is readable here and the count is not. Seeing Xeno afterwards shows that a record
    // is taken whole or not at all.
    const json unreadable = {{"guardian_one_type", "Vale"}, {"refresh_count", "many"}};
    RecruitDataSet::setRecruit(&unreadable);
    EXPECT_EQ(RecruitDataSet::recruit->guardian_one_type, "Xeno") << "kept";
    EXPECT_EQ(RecruitDataSet::recruit->refresh_count, 3);

    // A reward result's member replaces it wholesale: fields it lacks are back to their defaults.
    const json grant = {{"recruit", {{"guardian_two_type", "Nova"}, {"refresh_count", 1}}}};
    RewardResult::setdata(&grant);
    EXPECT_EQ(RecruitDataSet::recruit->guardian_two_type, "Nova");
    EXPECT_EQ(RecruitDataSet::recruit->guardian_one_type, "");
    EXPECT_EQ(RecruitDataSet::recruit->refresh_count, 1);
    // The log would hold this line if the reward code had found no setter for the recruit member.
    EXPECT_FALSE(log.contains("RecruitDataSet.setRecruit\thas no hand-over function"));

    // The login's game data hands "recruit" to the same setter.
    GameLogin::procGameData(json{{"recruit", {{"guardian_one_type", "Coral"}, {"adv_remain_count", 2}}}});
    EXPECT_EQ(RecruitDataSet::recruit->guardian_one_type, "Coral");
    EXPECT_EQ(RecruitDataSet::recruit->adv_remain_count, 2);
}

// Server stamps after 2038 (past the 32-bit range) are read whole: the record is taken, not refused.
TEST_F(RecruitDataSetTest, StampsAfter2038AreReadWhole) {
    // The first stamp is 2 to the power 31, one more than a signed 32-bit integer can hold.
    const int64_t stamps[] = {2147483648LL, 4102444800LL};  // 2038-01-19 03:14:08 and 2100-01-01
    for (const int64_t at : stamps) {
        SCOPED_TRACE(at);
        // A different state is held first. If the late stamps got the new record refused, Old
        // would remain and the type check would fail.
        holdState(json{{"guardian_one_type", "Old"}});
        platform::LogCapture log;
        holdState(json{{"guardian_one_type", "Xeno"}, {"adv_refresh_at", at}, {"refresh_update_at", at + 1}});
        ASSERT_TRUE(RecruitDataSet::recruit);
        EXPECT_EQ(RecruitDataSet::recruit->guardian_one_type, "Xeno");
        EXPECT_EQ(RecruitDataSet::recruit->adv_refresh_at, at);
        EXPECT_EQ(RecruitDataSet::recruit->refresh_update_at, at + 1);
        GuardianClothesDataSet::setPlayerGuardianClothes(json{{"ticket_count", 3}, {"adv_refresh_at", at}});
        ASSERT_TRUE(GuardianClothesDataSet::playerGuardianClothes);
        EXPECT_EQ(GuardianClothesDataSet::playerGuardianClothes->ticket_count, 3);
        EXPECT_EQ(GuardianClothesDataSet::playerGuardianClothes->adv_refresh_at, at);
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    }
}

TEST_F(RecruitDataSetTest, TheFeaturedEventTakesEachPlaceOnItsOwnAndItsEnd) {
    // The guardian table is needed first, because the event carries type names that are looked up
    // there as models.
    ASSERT_TRUE(GuardianDataSet::initModel(recruitServerTable("guardian")));
    const json event = {{"guardian_type1", "Warden"}, {"guardian_type3", "Coral"}, {"event_end_time", kRecruitDataSetNow + 90}};
    RecruitDataSet::setRecruitEvent(&event);
    ASSERT_TRUE(RecruitDataSet::eventGuardian1);
    EXPECT_EQ(RecruitDataSet::eventGuardian1->guardian_type, "Warden");
    EXPECT_FALSE(RecruitDataSet::eventGuardian2) << "no guardian_type2";
    ASSERT_TRUE(RecruitDataSet::eventGuardian3);
    EXPECT_EQ(RecruitDataSet::eventGuardian3->guardian_type, "Coral");
    EXPECT_EQ(RecruitDataSet::recruitEventEndAt, kRecruitDataSetNow + 90);

    RecruitDataSet::setRecruitEvent(nullptr);
    EXPECT_EQ(RecruitDataSet::eventGuardian1->guardian_type, "Warden") << "none keeps the event";

    const json noEnd = {{"guardian_type2", "Nobody"}, {"guardian_type1", "Nova"}};
    RecruitDataSet::setRecruitEvent(&noEnd);
    EXPECT_EQ(RecruitDataSet::eventGuardian1->guardian_type, "Nova");
    EXPECT_FALSE(RecruitDataSet::eventGuardian2) << "a type the guardian table lacks";
    // An event replaces all three places: Coral from the event before is gone because this one
    // names no third guardian, and the missing end time likewise becomes 0.
    EXPECT_FALSE(RecruitDataSet::eventGuardian3);
    EXPECT_EQ(RecruitDataSet::recruitEventEndAt, 0);
}

TEST_F(RecruitDataSetTest, TheSkipFlagIsThePreferenceIntegerPlayerStage) {
    EXPECT_FALSE(RecruitDataSet::getIsRecruitSkip());
    RecruitDataSet::setIsRecruitSkip(true);
    EXPECT_TRUE(RecruitDataSet::getIsRecruitSkip());
    EXPECT_EQ(platform::Prefs::GetInt("player_stage", -1), 1);
    RecruitDataSet::setIsRecruitSkip(false);
    EXPECT_EQ(platform::Prefs::GetInt("player_stage", -1), 0);
    platform::Prefs::SetInt("player_stage", 7);
    // The setter writes 1 or 0, but the getter also takes another non-zero integer, here 7, as
    // set.
    EXPECT_TRUE(RecruitDataSet::getIsRecruitSkip());
}

// Cap 5, tick 600.
struct RecruitRegrowthCase {
    const char* name;
    int count;
    // When the next refresh is due, not when the last one came. Zero or less means none is
    // pending.
    int64_t updateAt;  // server seconds
    int heldNow;
    // Zero when no further growth is due.
    int64_t nextGrowth;
};

TEST_F(RecruitDataSetTest, FreeRefreshesRegrowByWholeTicksUpToTheCap) {
    constexpr int64_t now = kRecruitDataSetNow;
    // Below the cap, a due stamp gives one refresh plus one for each whole 600 s since. For 700 s
    // ago that is 1 + 1, so 2 becomes 4, and the next is due at now - 700 + 1200 = now + 500. For
    // 1900 s ago it is 1 + 3, so 6 is cut to 5 and nothing stays pending. A count already above
    // the cap is not cut down: 7 stays 7.
    const RecruitRegrowthCase cases[] = {
        {"example: 700 s ago", 2, now - 700, 4, now + 500},
        {"example: 1900 s ago, capped", 2, now - 1900, 5, 0},
        {"growth exactly now", 2, now, 3, now + 600},
        {"growth ahead", 2, now + 300, 2, now + 300},
        {"one second short of the second tick", 2, now - 599, 3, now + 1},
        {"the second tick exactly", 2, now - 600, 4, now + 600},
        {"one below the cap, growth passed", 4, now - 10, 5, 0},
        {"at the cap", 5, now - 10, 5, 0},
        {"above the cap, growth passed", 7, now - 700, 7, 0},
        {"above the cap, growth ahead", 7, now + 50, 7, now + 50},
        {"no growth pending (0)", 2, 0, 2, 0},
        {"no growth pending (negative)", 2, -5, 2, 0},
    };
    for (const auto& c : cases) {
        holdState(json{{"refresh_count", c.count}, {"refresh_update_at", c.updateAt}});
        EXPECT_EQ(RecruitDataSet::recruit->getTicketCount(), c.heldNow) << c.name;
        EXPECT_EQ(RecruitDataSet::recruit->getTicketUpdateAt(), c.nextGrowth) << c.name;
    }
}

TEST_F(RecruitDataSetTest, WithoutTheRecruitConstantsNothingGrows) {
    // Takes away the cap and the tick length, without which no growth can be worked out. SetUp
    // loads them again for the next test.
    RecruitDataSet::recruitConstModel.reset();
    holdState(json{{"refresh_count", 2}, {"refresh_update_at", kRecruitDataSetNow - 700}});
    EXPECT_EQ(RecruitDataSet::recruit->getTicketCount(), 2);
    EXPECT_EQ(RecruitDataSet::recruit->getTicketUpdateAt(), 0);
    holdState(json{{"refresh_count", 2}, {"refresh_update_at", kRecruitDataSetNow + 70}});
    // A stamp still ahead is passed on as it is, since that needs neither constant; the stamp
    // already past gave 0 above.
    EXPECT_EQ(RecruitDataSet::recruit->getTicketUpdateAt(), kRecruitDataSetNow + 70);
}

}  // namespace
}  // namespace game
