// The clothes agency popup and its draw tab by taps against the local server, opened as the world map's
// clothes button does (page request, then the popup): the Closet tab on every opening, tab listeners,
// arrows and previews, refusal toasts, the ad countdown, each draw to its result, the chance and the
// purchase popups, and a refused draw.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "core/platform/AdsPlugIn.h"
#include "core/time/TickGenerator.h"
#include "core/time/TimeControl.h"
#include "market/CashDataSet.h"
#include "platform/Clock.h"
#include "platform/Skeleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Find.h"
#include "platform/ui/Toggle.h"
#include "recruit/ClothesSample.h"
#include "recruit/GuardianClothesDataSet.h"
#include "recruit/GuardianClothesLogic.h"
#include "recruit/HueAgencyClosetPanel.h"
#include "recruit/HueAgencyComposePanel.h"
#include "recruit/HueAgencyMakingPanel.h"
#include "recruit/HueAgencyPopup.h"
#include "shell/locale/Locale.h"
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
using DS = GuardianClothesDataSet;

// Each test first sets the server's page reply, then opens the popup, since the popup is loaded
// only once a page reply has arrived. The static helpers look the view up anew on each call, so
// they stay right after the popup is closed and opened again, but making() and those built on it
// need the popup to be loaded.
class ClothesAgencyTest : public testing_support::ScreenTest {
  protected:
    // The assertions around the setup calls matter because a fatal failure inside a called
    // function only leaves that function. Without them a test would run on with missing screens or
    // tables.
    void SetUp() override {
        // Rounded down to a whole second so that the integer here and the fixed clock agree
        // exactly; a refresh time of now + 90 then lies exactly 90 seconds ahead.
        now = static_cast<int64_t>(std::floor(platform::Clock::unixNow()));
        platform::Clock::setFixed(static_cast<double>(now));
        // This is static state, so an offset set elsewhere in the same process would otherwise
        // carry over and shift the countdowns.
        TimeControl::diffServerLocalSecondsVar = 0;
        ASSERT_NO_FATAL_FAILURE(openScreens());
        TickGenerator::init(tick);
        ASSERT_TRUE(clothes_sample::loadSample());
        ASSERT_TRUE(CashDataSet::initModel(clothes_sample::readSample("model/tables/cash.json")));
        // With ads reported as removed, a press on the ad button leads to the draw request without
        // an ad being played first.
        AdsPlugIn::isAdvRemoved = [] { return true; };
    }
    // The ids become numbered fields in their order: {101, 102} gives clothes_id1 = 101 and
    // clothes_id2 = 102. A 0 is written like any other id, and places beyond the list get no field
    // at all.
    static json event(int id, std::vector<int> ids) {
        json e = {{"event_id", id}, {"collection_id", 0}, {"start_at", 1767000000}, {"end_at", 1767600000}};
        for (size_t i = 0; i < ids.size(); ++i) e["clothes_id" + std::to_string(i + 1)] = ids[i];
        return e;
    }
    // The page reply: these events and this ticket state.
    void page(const json& events, int tickets, int five, int adv, int64_t refreshAt) {
        // This only stores the reply. A popup already open keeps what it shows until the next
        // open() sends a new page request.
        server.setReply("guardian_clothes/GuardianClothesPage",
                        json{{"guardian_clothes_event_check_response",
                              {{"event_list", events}, {"player_guardian_clothes", tickets_(tickets, five, adv, refreshAt)}}}});
    }
    // Mind the argument order: tickets, five-star tickets, ad draws, refresh time. All but the
    // last are plain ints, so swapped values would compile.
    static json tickets_(int tickets, int five, int adv, int64_t refreshAt) {
        return {{"ticket_count", tickets}, {"adv_count", adv}, {"adv_refresh_at", refreshAt}, {"five_star_ticket_count", five}};
    }
    // As the world map's button: the page request, then the popup on its reply.
    bool open() {
        bool ran = false;
        GuardianClothesLogic::page([&ran] {
            ran = true;
            UIManager::load(Type::hue_agency);
        });
        // The checks run in order and stop at the first failure: the reply within the 5 second
        // limit, then the screens coming to rest, then the popup really being shown.
        return testing_support::runUntil([&ran] { return ran; }, 5.0) && settle() && testing_support::screenShown(Type::hue_agency);
    }
    // The popup opens on the Closet tab, so the draw tab has to be switched on by its toggle
    // before its contents can be tested.
    bool openMaking() { return open() && testing_support::clickToggle(view(), "PopUP/Tab/Making") && settle(); }
    static platform::GameObject* view() { return testing_support::screenView(Type::hue_agency); }
    static HueAgencyPopup* popup() { return testing_support::screenAs<HueAgencyPopup>(Type::hue_agency); }
    static platform::GameObject* making() { return popup()->_makingPanel->gameObject(); }
    static std::string m(const std::string& path) { return textOf(making(), path); }
    // Left is tried before right, so the expected lists must name them in that order; no arrows
    // gives an empty list.
    static Names arrows() {
        Names out;
        for (const char* a : {"btn_Left", "btn_Right"})
            if (isShown(making(), a)) out.push_back(a);
        return out;
    }
    // Counts the entries that are switched on rather than the length of the list, so entries left
    // switched off do not count.
    static int previews() {
        int n = 0;
        for (auto* sd : popup()->_makingPanel->_eventSDList) n += sd->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    // The fixed clock does not move on its own, so each step advances both the clock and the frame
    // loop by a sixtieth of a second. Rounding keeps the step count exact: wait(1.0) makes 60
    // steps, wait(90.0) makes 5400.
    void wait(double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) {
            platform::Clock::advance(1.0 / 60);
            platform::FrameLoop::step(1.0 / 60);
        }
    }
    // The drawn ids travel as one comma-separated string, and the ticket state is the one after
    // the draw, which the tab then shows.
    void answerGacha(const std::string& action, const std::string& ids, const json& ticketState) {
        server.setReply(action, json{{"guardian_clothes_gacha_response", {{"clothes_id_list", ids}, {"player_guardian_clothes", ticketState}}}});
    }
    // The count covers all requests for the action since the record was last cleared. A second
    // draw through the same action therefore needs n = 2, or the wait would end at once on the
    // first. Settling afterwards lets the reply take effect.
    bool waitFor(const std::string& action, size_t n = 1) {
        return testing_support::runUntil([this, action, n] { return server.receivedFor(action).size() >= n; }, 5.0) && settle();
    }

    int64_t now = 0;
    // Handed to TickGenerator in SetUp and kept as a member so that it lasts through the whole
    // test.
    platform::RoutineHost tick;
};

TEST_F(ClothesAgencyTest, ItOpensOnTheClosetAndTabListenersGoWithTheirTab) {
    page(json::array(), 12, 1, 1, 0);
    ASSERT_TRUE(openMaking());
    EXPECT_TRUE(making()->activeSelf());
    EXPECT_FALSE(popup()->_closetPanel->gameObject()->activeSelf());
    // Going from Making to Compose before closing means both tabs have been on, so either could
    // have left a listener behind, and the popup is not closed on the Closet tab that the next
    // opening must show.
    ASSERT_TRUE(testing_support::clickToggle(view(), "PopUP/Tab/Compose"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(making()->activeSelf());
    ASSERT_TRUE(press(view(), "PopUP/close_icon"));
    ASSERT_TRUE(settle());
    ASSERT_FALSE(testing_support::screenShown(Type::hue_agency));

    ASSERT_TRUE(open());
    EXPECT_TRUE(popup()->_closetToggle->isOn());
    EXPECT_TRUE(popup()->_closetPanel->gameObject()->activeSelf());
    EXPECT_FALSE(popup()->_composePanel->gameObject()->activeSelf());
    // Neither the draw tab's nor the compose tab's listeners remain.
    DS::playerGuardianClothes->ticket_count = 77;
    // The count in the data was changed to 77 without telling the tab. A leftover listener would
    // redraw the text as 77, so the unchanged 12 shows that none ran.
    Updater::runCallback(Updater::CallbackKey::hue_agency_ticket_buy);
    EXPECT_EQ(m("Ticket/Text"), "12");
    // A compose listener still in place would put clothes 103 into the first material slot, which
    // has to stay empty.
    Updater::runParamCallback(Updater::CallbackKey::hue_agency_compose_list_slot_clicked, ObjectArray{103});
    EXPECT_TRUE(ClothesInfo::isNull(popup()->_composePanel->_materialInfoArr[0]));
    EXPECT_EQ(textOf(view(), "PopUP/Title"), "HUE_AGENCY_TITLE");
}

TEST_F(ClothesAgencyTest, ArrowsAndPreviewsWithNoneOneAndTwoEvents) {
    // The draws run in reply order with the base draw, id 0, at the end: 11, 12, 0. Event 11 has
    // five ids with one 0 and so shows four previews; event 12 loses 999 and shows two, which need
    // no second row.
    page(json::array({event(11, {101, 102, 103, 0, 201}), event(12, {301, 302, 999})}), 12, 1, 1, 0);
    ASSERT_TRUE(openMaking());
    EXPECT_EQ(popup()->_makingPanel->currentGacha(), 11);
    EXPECT_EQ(arrows(), Names{"btn_Right"});
    EXPECT_TRUE(isShown(making(), "Event"));
    EXPECT_FALSE(isShown(making(), "Base"));
    EXPECT_EQ(previews(), 4) << "the 0 takes no place";
    EXPECT_TRUE(isShown(making(), "Event/Row2"));
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // dates after it open.
    EXPECT_EQ(m("Event/Time").rfind("HUE_AGENCY_MAKING_EVENT_DATE ", 0), 0u);
    ASSERT_TRUE(press(making(), "btn_Right"));
    EXPECT_EQ(arrows(), (Names{"btn_Left", "btn_Right"}));
    EXPECT_EQ(previews(), 2) << "an id without a row takes no place";
    EXPECT_FALSE(isShown(making(), "Event/Row2"));
    ASSERT_TRUE(press(making(), "btn_Right"));
    EXPECT_EQ(popup()->_makingPanel->currentGacha(), 0);
    EXPECT_EQ(arrows(), Names{"btn_Left"});
    EXPECT_TRUE(isShown(making(), "Base"));
    EXPECT_EQ(m("Event/Time"), "");
    ASSERT_TRUE(press(making(), "btn_Left"));
    EXPECT_EQ(popup()->_makingPanel->currentGacha(), 12);

    // Turning the tab on again starts at the first draw.
    page(json::array({event(11, {101})}), 12, 1, 1, 0);
    // The tab was left on the second draw. The new list is 11, 0, so a remembered position would
    // show the base draw; showing 11 proves the restart.
    ASSERT_TRUE(press(view(), "PopUP/close_icon"));
    ASSERT_TRUE(openMaking());
    EXPECT_EQ(popup()->_makingPanel->currentGacha(), 11);
    EXPECT_EQ(arrows(), Names{"btn_Right"});
    EXPECT_EQ(previews(), 1);

    page(json::array(), 12, 1, 1, 0);
    ASSERT_TRUE(press(view(), "PopUP/close_icon"));
    ASSERT_TRUE(openMaking());
    EXPECT_EQ(arrows(), Names{});
    EXPECT_TRUE(isShown(making(), "Base"));
}

// An event row holds six ids ("clothes_id1" to "clothes_id6"); a seventh is not read.
TEST_F(ClothesAgencyTest, AnEventOfSevenIdsShowsSix) {
    // 301 has a clothes row, as the event with 301 and 302 shows two previews, so the seventh is
    // missing because of its place and not because of its id.
    page(json::array({event(11, {101, 102, 103, 201, 202, 203, 301})}), 12, 1, 1, 0);
    ASSERT_TRUE(openMaking());
    EXPECT_EQ(previews(), 6);
    EXPECT_TRUE(isShown(making(), "Event/Row2"));
}

TEST_F(ClothesAgencyTest, RefusalsToastAndSendNothing) {
    // The refresh lies ten minutes ahead, so the ad draw cannot refill during the ten second wait
    // below.
    page(json::array(), 0, 0, 0, now + 600);
    ASSERT_TRUE(openMaking());
    EXPECT_EQ(m("Ticket/Text"), "0");
    EXPECT_EQ(m("btn_FiveStar/Badge/Text"), "0");
    ASSERT_TRUE(press(making(), "btn_One"));
    ASSERT_TRUE(press(making(), "btn_FiveStar"));
    // Calling the handler directly tests its own check of the ad count, which a press could not
    // reach.
    popup()->_makingPanel->onClickAdvBtn();  // the button itself is disabled
    ASSERT_TRUE(settle());
    EXPECT_EQ(toasts(), (Names{"HUE_AGENCY_LACK_TICKET", "HUE_AGENCY_LACK_FIVE_STAR_TICKET", "HUE_AGENCY_LACK_ADV_COUNT"}));
    // The next refusal uses the same text as the first, so the old toasts must be gone for the new
    // one to be told apart.
    wait(10.0);  // the toasts go
    ASSERT_EQ(toasts(), Names{});
    // One short of the ten tickets a multi draw takes.
    DS::playerGuardianClothes->ticket_count = 9;
    ASSERT_TRUE(press(making(), "btn_Multi"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(toasts(), (Names{"HUE_AGENCY_LACK_TICKET"}));
    EXPECT_TRUE(server.receivedFor("guardian_clothes/GuardianClothesGacha").empty());
    // The five-star draw normally asks for confirmation first, so no popup here means it was
    // refused before that question.
    EXPECT_FALSE(testing_support::screenShown(Type::yes_no_popup));
}

TEST_F(ClothesAgencyTest, TheAdCountdownRefillsWithoutARequest) {
    page(json::array(), 12, 1, 0, now + 90);
    ASSERT_TRUE(openMaking());
    EXPECT_EQ(m("btn_Adv/Text"), "00:01:30");
    EXPECT_TRUE(isShown(making(), "btn_Adv/Dim"));
    EXPECT_FALSE(testing_support::elementOf<platform::ui::Button>(making(), "btn_Adv").interactable);
    wait(1.0);
    EXPECT_EQ(m("btn_Adv/Text"), "00:01:29");
    // Together with the first second this makes 91, one past the 90 second refresh, so the result
    // does not hang on the exact frame at which the time is reached.
    wait(90.0);
    EXPECT_EQ(m("btn_Adv/Text"), "HUE_AGENCY_ADV_COMPOSE");
    EXPECT_FALSE(isShown(making(), "btn_Adv/Dim"));
    EXPECT_TRUE(testing_support::elementOf<platform::ui::Button>(making(), "btn_Adv").interactable);
    EXPECT_EQ(DS::playerGuardianClothes->adv_count, 1);
    // The one request is the one from opening the popup; the refill to 1 was counted locally.
    EXPECT_TRUE(server.receivedFor("guardian_clothes/GuardianClothesPage").size() == 1u);

    // A refresh time already past when the tab is built counts one ad draw at once.
    page(json::array(), 12, 1, 0, now - 5);
    ASSERT_TRUE(press(view(), "PopUP/close_icon"));
    ASSERT_TRUE(openMaking());
    EXPECT_EQ(m("btn_Adv/Text"), "HUE_AGENCY_ADV_COMPOSE");
    EXPECT_TRUE(testing_support::elementOf<platform::ui::Button>(making(), "btn_Adv").interactable);
}

TEST_F(ClothesAgencyTest, EachDrawReachesItsResult) {
    page(json::array({event(11, {101, 102})}), 10, 1, 1, 0);
    ASSERT_TRUE(openMaking());
    const std::string gacha = "guardian_clothes/GuardianClothesGacha";

    answerGacha(gacha, "102,102,201,101,103,202,302,401,402,403", tickets_(0, 1, 1, 0));
    ASSERT_TRUE(press(making(), "btn_Multi"));  // exactly ten tickets
    ASSERT_TRUE(waitFor(gacha));
    EXPECT_EQ(server.lastFields(gacha), (server::Fields{{"gacha_type", "2"}, {"event_id", "11"}}));
    ASSERT_TRUE(testing_support::screenShown(Type::hue_agency_making_result));
    EXPECT_EQ(m("Ticket/Text"), "0");
    // The result screen is removed after each draw, or the next check that it is shown would pass
    // on the old one.
    UIManager::unload(Type::hue_agency_making_result);
    ASSERT_TRUE(settle());

    answerGacha(gacha, "101", tickets_(0, 1, 0, now + 3600));
    ASSERT_TRUE(press(making(), "btn_Adv"));
    // The multi draw was the first request for this action, so the ad draw is the second.
    ASSERT_TRUE(waitFor(gacha, 2));
    EXPECT_EQ(server.lastFields(gacha), (server::Fields{{"gacha_type", "3"}, {"event_id", "11"}}));
    EXPECT_TRUE(testing_support::screenShown(Type::hue_agency_making_result));
    EXPECT_EQ(m("btn_Adv/Text"), "01:00:00") << "the ad draw just used counts down";
    UIManager::unload(Type::hue_agency_making_result);
    ASSERT_TRUE(settle());

    const std::string five = "guardian_clothes/GuardianFiveStarClothesGacha";
    answerGacha(five, "301", tickets_(0, 0, 0, now + 3600));
    // Unlike the multi and ad draws, this one sends its request only after a yes. The no comes
    // first, while the record for this separate action is still empty.
    ASSERT_TRUE(press(making(), "btn_FiveStar"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(press(testing_support::screenView(Type::yes_no_popup), "PopUp/btn/btn_no"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.receivedFor(five).empty()) << "declining sends nothing";
    ASSERT_TRUE(press(making(), "btn_FiveStar"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(press(testing_support::screenView(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(waitFor(five));
    EXPECT_EQ(server.lastFields(five), (server::Fields{{"gacha_type", "4"}, {"event_id", "11"}}));
    EXPECT_TRUE(testing_support::screenShown(Type::hue_agency_making_result));
    EXPECT_EQ(m("btn_FiveStar/Badge/Text"), "0");
}

TEST_F(ClothesAgencyTest, ARefusedDrawLeavesTheTabAsItWas) {
    page(json::array(), 12, 1, 1, 0);
    ASSERT_TRUE(openMaking());
    const std::string gacha = "guardian_clothes/GuardianClothesGacha";
    for (const auto& fault : testing_support::serverFaults()) {
        SCOPED_TRACE(fault.name);
        fault.set(server, gacha.c_str());
        // Clearing the record makes waitFor wait for this round's request instead of ending on one
        // from the fault before.
        server.clearReceived();
        ASSERT_TRUE(press(making(), "btn_One"));
        ASSERT_TRUE(waitFor(gacha));
        EXPECT_FALSE(testing_support::screenShown(Type::hue_agency_making_result));
        EXPECT_EQ(m("Ticket/Text"), "12");
        // The data is checked as well as the text, and the kept 12 tickets also let the next
        // round's press get past the ticket check.
        EXPECT_EQ(DS::playerGuardianClothes->ticket_count, 12);
    }
}

TEST_F(ClothesAgencyTest, TheChanceAndPurchaseButtons) {
    page(json::array({event(11, {101})}), 12, 1, 1, 0);
    server.setReply("guardian_clothes/GuardianClothesChance",
                    json{{"guardian_clothes_chance_response",
                          {{"guardian_clothes_grade_chance_list", json::array({{{"grade", 1}, {"chance", 1.0}}})},
                           {"guardian_clothes_chance_list", json::array({{{"clothes_id", 101}, {"chance", 100}}})}}}});
    ASSERT_TRUE(openMaking());
    ASSERT_TRUE(press(making(), "btn_Info"));
    ASSERT_TRUE(waitFor("guardian_clothes/GuardianClothesChance"));
    EXPECT_EQ(server.lastFields("guardian_clothes/GuardianClothesChance"), (server::Fields{{"event_id", "11"}}));
    ASSERT_TRUE(testing_support::screenShown(Type::hue_agency_chance));
    // The event title is expected because event 11 was the draw on show when the button was
    // pressed.
    EXPECT_EQ(textOf(testing_support::screenView(Type::hue_agency_chance), "PopUP/Summary/Title"), "HUE_AGENCY_MAKING_EVENT_TITLE");
    UIManager::unload(Type::hue_agency_chance);
    ASSERT_TRUE(settle());

    PlayerDataSet::player->cash = 3000;
    ASSERT_TRUE(press(making(), "Ticket/btn_Add"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(testing_support::screenShown(Type::hue_agency_ticket_buy));
    ASSERT_TRUE(press(testing_support::screenView(Type::hue_agency_ticket_buy), "PopUP/Offer10/btn_buy"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(press(testing_support::screenView(Type::yes_no_cost_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(waitFor("guardian_clothes/GuardianClothesTicketBuy"));
    // The 12 tickets from the page reply plus the 10 of the chosen offer.
    EXPECT_EQ(m("Ticket/Text"), "22") << "the tab behind follows the purchase";
}

}  // namespace
}  // namespace game
