// The invention requests against the local server's per-run player: the fields each sends, what its
// reply changes, where the spinner ends against the continuation, and what a refusal or a failure leaves.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "guardians/data/GuardianDataSet.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionLogic.h"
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
using Cb = InventionLogic::Callback;
// A double holds whole numbers exactly only up to 9007199254740992, so this id would come back one
// lower if it passed through a double anywhere between reply, lookup and request, and the
// invention would not be found.
constexpr int64_t kBigInventionId = 9007199254740993LL;  // above 2^53

// Each test gets its own server and a client filled from that server's own login reply and tables,
// so both sides start from the same player. A test sends a request, settles, then reads the static
// data sets. That shared start is where figures such as 5000 material come from.
class InventionLogicTest : public testing::Test {
  protected:
    void SetUp() override {
        canvas = testing_support::openScreenCanvas(host, server.baseUrl());
        ASSERT_TRUE(canvas);
        // Alerts and toasts go into one list, so an empty list means that no message of either
        // kind was raised.
        CommUi::alert = [this](const std::string& text, bool) { alerts.push_back(text); };
        CommUi::toast = [this](const std::string& text) { alerts.push_back(text); };
        // Read from the server's data folder and not copied into the test, so the client cannot
        // drift away from what the server will answer.
        const auto login = server::readFile(server.server().dataDir() + "/auth/Login.json");
        const auto tables = server::readFile(server.server().dataDir() + "/model/tables/invention.json");
        ASSERT_TRUE(login && tables);
        const json game = json::parse(*login)["login_data"]["game_data"];
        PlayerDataSet::setPlayer(game["player"]);
        GuardianDataSet::setGuardianList(game["guardian_data"]["guardian_list"], false);
        ASSERT_TRUE(InventionDataSet::initModel(json::parse(*tables)));
        InventionDataSet::setInventionData(game["invention_data"]);
        ASSERT_TRUE(settle());
    }

    bool settle() { return testing_support::settle(host); }
    // Tells false when there is no overlay at all, and asks for activity in the hierarchy, so an
    // overlay under a hidden parent does not count as shown.
    static bool overlayShown() {
        return UIManager::commLoading() && UIManager::commLoading()->gameObject()->activeInHierarchy();
    }
    // Gives null for an id the player does not hold, which the tests use to see that an invention
    // was consumed.
    static std::shared_ptr<Invention> inv(int64_t id) { return InventionDataSet::getInvention(id); }
    static int material() { return InventionDataSet::getPlayerInvention()->material; }

    // Members are destroyed from the last to the first, so the server, declared first, outlives
    // the host and the canvas that work against it.
    testing_support::TestServer server;
    platform::RoutineHost host;
    std::shared_ptr<platform::GameObject> canvas;
    std::vector<std::string> alerts;
};

// One row per request, in an order in which each leaves the player ready for the next.
TEST_F(InventionLogicTest, EachRequestSendsItsFieldsAppliesItsReplyAndEndsTheSpinnerWhereItsKindSays) {
    // Tells how the spinner stands to the continuation: "after" means it is still up while the
    // continuation runs, "before" that it has already ended, and "none" that the request never
    // shows it.
    enum class Spin { after, before, none };
    struct Case {
        const char* action;
        std::function<void(Cb)> send;
        server::Fields fields;
        Spin spin;
        std::function<void()> check;
    };
    // Carries the re-rolled option from the change to its confirmation, as the server picks the
    // value and the test cannot name it beforehand. The checks capture it by reference, so it has
    // to outlive the table.
    int pendingOption = 0;
    // The material runs through the rows as one account: 5000 less 20 for the re-roll is 4980,
    // plus 50 from disassembly 5030, less 500 for two reinforcements 4530, plus 920 from the reset
    // 5450. Moving a row, or adding one that costs material, shifts the figures after it.
    const std::vector<Case> cases = {
        {"invention/InventionPage", [](Cb cb) { InventionLogic::page(cb); }, {}, Spin::after,
         [] { EXPECT_TRUE(InventionDataSet::isContentOpen); }},
        {"invention/InventionOptionChange", [](Cb cb) { InventionLogic::changeOption(11, cb); },
         {{"invention_id", "11"}}, Spin::after,
         [&] {
             EXPECT_EQ(material(), 4980) << "grade 2 with 5 re-rolls left costs 20";
             EXPECT_EQ(inv(11)->option_change_count, 4);
             pendingOption = inv(11)->changed_option1;
             // A zero would mean that no option is pending, and the confirm row would then prove
             // nothing.
             EXPECT_NE(pendingOption, 0);
         }},
        {"invention/InventionOptionConfirm", [](Cb cb) { InventionLogic::changeOptionConfirm(11, cb); },
         {{"invention_id", "11"}}, Spin::after,
         [&] {
             // Confirming moves the pending option into place and empties the pending field.
             // Cancelling, in the next row, only empties it.
             EXPECT_EQ(inv(11)->option1, pendingOption);
             EXPECT_EQ(inv(11)->changed_option1, 0);
         }},
        {"invention/InventionOptionCancel", [](Cb cb) { InventionLogic::changeOptionCancel(17, cb); },
         {{"invention_id", "17"}}, Spin::after,
         [] {
             EXPECT_EQ(inv(17)->changed_option1, 0);
             EXPECT_EQ(inv(17)->changed_option2, 0);
         }},
        {"invention/InventionDisassemble", [](Cb cb) { InventionLogic::disassemble({14, 15}, cb); },
         {{"invention_list", "14,15"}}, Spin::after,
         [] {
             EXPECT_FALSE(inv(14));
             EXPECT_FALSE(inv(15));
             EXPECT_EQ(InventionDataSet::disassembledMaterial, 50) << "grades 2 and 3 give 20 and 30";
             EXPECT_EQ(material(), 5030);
         }},
        {"invention/InventionInventoryExpand", [](Cb cb) { InventionLogic::inventoryExpand(cb); }, {}, Spin::after,
         [] {
             EXPECT_EQ(PlayerDataSet::player->cash, 2800);
             EXPECT_EQ(InventionDataSet::getPlayerInvention()->inventory_expand, 2);
         }},
        {"invention/InventionEquip", [](Cb cb) { InventionLogic::equip("Mars", 1, 13, cb); },
         {{"guardian_type", "Mars"}, {"slot", "1"}, {"invention_id", "13"}}, Spin::after,
         [] {
             // Wearing is recorded on both sides, in the guardian's slot and on the invention, and
             // both have to change together. The unequip row checks the same pair the other way
             // round.
             EXPECT_EQ(GuardianDataSet::getGuardian("Mars")->invention1, 13);
             EXPECT_EQ(inv(13)->guardian, "Mars");
         }},
        {"invention/InventionUnequip", [](Cb cb) { InventionLogic::unequip("Mars", 1, cb); },
         {{"guardian_type", "Mars"}, {"slot", "1"}}, Spin::after,
         [] {
             EXPECT_EQ(GuardianDataSet::getGuardian("Mars")->invention1, 0);
             EXPECT_FALSE(inv(13)->isEquipped());
         }},
        {"invention/InventionBookmark", [](Cb cb) { InventionLogic::bookmark(kBigInventionId, 3, cb); },
         {{"invention_id", "9007199254740993"}, {"bookmark_id", "3"}}, Spin::before,
         [] { EXPECT_EQ(inv(kBigInventionId)->bookmark, Invention::Bookmark::Cheat); }},
        {"invention/InventionUnEquipAll", [](Cb cb) { InventionLogic::UnEquipAll(cb, "Fatality"); },
         {{"type", "Fatality"}}, Spin::before,
         [] {
             EXPECT_EQ(GuardianDataSet::getGuardian("Fatality")->invention1, 0);
             EXPECT_FALSE(inv(12)->isEquipped());
         }},
        {"invention/InvenReinforce", [](Cb cb) { InventionLogic::invenReinforce(11, 2, cb); },
         {{"invention_id", "11"}, {"amount", "2"}}, Spin::none,
         [] {
             // Two levels on top of the two it had.
             EXPECT_EQ(inv(11)->inven_reinforcement, 4);
             EXPECT_EQ(material(), 4530) << "levels 3 and 4 of grade 2 cost 240 and 260";
         }},
        {"invention/InvenReinforceReset", [](Cb cb) { InventionLogic::invenReinforceReset(11, cb); },
         {{"inven_id", "11"}}, Spin::none,
         [] {
             EXPECT_EQ(inv(11)->inven_reinforcement, 0);
             EXPECT_EQ(material(), 5450) << "four levels give back 920";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        int ran = 0;
        bool shownInContinuation = false;
        // The overlay is read inside the continuation, the only moment at which "after" and
        // "before" differ.
        c.send([&] {
            ++ran;
            shownInContinuation = overlayShown();
        });
        // Read before settling, so it shows the state left by the send alone, with no reply
        // handled yet.
        EXPECT_EQ(overlayShown(), c.spin != Spin::none) << "from the send";
        ASSERT_TRUE(settle());
        EXPECT_EQ(ran, 1);
        EXPECT_EQ(shownInContinuation, c.spin == Spin::after);
        EXPECT_FALSE(overlayShown());
        // Compares the whole set, so a missing, extra or renamed field fails. The names do differ
        // between requests: the reset sends inven_id where the reinforcement sends invention_id.
        EXPECT_EQ(server.lastFields(c.action), c.fields);
        // Runs last, with the reply applied. The next row starts from the state seen here.
        c.check();
    }
    // No row may have raised a message, since each request is meant to succeed.
    EXPECT_TRUE(alerts.empty());
}

TEST_F(InventionLogicTest, TheResetRaisesItsTwoKeysAfterItsContinuationAlsoWithoutOne) {
    std::vector<std::string> order;
    // Notes each key by name in the same list as the continuation, so their order relative to each
    // other can be compared.
    struct Listener {
        std::vector<std::string>* order;
        void reset() { order->push_back("reset"); }
        void material() { order->push_back("material"); }
    } l{&order};
    Updater::addCallbackNoParam(Updater::CallbackKey::invention_reinforce_reset, &l, &Listener::reset);
    Updater::addCallbackNoParam(Updater::CallbackKey::resource_change_material, &l, &Listener::material);
    InventionLogic::invenReinforceReset(11, [&] { order.push_back("continuation"); });
    ASSERT_TRUE(settle());
    // Without a continuation the call must neither fail nor leave out its two keys.
    InventionLogic::invenReinforceReset(16, nullptr);
    ASSERT_TRUE(settle());
    // The listener is a local object, so both keys have to let go of it before the test returns.
    Updater::removeCallback(Updater::CallbackKey::invention_reinforce_reset, &l, &Listener::reset);
    Updater::removeCallback(Updater::CallbackKey::resource_change_material, &l, &Listener::material);
    // The first three entries come from the reset with a continuation, the last two from the one
    // without.
    EXPECT_EQ(order, (std::vector<std::string>{"continuation", "reset", "material", "reset", "material"}));
    EXPECT_EQ(inv(16)->inven_reinforcement, 0) << "the sample's level 1000 invention";
}

// Covers two refusals by the server and one failed request. All three share one counter, so the
// single zero at the end speaks for each of them.
TEST_F(InventionLogicTest, ARefusalOrAFailureRunsNoContinuationAndChangesNothing) {
    int ran = 0;
    // Slot 2 opens at rank 3; Mars has rank 1.
    InventionLogic::equip("Mars", 2, 13, [&] { ++ran; });
    ASSERT_TRUE(settle());
    // The client does not hold the request back: it is sent, and it is the server that says no.
    ASSERT_EQ(server.receivedFor("invention/InventionEquip").size(), 1u);
    EXPECT_EQ(GuardianDataSet::getGuardian("Mars")->invention2, 0);
    EXPECT_FALSE(inv(13)->isEquipped());

    // More reinforcement than the material covers.
    InventionLogic::invenReinforce(kBigInventionId, 15, [&] { ++ran; });
    ASSERT_TRUE(settle());
    // Nothing is granted in part: the level stays at 1 and the material at 5000, although some of
    // the 15 levels might have been affordable.
    EXPECT_EQ(inv(kBigInventionId)->inven_reinforcement, 1);
    EXPECT_EQ(material(), 5000);

    // A failure of the request itself, in contrast to the refusals above.
    server.setStatus("invention/InventionDisassemble", 500);
    InventionLogic::disassemble({13}, [&] { ++ran; });
    ASSERT_TRUE(settle());
    // A single id goes out without a comma.
    EXPECT_EQ(server.lastFields("invention/InventionDisassemble"), (server::Fields{{"invention_list", "13"}}));
    EXPECT_TRUE(inv(13)) << "nothing removed";
    EXPECT_EQ(InventionDataSet::disassembledMaterial, 0);
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(overlayShown());
}

TEST_F(InventionLogicTest, AssemblySendsEmptyPlacesAsMinusOneAndKeepsTheOutcome) {
    const json made = {{"id", 500}, {"player_id", 1001}, {"model_id", 5}, {"guardian", ""}, {"bookmark", 0}};
    // A canned reply fixes the outcome, which the server would otherwise decide itself.
    server.setReply("invention/InventionAssemble",
                    {{"invention_assemble_response",
                      {{"player_invention", {{"material", 4960}, {"invention_fragment", "0E0"}}},
                       {"reward", {{"reward_type", "invention"}, {"count", 5}, {"piece_id", 0}}},
                       {"reward_result", {{"invention_list", json::array({made})}}},
                       {"is_success", true}}}});
    // All five places are always sent, with -1 for the empty ones, and the continuation may be
    // null.
    InventionLogic::assemble(20, 27, -1, -1, -1, nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("invention/InventionAssemble"),
              (server::Fields{{"invention_id1", "20"}, {"invention_id2", "27"}, {"invention_id3", "-1"},
                              {"invention_id4", "-1"}, {"invention_id5", "-1"}}));
    // The reply does not name the consumed inventions, so the client removes the ones it sent. The
    // new one comes in through the reward's list.
    EXPECT_FALSE(inv(20));
    EXPECT_FALSE(inv(27));
    EXPECT_TRUE(inv(500));
    EXPECT_TRUE(InventionDataSet::assembleResult);
    EXPECT_EQ(InventionDataSet::assembleSuccessedInventionID, 500);
    EXPECT_EQ(material(), 4960);

    // The same request with a failed outcome, which pays out material in place of an invention.
    server.setReply("invention/InventionAssemble",
                    {{"invention_assemble_response",
                      {{"player_invention", {{"material", 4973}, {"invention_fragment", "0E0"}}},
                       {"reward", {{"reward_type", "material"}, {"count", 12.9}, {"piece_id", 0}}},
                       {"reward_result", json::object()},
                       {"is_success", false}}}});
    InventionLogic::assemble(34, 41, 13, -1, -1, nullptr);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(InventionDataSet::assembleResult);
    // The count of 12.9 is cut down to 12, not rounded to 13.
    EXPECT_EQ(InventionDataSet::assembleFailedMaterial, 12);
    // A failure does not clear the id of the last success, so a reader has to look at
    // assembleResult before using it.
    EXPECT_EQ(InventionDataSet::assembleSuccessedInventionID, 500) << "kept from before";
    EXPECT_FALSE(inv(34));
    EXPECT_FALSE(inv(13));

    // The local server's own assembly: two grade-2 inventions, paid, consumed, an outcome either way.
    server.clearReply("invention/InventionAssemble");
    // Cleared by hand so that the 500 from the first part cannot pass for a new success.
    InventionDataSet::assembleSuccessedInventionID = 0;
    InventionLogic::assemble(21, 28, -1, -1, -1, nullptr);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(inv(21));
    EXPECT_FALSE(inv(28));
    // The server decides the outcome, so either branch is right, and each checks its own figures.
    if (InventionDataSet::assembleResult) {
        ASSERT_TRUE(inv(InventionDataSet::assembleSuccessedInventionID));
        EXPECT_EQ(inv(InventionDataSet::assembleSuccessedInventionID)->getInventionModel()->grade, 3);
        // The canned replies never reached the server's player, who still has 5000 while the
        // client shows 4973. The reply replaces the client's figure instead of adding to it.
        EXPECT_EQ(material(), 4960) << "the server's 5000 less grade 2's 40";
    } else {
        EXPECT_EQ(InventionDataSet::assembleFailedMaterial, 20) << "two grade-2 inventions give 10 each";
        // 5000 less the 40 paid, plus the 20 given back.
        EXPECT_EQ(material(), 4980);
    }
}

TEST_F(InventionLogicTest, TwoKindsInFlightReachTheirOwnContinuations) {
    // Holds back the reply of the request sent first, so the two replies arrive in the opposite
    // order to their requests.
    server.setDelay("invention/InventionPage", 150);
    std::vector<std::string> ran;
    InventionLogic::page([&] { ran.push_back("page"); });
    InventionLogic::bookmark(13, 1, [&] { ran.push_back("bookmark"); });
    ASSERT_TRUE(settle());
    // If both requests shared one place for the continuation, the later one would overwrite the
    // earlier, and a name would be missing or doubled here.
    EXPECT_EQ(ran, (std::vector<std::string>{"bookmark", "page"}));
    EXPECT_EQ(inv(13)->bookmark, Invention::Bookmark::Patch);
}

TEST_F(InventionLogicTest, AReplyLackingAMemberSkipsThatStepAndStillEndsTheSpinner) {
    // Has to exist before the request, since it is asked afterwards for the line about the missing
    // member.
    platform::LogCapture log;
    // The invention as it looks once worn by Mars. The reply carries this list but no guardian, so
    // just one half of the change can be applied.
    const json worn = {{"id", 13}, {"player_id", 1001}, {"model_id", 2}, {"guardian", "Mars"}, {"bookmark", 0}};
    server.setReply("invention/InventionEquip",
                    {{"invention_equip_response", {{"invention_list", json::array({worn})}}}});
    int ran = 0;
    InventionLogic::equip("Mars", 1, 13, [&] { ++ran; });
    ASSERT_TRUE(settle());
    // A missing member skips its own step only: the invention's side is updated, the guardian's
    // slot stays at 0, and the continuation still runs.
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(inv(13)->guardian, "Mars");
    EXPECT_EQ(GuardianDataSet::getGuardian("Mars")->invention1, 0) << "no guardian in the reply";
    EXPECT_TRUE(log.contains("reply without\tguardian"));
    EXPECT_FALSE(overlayShown());

    // Without its response object nothing runs, and the spinner still ends.
    server.setReply("invention/InventionPage", json::object());
    InventionLogic::page([&] { ++ran; });
    ASSERT_TRUE(settle());
    // Still 1 from the equip above, so the page's continuation did not run.
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(overlayShown());
}

}  // namespace
}  // namespace game
