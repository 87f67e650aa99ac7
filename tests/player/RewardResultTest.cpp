// The grant path: members applied in their order, the flask added and kept at once, guardians
// stored and announced, absent or unreadable members changing nothing.
#include "player/RewardResult.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "core/foundation/Updater.h"
#include "core/time/TimeControl.h"
#include "dmons/DmonDataSet.h"
#include "dungeons/DispatchDataSet.h"
#include "dungeons/DungeonDataSet.h"
#include "dungeons/LimitedDungeonDataSet.h"
#include "equipment/EquipmentDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "guildwar/WarDataSet.h"
#include "headquarters/CommandCenterDataSet.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionDungeonDataSet.h"
#include "platform/Clock.h"
#include "platform/Json.h"
#include "platform/LogSink.h"
#include "player/PlayerDataSet.h"
#include "raid/GuildbossDataSet.h"
#include "recruit/GuardianClothesDataSet.h"
#include "shell/data/DataManager.h"

namespace game {
namespace {

using nlohmann::json;

// Feeds grants to RewardResult::setdata() and reads the results back from the static data sets
// that own each kind of item. The fixture sets up player 9 under a fixed clock and counts two
// Updater callbacks, so a test can see both what was stored and what was announced. Grants come as
// JSON trees or as a document read in place, and both must end in the same data sets. The last
// test leaves setdata() aside and checks the rule for a new dmon directly.
constexpr int64_t kRewardResultNow = 1'700'000'000;

// Significand times ten to the exponent: bigValue(2.5, 3) is 2500.
json bigValue(double significand, int exponent) {
    return {{"significand", significand}, {"exponent", exponent}};
}

class RewardResultTest : public testing::Test {
protected:
    void SetUp() override {
        platform::Clock::setFixed(kRewardResultNow);
        TimeControl::diffServerLocalSecondsVar = 0;
        PlayerDataSet::setPlayer(json{{"id", 9}, {"cash", 100}, {"current_guardian_deck", 1}});
        // 5 is far from the fixed time, so a test can tell whether a grant stamped the progress:
        // it reads kRewardResultNow if so and 5 if not.
        PlayerDataSet::player->set_sfg_update_at(5);
        Updater::addCallbackNoParam(Updater::CallbackKey::guardian_earn, this, "earn", [this] { ++earned; });
        // A callback is identified by its key, the owner and the name; TearDown passes the same
        // three to remove it.
        Updater::addCallbackNoParam(Updater::CallbackKey::resource_change_limited_dungeon_ticket, this, "ldt",
                                    [this] { ++limitedTicketRaised; });
    }
    void TearDown() override {
        Updater::removeCallbackNoParam(Updater::CallbackKey::resource_change_limited_dungeon_ticket, this, "ldt");
    }

    // Waits for the save to finish first, since asking earlier could miss a file not yet written.
    // The result tells only that the file exists, not what is in it.
    bool saveFileWritten() {
        DataManager::waitForSave();
        return std::filesystem::exists(DataManager::file_setting().path());
    }

    // Counts guardian_earn callbacks, which come once per guardian of a grant.
    int earned = 0;
    int limitedTicketRaised = 0;
};

TEST_F(RewardResultTest, EveryMemberInItsOrder) {
    // Has to exist before setdata() runs, so that its warnings are caught for the check at the
    // end.
    platform::LogCapture log;
    // The order written here decides nothing: nlohmann::json keeps object keys sorted, and
    // setdata() applies "player" first although it stands last.
    const json grant = {
        {"clothes_list", json::array()},
        {"player_guardian_clothes", {{"ticket_count", 7}, {"five_star_ticket_count", 2}}},
        {"player_invention_dungeon", {{"ticket_count", 2}, {"current_stage", 6}}},
        {"flask_data", {{"flask_list", {bigValue(1.5, 3), bigValue(2.5, 3)}}}},
        {"piece_list", json::array({{{"piece_id", 3}, {"count", 14}}})},
        {"invention_list", json::array()},
        {"player_limited_dungeon", {{"ticket_count", 3}, {"point", 250}, {"shop_idx", 2}}},
        {"player_invention", {{"material", 1234}}},
        {"player_guildboss", {{"ticket", 2}, {"current_party", 2}}},
        {"dmon_list", json::array()},
        {"equipment_list", json::array()},
        {"guardian_list",
         {{{"guardian_type", "Mars"}, {"level", 4}, {"is_has_ally", true}, {"party_two", true}},
          {{"guardian_type", "Sasquatch"}, {"level", 2}, {"is_has_ally", true}}}},
        {"war_player", {{"force_point", 12}, {"view_last_war", 4}}},
        {"player_arena", json::object()},
        {"player_dmon_dungeon", {{"ticket_count", 3}}},
        {"tower_data", json::object()},
        {"dungeon_data", {{"player_dungeon", {{"level", 6}, {"ticket_count", 4}}}}},
        {"player_mine", {{"harvest_count", 4}, {"harvest_update_at", 0}}},
        {"recruit", json::object()},
        {"player", {{"id", 9}, {"cash", 40}, {"current_guardian_deck", 2}}},
    };
    RewardResult::setdata(grant);

    const Player& p = *PlayerDataSet::player;
    // Cash is set to the sent amount, not added to the 100 held. The flask elements are added up
    // instead: 1500 + 2500 = 4000 on an empty flask.
    EXPECT_EQ(p.cash, 40);
    EXPECT_EQ(p.flask(), BigDouble(4000.0));
    // Moved on from the 5 of SetUp: gaining flask counts as progress and stamps the time.
    EXPECT_EQ(p.sfg_update_at(), kRewardResultNow);
    EXPECT_TRUE(saveFileWritten());
    // The player came first: the recount used its deck 2.
    EXPECT_EQ(GuardianDataSet::curPartyCount, 1);
    // Mars is in party two and so counts for deck 2; Sasquatch is in no party and waits.
    EXPECT_EQ(GuardianDataSet::curWaitCount, 1);
    EXPECT_TRUE(GuardianDataSet::getGuardian("Mars")->is_new);
    EXPECT_EQ(earned, 2);
    // This and the later ASSERT checks stop the test when a record was not made, where the next
    // line would follow a null pointer.
    ASSERT_TRUE(InventionDataSet::player_invention);
    EXPECT_EQ(InventionDataSet::player_invention->material, 1234);
    ASSERT_TRUE(DungeonDataSet::player_dungeon);
    EXPECT_EQ(DungeonDataSet::player_dungeon->level, 6);
    EXPECT_EQ(DungeonDataSet::player_dungeon->ticket_count, 4);
    ASSERT_TRUE(DmonDataSet::player_dmon_dungeon);
    EXPECT_EQ(DmonDataSet::player_dmon_dungeon->ticket_count, 3);
    ASSERT_TRUE(DispatchDataSet::getPlayerPiece(3));
    EXPECT_EQ(DispatchDataSet::getPlayerPiece(3)->count, 14) << "the owned count, not an increment";
    ASSERT_TRUE(GuardianClothesDataSet::playerGuardianClothes);
    EXPECT_EQ(GuardianClothesDataSet::playerGuardianClothes->ticket_count, 7);
    EXPECT_EQ(GuardianClothesDataSet::playerGuardianClothes->five_star_ticket_count, 2);
    ASSERT_TRUE(InventionDungeonDataSet::pInventionDungeon);
    EXPECT_EQ(InventionDungeonDataSet::pInventionDungeon->ticket_count, 2);
    EXPECT_EQ(InventionDungeonDataSet::pInventionDungeon->current_stage, 6);
    ASSERT_TRUE(LimitedDungeonDataSet::playerLimitedDungeon);
    EXPECT_EQ(LimitedDungeonDataSet::playerLimitedDungeon->ticket_count, 3);
    EXPECT_EQ(LimitedDungeonDataSet::playerLimitedDungeon->point, 250);
    EXPECT_EQ(LimitedDungeonDataSet::playerLimitedDungeon->shop_idx, 2);
    EXPECT_EQ(limitedTicketRaised, 1);
    ASSERT_TRUE(GuildbossDataSet::playerGuildBoss);
    EXPECT_EQ(GuildbossDataSet::playerGuildBoss->ticket, 2);
    EXPECT_EQ(GuildbossDataSet::playerGuildBoss->current_party, 2);
    ASSERT_TRUE(CommandCenterDataSet::player_mine);
    EXPECT_EQ(CommandCenterDataSet::player_mine->harvest_count, 4);
    ASSERT_TRUE(WarDataSet::warPlayer);
    EXPECT_EQ(WarDataSet::warPlayer->force_point, 12);
    EXPECT_EQ(WarDataSet::warPlayer->view_last_war, 4);
    // Every member is applied without a warning.
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("RewardResult"), std::string::npos) << line;
}

// Covers grants that are null, of the wrong type or empty at some depth. An empty flask_list must
// not even stamp the progress time, which therefore still reads 5.
TEST_F(RewardResultTest, AbsentMembersChangeNothing) {
    const json cases[] = {json(), json::array(), json::object(), json{{"flask_data", json::object()}},
                          json{{"flask_data", {{"flask_list", json::array()}}}}, json{{"guardian_list", json::array()}}};
    for (const auto& c : cases) {
        RewardResult::setdata(c);
        // A null literal is accepted in place of a JSON value and must change just as little.
        RewardResult::setdata(nullptr);
    }
    EXPECT_EQ(PlayerDataSet::player->flask(), BigDouble::Zero);
    EXPECT_EQ(PlayerDataSet::player->sfg_update_at(), 5);
    EXPECT_EQ(PlayerDataSet::player->cash, 100);
    EXPECT_TRUE(GuardianDataSet::guardian_dict.empty());
    EXPECT_EQ(earned, 0);
}

// Two of the five elements count: 100 + 50 = 150. A number as text, an object without exponent and
// a plain 7 are each passed over, and the element after them is still added.
TEST_F(RewardResultTest, FlaskElementsThatAreNoBigNumbersAreSkipped) {
    platform::LogCapture log;
    RewardResult::setdata(
        json{{"flask_data",
              {{"flask_list", {bigValue(1.0, 2), "300", json{{"significand", 1}}, 7, bigValue(5.0, 1)}}}}});
    EXPECT_EQ(PlayerDataSet::player->flask(), BigDouble(150.0));
    EXPECT_TRUE(log.contains("flask_list element is no big number, skipped"));
}

// A guardian list replaces the whole record even for a type that is held, so a pointer fetched
// before the grant no longer shows the current one.
TEST_F(RewardResultTest, AHeldGuardianIsReplacedAndAnnouncedAgain) {
    RewardResult::setdata(json{{"guardian_list", {{{"guardian_type", "Mars"}, {"level", 3}, {"is_has_ally", true}}}}});
    const auto first = GuardianDataSet::getGuardian("Mars");
    RewardResult::setdata(json{{"guardian_list", {{{"guardian_type", "Mars"}, {"level", 5}, {"is_has_ally", true}}}}});
    EXPECT_NE(GuardianDataSet::getGuardian("Mars"), first);
    // The level was reconciled at the first read; the second leaves the device's value.
    EXPECT_EQ(GuardianDataSet::getGuardian("Mars")->level(), 3);
    EXPECT_EQ(earned, 2);
}

}  // namespace

// Each list lands in its own dictionary under its own key: equipment by name, inventions by the
// owned id 77 and not by invention_id 101, clothes by clothes_id, dmons by type.
TEST_F(RewardResultTest, OwnedItemListsAreStoredByTheirDataSets) {
    RewardResult::setdata(json{
        {"equipment_list", {{{"equipment_name", "Helm1"}, {"count", 1}, {"equip_reinforcement", 3}}}},
        {"invention_list", {{{"id", 77}, {"invention_id", 101}}}},
        {"clothes_list", {{{"clothes_id", 500101}}}},
        {"dmon_list", {{{"dmon_type", "Mars"}, {"phase", 1}}}},
    });
    ASSERT_TRUE(EquipmentDataSet::equipment_dict.contains("Helm1"));
    // find() gives a pointer to the stored entry, which is itself a pointer to the record, hence
    // the two steps.
    EXPECT_EQ((*EquipmentDataSet::equipment_dict.find("Helm1"))->equip_reinforcement, 3);
    EXPECT_TRUE(InventionDataSet::invention_dict.contains(77));
    EXPECT_TRUE(GuardianClothesDataSet::_clothesDic.contains(500101));
    ASSERT_NE(DmonDataSet::getDmon("Mars"), nullptr);
    EXPECT_EQ(DmonDataSet::getDmon("Mars")->phase, 1);
}

// A grant read in place reaches the setters that take the member, those that take the whole object
// and those that still read a tree, as a tree does.
TEST_F(RewardResultTest, AGrantReadInPlaceReachesEverySetter) {
    const platform::json::Document doc(R"({
        "player": {"id": 9, "cash": 55, "dragon_gem": {"significand": 2.5, "exponent": 3}},
        "player_mine": {"harvest_count": 6, "harvest_update_at": 0},
        "guardian_list": [{"guardian_type": "Mars", "level": 4, "is_has_ally": true}],
        "equipment_list": [{"equipment_name": "Helm1", "count": 1, "equip_reinforcement": 2}],
        "dmon_list": [{"dmon_type": "Mars", "phase": 1}],
        "flask_data": {"flask_list": [{"significand": 1.5, "exponent": 2}, "x"]},
        "clothes_list": [{"clothes_id": 500101, "count": 2}],
        "player_guardian_clothes": {"ticket_count": 4}})");
    ASSERT_TRUE(doc.ok());
    // No tree was built, so setdata() really gets the in-place form. Otherwise this test would
    // only repeat the tree path.
    ASSERT_EQ(doc.root().tree(), nullptr);
    RewardResult::setdata(doc.root());
    EXPECT_EQ(PlayerDataSet::player->cash, 55);
    EXPECT_EQ(PlayerDataSet::player->dragon_gem, BigDouble(2500.0));
    // Only the 150 of the first element is added; the element "x" is skipped, as it is in a tree.
    EXPECT_EQ(PlayerDataSet::player->flask(), BigDouble(150.0));
    ASSERT_TRUE(CommandCenterDataSet::player_mine);
    EXPECT_EQ(CommandCenterDataSet::player_mine->harvest_count, 6);
    ASSERT_TRUE(GuardianDataSet::getGuardian("Mars"));
    EXPECT_EQ(earned, 1);
    ASSERT_TRUE(EquipmentDataSet::equipment_dict.contains("Helm1"));
    EXPECT_EQ((*EquipmentDataSet::equipment_dict.find("Helm1"))->equip_reinforcement, 2);
    ASSERT_NE(DmonDataSet::getDmon("Mars"), nullptr);
    EXPECT_EQ(DmonDataSet::getDmon("Mars")->phase, 1);
    ASSERT_TRUE(GuardianClothesDataSet::getGuardianClothes(500101));
    EXPECT_EQ(GuardianClothesDataSet::getGuardianClothes(500101)->count, 2);
    ASSERT_TRUE(GuardianClothesDataSet::playerGuardianClothes);
    EXPECT_EQ(GuardianClothesDataSet::playerGuardianClothes->ticket_count, 4);
}

// A member's resource key is raised once the member is applied, and not while the member is absent.
TEST_F(RewardResultTest, AMemberRaisesItsResourceKeyWhenApplied) {
    int inventionTicketRaised = 0;
    Updater::addCallbackNoParam(Updater::CallbackKey::resource_change_invention_dungeon_ticket, this, "idt",
                                [&inventionTicketRaised] { ++inventionTicketRaised; });
    RewardResult::setdata(json{{"player_invention_dungeon", {{"ticket_count", 1}}},
                               {"player_limited_dungeon", {{"ticket_count", 2}}}});
    EXPECT_EQ(inventionTicketRaised, 1);
    EXPECT_EQ(limitedTicketRaised, 1);
    // This grant has neither ticket member, so neither counter may move; the next one has only the
    // invention dungeon's.
    RewardResult::setdata(
        json{{"player_invention", {{"material", 5}}}, {"player_mine", {{"harvest_count", 1}}}});
    RewardResult::setdata(json{{"player_invention_dungeon", {{"ticket_count", 3}}}});
    EXPECT_EQ(inventionTicketRaised, 2);
    EXPECT_EQ(limitedTicketRaised, 1);
    // The callback holds a reference to a local variable, so it must be gone before the test
    // returns.
    Updater::removeCallbackNoParam(Updater::CallbackKey::resource_change_invention_dungeon_ticket, this,
                                   "idt");
}

// A dmon is new when its type is not held, or held at phase 0 and now at phase 1.
TEST_F(RewardResultTest, NewDmonCheck) {
    struct Case {
        const char* name;
        int heldPhase;  // -1: not held
        int newPhase;
        bool isNew;
    };
    // The edges of the rule: 0 to 1 is new, 0 to 2 is not, and a type that is not held is new at
    // phase 3 as well as at phase 1.
    const Case cases[] = {
        {"not held", -1, 1, true},  {"not held, phase 3", -1, 3, true}, {"egg hatched", 0, 1, true},
        {"egg still an egg", 0, 0, false}, {"held at phase 1", 1, 1, false}, {"held, evolved", 1, 2, false},
        {"egg to phase 2", 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Left in place, the Mars of the previous case would turn "not held" into held.
        DmonDataSet::dmon_dict.clear();
        if (c.heldPhase >= 0) {
            auto held = std::make_shared<Dmon>("Mars");
            held->phase = c.heldPhase;
            DmonDataSet::dmon_dict["Mars"] = held;
        }
        // Not put into dmon_dict: checkNewDmon() compares the incoming dmon with the held one, so
        // it has to be asked before the new one is stored.
        Dmon incoming("Mars");
        incoming.phase = c.newPhase;
        EXPECT_EQ(DmonDataSet::checkNewDmon(incoming), c.isNew);
    }
}

}  // namespace game
