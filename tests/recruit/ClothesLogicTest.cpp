// The clothes requests against the local server's per-run player: the fields each sends in order, what
// its reply changes before the continuation, what a refusal or a failure leaves, and that each request
// keeps its own continuation.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/net/CommUi.h"
#include "guardians/data/GuardianDataSet.h"
#include "player/PlayerStamp.h"
#include "player/PlayerDataSet.h"
#include "recruit/GuardianClothesDataSet.h"
#include "recruit/GuardianClothesLogic.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenCanvas.h"
#include "support/ServerFaults.h"
#include "support/Settle.h"
#include "support/TestServer.h"

namespace game {
namespace {

using nlohmann::json;
using DS = GuardianClothesDataSet;
using Logic = GuardianClothesLogic;
using Names = std::vector<std::string>;

// Gives each test a fresh local server, routine host and canvas, and loads the static clothes and
// guardian data from the server's own files. The data sets are static, so SetUp loads the player,
// guardians and clothes again before every test; the expected numbers below are counted from that
// login state.
class ClothesLogicTest : public testing::Test {
  protected:
    void SetUp() override {
        canvas = testing_support::openScreenCanvas(host, server.baseUrl());
        ASSERT_TRUE(canvas);
        // Alerts and toasts go into one list, so an expected size of 1 means one message of either
        // kind. The tests clear the list before a step whose messages they count.
        CommUi::alert = [this](const std::string& text, bool) { alerts.push_back(text); };
        CommUi::toast = [this](const std::string& text) { alerts.push_back(text); };
        // An unreadable file is reported with its path and yields an empty object, so the parser
        // never sees missing text.
        const auto read = [this](const std::string& path) {
            auto text = server::readFile(server.server().dataDir() + "/" + path);
            EXPECT_TRUE(text) << path;
            return text ? json::parse(*text) : json::object();
        };
        // The player's starting state comes from the login reply in the server's data directory,
        // not from numbers written here.
        const json game = read("auth/Login.json")["login_data"]["game_data"];
        PlayerDataSet::setPlayer(game["player"]);
        ASSERT_TRUE(GuardianDataSet::initModel(read("model/tables/guardian.json")));
        ASSERT_TRUE(DS::initModel(read("model/tables/guardian_clothes.json")));
        GuardianDataSet::setGuardianData(game["guardian_data"], false);
        DS::setLoginData(game["guardian_clothes_data"]);
        ASSERT_TRUE(settle());
    }
    // Runs the host until outstanding work is done. Requests finish asynchronously, so a test must
    // settle before it reads any result; wrapping the call in ASSERT_TRUE stops the test instead
    // of letting it check a half-applied state.
    bool settle() { return testing_support::settle(host); }
    // Returns -1 when the player has no record of these clothes, which keeps "not owned" apart
    // from a record whose count is 0.
    int count(int id) {
        auto c = DS::getGuardianClothes(id);
        return c ? c->count : -1;
    }

    // Members are destroyed in reverse order, so the canvas goes before the host and the host
    // before the server. Keep the server first: SetUp takes both the canvas's base URL and the
    // data directory from it.
    testing_support::TestServer server;
    platform::RoutineHost host;
    std::shared_ptr<platform::GameObject> canvas;
    Names alerts;
};

TEST_F(ClothesLogicTest, EveryRequestSendsItsFieldsInOrder) {
    // One request with the action it must reach and the exact fields expected there. Field values
    // are text, so numbers and enum values are compared in their sent form.
    struct Case {
        const char* action;
        std::function<void()> send;
        server::Fields fields;
    };
    // Only the sent form matters here, not whether the server grants the request. The table pins
    // the enum values on the wire (Multi is 2, FiveStar is 4, Thirty is 3) and the comma-joined id
    // list. It also shows that a null continuation is accepted.
    const Case cases[] = {
        {"guardian_clothes/GuardianClothesPage", [] { Logic::page(nullptr); }, {}},
        {"guardian_clothes/GuardianClothesChange", [] { Logic::change(1000001, "Sasquatch", nullptr); },
         {{"clothes_id", "1000001"}, {"guardian_type", "Sasquatch"}}},
        {"guardian_clothes/GuardianClothesChance", [] { Logic::chance(0, nullptr); }, {{"event_id", "0"}}},
        {"guardian_clothes/GuardianClothesTranscendence", [] { Logic::transcendence(101, 2, nullptr); },
         {{"base_clothes_id", "101"}, {"amount", "2"}}},
        {"guardian_clothes/GuardianClothesAssemble", [] { Logic::assemble({301, 302, 303, 304}, nullptr); },
         {{"clothes_id_list", "301,302,303,304"}}},
        {"guardian_clothes/GuardianClothesGacha", [] { Logic::gacha(Logic::GachaType::Multi, 1, nullptr); },
         {{"gacha_type", "2"}, {"event_id", "1"}}},
        {"guardian_clothes/GuardianFiveStarClothesGacha",
         [] { Logic::fiveStarGacha(Logic::GachaType::FiveStar, 0, nullptr); }, {{"gacha_type", "4"}, {"event_id", "0"}}},
        {"guardian_clothes/GuardianClothesTicketBuy", [] { Logic::ticketBuy(Logic::TicketBuyType::Thirty, nullptr); },
         {{"ticket_buy_type", "3"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // Without this the record would still hold the earlier cases, and the size of 1 below
        // would not speak for this case alone.
        server.clearReceived();
        c.send();
        ASSERT_TRUE(settle());
        ASSERT_EQ(server.receivedFor(c.action).size(), 1u);
        EXPECT_EQ(server.lastFields(c.action), c.fields);
    }
    // An empty composition is not sent.
    server.clearReceived();
    // The continuation fails the test if it runs, and the check below covers every action, so an
    // empty list must cause neither a request nor a callback.
    Logic::assemble({}, [] { FAIL(); });
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.received().empty());
}

TEST_F(ClothesLogicTest, ThePageReplacesTheEventsAndTheTicketsBeforeTheContinuation) {
    int ran = 0;
    Logic::page([&] {
        ++ran;
        // Checked inside the continuation because the checks after settling could not tell whether
        // the list was filled before or after it ran.
        EXPECT_EQ(DS::gachaEventList.size(), 1u) << "applied first";
    });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 1);
    // Stops here if the list is empty, since the lines below index element 0.
    ASSERT_EQ(DS::gachaEventList.size(), 1u);
    EXPECT_EQ(DS::gachaEventList[0]->event_id, 1);
    EXPECT_EQ(DS::gachaEventList[0]->clothes_id, (std::array<int32_t, 6>{102, 201, 301, 302, 401, 402}));
    EXPECT_EQ(DS::gachaEventList[0]->collection_id, 2);
    EXPECT_EQ(DS::playerGuardianClothes->ticket_count, 12);
}

TEST_F(ClothesLogicTest, WearingReplacesTheGuardianRecordAndALockedLookIsRefused) {
    int ran = 0;
    // Sasquatch wears 101 at login, so reading 103 afterwards proves that the reply was applied.
    Logic::change(103, "Sasquatch", [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(GuardianDataSet::getGuardian("Sasquatch")->clothes_id, 103);
    EXPECT_EQ(GuardianDataSet::getGuardian("Sasquatch")->level(), 25) << "the whole record came back";
    // Mars is rank 1: its first awakened look is locked; clothes 102 is not owned.
    struct Refusal {
        int id;
        const char* type;
    };
    // Clothes 301 are not among those owned at login either. Each refusal must show one message
    // and leave the continuation count at 1.
    for (auto r : {Refusal{1000001, "Mars"}, Refusal{102, "Sasquatch"}, Refusal{301, "Sasquatch"}}) {
        SCOPED_TRACE(r.id);
        alerts.clear();
        Logic::change(r.id, r.type, [&] { ++ran; });
        ASSERT_TRUE(settle());
        EXPECT_EQ(ran, 1);
        EXPECT_EQ(alerts.size(), 1u);
    }
    EXPECT_EQ(GuardianDataSet::getGuardian("Sasquatch")->clothes_id, 103);
    EXPECT_EQ(GuardianDataSet::getGuardian("Mars")->clothes_id, 0);
    // A reply without the guardian stores nothing and still continues.
    server.setReply("guardian_clothes/GuardianClothesChange", json{{"guardian_clothes_change", json::object()}});
    // The request asks for 0 while 103 is stored. Still reading 103 afterwards shows that the
    // stored look comes from the reply, not from the argument.
    Logic::change(0, "Sasquatch", [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(GuardianDataSet::getGuardian("Sasquatch")->clothes_id, 103);
}

TEST_F(ClothesLogicTest, ChancesTranscendenceAndTicketPurchase) {
    int ran = 0;
    Logic::chance(0, [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(DS::gradeChanceList.size(), 5u);
    EXPECT_EQ(DS::clothesChanceList.size(), 11u) << "every clothes but the event one";

    // 101 (grade 2) at level 1: level 2 takes 2 copies, level 3 three more: 3 copies pay for one level.
    Logic::transcendence(101, 1, [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(DS::getGuardianClothes(101)->transcendence, 2);
    EXPECT_EQ(count(101), 1);
    alerts.clear();
    Logic::transcendence(101, 1, [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(alerts.size(), 1u) << "one copy left, three needed";
    EXPECT_EQ(DS::getGuardianClothes(101)->transcendence, 2);
    // The two runs are the chance request and the first transcendence; the refused one adds none.
    EXPECT_EQ(ran, 2);

    Logic::ticketBuy(Logic::TicketBuyType::Ten, [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 3);
    // 12 tickets at login plus 10 bought make 22, and the cash falls from 3000 to 2100.
    EXPECT_EQ(DS::playerGuardianClothes->ticket_count, 22);
    EXPECT_EQ(PlayerDataSet::player->cash, 2100);
}

TEST_F(ClothesLogicTest, DrawsMarkNewClothesBeforeTheGrantAndTheAdDrawBringsTheStamp) {
    int ran = 0;
    Logic::gacha(Logic::GachaType::Multi, 0, [&] {
        ++ran;
        EXPECT_EQ(DS::gachaResultList.size(), 10u);
    });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 1);
    // Ten draws cost ten of the 12 login tickets.
    EXPECT_EQ(DS::playerGuardianClothes->ticket_count, 2);
    // Every drawn id is owned now; the new marks are exactly the drawn ids not owned at login.
    const std::vector<int> atLogin = {101, 103, 202, 302};
    // Keeps the first appearance of each new id, in draw order, because the vectors are compared
    // element by element. Draws of 301, 101, 301, 401 would give 301, 401: 101 was owned at login
    // and the second 301 is a repeat.
    std::vector<int> expectedNew;
    for (int id : DS::gachaResultList) {
        EXPECT_TRUE(DS::getGuardianClothes(id)) << id;
        if (std::find(atLogin.begin(), atLogin.end(), id) == atLogin.end() &&
            std::find(expectedNew.begin(), expectedNew.end(), id) == expectedNew.end())
            expectedNew.push_back(id);
    }
    // This depends on the marks being made before the grant. Once granted, every drawn id counts
    // as owned and nothing would be marked new.
    EXPECT_EQ(DS::newClothesList, expectedNew);
    EXPECT_FALSE(DS::isPlayerStamp);

    // Two tickets cannot pay for ten.
    alerts.clear();
    Logic::gacha(Logic::GachaType::Multi, 0, [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(DS::playerGuardianClothes->ticket_count, 2);

    Logic::gacha(Logic::GachaType::Adv, 1, [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(DS::isPlayerStamp);
    EXPECT_EQ(PlayerDataSet::playerStamp->stamp, 4);
    EXPECT_EQ(DS::playerGuardianClothes->adv_count, 0);
    ASSERT_EQ(DS::gachaResultList.size(), 1u);
    const std::vector<int> event = {102, 201, 301, 302, 401, 402};
    // The ad draw was made for event 1, so its single result must be one of that event's six
    // clothes.
    EXPECT_NE(std::find(event.begin(), event.end(), DS::gachaResultList[0]), event.end());

    Logic::fiveStarGacha(Logic::GachaType::FiveStar, 0, [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 3);
    EXPECT_EQ(DS::gachaResultList, (std::vector<int>{301}));
    EXPECT_EQ(DS::playerGuardianClothes->five_star_ticket_count, 0);
    // The flag describes the latest draw only: the ad draw set it, and this draw, which brings no
    // stamp, must clear it again.
    EXPECT_FALSE(DS::isPlayerStamp);
}

TEST_F(ClothesLogicTest, ACompositionTakesFourOfOneGradeAndGrantsItsResult) {
    // 103 has five copies, 202 two: four grade-1 clothes.
    int ran = 0;
    // A repeated id spends one copy per appearance, so this list takes three copies of 103 and one
    // of 202.
    Logic::assemble({103, 103, 103, 202}, [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(count(103), 2);
    EXPECT_EQ(count(202), 1);
    ASSERT_TRUE(DS::assembleReward);
    const int made = DS::assembleReward->clothes_id;
    ASSERT_TRUE(DS::getGuardianClothesModel(made));
    // Both outcomes grant something: a success gives clothes one grade above the four used, a
    // failure gives clothes of the same grade.
    EXPECT_EQ(DS::getGuardianClothesModel(made)->grade, DS::isAssembleSuccess ? 2 : 1);
    EXPECT_TRUE(DS::getGuardianClothes(made));
    // Three clothes, or clothes of two grades, are refused.
    for (const std::vector<int>& ids : {std::vector<int>{103, 103, 202}, std::vector<int>{103, 103, 202, 101}}) {
        alerts.clear();
        // The first list has one grade but only three entries; the second has four entries, but
        // 101 is grade 2 among grade 1 clothes.
        Logic::assemble(ids, [&] { ++ran; });
        ASSERT_TRUE(settle());
        EXPECT_EQ(alerts.size(), 1u);
    }
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(count(103), 2);
}

TEST_F(ClothesLogicTest, AFailureOrAReplyWithoutItsObjectRunsNothingAndChangesNothing) {
    struct Request {
        const char* action;
        // The counter is passed in because the table is built once, while each combination below
        // has its own counter.
        std::function<void(int& ran)> send;
    };
    const Request requests[] = {
        {"guardian_clothes/GuardianClothesPage", [](int& ran) { Logic::page([&ran] { ++ran; }); }},
        {"guardian_clothes/GuardianClothesChange", [](int& ran) { Logic::change(103, "Sasquatch", [&ran] { ++ran; }); }},
        {"guardian_clothes/GuardianClothesChance", [](int& ran) { Logic::chance(0, [&ran] { ++ran; }); }},
        {"guardian_clothes/GuardianClothesTranscendence",
         [](int& ran) { Logic::transcendence(101, 1, [&ran] { ++ran; }); }},
        {"guardian_clothes/GuardianClothesAssemble",
         [](int& ran) { Logic::assemble({103, 103, 103, 202}, [&ran] { ++ran; }); }},
        {"guardian_clothes/GuardianClothesGacha",
         [](int& ran) { Logic::gacha(Logic::GachaType::Normal, 0, [&ran] { ++ran; }); }},
        {"guardian_clothes/GuardianFiveStarClothesGacha",
         [](int& ran) { Logic::fiveStarGacha(Logic::GachaType::FiveStar, 0, [&ran] { ++ran; }); }},
        {"guardian_clothes/GuardianClothesTicketBuy",
         [](int& ran) { Logic::ticketBuy(Logic::TicketBuyType::One, [&ran] { ++ran; }); }},
    };
    // Every fault is tried with every request on one unreset player, so the checks always expect
    // the login values. A change that slipped through would also show in later combinations.
    for (const auto& f : testing_support::serverFaults()) {
        for (const auto& r : requests) {
            SCOPED_TRACE(std::string(f.name) + " " + r.action);
            alerts.clear();
            f.set(server, r.action);
            int ran = 0;
            r.send(ran);
            // The continuation refers to the local counter, so the request has to finish before
            // this pass ends.
            ASSERT_TRUE(settle());
            EXPECT_EQ(ran, 0);
            EXPECT_TRUE(DS::gachaEventList.empty());
            EXPECT_TRUE(DS::gradeChanceList.empty());
            EXPECT_TRUE(DS::gachaResultList.empty());
            EXPECT_FALSE(DS::assembleReward);
            EXPECT_EQ(DS::getHaveClothesCount(), 4);
            EXPECT_EQ(DS::getGuardianClothes(101)->transcendence, 1);
            EXPECT_EQ(count(103), 5);
            EXPECT_EQ(DS::playerGuardianClothes->ticket_count, 12);
            EXPECT_EQ(GuardianDataSet::getGuardian("Sasquatch")->clothes_id, 101);
            EXPECT_EQ(PlayerDataSet::player->cash, 3000);
            // Whether the player sees a message depends on the kind of fault, so the fault's own
            // entry says which count to expect.
            EXPECT_EQ(alerts.size(), f.alerted ? 1u : 0u);
            // Removes the fault so that it does not carry over to this action's next use.
            server.clearReply(r.action);
        }
    }
}

// Two pages and two draws in flight, the first answered last: each reaches its own continuation.
TEST_F(ClothesLogicTest, EachRequestKeepsItsOwnContinuation) {
    Names order;
    server.setDelay("guardian_clothes/GuardianClothesPage", 300);
    Logic::page([&] { order.push_back("page A"); });
    // Both pages use the same action, so the delay may be lifted only after the server has
    // received page A. Lifting it sooner could let A be answered at once, and the replies would no
    // longer cross.
    ASSERT_TRUE(testing_support::runUntil([&] { return server.received().size() == 1; }, 5.0));
    server.setDelay("guardian_clothes/GuardianClothesPage", 0);
    Logic::page([&] { order.push_back("page B"); });
    ASSERT_TRUE(settle());
    EXPECT_EQ(order, (Names{"page B", "page A"}));

    order.clear();
    // The wait below looks for exactly one received request, and the two pages would already make
    // two.
    server.clearReceived();
    server.setDelay("guardian_clothes/GuardianClothesGacha", 300);
    Logic::gacha(Logic::GachaType::Normal, 0, [&] { order.push_back("draw"); });
    ASSERT_TRUE(testing_support::runUntil([&] { return server.received().size() == 1; }, 5.0));
    // This draw has its own action, so the delay on the ordinary draw does not hold it back and
    // need not be lifted first.
    Logic::fiveStarGacha(Logic::GachaType::FiveStar, 0, [&] { order.push_back("five star"); });
    ASSERT_TRUE(settle());
    EXPECT_EQ(order, (Names{"five star", "draw"}));
}

}  // namespace
}  // namespace game
