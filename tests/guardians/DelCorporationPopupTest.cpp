// The recycling popup on its real layouts against the local server's per-run player: hold repeat,
// auto, the chance, free and ad-paid runs with their result, empty offer positions, the cover during
// the after-run wait, and failed runs.
#include "guardians/ui/DelCorporationPopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameServer.h"
#include "core/net/CommUi.h"
#include "core/platform/AdsPlugIn.h"
#include "core/time/TickGenerator.h"
#include "core/time/TimeControl.h"
#include "market/StampUI.h"
#include "platform/Clock.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/souldust/DelCorporationDataSet.h"
#include "guardians/souldust/DelCorporationLogic.h"
#include "platform/Engine.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/ToastManager.h"
#include "shell/ui/ToastTestSlot.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;
using Type = UI::Type;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenAs;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;

// Plays the recycling popup as a player would: it presses buttons by their layout paths, lets
// replies and timers run, and compares the texts and parts shown. open() asks for the page, and
// its continuation loads the popup, so the popup is built from a record already stored in
// DelCorporationDataSet. From there settle() lets requests finish, and wait() moves frame time for
// hold repeats and the pause before a result. Tests reach special states by editing the stored
// record and loading the popup again, or by setting the server's reply before the request goes
// out.
const char* const kDelCorporationPopupSlots[5] = {
    "PopUp/frame/GridGroup/DelCorpSlot", "PopUp/frame/GridGroup/DelCorpSlot (1)",
    "PopUp/frame/GridGroup/DelCorpSlot (2)", "PopUp/frame/GridGroup/DelCorpSlot (3)",
    "PopUp/frame/GridGroup/DelCorpSlot (4)"};

// The amounts held are chosen to meet different bounds: more than offered (Sasquatch 12 for 10,
// Saturn 9 for 8), exactly the offer (Mars 5 for 5), less than it (Fatality 4 for 10) and none at
// all (Venus).
class DelCorporationPopupTest : public testing_support::ScreenTest {
protected:
    void SetUp() override {
        // A fatal failure inside openScreens() ends just that function; the macro makes SetUp
        // return as well, so the steps below never run without their screens.
        ASSERT_NO_FATAL_FAILURE(openScreens());
        const auto tables = server::readFile(server.server().dataDir() + "/model/tables/guardian.json");
        const auto sample = server::readFile(server.server().dataDir() + "/del_corp/DelCorp.sample.json");
        ASSERT_TRUE(tables && sample);
        ASSERT_TRUE(GuardianDataSet::initModel(json::parse(*tables)));
        PlayerDataSet::setPlayer(json{{"id", 1001}, {"name", "Sample"}});
        // The guardians as the recycling server holds them: Sasquatch 12, Fatality 4, Mars 5, Venus 0, Saturn 9.
        GuardianDataSet::setGuardianList(json::parse(*sample)["guardians"], false);
        // These entries make the arguments of a text visible. A text given one argument keeps its
        // second mark, which is why some expectations below end in a literal {1}.
        for (const char* key : {"DEL_CORP_REMAIN_TIME", "DEL_CORP_HAVE_SOULSTONE", "DEL_CORP_MAKING_FREE_GACHA",
                                "RECRUITING_DUPLICATED_DESCRIPTION"})
            Locale::codeDict[key] = std::string(key) + " {0} {1}";
        ASSERT_TRUE(settle());
    }
    void open() {
        // The popup is loaded from the continuation, so a page request that fails leaves it closed
        // and the last assertion catches that.
        DelCorporationLogic::page([] { UIManager::load(Type::del_corporation); });
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::del_corporation));
    }
    static platform::GameObject* view() { return screenView(Type::del_corporation); }
    static DelCorporationPopup* popup() { return screenAs<DelCorporationPopup>(Type::del_corporation); }
    // The slot's plus button; none when the popup, the slot or its button is missing.
    static DelCorporationSlotButton* plusButton(size_t slot) {
        auto* p = popup();
        auto* s = p && slot < p->delCorpSlotArr.size() ? p->delCorpSlotArr[slot] : nullptr;
        return s ? s->upBtn : nullptr;
    }
    // Reads "put in/offered", such as "3/10"; a slot without an offer reads as an empty string.
    static std::string count(int i) {
        return textOf(view(), std::string(kDelCorporationPopupSlots[i]) + "/text_forchange");
    }
    static Names counts() {
        Names out;
        for (int i = 0; i < 5; ++i) out.push_back(count(i));
        return out;
    }
    static std::string chance() { return textOf(view(), "PopUp/frame/frame_recycle/gauge/text50per"); }
    // Presses without letting go, so the hold repeats run in the frames stepped before the
    // matching up().
    static bool down(int i, const char* arrow) {
        return testing_support::pointerDown(view(), std::string(kDelCorporationPopupSlots[i]) + "/" + arrow);
    }
    static bool up(int i, const char* arrow) {
        return testing_support::pointerUp(view(), std::string(kDelCorporationPopupSlots[i]) + "/" + arrow);
    }
    // A little past the time, so that a wait of exactly that long has ended.
    static void wait(double seconds) { platform::FrameLoop::step(seconds + 1e-3); }
    // The cover is looked up under the canvas and not under the popup's view, so it can still be
    // checked once the popup is hidden.
    bool coverShown() const { return isShown(canvas, "cover_screen"); }
    // One entry per toast, its lines joined.
    static Names toasts() { return testing_support::toastTexts(); }
    // Joins name and value and keeps the order of the fields, so a comparison also checks the
    // order of the counts.
    Names fields(const std::string& action) {
        Names out;
        for (const auto& [n, v] : server.lastFields(action)) out.push_back(n + "=" + v);
        return out;
    }

};

TEST_F(DelCorporationPopupTest, HoldingPlusGrowsTheStepEachCycleAndStopsAtTheBound) {
    open();
    EXPECT_EQ(counts(), (Names{"0/10", "0/10", "0/5", "0/5", "0/8"}));
    EXPECT_EQ(textOf(view(), std::string(kDelCorporationPopupSlots[0]) + "/text_remain"),
              "DEL_CORP_HAVE_SOULSTONE 12 {1}");
    EXPECT_TRUE(isShown(view(), std::string(kDelCorporationPopupSlots[0]) + "/grade/BG/Dim"));
    // Sasquatch: offered 10, holds 12.
    ASSERT_TRUE(down(0, "arrow_Up"));
    // The press itself puts in the first stone, before any cycle has passed.
    EXPECT_EQ(count(0), "1/10");
    Names seen;
    // The step grows by one per cycle: 1, then 1 + 2 = 3, 3 + 3 = 6 and 6 + 4 = 10. The fourth
    // cycle has no room left, so the count stays and the repeat ends.
    for (int i = 0; i < 4; ++i) {
        wait(0.2);
        seen.push_back(count(0));
    }
    EXPECT_EQ(seen, (Names{"3/10", "6/10", "10/10", "10/10"}));
    ASSERT_TRUE(plusButton(0));
    EXPECT_FALSE(plusButton(0)->repeating()) << "stopped on the cycle after the bound";
    EXPECT_TRUE(isShown(view(), std::string(kDelCorporationPopupSlots[0]) + "/grade/effect_Full"));
    EXPECT_FALSE(isShown(view(), std::string(kDelCorporationPopupSlots[0]) + "/grade/BG/Dim"));
    up(0, "arrow_Up");
    // Fatality: offered 10, holds 4: stops at 4.
    ASSERT_TRUE(down(1, "arrow_Up"));
    // What is held is the bound here, not the offer. The first cycle gives 1 + 2 = 3; the second
    // would give 3 + 3 = 6 but is cut to 4, and the repeat has ended by then.
    wait(0.2);
    wait(0.2);
    EXPECT_EQ(count(1), "4/10");
    ASSERT_TRUE(plusButton(1));
    EXPECT_FALSE(plusButton(1)->repeating());
    // Minus held from 10: 9, 7, 4, 0.
    ASSERT_TRUE(down(0, "arrow_Down"));
    // The count is read before any wait, so the list starts with the 9 that the press alone
    // leaves.
    seen = {count(0)};
    for (int i = 0; i < 3; ++i) {
        wait(0.2);
        seen.push_back(count(0));
    }
    EXPECT_EQ(seen, (Names{"9/10", "7/10", "4/10", "0/10"}));
    // Letting go stops at once.
    up(0, "arrow_Down");
    // Pressed and released with no frame between, then given a full cycle's time: a repeat that
    // outlived the release would show 3/5.
    ASSERT_TRUE(down(2, "arrow_Up"));
    up(2, "arrow_Up");
    wait(0.2);
    EXPECT_EQ(count(2), "1/5");
}

TEST_F(DelCorporationPopupTest, ChanceCountsOnlyOnceASlotIsFull) {
    open();
    ASSERT_TRUE(down(1, "arrow_Up"));  // Fatality 1 of 10, no slot full
    up(1, "arrow_Up");
    EXPECT_EQ(chance(), "0%");
    // With the chance at 0% the button answers with a toast and never reaches the question, so no
    // run can be confirmed.
    ASSERT_TRUE(press(view(), "PopUp/frame/btn_yes"));
    EXPECT_EQ(toasts(), (Names{"DEL_CORP_INFO_2"}));
    EXPECT_FALSE(screenShown(Type::yes_no_popup));
    // Auto: Sasquatch 10, Fatality 4, Mars 5, Venus 0 (none held), Saturn 8: 10 + 4 + 10 + 0 + 10.
    ASSERT_TRUE(press(view(), "PopUp/frame/btn_auto"));
    EXPECT_EQ(counts(), (Names{"10/10", "4/10", "5/5", "0/5", "8/8"}));
    // A full slot adds 10 whatever its offer, so Mars with 5 and Saturn with 8 weigh the same as
    // Sasquatch with 10. Fatality's part-filled slot adds 4 because one slot in the set is full.
    EXPECT_EQ(chance(), "34%");
    EXPECT_FLOAT_EQ(popup()->probability(), 34.0f);
    EXPECT_TRUE(isShown(view(), std::string(kDelCorporationPopupSlots[3]) + "/grade/BG/Dim"));
}

TEST_F(DelCorporationPopupTest, FreeRunAsksFirstThenShowsTheResultAndStartsAgainEmpty) {
    open();
    EXPECT_EQ(textOf(view(), "PopUp/frame/frame_Daylimit/text"), "DEL_CORP_REMAIN_TIME 3 3");
    EXPECT_TRUE(isShown(view(), "PopUp/frame/btn_yes"));
    EXPECT_FALSE(isShown(view(), "PopUp/frame/btn_ad"));
    ASSERT_TRUE(press(view(), "PopUp/frame/btn_auto"));
    // This button opens the question and nothing more; the request goes out from the question's
    // own yes button.
    ASSERT_TRUE(press(view(), "PopUp/frame/btn_yes"));
    ASSERT_TRUE(screenShown(Type::yes_no_popup));
    EXPECT_EQ(textOf(screenView(Type::yes_no_popup), "PopUp/Text"), "DEL_CORP_ASK_PROC");
    ASSERT_TRUE(press(screenView(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    // The counts go out by slot position, with a 0 for Venus, so the server can match them to its
    // offer.
    EXPECT_EQ(fields("del_corp/DelCorpProc"),
              (Names{"count1=10", "count2=4", "count3=5", "count4=0", "count5=8", "is_ad=False"}));
    // The reply is already in at this point, but the result is held back for the after-run wait
    // and the cover stays up meanwhile.
    EXPECT_TRUE(coverShown());
    EXPECT_FALSE(screenShown(Type::del_corporation_result));
    wait(1.5);
    ASSERT_TRUE(screenShown(Type::del_corporation_result));
    EXPECT_FALSE(coverShown());
    // A successful run empties the slots although the popup stayed open behind the result.
    EXPECT_EQ(counts(), (Names{"0/10", "0/10", "0/5", "0/5", "0/8"}));
    EXPECT_EQ(textOf(view(), "PopUp/frame/frame_Daylimit/text"), "DEL_CORP_REMAIN_TIME 2 3");
    auto* result = screenView(Type::del_corporation_result);
    EXPECT_EQ(textOf(result, "RecruitSuccess/HireSuccess/Text"), "DEL_CORP_GREAT_SUCCESS");  // 27 put in
    // The great success pays double: 10 + 4 + 5 + 0 + 8 = 27 stones put in, 27 x 2 = 54 granted.
    EXPECT_EQ(textOf(result, "RecruitSuccess/SoulStone/soulstone_get/Text"), "RECRUITING_DUPLICATED_DESCRIPTION 54 {1}");
    ASSERT_TRUE(press(result, "RecruitSuccess/btn_yes"));
    EXPECT_FALSE(screenShown(Type::del_corporation_result));
    // Closing the result of this free run leads to no stamp card, unlike the ad-paid run in the
    // next test.
    EXPECT_FALSE(screenShown(Type::stamp));
    // Closed and opened again: nothing put in.
    ASSERT_TRUE(press(view(), "PopUp/frame/btn_auto"));
    ASSERT_TRUE(press(view(), "PopUp/frame/close_icon"));
    open();
    EXPECT_EQ(counts(), (Names{"0/10", "0/10", "0/5", "0/5", "0/8"}));
}

TEST_F(DelCorporationPopupTest, AdRunWithoutFreeRunsEndsOnTheStampCard) {
    open();
    // The stored record is changed in place and the popup loaded again, which rebuilds it from
    // that record without another page request. Calling open() here would fetch the page and undo
    // the change.
    DelCorporationDataSet::playerDelCorporation->left_count = 0;
    UIManager::load(Type::del_corporation);
    EXPECT_FALSE(isShown(view(), "PopUp/frame/btn_yes"));
    ASSERT_TRUE(isShown(view(), "PopUp/frame/btn_ad"));
    EXPECT_EQ(textOf(view(), "PopUp/frame/btn_ad/remain_time"), "DEL_CORP_MAKING_FREE_GACHA 2 2");
    EXPECT_FALSE(isShown(view(), "PopUp/frame/btn_ad/dim"));
    ASSERT_TRUE(press(view(), "PopUp/frame/btn_auto"));
    EXPECT_EQ(chance(), "DEL_CORP_COMPLETE") << "the gauge stays complete without free runs";
    // An ad that does not complete starts nothing.
    ASSERT_TRUE(press(view(), "PopUp/frame/btn_ad"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.receivedFor("del_corp/DelCorpProc").empty());
    // With ads reported as removed, the same button goes straight to the run. It is still sent as
    // ad-paid and still uses up one of the two ad runs, as the button's text shows below.
    AdsPlugIn::isAdvRemoved = [] { return true; };
    ASSERT_TRUE(press(view(), "PopUp/frame/btn_ad"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(fields("del_corp/DelCorpProc").back(), "is_ad=True");
    wait(1.5);
    auto* result = screenView(Type::del_corporation_result);
    ASSERT_TRUE(screenShown(Type::del_corporation_result));
    EXPECT_EQ(textOf(view(), "PopUp/frame/btn_ad/remain_time"), "DEL_CORP_MAKING_FREE_GACHA 1 2");
    ASSERT_TRUE(press(result, "RecruitSuccess/btn_yes"));
    // The stamp card follows when the result is closed, so the two screens come one after the
    // other.
    ASSERT_TRUE(screenShown(Type::stamp));
    EXPECT_TRUE(testing_support::screenAs<StampUI>(Type::stamp)->isEarn) << "the newest stamp plays its earning";
}

TEST_F(DelCorporationPopupTest, NoRunLeftDimsTheAdButtonAndRefusesEverything) {
    open();
    DelCorporationDataSet::playerDelCorporation->left_count = 0;
    // Both kinds of run have to be used up. With ad runs remaining, as in the test before, auto
    // still fills the slots.
    DelCorporationDataSet::playerDelCorporation->adv_remain_count = 0;
    UIManager::load(Type::del_corporation);
    EXPECT_TRUE(isShown(view(), "PopUp/frame/btn_ad/dim"));
    ASSERT_TRUE(press(view(), "PopUp/frame/btn_auto"));
    EXPECT_EQ(toasts(), (Names{"DEL_CORP_ALREADY_PROC"}));
    // The plus button takes the press but puts nothing in, so no stones can be set aside for a run
    // that cannot start.
    ASSERT_TRUE(down(0, "arrow_Up"));
    up(0, "arrow_Up");
    EXPECT_EQ(count(0), "0/10");
    EXPECT_EQ(chance(), "DEL_CORP_COMPLETE");
}

TEST_F(DelCorporationPopupTest, EmptyOrZeroOfferPositionsAreEmptySlots) {
    const auto text = server::readFile(server.server().dataDir() + "/del_corp/DelCorpPage.gap.json");
    ASSERT_TRUE(text);
    // The reply has to be in place before open(), which is where the page is requested.
    server.setReply("del_corp/DelCorpPage", json::parse(*text));
    open();
    // Position 4 is missing; position 5 offers nothing here.
    DelCorporationDataSet::playerDelCorporation->dataArr[4]->soulstoneCount = 0;
    UIManager::load(Type::del_corporation);
    EXPECT_EQ(counts(), (Names{"0/10", "0/10", "0/5", "", ""}));
    // Zero put in of zero offered must not pass for full: a slot counted as full would switch the
    // chance on and add its share.
    EXPECT_FALSE(isShown(view(), std::string(kDelCorporationPopupSlots[3]) + "/grade/effect_Full"));
    ASSERT_TRUE(press(view(), "PopUp/frame/btn_auto"));
    EXPECT_EQ(counts(), (Names{"10/10", "4/10", "5/5", "", ""}));
    ASSERT_TRUE(down(3, "arrow_Up"));
    up(3, "arrow_Up");
    ASSERT_TRUE(down(4, "arrow_Down"));
    up(4, "arrow_Down");
    EXPECT_FALSE(popup()->delCorpSlotArr[3]->isFull());
    EXPECT_FALSE(popup()->delCorpSlotArr[4]->isFull());
    // Sasquatch 10, Fatality 4 and Mars 10 make 24; the two empty slots add nothing.
    EXPECT_EQ(chance(), "24%");
    // Only the three positions with offers count: 9 + 4 + 10 once Sasquatch gives one back.
    ASSERT_TRUE(down(0, "arrow_Down"));
    up(0, "arrow_Down");
    EXPECT_EQ(chance(), "23%");
}

TEST_F(DelCorporationPopupTest, CoverIsLiftedWhenThePopupHidesDuringTheWait) {
    open();
    ASSERT_TRUE(press(view(), "PopUp/frame/btn_auto"));
    ASSERT_TRUE(press(view(), "PopUp/frame/btn_yes"));
    ASSERT_TRUE(press(screenView(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(coverShown());
    // Hides the popup while the cover is up and the result still pending. The cover lies outside
    // the popup, so hiding the popup does not take it along by itself, and a cover left behind
    // would stay over the screen.
    UIManager::unload(Type::del_corporation, false);
    EXPECT_FALSE(coverShown());
    // Passes the moment when the result was due, to show that the pending wait neither opens it
    // nor brings the cover back.
    wait(1.5);
    EXPECT_FALSE(coverShown());
    EXPECT_FALSE(screenShown(Type::del_corporation_result));
}

TEST_F(DelCorporationPopupTest, FailedRunLeavesThePopupAsItWas) {
    // The failure is set for the run alone; the page request in open() still gets its normal
    // reply.
    server.setStatus("del_corp/DelCorpProc", 500);
    open();
    ASSERT_TRUE(press(view(), "PopUp/frame/btn_auto"));
    ASSERT_TRUE(press(view(), "PopUp/frame/btn_yes"));
    ASSERT_TRUE(press(screenView(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    // Shows that the run was really sent, so the unchanged popup below is the outcome of the
    // failed reply and not of a press that did nothing.
    EXPECT_EQ(server.receivedFor("del_corp/DelCorpProc").size(), 1u);
    EXPECT_FALSE(coverShown());
    wait(1.5);
    EXPECT_FALSE(screenShown(Type::del_corporation_result));
    // The stones stay put in and the free run is not used up, so the player can try again at once.
    EXPECT_EQ(counts(), (Names{"10/10", "4/10", "5/5", "0/5", "8/8"}));
    EXPECT_EQ(textOf(view(), "PopUp/frame/frame_Daylimit/text"), "DEL_CORP_REMAIN_TIME 3 3");
}

TEST_F(DelCorporationPopupTest, HelpPopupShowsItsLinesAndItsDimCloses) {
    open();
    ASSERT_TRUE(press(view(), "PopUp/frame/frame_recycle/btn_info"));
    ASSERT_TRUE(screenShown(Type::del_corporation_info));
    auto* info = screenView(Type::del_corporation_info);
    EXPECT_EQ(textOf(info, "Popup/List_1/Text_subject"), "DEL_CORP");
    EXPECT_EQ(textOf(info, "Popup/List_1/content/5/text"), "DEL_CORP_INFO_5");
    // The dimmed background is itself a button that closes the popup.
    ASSERT_TRUE(press(info, "dim"));
    EXPECT_FALSE(screenShown(Type::del_corporation_info));
}

TEST_F(DelCorporationPopupTest, CountdownsToThePeriodEndRebuildThroughThePage) {
    constexpr int64_t kNow = 1767225600;
    // The clock and the server time start from the same fixed moment, so the time left is exactly
    // the two seconds given by refresh_at below.
    platform::Clock::setFixed(static_cast<double>(kNow));
    TimeControl::setServerTime(kNow);
    platform::RoutineHost tick;  // the one-second tick runs apart from the requests that settle() waits for
    TickGenerator::init(tick);
    // Both kinds of run are at zero, which makes both countdowns run. One offer instead of five
    // lets the last check tell a rebuilt popup from the first one.
    server.setReply("del_corp/DelCorpPage",
                    {{"del_corp_page_response",
                      {{"player_del_corp",
                        {{"player_id", 1001}, {"left_count", 0}, {"refresh_at", kNow + 2}, {"adv_remain_count", 0},
                         {"guardian1", "Sasquatch"}, {"soulstone_count1", 10}}},
                       {"daily_count", 3},
                       {"daily_adv_count", 2}}}});
    open();
    EXPECT_EQ(textOf(view(), "PopUp/frame/frame_Daylimit/text"), "DEL_CORP_REMAIN_TIME 0 3\n00:00:02");
    // With no ad run left, the button shows the time until the period ends in place of its
    // remaining count.
    EXPECT_EQ(textOf(view(), "PopUp/frame/btn_ad/remain_time"), "00:00:02");
    EXPECT_TRUE(popup()->delTimer.is_tick);
    EXPECT_TRUE(popup()->delAdvTimer.is_tick);
    // The period ends: the page is asked for again and the popup built from it.
    server.clearReply("del_corp/DelCorpPage");
    // 180 frames of 1/60 second make three seconds, one more than the countdowns need. The clock
    // was fixed, so it is moved along with the frames by hand.
    for (int i = 0; i < 3 * 60; ++i) {
        platform::Clock::advance(1.0 / 60);
        platform::FrameLoop::step(1.0 / 60);
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("del_corp/DelCorpPage").size(), 3u) << "the opening and one per countdown";
    EXPECT_EQ(textOf(view(), "PopUp/frame/frame_Daylimit/text"), "DEL_CORP_REMAIN_TIME 3 3");
    EXPECT_TRUE(isShown(view(), "PopUp/frame/btn_yes"));
    EXPECT_EQ(counts(), (Names{"0/10", "0/10", "0/5", "0/5", "0/8"}));
}

}  // namespace
}  // namespace game
