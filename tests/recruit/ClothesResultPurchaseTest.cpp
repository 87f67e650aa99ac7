// The clothes draw result and ticket purchase popups against the local server: single, multiple and
// composition results with the "New" flag, the reveal, the list and skip-all, the stamp card once, and
// the purchase at the price, one short, without a price and refused.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "market/CashDataSet.h"
#include "platform/Effects.h"
#include "platform/LogSink.h"
#include "platform/ui/Find.h"
#include "platform/ui/RectTransform.h"
#include "recruit/ClothesSample.h"
#include "recruit/GuardianClothesDataSet.h"
#include "recruit/GuardianClothesLogic.h"
#include "recruit/HueAgencyMakingResultPopup.h"
#include "recruit/HueAgencyPurchasePopup.h"
#include "shell/locale/Locale.h"
#include "shell/start/GameView.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/ServerFaults.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;
using Type = UI::Type;
using Names = std::vector<std::string>;
using Logic = GuardianClothesLogic;
using DS = GuardianClothesDataSet;
using Key = Updater::CallbackKey;

// Presses the buttons of the popup that reveals drawn or composed clothes and of the popup that
// sells draw tickets, then checks the texts shown, the requests sent and the update keys raised.
// For a draw, the fixture puts a scripted answer on the local server, sends the gacha through the
// logic and opens the result popup from its callback, so the popup works from what the logic
// stored. The purchase tests set the player's cash before the popup loads and then go through a
// separate confirmation popup. The data sets and the text table are static, so SetUp fills them
// before each test.
class ClothesResultPurchaseTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        // A fatal failure inside a helper only returns from that helper, so the wrapper is needed
        // to stop SetUp here as well.
        ASSERT_NO_FATAL_FAILURE(openScreens());
        ASSERT_TRUE(clothes_sample::loadSample());
        ASSERT_TRUE(CashDataSet::initModel(clothes_sample::readSample("model/tables/cash.json")));
        // The texts are keyed by guardian id, not by type name, which is why each type is paired
        // with its number. They form the first half of a result name, as in "Nova : L12".
        for (auto [type, id] : {std::pair{"Sasquatch", 1}, {"Fatality", 2}, {"Mars", 3}, {"Nova", 26}})
            Locale::codeDict["ALLY_NAME_" + std::to_string(id)] = type;
        // Short texts keep the clothes' locale id visible in the result: clothes 102 reads L2, 201
        // reads L4 and 403 reads L12.
        for (int i = 1; i <= 12; ++i) Locale::codeDict["GUARDIAN_CLOTHES_LOCALE_" + std::to_string(i)] = "L" + std::to_string(i);
        Locale::codeDict["GUARDIAN_CLOTHES_TICKET"] = "Ticket";
        Locale::codeDict["PVP_BATTLE_COUNT_REWARD_GET_TOAST"] = "{0} obtained";
        Locale::codeDict["DIALOG_BUY_SOMETHING"] = "Buy {0}?";
        // Each callback records its key as a number in the order raised, so a test can check the
        // order of the updates as well as their presence.
        for (Key key : {Key::hue_agency_ticket_buy, Key::resource_change_cash})
            Updater::addCallbackNoParam(key, this, "result test", [this, key] { raised.push_back(static_cast<int>(key)); });
    }
    void TearDown() override {
        // The callbacks capture this fixture, so they must go before it is destroyed. The owner
        // and the label are the same pair used to register them.
        for (Key key : {Key::hue_agency_ticket_buy, Key::resource_change_cash}) Updater::removeCallbackNoParam(key, this, "result test");
    }

    static platform::GameObject* result() { return testing_support::screenView(Type::hue_agency_making_result); }
    static HueAgencyMakingResultPopup* resultPopup() {
        return testing_support::screenAs<HueAgencyMakingResultPopup>(Type::hue_agency_making_result);
    }
    static platform::GameObject* purchase() { return testing_support::screenView(Type::hue_agency_ticket_buy); }

    // A draw answered with these ids (and the stamp record when given), then the result popup opened.
    bool draw(const std::string& ids, bool stamp = false) {
        // The ids travel as one comma-separated string, not as a JSON array. An empty string
        // stands for a draw that gave nothing.
        json body = {{"clothes_id_list", ids},
                     {"player_guardian_clothes", {{"ticket_count", 2}, {"adv_count", 1}, {"adv_refresh_at", 0}, {"five_star_ticket_count", 0}}}};
        // The stamp record is left out entirely unless asked for, because its presence in the
        // answer is what makes the stamp card open later.
        if (stamp) body["player_stamp"] = {{"stamp", 4}, {"daily_count", 2}, {"refresh_at", 1700050000}, {"adv_removed", 0}};
        server.setReply("guardian_clothes/GuardianClothesGacha", json{{"guardian_clothes_gacha_response", body}});
        bool ran = false;
        // The draw type is the same for one id or twelve. What the popup shows depends on the
        // number of ids in the answer.
        Logic::gacha(Logic::GachaType::Multi, 0, [&ran] {
            ran = true;
            HueAgencyMakingResultPopup::open(HueAgencyMakingResultPopup::RewardType::Gacha);
        });
        // The request is answered asynchronously, so this waits up to five seconds for the
        // callback and then lets the screens settle. True means only that the callback ran: a draw
        // of no ids also returns true, though no popup opens.
        return testing_support::runUntil([&ran] { return ran; }, 5.0) && settle();
    }
    static bool isNew() { return resultPopup()->_animator->getBool("New"); }
    static std::vector<std::string> triggers() { return resultPopup()->_animator->triggers; }
    // The list places as shown: clothes id, "-" for a hidden place.
    static Names listPlaces() {
        Names out;
        // Hidden places are kept as "-" so that the length and the positions stay comparable:
        // three results in ten places give three ids and seven dashes.
        for (auto* slot : resultPopup()->_multiResultSlotArr)
            out.push_back(slot->gameObject()->activeSelf() ? std::to_string(slot->clothesInfo.clothesId) : "-");
        return out;
    }
    bool confirm() { return press(result(), "PopUp/btn_confirm") && settle(); }

    std::vector<int> raised;
};

TEST_F(ClothesResultPurchaseTest, ASingleDrawShowsNewThenOld) {
    ASSERT_TRUE(draw("102"));  // not owned
    ASSERT_TRUE(testing_support::screenShown(Type::hue_agency_making_result));
    EXPECT_TRUE(isShown(result(), "PopUp/One"));
    EXPECT_FALSE(isShown(result(), "PopUp/Multi"));
    // With a single result there is nothing to skip to, so the button stays hidden.
    EXPECT_FALSE(isShown(result(), "PopUp/SkipPanel/btn_skip"));
    EXPECT_EQ(textOf(result(), "PopUp/One/Name"), "Sasquatch : L2");
    // SetUp registers no text for the title, so the key itself is expected.
    EXPECT_EQ(textOf(result(), "PopUp/One/Title"), "MAKING_SUCCESS");
    EXPECT_TRUE(isShown(result(), "PopUp/One/Grade"));
    EXPECT_TRUE(isNew());
    // One result has no list stage, so the first confirm already closes the popup. The stamp card
    // stays shut because this answer carried no stamp record.
    ASSERT_TRUE(confirm());
    EXPECT_FALSE(testing_support::screenShown(Type::hue_agency_making_result));
    EXPECT_FALSE(testing_support::screenShown(Type::stamp));

    ASSERT_TRUE(draw("101"));  // owned
    EXPECT_EQ(textOf(result(), "PopUp/One/Name"), "Sasquatch : L1");
    EXPECT_FALSE(isNew());
}

TEST_F(ClothesResultPurchaseTest, ATenDrawRevealsEachThenTheListAndASecondCopyIsNotNew) {
    // Not owned before: 102, 201, 401, 402, 403.
    ASSERT_TRUE(draw("102,102,201,101,103,202,302,401,402,403"));
    // The flag and the name are collected before each confirm, because the confirm moves the same
    // view on to the next result.
    std::vector<bool> fresh;
    Names names;
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(isShown(result(), "PopUp/SkipPanel/btn_skip")) << i;
        ASSERT_TRUE(isShown(result(), "PopUp/One")) << i;
        fresh.push_back(isNew());
        names.push_back(textOf(result(), "PopUp/One/Name"));
        ASSERT_TRUE(confirm());
        // This holds on the tenth turn too: the last confirm leads to the list, not to closing.
        ASSERT_TRUE(testing_support::screenShown(Type::hue_agency_making_result)) << i;
    }
    // The second 102 is already old because the first copy in the same draw counts as owned. 201,
    // 401, 402 and 403 are new, while 101, 103, 202 and 302 were owned beforehand.
    EXPECT_EQ(fresh, (std::vector<bool>{true, false, true, false, false, false, false, true, true, true}));
    EXPECT_EQ(names.front(), "Sasquatch : L2");
    EXPECT_EQ(names.back(), "Nova : L12");
    // Ten confirms give nine moves to a next result and one move to the list.
    EXPECT_EQ(triggers(), (Names{"GoIdle", "GoIdle", "GoIdle", "GoIdle", "GoIdle", "GoIdle", "GoIdle", "GoIdle", "GoIdle", "GoList"}));
    EXPECT_TRUE(isShown(result(), "PopUp/Multi"));
    EXPECT_FALSE(isShown(result(), "PopUp/One"));
    EXPECT_FALSE(isShown(result(), "PopUp/SkipPanel/btn_skip"));
    // The list keeps the draw order and shows both copies of 102 instead of merging them.
    EXPECT_EQ(listPlaces(), (Names{"102", "102", "201", "101", "103", "202", "302", "401", "402", "403"}));
    ASSERT_TRUE(confirm());
    EXPECT_FALSE(testing_support::screenShown(Type::hue_agency_making_result));
}

TEST_F(ClothesResultPurchaseTest, SkipAllOnTheThirdRevealShowsTheList) {
    ASSERT_TRUE(draw("102,201,401,402,403,101,103,202,302,301"));
    ASSERT_TRUE(confirm());
    ASSERT_TRUE(confirm());
    // Two confirms have brought up the third result, so seven of the ten have not yet been
    // revealed when skip is pressed.
    ASSERT_TRUE(press(result(), "PopUp/SkipPanel/btn_skip"));
    ASSERT_TRUE(settle());
    // Skipping raises its own trigger in place of the remaining GoIdle steps and the GoList step.
    EXPECT_EQ(triggers(), (Names{"GoIdle", "GoIdle", "TotalSkip"}));
    EXPECT_EQ(listPlaces(), (Names{"102", "201", "401", "402", "403", "101", "103", "202", "302", "301"}));
    EXPECT_FALSE(isShown(result(), "PopUp/SkipPanel/btn_skip"));
    ASSERT_TRUE(confirm());
    EXPECT_FALSE(testing_support::screenShown(Type::hue_agency_making_result));
}

TEST_F(ClothesResultPurchaseTest, DrawsOfNoneAFewAndMoreThanTenIds) {
    std::vector<std::string> warnings;
    // The filter matches the popup's name in the line, so the counts below cover every message
    // that names it, across all three draws.
    const int listener = platform::addLogListener([&warnings](platform::LogKind, const std::string& line) {
        if (line.find("HueAgencyMakingResultPopup") != std::string::npos) warnings.push_back(line);
    });
    ASSERT_TRUE(draw(""));
    EXPECT_FALSE(testing_support::screenShown(Type::hue_agency_making_result)) << "no result opens";
    // The count is cumulative: one line for the empty draw here, still one after the draw of
    // three, and two after the draw of twelve.
    EXPECT_EQ(warnings.size(), 1u);

    ASSERT_TRUE(draw("102,201,401"));
    // Two confirms move through the second and third results, and the third confirm opens the
    // list.
    ASSERT_TRUE(confirm());
    ASSERT_TRUE(confirm());
    ASSERT_TRUE(confirm());
    EXPECT_EQ(listPlaces(), (Names{"102", "201", "401", "-", "-", "-", "-", "-", "-", "-"}));
    ASSERT_TRUE(confirm());

    // Twelve ids exceed the ten places. The first ten are kept, 203 and 303 are dropped, and one
    // more line is logged.
    ASSERT_TRUE(draw("102,201,401,402,403,101,103,202,302,301,203,303"));
    EXPECT_EQ(warnings.size(), 2u);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(confirm()) << i;
    // Only the last trigger is checked, since earlier draws in this test used the popup as well.
    EXPECT_EQ(triggers().back(), "GoList") << "ten reveals, then the list";
    EXPECT_EQ(listPlaces(), (Names{"102", "201", "401", "402", "403", "101", "103", "202", "302", "301"}));
    // The listener refers to the local vector, so it is removed before that vector goes out of
    // scope.
    platform::removeLogListener(listener);
}

TEST_F(ClothesResultPurchaseTest, AResultWithoutAClothesRowHasNoNameAndNoGrade) {
    std::vector<std::string> warnings;
    const int listener = platform::addLogListener([&warnings](platform::LogKind, const std::string& line) {
        if (line.find("without a clothes row") != std::string::npos) warnings.push_back(line);
    });
    // No clothes has id 999. The popup still opens, so that the player can confirm and leave it.
    ASSERT_TRUE(draw("999"));
    platform::removeLogListener(listener);
    ASSERT_TRUE(testing_support::screenShown(Type::hue_agency_making_result));
    EXPECT_EQ(textOf(result(), "PopUp/One/Name"), "");
    EXPECT_FALSE(isShown(result(), "PopUp/One/Grade"));
    // An id without a row is not marked new, although the player does not own it either.
    EXPECT_FALSE(isNew());
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(ClothesResultPurchaseTest, TheStampCardOpensOnceAfterADrawThatCarriedIt) {
    ASSERT_TRUE(draw("101", true));
    ASSERT_TRUE(confirm());
    EXPECT_FALSE(testing_support::screenShown(Type::hue_agency_making_result));
    EXPECT_TRUE(testing_support::screenShown(Type::stamp));
    // Opening the card clears the flag. If it stayed set, the second draw below would open the
    // card again without a stamp record.
    EXPECT_FALSE(DS::isPlayerStamp);
    // The card is closed first, so that the last check can only see a card opened by the second
    // draw.
    UIManager::unload(Type::stamp);
    ASSERT_TRUE(settle());

    ASSERT_TRUE(draw("101"));
    ASSERT_TRUE(confirm());
    EXPECT_FALSE(testing_support::screenShown(Type::stamp));
}

TEST_F(ClothesResultPurchaseTest, TheSkipPanelIsInsetByTheSafeArea) {
    // The two values differ so that a swapped edge would show. Both act vertically: 30 lifts the
    // bottom edge and 40 lowers the top edge, hence the -40.
    GameView::lastSafeX = 30;
    GameView::lastSafeY = 40;
    ASSERT_TRUE(draw("101"));
    // These are static and would shift the screens of later tests. Resetting them is possible here
    // because the panel took its insets while opening.
    GameView::lastSafeX = 0;
    GameView::lastSafeY = 0;
    auto* rect = platform::ui::getRect(result(), "PopUp/SkipPanel");
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->offsetMin().y, 30);
    EXPECT_EQ(rect->offsetMax().y, -40);
}

TEST_F(ClothesResultPurchaseTest, ACompositionShowsItsClothesWithoutSkip) {
    Reward reward(game::RewardType::clothes, 1);
    reward.clothes_id = 201;
    // A composition takes its clothes from this reward and sends no draw. The draw list is emptied
    // so that no earlier result can be shown in its place.
    DS::assembleReward = reward;
    DS::gachaResultList.clear();
    HueAgencyMakingResultPopup::open(HueAgencyMakingResultPopup::RewardType::Assemble);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(testing_support::screenShown(Type::hue_agency_making_result));
    EXPECT_EQ(textOf(result(), "PopUp/One/Title"), "COMPOSE_SUCCESS");
    EXPECT_EQ(textOf(result(), "PopUp/One/Name"), "Fatality : L4");
    EXPECT_FALSE(isShown(result(), "PopUp/SkipPanel/btn_skip"));
    ASSERT_TRUE(confirm());
    EXPECT_FALSE(testing_support::screenShown(Type::hue_agency_making_result));
}

// ---- purchase

TEST_F(ClothesResultPurchaseTest, ThePurchaseShowsPricesAndCountsAndBuysAtExactlyThePrice) {
    // Exactly the price of the ten-ticket pack, so the test covers the boundary where cash equals
    // cost.
    PlayerDataSet::player->cash = 900;
    UIManager::load(Type::hue_agency_ticket_buy);
    ASSERT_TRUE(settle());
    EXPECT_EQ(textOf(purchase(), "PopUP/Offer1/btn_buy/Text"), "100");
    EXPECT_EQ(textOf(purchase(), "PopUP/Offer10/btn_buy/Text"), "900");
    EXPECT_EQ(textOf(purchase(), "PopUP/Offer30/btn_buy/Text"), "2,500");
    EXPECT_EQ(textOf(purchase(), "PopUP/Resource/Ticket/Text"), "12");
    EXPECT_EQ(textOf(purchase(), "PopUP/Resource/Cash/Text"), "900");

    ASSERT_TRUE(press(purchase(), "PopUP/Offer10/btn_buy"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(testing_support::screenShown(Type::yes_no_cost_popup));
    ASSERT_TRUE(press(testing_support::screenView(Type::yes_no_cost_popup), "PopUp/btn/btn_yes"));
    // Waits for the request to reach the server. The settle that follows gives the answer time to
    // be applied to the screen.
    ASSERT_TRUE(testing_support::runUntil(
        [this] { return !server.receivedFor("guardian_clothes/GuardianClothesTicketBuy").empty(); }, 5.0))
        << alerts.size();
    ASSERT_TRUE(settle());
    // The pack is sent as a type number, 2 for the ten-ticket offer, with neither a price nor a
    // count.
    EXPECT_EQ(server.lastFields("guardian_clothes/GuardianClothesTicketBuy"), (server::Fields{{"ticket_buy_type", "2"}}));
    // The server held 3000 diamonds and 12 tickets.
    EXPECT_EQ(textOf(purchase(), "PopUP/Resource/Ticket/Text"), "22");
    // The new balance comes from the answer, 3000 - 900 = 2,100. Subtracting from the local 900
    // would have shown 0.
    EXPECT_EQ(textOf(purchase(), "PopUP/Resource/Cash/Text"), "2,100");
    EXPECT_EQ(toasts().back(), "Ticket obtained");
    // The ticket update is raised before the cash update, and each exactly once.
    EXPECT_EQ(raised, (std::vector<int>{static_cast<int>(Key::hue_agency_ticket_buy), static_cast<int>(Key::resource_change_cash)}));
    EXPECT_TRUE(testing_support::screenShown(Type::hue_agency_ticket_buy)) << "stays open";
    ASSERT_TRUE(press(purchase(), "dim"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(testing_support::screenShown(Type::hue_agency_ticket_buy));
}

TEST_F(ClothesResultPurchaseTest, OneDiamondShortIsRefused) {
    // One below the price of 900. The refusal comes before the confirmation popup, so nothing is
    // sent.
    PlayerDataSet::player->cash = 899;
    UIManager::load(Type::hue_agency_ticket_buy);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(press(purchase(), "PopUP/Offer10/btn_buy"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(toasts().back(), "NOT_ENOUGH_CASH");
    EXPECT_FALSE(testing_support::screenShown(Type::yes_no_cost_popup));
    EXPECT_TRUE(server.receivedFor("guardian_clothes/GuardianClothesTicketBuy").empty());
}

TEST_F(ClothesResultPurchaseTest, APackWithoutAPriceIsNotSold) {
    // A cash table without the 30-ticket code: its price reads -1.
    ASSERT_TRUE(CashDataSet::initModel(json{{"cash_model_set",
                                             {{"cash_model_list", json::array({{{"code", "GUARDIAN_CLOTHES_TICKET_BUY_1"}, {"cost", 100}},
                                                                               {{"code", "GUARDIAN_CLOTHES_TICKET_BUY_10"}, {"cost", 900}}})}}}}));
    // Ample cash, so that a shortage cannot be what stops the sale. A plain comparison would let
    // it pass, since 5000 is more than -1.
    PlayerDataSet::player->cash = 5000;
    std::vector<std::string> warnings;
    const int listener = platform::addLogListener([&warnings](platform::LogKind, const std::string& line) {
        if (line.find("without a price") != std::string::npos) warnings.push_back(line);
    });
    UIManager::load(Type::hue_agency_ticket_buy);
    ASSERT_TRUE(settle());
    EXPECT_EQ(textOf(purchase(), "PopUP/Offer30/btn_buy/Text"), "-1");
    ASSERT_TRUE(press(purchase(), "PopUP/Offer30/btn_buy"));
    ASSERT_TRUE(settle());
    platform::removeLogListener(listener);
    // Opening the popup and pressing the button log one such line between them.
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_FALSE(testing_support::screenShown(Type::yes_no_cost_popup));
    EXPECT_TRUE(server.receivedFor("guardian_clothes/GuardianClothesTicketBuy").empty());
}

TEST_F(ClothesResultPurchaseTest, ARefusedPurchaseChangesNothing) {
    for (const auto& fault : testing_support::serverFaults()) {
        SCOPED_TRACE(fault.name);
        fault.set(server, "guardian_clothes/GuardianClothesTicketBuy");
        // Requests of the previous turn are dropped. Otherwise the wait below would end at once on
        // an old request, before this fault had been met.
        server.clearReceived();
        // Set anew on each turn, since the popup reads the player's cash when it loads.
        PlayerDataSet::player->cash = 3000;
        UIManager::load(Type::hue_agency_ticket_buy);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(press(purchase(), "PopUP/Offer1/btn_buy"));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(press(testing_support::screenView(Type::yes_no_cost_popup), "PopUp/btn/btn_yes"));
        ASSERT_TRUE(testing_support::runUntil(
            [this] { return !server.receivedFor("guardian_clothes/GuardianClothesTicketBuy").empty(); }, 5.0));
        ASSERT_TRUE(settle());
        // A sale of this pack would have shown 13 tickets and 2,900 diamonds.
        EXPECT_EQ(textOf(purchase(), "PopUP/Resource/Ticket/Text"), "12");
        EXPECT_EQ(textOf(purchase(), "PopUP/Resource/Cash/Text"), "3,000");
        EXPECT_EQ(DS::playerGuardianClothes->ticket_count, 12);
        for (const auto& t : toasts()) EXPECT_NE(t, "Ticket obtained");
        // The record is not cleared between turns, so a key raised under any fault fails this
        // check.
        EXPECT_TRUE(raised.empty());
        // The popup stays open after a failure, so it is closed here to let the next turn load it
        // afresh.
        UIManager::unload(Type::hue_agency_ticket_buy);
        ASSERT_TRUE(settle());
    }
}

}  // namespace
}  // namespace game
