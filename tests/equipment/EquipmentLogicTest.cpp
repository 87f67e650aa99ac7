// The eight equipment requests against the local server's per-run player and pieces: the fields each
// sends, what its reply changes, the bus keys with their arguments in order, the spinner that lets one
// request wait at a time, and what a refusal or a failure leaves.
#include <gtest/gtest.h>

#include <any>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "equipment/EquipmentDataSet.h"
#include "equipment/EquipmentLogic.h"
#include "hub/QuestDataSet.h"
#include "platform/LogSink.h"
#include "player/PlayerDataSet.h"
#include "shell/ui/CommLoading.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenCanvas.h"
#include "support/Settle.h"
#include "support/TestServer.h"

namespace game {
namespace {

using nlohmann::json;
using Key = Updater::CallbackKey;
using Names = std::vector<std::string>;

// Tests here send requests through EquipmentLogic to a local server and compare what the server
// received, what the static data sets hold afterwards, and the lines the bus listeners wrote into
// seen. SetUp loads the sample and subscribes. A test then sends a request, calls settle() to let
// it finish, and reads the outcome. The data sets and the bus are static and outlive a test, so
// SetUp loads the sample again for each one and TearDown takes the listeners off.
class EquipmentLogicTest : public testing::Test {
  protected:
    void SetUp() override {
        canvas = testing_support::openScreenCanvas(host, server.baseUrl());
        ASSERT_TRUE(canvas);
        // Alerts and toasts land in the same list, so a text in alerts does not tell which of the
        // two showed it.
        CommUi::alert = [this](const std::string& text, bool) { alerts.push_back(text); };
        CommUi::toast = [this](const std::string& text) { alerts.push_back(text); };
        const auto login = server::readFile(server.server().dataDir() + "/auth/Login.json");
        const auto tables = server::readFile(server.server().dataDir() + "/model/tables/equipment.json");
        ASSERT_TRUE(login && tables);
        const json game = json::parse(*login)["login_data"]["game_data"];
        PlayerDataSet::setPlayer(game["player"]);
        // The tables go in before the pieces, and a failed load stops SetUp here instead of
        // letting the tests run on half the data.
        ASSERT_TRUE(EquipmentDataSet::initModel(json::parse(*tables)));
        EquipmentDataSet::setEquipmentData(game["equipment_data"], false);
        // The line is built while the key is being raised, so it freezes the highest reinforcement
        // as a listener sees it at that moment. That is how a test can tell whether the recount
        // ran before or after the listeners.
        Updater::addCallback(Key::equip_reinforce, this, "test", [this](const ObjectArray* a) {
            ASSERT_TRUE(a && a->size() == 2);
            seen.push_back("equip_reinforce " + std::any_cast<std::string>((*a)[0]) +
                           (std::any_cast<bool>((*a)[1]) ? " reset" : "") + " highest " +
                           std::to_string(EquipmentDataSet::equipmentHighestReinforce));
        });
        // The single argument is a list of names, joined in the order given. A reset that passes
        // one name therefore gives "equip_transcend DragonHelmet".
        Updater::addCallback(Key::equip_transcend, this, "test", [this](const ObjectArray* a) {
            ASSERT_TRUE(a && a->size() == 1);
            std::string line = "equip_transcend";
            for (const auto& n : std::any_cast<std::vector<std::string>>((*a)[0])) line += " " + n;
            seen.push_back(line);
        });
        Updater::addCallbackNoParam(Key::resource_change_cash, this, "test", [this] {
            seen.push_back("resource_change_cash highest " + std::to_string(EquipmentDataSet::equipmentHighestReinforce));
        });
        Updater::addCallbackNoParam(Key::event_quest_aval, this, "test", [this] { seen.push_back("event_quest_aval"); });
    }
    // The listeners capture this fixture, so they must leave the bus before it is destroyed;
    // otherwise a key raised in a later test would call into a dead object.
    void TearDown() override {
        Updater::removeCallback(Key::equip_reinforce, this, "test");
        Updater::removeCallback(Key::equip_transcend, this, "test");
        Updater::removeCallbackNoParam(Key::resource_change_cash, this, "test");
        Updater::removeCallbackNoParam(Key::event_quest_aval, this, "test");
    }
    bool settle() { return testing_support::settle(host); }
    // Shown means active in the hierarchy, so a hidden parent counts as not shown, and so does a
    // loading overlay that does not exist yet.
    static bool overlayShown() {
        return UIManager::commLoading() && UIManager::commLoading()->gameObject()->activeInHierarchy();
    }
    // Returns a reference to the piece itself, not a copy, so it shows the state at the moment of
    // reading. An unknown name gives a blank piece instead of a null dereference.
    static const Equipment& equipPiece(const std::string& name) {
        static const Equipment none;
        const auto e = EquipmentDataSet::getEquipment(name);
        return e ? *e : none;
    }
    static double feather() { return static_cast<double>(PlayerDataSet::player->feather); }
    static double slime() { return static_cast<double>(PlayerDataSet::player->slime); }
    static double yellow() { return static_cast<double>(PlayerDataSet::player->yellow_gem); }

    // Members are destroyed in reverse order, so the canvas goes before the routine host and the
    // host before the server that its requests talk to.
    testing_support::TestServer server;
    platform::RoutineHost host;
    std::shared_ptr<platform::GameObject> canvas;
    Names alerts;
    Names seen;
};

TEST_F(EquipmentLogicTest, ADeckChangeSetsThePlayerThenRunsItsContinuation) {
    int ran = 0;
    EquipmentLogic::changeDeck(2, [&] {
        ++ran;
        EXPECT_EQ(PlayerDataSet::player->current_equipment_deck, 2);
    });
    // Checked before settle(): the overlay has to appear within the call itself, not once the
    // reply arrives.
    EXPECT_TRUE(overlayShown());
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("equipment/ChangeDeck"), (server::Fields{{"deck", "2"}}));
    EXPECT_EQ(ran, 1);
    // A deck change raises none of the four keys listened to; its caller learns of the new deck
    // through the continuation alone.
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(overlayShown());

    EquipmentLogic::changeDeck(5, [&] { ++ran; });  // the server answers 400
    ASSERT_TRUE(settle());
    // The count stays at 1 because a refused request does not run its continuation, and the player
    // keeps deck 2 from the first call.
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(PlayerDataSet::player->current_equipment_deck, 2);
}

TEST_F(EquipmentLogicTest, EquippingReplacesThePartsEarlierPieceInThatDeck) {
    int ran = 0;
    EquipmentLogic::equip(2, "OldBlade", [&] {
        ++ran;
        EXPECT_EQ(equipPiece("OldBlade").deck_two, 1) << "applied before the continuation";
    });
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("equipment/Equip"),
              (server::Fields{{"current_equipment_deck", "2"}, {"equipment_name", "OldBlade"}}));
    EXPECT_EQ(ran, 1);
    // Both pieces are weapons, so putting OldBlade on clears KnightWeapon's flag for deck 2,
    // although the request names only the new piece.
    EXPECT_EQ(equipPiece("KnightWeapon").deck_two, 0);
    EXPECT_EQ(equipPiece("KnightHelmet").deck_two, 1) << "another part stays";
    Names deck;
    for (const auto& e : EquipmentDataSet::getEquipmentDeck(2)) deck.push_back(e->equipment_name);
    EXPECT_EQ(deck, (Names{"KnightHelmet", "OldBlade", "KnightBoots", "KnightArmor"}));
    EXPECT_TRUE(seen.empty()) << "event_quest_aval false raises nothing";

    // A prepared reply takes the place of the server's own answer, because the first call showed
    // that answer carrying a false event_quest_aval.
    server.setReply("equipment/Equip", json{{"equip_response", {{"event_quest_aval", true}}}});
    EquipmentLogic::equip(2, "RustBlade", [&] { seen.push_back("cb"); });
    ASSERT_TRUE(settle());
    // Order matters here: the key is raised first and the continuation runs second, so a
    // continuation can rely on the quest mark being up to date.
    EXPECT_EQ(seen, (Names{"event_quest_aval", "cb"}));
    EXPECT_TRUE(QuestMarks::eventQuestAval);
}

TEST_F(EquipmentLogicTest, ReinforcementAndLimitBreakPayAndRaiseTheirNameWithoutTheResetFlag) {
    // KnightHelmet, grade 8 (80 + 30 a level), from level 3: 170 of Feather (1200) and Slime (700).
    EquipmentLogic::equipReinforce("KnightHelmet", 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("equipment/EquipReinforce"),
              (server::Fields{{"equipment_name", "KnightHelmet"}, {"amount", "1"}}));
    EXPECT_EQ(equipPiece("KnightHelmet").equip_reinforcement, 4);
    EXPECT_NEAR(feather(), 1030, 1e-6);
    EXPECT_NEAR(slime(), 530, 1e-6);

    // Five more steps cost 1,150: short, refused; nothing changes.
    EquipmentLogic::equipReinforce("KnightHelmet", 5);
    ASSERT_TRUE(settle());
    // The second request did reach the server, so it is the server that refuses for lack of
    // resources; the client sends without stopping on the price.
    EXPECT_EQ(server.receivedFor("equipment/EquipReinforce").size(), 2u);
    EXPECT_EQ(equipPiece("KnightHelmet").equip_reinforcement, 4);
    EXPECT_NEAR(slime(), 530, 1e-6);

    // KnightWeapon, grade 7, reinforced to 9 with 2 limit breaks: level 3 costs 300 each and 1 yellow gem.
    EquipmentLogic::equipLimitbreak("KnightWeapon", 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("equipment/EquipLimitbreak"),
              (server::Fields{{"equipment_name", "KnightWeapon"}, {"amount", "1"}}));
    EXPECT_EQ(equipPiece("KnightWeapon").equip_limitbreak, 3);
    // Feather goes from 1030 to 1030 - 300 = 730, which also shows that the refused call in
    // between took nothing.
    EXPECT_NEAR(feather(), 730, 1e-6);
    EXPECT_NEAR(yellow(), 3, 1e-6);
    // A limit break raises the same key as a reinforcement, with its own piece's name. Two lines
    // for three calls: the refused one raised nothing.
    EXPECT_EQ(seen, (Names{"equip_reinforce KnightHelmet highest 19", "equip_reinforce KnightWeapon highest 19"}))
        << "the sample boots' 19 stays the highest";
}

TEST_F(EquipmentLogicTest, ATranscendenceSendsThePieceTwiceAndRaisesAllFourNames) {
    // The piece to raise is given once but fills two fields, equipment_name and material_one_name,
    // since one of its own copies is the first material.
    EquipmentLogic::equipTranscend("DragonWeapon", "KnightWeapon", "OldBlade", "RustBlade");
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("equipment/EquipTranscend"),
              (server::Fields{{"equipment_name", "DragonWeapon"},
                              {"material_one_name", "DragonWeapon"},
                              {"material_two_name", "KnightWeapon"},
                              {"material_three_name", "OldBlade"},
                              {"material_four_name", "RustBlade"}}));
    EXPECT_EQ(equipPiece("DragonWeapon").equip_transcendence, 1);
    EXPECT_EQ(equipPiece("DragonWeapon").count, 0);
    EXPECT_EQ(equipPiece("KnightWeapon").count, 1);
    EXPECT_EQ(equipPiece("OldBlade").count, 0);
    // One raise carries all four names, with the raised piece first and listed once, so a listener
    // can refresh every piece whose count changed.
    EXPECT_EQ(seen, (Names{"equip_transcend DragonWeapon KnightWeapon OldBlade RustBlade"}));

    // No copies left for a second step: refused, nothing raised.
    EquipmentLogic::equipTranscend("DragonWeapon", "KnightWeapon", "OldBlade", "RustBlade");
    ASSERT_TRUE(settle());
    EXPECT_EQ(equipPiece("DragonWeapon").equip_transcendence, 1);
    // Still the single line of the first step. KnightWeapon has a copy left, but DragonWeapon and
    // OldBlade are at 0, and that is enough for a refusal.
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(EquipmentLogicTest, AReinforcementResetsListenersSeeTheHighestBeforeTheRecount) {
    // KnightWeapon r 9, b 2: back 50 x 9 + 20 x 36 + 100 + 200 = 1,470 of each, 2 yellow gems, 200 diamonds.
    // The sample's boots at 19 stand aside here, so that KnightWeapon holds the highest.
    EquipmentDataSet::getEquipment("KnightBoots")->equip_reinforcement = 0;
    // Writing the field directly leaves the stored highest as it was, so it has to be recounted by
    // hand before the check.
    EquipmentDataSet::recalculateHighestReinforce();
    ASSERT_EQ(EquipmentDataSet::equipmentHighestReinforce, 9);
    EquipmentLogic::equipReinforceReset("KnightWeapon");
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("equipment/EquipReinforceReset"), (server::Fields{{"equipment_name", "KnightWeapon"}}));
    EXPECT_EQ(equipPiece("KnightWeapon").equip_reinforcement, 0);
    EXPECT_EQ(equipPiece("KnightWeapon").equip_limitbreak, 0);
    // The 36 in the sum is 0 + 1 + ... + 8, the levels paid from. Feather becomes 1200 + 1470 =
    // 2670 and Slime 700 + 1470 = 2170.
    EXPECT_NEAR(feather(), 2670, 1e-6);
    EXPECT_NEAR(slime(), 2170, 1e-6);
    EXPECT_NEAR(yellow(), 6, 1e-6);
    EXPECT_EQ(PlayerDataSet::player->cash, 2800);
    // Both listeners still read 9 although KnightWeapon is already being reset, and the
    // reinforcement key comes before the cash key.
    EXPECT_EQ(seen, (Names{"equip_reinforce KnightWeapon reset highest 9", "resource_change_cash highest 9"}));
    EXPECT_EQ(EquipmentDataSet::equipmentHighestReinforce, 4) << "recounted after the listeners";
}

TEST_F(EquipmentLogicTest, TheTranscendenceLockGuardsItsReset) {
    // The sample holds this piece transcended once and locked, so the first reset has to fail and
    // leave the step in place.
    EquipmentLogic::equipTranscendReset("DragonHelmet");  // locked: 403
    ASSERT_TRUE(settle());
    EXPECT_EQ(equipPiece("DragonHelmet").equip_transcendence, 1);
    EXPECT_TRUE(seen.empty());

    int ran = 0;
    EquipmentLogic::equipTranscendLock("DragonHelmet", false, [&] {
        ++ran;
        EXPECT_FALSE(equipPiece("DragonHelmet").lock_transcendence);
    });
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("equipment/EquipTranscendLock"),
              (server::Fields{{"equipment_name", "DragonHelmet"}, {"to_lock", "False"}}));
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(seen.empty()) << "the lock raises no key";

    EquipmentLogic::equipTranscendReset("DragonHelmet");
    ASSERT_TRUE(settle());
    EXPECT_EQ(equipPiece("DragonHelmet").equip_transcendence, 0);
    // The reset gives copies back as well as taking the step away, and reports through the same
    // key as a transcendence, here with one name.
    EXPECT_EQ(equipPiece("DragonHelmet").count, 2);
    EXPECT_EQ(seen, (Names{"equip_transcend DragonHelmet"}));

    // A null continuation is accepted: the reply is still applied, as the lock flag below shows.
    EquipmentLogic::equipTranscendLock("DragonHelmet", true, nullptr);
    ASSERT_TRUE(settle());
    // Fields keep the order in which they were sent, so index 1 is the one after equipment_name.
    EXPECT_EQ(server.lastFields("equipment/EquipTranscendLock")[1], (std::pair<std::string, std::string>{"to_lock", "True"}));
    EXPECT_TRUE(equipPiece("DragonHelmet").lock_transcendence);
}

TEST_F(EquipmentLogicTest, OneRequestWaitsAtATimeAndAFailureChangesNothing) {
    // The capture has to exist before the calls, because the message is logged while the second
    // one is being turned away.
    platform::LogCapture log;
    EquipmentLogic::equipReinforce("KnightHelmet", 1);
    EquipmentLogic::equipReinforce("KnightHelmet", 1);  // a double tap
    // The wait is shared by different kinds of request: this lock change is dropped too, not
    // queued, so the server never receives it.
    EquipmentLogic::equipTranscendLock("DragonHelmet", false, nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("equipment/EquipReinforce").size(), 1u);
    EXPECT_TRUE(server.receivedFor("equipment/EquipTranscendLock").empty());
    EXPECT_TRUE(log.contains("another equipment request is waiting"));
    EXPECT_EQ(equipPiece("KnightHelmet").equip_reinforcement, 4);

    server.setStatus("equipment/EquipReinforce", 500, R"({"message":"boom"})");
    // The first reinforcement succeeded and left a line in seen; clearing it lets the empty check
    // below speak for the failed call only.
    seen.clear();
    EquipmentLogic::equipReinforce("KnightHelmet", 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(equipPiece("KnightHelmet").equip_reinforcement, 4);
    EXPECT_NEAR(slime(), 530, 1e-6);
    EXPECT_TRUE(seen.empty());
    // A failure must release the wait and hide the overlay, or every later equipment request would
    // be turned away.
    EXPECT_FALSE(EquipmentLogic::isWaiting());
    EXPECT_FALSE(overlayShown());

    // A reply without its object applies nothing and frees the next request.
    server.setReply("equipment/EquipReinforce", json{{"other", 1}});
    EquipmentLogic::equipReinforce("KnightHelmet", 1);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(EquipmentLogic::isWaiting());
    EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace game
