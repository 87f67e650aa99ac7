// The dispatch tables, slots and pieces, the conditions, the party preparation with its automatic
// selection, and the completion timer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/foundation/Updater.h"
#include "core/time/TickGenerator.h"
#include "dungeons/DispatchDataSet.h"
#include "dungeons/DispatchTestSupport.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "player/RewardResult.h"
#include "shell/data/ModelControl.h"

namespace game {
namespace {

using nlohmann::json;
using namespace dispatch_test;
using CT = ConditionType;
using State = Dispatch::DispatchState;

// Counts matching lines, not occurrences: each comparison adds 0 or 1. The tests use it to show
// that a message is logged once, which LogCapture's contains() cannot tell.
size_t dispatchLinesWith(const platform::LogCapture& log, const std::string& text) {
    size_t n = 0;
    for (const auto& line : log.lines()) n += line.find(text) != std::string::npos;
    return n;
}

// Gives the slot numbers in list order as text, so that order and content are checked in one
// comparison.
Names dispatchSlotOrder() {
    Names out;
    for (const auto& d : DispatchDataSet::getDispatchList()) out.push_back(std::to_string(d->slot));
    return out;
}

TEST(DispatchDataSetTables, TheSampleSetFillsEveryTableInItsOrder) {
    ASSERT_TRUE(DispatchDataSet::initModel(serverData("model/tables/dispatch.json")));
    EXPECT_EQ(DispatchDataSet::dispatchModelDic.size(), 40u);
    EXPECT_EQ(DispatchDataSet::restrictionModelDic.size(), 19u);
    EXPECT_EQ(DispatchDataSet::levelModelDic.size(), 10u);
    EXPECT_EQ(DispatchDataSet::getPieceModelList().size(), 12u);

    auto q = DispatchDataSet::getDispatchModel(104);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->grade, 1);
    EXPECT_EQ(q->tick, 3600);
    EXPECT_EQ(q->exp, 20);
    EXPECT_EQ(q->restrictionArr, (std::vector<int>{2, 8, 15}));
    EXPECT_EQ(q->reward.reward_type, Reward::Type::material);
    EXPECT_EQ(q->reward.count, 30);
    // A piece reward names its piece in pieceId and keeps the amount in count, so both have to be
    // read from the row.
    q = DispatchDataSet::getDispatchModel(105);
    EXPECT_EQ(q->reward.reward_type, Reward::Type::piece);
    EXPECT_EQ(q->reward.pieceId, 2);
    EXPECT_EQ(q->reward.count, 2);
    // An empty restriction text must give no ids at all, not a single id of 0.
    EXPECT_TRUE(DispatchDataSet::getDispatchModel(101)->restrictionArr.empty()) << "an empty text";
    EXPECT_EQ(DispatchDataSet::getDispatchModel(140)->grade, 8);

    auto lv = DispatchDataSet::getLevelModel(2);
    ASSERT_TRUE(lv);
    EXPECT_EQ(lv->accum_exp, 100);
    EXPECT_EQ(lv->dispatch_count, 4);
    EXPECT_EQ(lv->totalProb(), 60);
    const PieceModel* piece = DispatchDataSet::getPieceModel(1);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->piece_count, 30);
    EXPECT_EQ(piece->reward.reward_type, Reward::Type::guardian);
    EXPECT_EQ(piece->reward.guardian_type, "Zephyr");

    // An id without a row gives an empty result from each lookup, so callers have to check before
    // reading through it.
    EXPECT_FALSE(DispatchDataSet::getDispatchModel(1));
    EXPECT_FALSE(DispatchDataSet::getRestrictionModel(99));
    EXPECT_FALSE(DispatchDataSet::getLevelModel(11));
    EXPECT_FALSE(DispatchDataSet::getPieceModel(7));
}

TEST(DispatchDataSetTables, ARowThatCannotBeReadKeepsTheTablesAndTheLoaderIsRegistered) {
    // A good load comes first, so that there is something to keep when the two bad ones fail.
    ASSERT_TRUE(DispatchDataSet::initModel(serverData("model/tables/dispatch.json")));
    json bad = serverData("model/tables/dispatch.json");
    // Text where a number belongs makes just one level row unreadable, yet the whole load is
    // refused and the quests stay as they were.
    bad["dispatch_model_set"]["dispatch_level_list"][0]["accum_exp"] = "many";
    EXPECT_FALSE(DispatchDataSet::initModel(bad));
    EXPECT_EQ(DispatchDataSet::dispatchModelDic.size(), 40u);
    EXPECT_FALSE(DispatchDataSet::initModel(json{{"other_set", json::object()}}));
    EXPECT_EQ(DispatchDataSet::levelModelDic.size(), 10u);
    // Only the registration under this name is checked; the loader is not run through it.
    EXPECT_TRUE(ModelControl::modelInitializer().count("dispatch"));
}

TEST(DispatchDataSetTables, RestrictionTextsAreReadInOrderAndUnreadableIdsSkipped) {
    // Starts before the load, so that the message about the unreadable id is caught.
    platform::LogCapture log;
    // The text holds one case per entry: 3 is plain, 1 has a space before it, x cannot be read,
    // the next is empty, and 17 follows the gap. Only 3, 1 and 17 remain, in that order. The set
    // has no restriction, level or piece list, and the load still succeeds.
    const json set = {{"dispatch_model_set",
                       {{"dispatch_model_list",
                         {{{"id", 1},
                           {"restriction", "3, 1,x,,17"},
                           {"reward", {{"reward_type", "flask"}, {"count", 5}, {"piece_id", 0}}}},
                          {{"id", 2}, {"restriction", "12"}}}}}}};
    ASSERT_TRUE(DispatchDataSet::initModel(set));
    EXPECT_EQ(DispatchDataSet::getDispatchModel(1)->restrictionArr, (std::vector<int>{3, 1, 17}));
    EXPECT_EQ(DispatchDataSet::getDispatchModel(2)->restrictionArr, (std::vector<int>{12}));
    // The second quest carries no reward, which reads as none and does not fail the row.
    EXPECT_EQ(DispatchDataSet::getDispatchModel(2)->reward.reward_type, Reward::Type::none);
    EXPECT_TRUE(log.contains("restriction id unreadable"));
}

TEST(DispatchDataSetTables, ConditionTypesAreDerivedFromTypeAndValue) {
    struct Case {
        const char* type;
        int value;
        CT want;
    };
    // Covers the edges of the ranges: group stops at 3, while rank and grade go up to 7. Values
    // just outside, such as group 0 and 4 or rank 8, and the unknown type level all give NONE.
    const Case cases[] = {
        {"group", 1, CT::GROUP_PATCH}, {"group", 3, CT::GROUP_CHEAT}, {"group", 0, CT::NONE},
        {"group", 4, CT::NONE},        {"rank", 1, CT::RANK_1},       {"rank", 7, CT::RANK_7},
        {"rank", 8, CT::NONE},         {"grade", 1, CT::GRADE_1},     {"grade", 5, CT::GRADE_5},
        {"grade", 7, CT::GRADE_7},     {"grade", 0, CT::NONE},        {"level", 2, CT::NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.value));
        // The JSON has no condition type. It is worked out while the row is read, so making the
        // bean is enough to test it.
        auto row = Bean::makeBean<DispatchRestrictionModel>(
            json{{"id", 1}, {"type", c.type}, {"value", c.value}, {"count", 1}});
        EXPECT_EQ(row->condition_type, c.want);
    }
}

class DispatchDataSetTest : public testing::Test {
  protected:
    // The clock goes to the login time before the sample is loaded, so the quests' reward times
    // are judged against that moment.
    void SetUp() override {
        atLoginTime();
        loadDispatchSample();
    }
    // A quest of its own with the given conditions, each (type, value, count).
    std::shared_ptr<DispatchModel> quest(std::vector<std::tuple<const char*, int, int>> conditions) {
        // The quest is handed over directly and not stored in the quest table, but its conditions
        // must be, because a quest names them only by id. Two conditions become rows 901 and 902.
        // Each call starts again at 901 and overwrites the rows of the call before, so only the
        // latest quest keeps its own conditions.
        auto dm = std::make_shared<DispatchModel>();
        dm->id = 900;
        int id = 900;
        for (auto [type, value, count] : conditions) {
            ++id;
            DispatchDataSet::restrictionModelDic[id] = Bean::makeBean<DispatchRestrictionModel>(
                json{{"id", id}, {"type", type}, {"value", value}, {"count", count}});
            dm->restrictionArr.push_back(id);
        }
        return dm;
    }
    static Names members(CT type) {
        // A type without a list gives a marker, which keeps it apart from a condition whose list
        // exists but has no members yet.
        const auto* list = DispatchDataSet::curPartyDic.find(type);
        return list ? *list : Names{"(no list)"};
    }
};

TEST_F(DispatchDataSetTest, TheLoginFillsPiecesAndSlotsAndAReplacedSlotKeepsItsPlace) {
    EXPECT_EQ(dispatchSlotOrder(), (Names{"1", "2", "3", "4", "5"}));
    auto running = DispatchDataSet::getDispatch(2);
    ASSERT_TRUE(running);
    // State and guardians are read from the same row; the comma-separated text becomes a list, and
    // the empty text of slot 1 an empty one.
    EXPECT_EQ(running->state, State::PROCESSING);
    EXPECT_EQ(running->cur_guardian_arr, (Names{"Fatality", "Nova"}));
    EXPECT_EQ(running->reward_at, 1'700'003'600);
    EXPECT_TRUE(DispatchDataSet::getDispatch(1)->cur_guardian_arr.empty());
    EXPECT_TRUE(DispatchDataSet::getDispatch(4)->lock_refresh);
    EXPECT_EQ(DispatchDataSet::getDispatch(5)->state, State::DONE);
    ASSERT_EQ(DispatchDataSet::getPlayerPieceList().size(), 11u);
    EXPECT_EQ(DispatchDataSet::getPlayerPiece(1)->count, 25);
    EXPECT_FALSE(DispatchDataSet::playerDispatch) << "the login carries no dispatch record";

    // A single object updates one slot in place, so slot 2 stays second, while the unknown slot 9
    // goes to the end.
    DispatchDataSet::setDispatch(json{{"slot", 2}, {"state", 0}, {"dispatch_id", 120}, {"cur_guardian", ""}});
    DispatchDataSet::setDispatch(json{{"slot", 9}, {"state", 7}, {"dispatch_id", 120}});
    EXPECT_EQ(dispatchSlotOrder(), (Names{"1", "2", "3", "4", "5", "9"}));
    EXPECT_EQ(DispatchDataSet::getDispatch(2)->dispatch_id, 120);
    // 7 is not a named state. It is kept without being mapped to another, so code that branches on
    // the state must cope with such a value.
    EXPECT_EQ(static_cast<int>(DispatchDataSet::getDispatch(9)->state), 7) << "stored as read";

    // An array replaces the whole list and sets its order, unlike the single object above: only
    // slots 4 and 1 remain.
    DispatchDataSet::setDispatch(json::array({{{"slot", 4}}, {{"slot", 1}}}));
    EXPECT_EQ(dispatchSlotOrder(), (Names{"4", "1"}));

    // Pieces: the owned count replaces, a new piece goes last.
    DispatchDataSet::setPlayerPiece(
        json::array({{{"piece_id", 7}, {"count", 2}}, {{"piece_id", 1}, {"count", 3}}}));
    EXPECT_EQ(DispatchDataSet::getPlayerPiece(1)->count, 3);
    EXPECT_EQ(DispatchDataSet::getPlayerPieceList().back()->piece_id, 7);
}

TEST_F(DispatchDataSetTest, ConditionsAreMetByGroupRankAndGradeValue) {
    struct Case {
        const char* type;
        int value;
        const char* guardian;
        bool met;
    };
    // Raven passes grade 4 but not 5, and Sasquatch rank 2 but not 3. Values outside the ranges,
    // rank 8 and grade 0, are met by neither guardian tried.
    const Case cases[] = {
        {"group", 1, "Sasquatch", true}, {"group", 2, "Sasquatch", false}, {"group", 2, "Raven", true},
        {"group", 3, "Mars", true},      {"group", 3, "Warden", false},    {"rank", 1, "Goblet", true},
        {"rank", 2, "Sasquatch", true},  {"rank", 3, "Sasquatch", false},  {"rank", 2, "Mars", false},
        {"grade", 4, "Raven", true},     {"grade", 5, "Raven", false},     {"grade", 5, "Mars", true},
        {"grade", 1, "Pebble", true},    {"rank", 8, "Sasquatch", false},  {"grade", 0, "Pebble", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.value) + " " + c.guardian);
        auto row = Bean::makeBean<DispatchRestrictionModel>(
            json{{"id", 1}, {"type", c.type}, {"value", c.value}, {"count", 1}});
        auto g = GuardianDataSet::getGuardian(c.guardian);
        ASSERT_TRUE(g);
        EXPECT_EQ(DispatchDataSet::isCorrectCondition(*row, *g), c.met);
    }
}

TEST_F(DispatchDataSetTest, APreparationOffersOnlyGuardiansAtHomeAndCountsMembersPerCondition) {
    // Asks for two of group 2 and one of grade 4. Preparing the party also collects who is away,
    // and leaves the other ten on standby.
    DispatchDataSet::initPartyData(quest({{"group", 2, 2}, {"grade", 4, 1}}));
    EXPECT_EQ(DispatchDataSet::dispatchGList, (Names{"Fatality", "Nova", "Goblet", "Thorn", "Quill"}));
    for (const char* away : {"Fatality", "Nova", "Goblet", "Thorn", "Quill"})
        EXPECT_TRUE(DispatchDataSet::isGuardianDispatching(*GuardianDataSet::getGuardian(away))) << away;
    EXPECT_EQ(DispatchDataSet::standbyList().size(), 10u);
    for (const auto& g : DispatchDataSet::standbyList())
        EXPECT_FALSE(DispatchDataSet::isGuardianDispatching(*g)) << g->guardian_type;
    // The list for a condition exists from the start and is empty, so this is not the marker for a
    // missing one.
    EXPECT_EQ(members(CT::GROUP_PUBLI), Names{});
    EXPECT_FALSE(DispatchDataSet::checkDispatchRestrictionCount());

    DispatchDataSet::addParty("Raven");  // Publi, four stars: counts twice
    DispatchDataSet::addParty("Mars");   // Cheat, five stars
    DispatchDataSet::addParty("Raven");  // already in
    DispatchDataSet::addParty("");
    // The second Raven and the empty name are ignored without an error.
    EXPECT_EQ(DispatchDataSet::partyGList, (Names{"Raven", "Mars"}));
    EXPECT_EQ(members(CT::GROUP_PUBLI), Names{"Raven"});
    // Mars has five stars and still counts here, so a grade condition is a minimum and not an
    // exact match.
    EXPECT_EQ(members(CT::GRADE_4), (Names{"Raven", "Mars"}));
    // The grade condition is more than met, but group 2 has only Raven and needs two. Every
    // condition has to reach its count.
    EXPECT_FALSE(DispatchDataSet::checkDispatchRestrictionCount());
    DispatchDataSet::addParty("Gale");
    // Gale is the second of group 2. Three members now stand in the party, which leaves seven of
    // the ten on standby.
    EXPECT_TRUE(DispatchDataSet::checkDispatchRestrictionCount());
    EXPECT_EQ(DispatchDataSet::standbyList().size(), 7u);

    // Leaving has to undo the joining everywhere: Raven goes from both condition lists and returns
    // to the end of standby.
    DispatchDataSet::removeParty("Raven");
    EXPECT_EQ(DispatchDataSet::partyGList, (Names{"Mars", "Gale"}));
    EXPECT_EQ(members(CT::GROUP_PUBLI), Names{"Gale"});
    EXPECT_EQ(members(CT::GRADE_4), Names{"Mars"});
    EXPECT_EQ(DispatchDataSet::standbyGList.back(), "Raven");

    // A guardian not in the party (here one away on another slot) is never put on standby.
    DispatchDataSet::removeParty("Fatality");
    DispatchDataSet::removeParty("Raven");
    // Seven plus the returned Raven. The second removal of Raven finds nobody in the party and
    // must not add a duplicate.
    EXPECT_EQ(DispatchDataSet::standbyList().size(), 8u);
    EXPECT_EQ(std::count(DispatchDataSet::standbyGList.begin(), DispatchDataSet::standbyGList.end(), "Raven"),
              1);
    EXPECT_FALSE(
        std::count(DispatchDataSet::standbyGList.begin(), DispatchDataSet::standbyGList.end(), "Fatality"));

    // The party list is in the base order, not the joining order.
    EXPECT_EQ(types(DispatchDataSet::partyList()), (Names{"Mars", "Gale"}));
    DispatchDataSet::initPartyData(quest({}));
    EXPECT_TRUE(DispatchDataSet::partyGList.empty()) << "every opening starts empty";
    EXPECT_TRUE(DispatchDataSet::checkDispatchRestrictionCount()) << "no conditions";
    // The two checks differ for a quest without conditions: the party as a whole is good enough,
    // but no single guardian counts as meeting a condition.
    EXPECT_FALSE(DispatchDataSet::isCorrectCondition(*GuardianDataSet::getGuardian("Mars")));
}

TEST_F(DispatchDataSetTest, ThePartyHoldsAtMostEightGuardians) {
    DispatchDataSet::initPartyData(quest({}));
    // Eight of the ten guardians at home, so two are left over and the ninth join can be tried
    // with a guardian who is really available.
    const Names eight = {"Sasquatch", "Mars", "Gale", "Onyx", "Pebble", "Ember", "Frost", "Vale"};
    for (const auto& t : eight) DispatchDataSet::addParty(t);
    DispatchDataSet::addParty("Raven");
    EXPECT_EQ(DispatchDataSet::partyGList, eight);
    // The refused Raven must stay on standby; a guardian taken off before the limit was checked
    // would be in neither list.
    EXPECT_EQ(DispatchDataSet::standbyGList, (Names{"Warden", "Raven"})) << "in the base order";
}

TEST_F(DispatchDataSetTest, AQuestWithAMissingRestrictionRowSkipsIt) {
    platform::LogCapture log;
    auto dm = quest({{"grade", 3, 1}});
    dm->restrictionArr.push_back(999);
    // Prepared twice on purpose. The lists must be rebuilt and not extended, so one condition
    // remains and not two, and the missing row must not be reported again.
    DispatchDataSet::initPartyData(dm);
    DispatchDataSet::initPartyData(dm);
    ASSERT_EQ(DispatchDataSet::drmList.size(), 1u);
    EXPECT_EQ(DispatchDataSet::curPartyDic.size(), 1u);
    EXPECT_EQ(dispatchLinesWith(log, "restriction without a row"), 1u) << "logged once";
}

TEST_F(DispatchDataSetTest, AutoSelectFillsTowardsTheConditions) {
    struct Case {
        const char* name;
        std::vector<std::tuple<const char*, int, int>> conditions;
        Names before;   // the party before the button
        Names standby;  // the standby types, when the case narrows them
        Names party;    // partyGList afterwards, in joining order
        bool unchanged;
    };
    // A selection starts over and does not add to the party: Mars is dropped for Raven, who meets
    // both conditions alone. Too few matches still give a partial party, as with Warden. When
    // nobody meets both, Sasquatch, who fits the rank condition, joins between Vale and Mars, so
    // the pick follows grade and does not finish one condition before the next.
    const Case cases[] = {
        {"no conditions, a party", {}, {"Mars"}, {}, {}, false},
        {"no conditions, no party", {}, {}, {}, {}, true},
        {"one Patch for two", {{"group", 1, 2}}, {}, {"Warden", "Gale", "Mars"}, {"Warden"}, false},
        {"one meeting both first", {{"group", 2, 1}, {"grade", 4, 1}}, {"Mars"}, {}, {"Raven"}, false},
        {"the same outcome", {{"group", 2, 1}, {"grade", 4, 1}}, {"Raven"}, {}, {"Raven"}, true},
        {"none meets both: lowest grade first",
         {{"group", 3, 2}, {"rank", 2, 1}},
         {},
         {},
         {"Vale", "Sasquatch", "Mars"},
         false},
        {"lowest grade and rank first", {{"grade", 2, 2}}, {}, {}, {"Gale", "Frost"}, false},
        {"conditions nobody meets", {{"rank", 5, 1}, {"grade", 7, 1}}, {"Mars"}, {}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DispatchDataSet::initPartyData(quest(c.conditions));
        for (const auto& t : c.before) DispatchDataSet::addParty(t);
        // Has to come after the preparation, which fills the standby list anew, and before the
        // selection, which draws from it.
        if (!c.standby.empty()) DispatchDataSet::standbyGList = c.standby;
        // The result is true when the selection ends with the party it began with. So an empty
        // party that stays empty gives true, and clearing Mars gives false.
        EXPECT_EQ(DispatchDataSet::autoSelect(), c.unchanged);
        EXPECT_EQ(DispatchDataSet::partyGList, c.party);
        // Whoever was picked must have left standby, or the same guardian could be offered twice.
        for (const auto& t : c.party)
            EXPECT_EQ(
                std::count(DispatchDataSet::standbyGList.begin(), DispatchDataSet::standbyGList.end(), t), 0);
    }
}

// The one-second tick on the fixed step, with the device clock moving with the frames.
class DispatchTimerTest : public DispatchDataSetTest {
  protected:
    // The base SetUp comes first because it sets the clock and loads the sample; only then is the
    // tick started on this fixture's own host.
    void SetUp() override {
        DispatchDataSetTest::SetUp();
        TickGenerator::init(host);
        Updater::addCallbackNoParam(Updater::CallbackKey::dispatch_new_finished, this,
                                    &DispatchTimerTest::onFinished);
    }
    // The registration holds this, so it is removed with the same key, owner and method before the
    // fixture goes away.
    void TearDown() override {
        Updater::removeCallback(Updater::CallbackKey::dispatch_new_finished, this,
                                &DispatchTimerTest::onFinished);
    }
    void onFinished() { ++finished; }
    // The clock moves before the frame, so a tick within the step already sees the new time. A
    // quarter is exact in binary, so the loop does not drift: 49 seconds are exactly 196 steps.
    void runSeconds(double seconds) {
        for (double t = 0; t < seconds; t += 0.25) {
            platform::Clock::advance(0.25);
            platform::FrameLoop::step(0.25);
        }
    }
    // One slot row as the login sends it. The tests choose state and reward time; the quest and
    // the guardian are the same throughout.
    static json slot(int n, int state, int64_t rewardAt) {
        return {{"slot", n},
                {"state", state},
                {"dispatch_id", 101},
                {"cur_guardian", "Mars"},
                {"reward_at", rewardAt}};
    }

    platform::RoutineHost host;
    int finished = 0;
};

TEST_F(DispatchTimerTest, OnlyTheEarliestRunningQuestIsWatched) {
    const int64_t now = kDispatchLoginTime;
    // Slot 2 has the nearest time but is not running, so the timer must settle on slot 3 at 50
    // seconds and not on slot 1 at 100.
    DispatchDataSet::setLoginDispatchData(json{
        {"dispatch_list", json::array({slot(1, 1, now + 100), slot(2, 0, now + 10), slot(3, 1, now + 50)})}});
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(DispatchDataSet::isExistFinishDispatch());
    runSeconds(49);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(DispatchDataSet::isExistFinishDispatch());
    // Now 51 seconds have passed, one beyond the end of slot 3.
    runSeconds(2);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(DispatchDataSet::isExistFinishDispatch());
    // This makes 111 seconds in all, which is past the end of slot 1 too.
    runSeconds(60);
    EXPECT_EQ(finished, 1) << "the later quest raises nothing until the timer is recomputed";
    EXPECT_TRUE(DispatchDataSet::isExistFinishDispatch());
}

TEST_F(DispatchTimerTest, AQuestPastAtLoginIsFinishedAtOnceAndNoneRunningHasNoTimer) {
    // The sample: slot 3 ended before the login.
    DispatchDataSet::setLoginDispatchData(sampleGame()["dispatch_data"]);
    EXPECT_TRUE(DispatchDataSet::isExistFinishDispatch());
    // The finished state is known from the login itself. The event marks only the moment a watched
    // time is reached, so code that needs the state at the start has to ask for it.
    runSeconds(3);
    EXPECT_EQ(finished, 0) << "no event for a time already past";

    // Slot 2 has a time in the past, but its state is not the running one, so it gives neither a
    // timer nor a finished quest.
    DispatchDataSet::setLoginDispatchData(
        json{{"dispatch_list", json::array({slot(1, 0, 0), slot(2, 2, kDispatchLoginTime - 5)})}});
    EXPECT_FALSE(DispatchDataSet::checkCompleteDispatchTimer);
    EXPECT_FALSE(DispatchDataSet::isExistFinishDispatch());
}

TEST_F(DispatchDataSetTest, ReplyAppliersStoreInTheirOrder) {
    const json player = {{"id", 1001}, {"cash", 77}};
    const json pd = {{"level", 4}, {"exp", 650}, {"refresh_at", kDispatchLoginTime + 60}};
    // One page reply brings the player, the dispatch record and the slots together. The record was
    // missing after the login, so this is where it first appears.
    DispatchDataSet::afterPage(player, pd, sampleGame()["dispatch_data"]["dispatch_list"]);
    EXPECT_EQ(PlayerDataSet::player->cash, 77);
    ASSERT_TRUE(DispatchDataSet::playerDispatch);
    EXPECT_EQ(DispatchDataSet::playerDispatch->level, 4);
    EXPECT_EQ(DispatchDataSet::playerDispatch->refresh_at, kDispatchLoginTime + 60);

    // A collection: the guardian as held before the grant, the reward, the pieces, the slot.
    const json reward = {
        {"reward_type", "guardian"}, {"count", 1}, {"piece_id", 0}, {"guardian_type", "Zephyr"}};
    const json result = {
        {"guardian_list",
         json::array({{{"guardian_type", "Zephyr"}, {"grade", 5}, {"rank", 1}, {"is_has_ally", true}}})}};
    const json done = {{"slot", 3}, {"state", 2}, {"dispatch_id", 106}, {"cur_guardian", ""}};
    // The order matters: the earlier state of the guardian has to be taken before the result is
    // applied. Afterwards the stored Zephyr is owned while the kept one is not, so the two must be
    // separate objects.
    DispatchDataSet::afterDispatchEnd(player, reward, result, pd, done);
    EXPECT_EQ(DispatchDataSet::dispatchReward.reward_type, Reward::Type::guardian);
    ASSERT_TRUE(DispatchDataSet::dispatchPrevGuardian);
    EXPECT_FALSE(DispatchDataSet::dispatchPrevGuardian->is_has_ally) << "taken before the grant";
    EXPECT_TRUE(GuardianDataSet::getGuardian("Zephyr")->is_has_ally);
    // The reply empties slot 3, so its guardians are home again. Only Fatality and Nova, who are
    // on slot 2, are still away.
    EXPECT_EQ(DispatchDataSet::dispatchGList, (Names{"Fatality", "Nova"}));
    EXPECT_FALSE(DispatchDataSet::isExistFinishDispatch()) << "the finished slot was collected";

    const json piece = {{"piece_id", 1}, {"count", 0}};
    const json flask = {{"reward_type", "flask"}, {"count", 2000}, {"piece_id", 0}};
    // A flask reward comes with an empty result, so no earlier guardian may be kept for it.
    DispatchDataSet::afterPieceAssemble(player, flask, {}, piece);
    EXPECT_EQ(DispatchDataSet::pieceAssembleReward.reward_type, Reward::Type::flask);
    EXPECT_FALSE(DispatchDataSet::pieceAssembleGuardian);
    // A piece that is used up keeps its record with a count of 0, so the lookup still finds it.
    EXPECT_EQ(DispatchDataSet::getPlayerPiece(1)->count, 0);

    const json locked = {{"slot", 1}, {"state", 0}, {"dispatch_id", 101}, {"lock_refresh", true}};
    // Just this one slot is sent, and it replaces the stored slot 1 together with its lock.
    DispatchDataSet::afterRefreshLock(locked);
    EXPECT_TRUE(DispatchDataSet::getDispatch(1)->lock_refresh);
}

TEST_F(DispatchDataSetTest, GapsInTheTablesAreLoggedOncePerRow) {
    platform::LogCapture log;
    // Built by hand and not stored in the slot list, so the lookup has to work from the quest id
    // in the record alone.
    Dispatch orphan;
    orphan.slot = 8;
    orphan.dispatch_id = 5;
    EXPECT_FALSE(DispatchDataSet::questOf(orphan));
    // The repeated call shows that the message is tied to the row: the result is empty again, but
    // no second line is written.
    EXPECT_FALSE(DispatchDataSet::questOf(orphan));
    EXPECT_EQ(dispatchLinesWith(log, "names a quest without a row"), 1u);
    Reward unknownPiece(Reward::Type::piece, 3);
    unknownPiece.pieceId = 44;
    // Comparing addresses shows that the reward passed in is returned by reference and not copied,
    // so the caller has to keep it alive while using the result.
    EXPECT_EQ(&DispatchDataSet::pictureOf(unknownPiece), &unknownPiece) << "shown as itself";
    DispatchDataSet::pictureOf(unknownPiece);
    EXPECT_EQ(dispatchLinesWith(log, "piece reward without a piece row"), 1u);
    Reward known(Reward::Type::piece, 3);
    known.pieceId = 1;
    // A piece is pictured as what it assembles into: piece 1 leads to its row, whose reward is the
    // guardian Zephyr.
    EXPECT_EQ(DispatchDataSet::pictureOf(known).guardian_type, "Zephyr");
}

TEST(DispatchProvidedTest, TheInventionResourcesAndTheRewardedDmonAreProvided) {
    // Asks only whether each of the three has been supplied and calls none of them, so no tables,
    // sample or clock are set up.
    EXPECT_TRUE(DispatchDataSet::inventionMaterial.provided());
    EXPECT_TRUE(DispatchDataSet::inventionShard.provided());
    EXPECT_TRUE(DispatchDataSet::takeRewardedDmon.provided());
}

}  // namespace
}  // namespace game
