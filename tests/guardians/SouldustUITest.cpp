// The soul dust list and exchange popups on their real layouts against the local server: the list,
// every refusal of both exchanges, both replies, the second tap, the period countdown, and the
// slider's maximum after each exchange.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/net/CommUi.h"
#include "core/time/TickGenerator.h"
#include "core/time/TimeControl.h"
#include "guardians/GuardianScreensSupport.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianLogic.h"
#include "guardians/souldust/SouldustListUI.h"
#include "guardians/souldust/SouldustUI.h"
#include "platform/Clock.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using guardian_screens::Names;
using testing_support::isShown;
using testing_support::press;
using testing_support::slideTo;
using testing_support::textOf;
using Type = UI::Type;

// Both prefixes end in a slash, so a child's path is appended as it is. The two frames hold
// children of the same name, such as GuardiansPortrait/soulstone/Text, and the prefix decides
// which half of the popup is read.
const std::string kDis = "PopUp/DisintegrateFrame/";
const std::string kAsm = "PopUp/SynthesizeFrame/";

class SouldustUITest : public testing_support::ScreenTest {
  protected:
    // One entry per toast, its lines joined.
    static Names toasts() { return guardian_screens::toasts(); }
    // The dust record comes from the server's reply, so the request is followed by settle before
    // the record is checked. ASSERT_NO_FATAL_FAILURE is needed because a fatal failure inside
    // openScreens returns from that function alone and would otherwise let the set-up go on.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openScreens());
        guardian_screens::loadSample();
        // The soul dust page as the guardian screen's button sends it.
        GuardianLogic::souldustPage(nullptr);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(GuardianDataSet::getPlayerSouldust());
    }
    static platform::GameObject* listView() {
        return testing_support::screenView(Type::guardian_souldust_list);
    }
    static SouldustListUI* list() {
        return testing_support::screenAs<SouldustListUI>(Type::guardian_souldust_list);
    }
    static platform::GameObject* view() { return testing_support::screenView(Type::guardian_souldust); }
    static SouldustUI* popup() { return testing_support::screenAs<SouldustUI>(Type::guardian_souldust); }
    // Hands out the live record, not a copy. A test that writes a count or an amount here changes
    // what the popup reads next, and the change lasts into the following cases of the same test.
    static PlayerSouldust& dust() { return *GuardianDataSet::playerSouldust; }

    void openList() {
        UIManager::load(Type::guardian_souldust_list);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(testing_support::screenShown(Type::guardian_souldust_list));
    }
    // The refusal tables call this again while the popup of the case before is still open, so the
    // load has to replace the guardian shown there as well as open the screen.
    void openExchange(const std::string& type) {
        UIManager::load(Type::guardian_souldust, SouldustUI::makeParam(GuardianDataSet::getGuardian(type)));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(testing_support::screenShown(Type::guardian_souldust));
    }
    // The slot of list row i when it is in view.
    static GuardianListSlot* slot(int i) {
        // Slots exist for the rows in the window, from windowStart up to but not including
        // windowEnd, so the row number is shifted by the start. With a window starting at 2, row 5
        // is slot 3. Callers check for null before they use the result.
        auto* l = list()->list();
        if (i < l->windowStart() || i >= l->windowEnd()) return nullptr;
        return dynamic_cast<GuardianListSlot*>(l->getISlotList()[i - l->windowStart()]);
    }
    static float sliderMax() { return popup()->slider()->maxValue(); }
    // The question must be on screen before its button is looked up; the && stops there and
    // returns false when no question was opened.
    static bool yes() {
        return testing_support::screenShown(Type::yes_no_popup) &&
               press(testing_support::screenView(Type::yes_no_popup), "PopUp/btn/btn_yes");
    }
    Names fields(const std::string& action) const { return guardian_screens::fields(server, action); }

};

TEST_F(SouldustUITest, TheListHoldsGradeFourAndUpOwnedOrNotAndTapsOpenTheExchange) {
    // The ghost is flagged as having the ally and still has to be missing from the order below,
    // while Zephyr, who is not owned, is in it. So the definition decides who is listed, not
    // ownership. It is added before the list opens, so that the list is built with it present.
    auto ghost = std::make_shared<Guardian>();  // a record whose type has no definition
    ghost->guardian_type = "Ghost";
    ghost->is_has_ally = true;
    GuardianDataSet::setGuardian(ghost, false);
    openList();
    EXPECT_EQ(textOf(listView(), "PopUp/frame/title/Text"), "SOULSTONE_TITLE");
    EXPECT_EQ(textOf(listView(), "PopUp/frame/Powder/powder_normal/Text"), "250");
    EXPECT_EQ(textOf(listView(), "PopUp/frame/Powder/powder_shining/Text"), "450");
    std::vector<std::string> order;
    // The order is read from the list's parameters instead of its slots, because slot() gives
    // nothing for a row outside the window.
    for (const auto& p : list()->paramList())
        order.push_back(UI::paramOr<std::shared_ptr<Guardian>>(p, "guardian", nullptr)->guardian_type);
    // Grade 5 then 4; Patch, Publi, Cheat; by definition id.
    EXPECT_EQ(order,
              (std::vector<std::string>{"Warden", "Zephyr", "Aurora", "Mars", "Fatality", "Nova", "Raven"}));
    // Row 1 is Zephyr in the order above. The lock marks a guardian not owned, yet the 8 stones
    // held for it are still shown. Nova at row 5 is the owned counterpart, without the lock.
    auto* zephyr = slot(1);
    ASSERT_TRUE(zephyr);
    EXPECT_TRUE(isShown(zephyr->gameObject(), "Portrait/Lock"));
    EXPECT_TRUE(isShown(zephyr->gameObject(), "Portrait/Lock/icon"));
    EXPECT_EQ(textOf(zephyr->gameObject(), "Portrait/soulstone/Text"), "8");
    auto* nova = slot(5);
    ASSERT_TRUE(nova);
    EXPECT_FALSE(isShown(nova->gameObject(), "Portrait/Lock"));
    EXPECT_EQ(textOf(nova->gameObject(), "Portrait/soulstone/Text"), "60");

    ASSERT_TRUE(press(nova->gameObject(), "ButtonArea"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(testing_support::screenShown(Type::guardian_souldust));
    EXPECT_EQ(popup()->guardianInfo->guardian_type, "Nova");
    EXPECT_EQ(textOf(view(), kDis + "GuardiansPortrait/soulstone/Text"), "60");
    // These three texts are the grade 4 terms that later tests count with: one assembly takes 100
    // dust, gives 5 stones, and three can be made in a period. The text shows those left, so 3/3
    // means none has been made yet.
    EXPECT_EQ(textOf(view(), kAsm + "resource/text_amount"), "-100");
    EXPECT_EQ(textOf(view(), kAsm + "SoulStone/Text"), "+5");
    EXPECT_EQ(textOf(view(), kAsm + "DailyText"), "SOULSTONE_ASSEMBLE_LIMIT 3/3");
    EXPECT_TRUE(isShown(view(), kDis + "GuardiansPortrait/Portrait/bg/4"));
    EXPECT_FALSE(isShown(view(), kDis + "GuardiansPortrait/Portrait/bg/5"));
    EXPECT_TRUE(isShown(view(), kAsm + "Powder/Icon/icon_powder_Normal"));
    EXPECT_FALSE(isShown(view(), kAsm + "Powder/Icon/icon_powder_Shining"));
    // The slider ends at the stones held, so a disassembly can't be set above 60 here.
    EXPECT_EQ(sliderMax(), 60);
}

// The last toast is compared, and neighbouring cases expect different texts. A case that showed
// nothing would leave the text of the case before it and fail. Keep that in mind when adding or
// reordering cases.
TEST_F(SouldustUITest, EveryRefusalOfTheDisassemblyIsAToastAndSendsNothing) {
    struct Case {
        const char* name;
        const char* type;
        float slide;
        std::function<void()> after;  // runs after the slider is set
        const char* toast;
    };
    const std::vector<Case> cases = {
        {"not owned", "Zephyr", 3, [] {}, "NO_SUCH_GUARDIAN"},
        {"slider at 0", "Nova", 0, [] {}, "NOT_ENOUGH_SOULSTONE"},
        {"grade 3 has no dust row", "Onyx", 5, [] {}, "INVALID_GUARDIAN_GRADE"},
        {"fewer stones than the slider", "Raven", 20,
         [] { GuardianDataSet::getGuardian("Raven")->soul_stone = 19; }, "NOT_ENOUGH_SOULSTONE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openExchange(c.type);
        // The slider is moved before the case's own change. Raven's maximum is taken from the
        // stones held when the popup opens, so lowering them to 19 first would put 20 out of
        // reach. Lowered afterwards, 20 stays set and the button has to compare it with the
        // current count.
        ASSERT_TRUE(slideTo(view(), kDis + "Slider", c.slide));
        c.after();
        ASSERT_TRUE(press(view(), kDis + "Btn_Disintegrate"));
        ASSERT_TRUE(settle());
        EXPECT_FALSE(testing_support::screenShown(Type::yes_no_popup));
        EXPECT_EQ(toasts().back(), c.toast);
    }
    // Checked once after the loop, so a request sent by one of the cases would show up here.
    EXPECT_TRUE(server.receivedFor("souldust/SoulstoneDisassemble").empty());
}

TEST_F(SouldustUITest, EveryRefusalOfTheAssemblyIsAToastAndSendsNothing) {
    const int64_t now = TimeControl::getServerConvertedTime2();
    struct Case {
        const char* name;
        const char* type;
        std::function<void()> before;
        const char* toast;
    };
    // The cases share their state and run in this order. Nova stays excluded after the first, so
    // the later ones use other guardians. The fourth uses up the grade 4 limit, and the fifth sets
    // the count back to 0, since the limit could otherwise answer in place of the dust check. Its
    // 99 dust is one below the cost of 100.
    const std::vector<Case> cases = {
        {"closed until its date", "Nova",
         [now] {
             auto e = std::make_shared<GuardianExcludeModel>();
             e->guardian_type = "Nova";
             e->assemble_unlock_at = now + 3600;
             e->assemble_unlock_at_string = "2099-01-01";
             GuardianDataSet::guardian_exclude_model_dict["Nova"] = e;
         },
         "CONTENT_OPEN_FROM_DATE"},
        {"not owned", "Zephyr", [] {}, "NO_SUCH_GUARDIAN"},
        {"grade 3", "Onyx", [] {}, "INVALID_GUARDIAN_GRADE"},
        {"the period's assemblies made", "Raven",
         [now] {
             dust().assembled_count_4 = 3;
             dust().refresh_at = now + 3600;
         },
         "ASSEMBLE_LIMIT_REACHED"},
        {"dust below the cost", "Raven",
         [] {
             dust().assembled_count_4 = 0;
             dust().souldust_4 = 99;
         },
         "NOT_ENOUGH_SOULDUST"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The change comes before the popup opens, unlike in the disassembly test, because no
        // slider has to be set from the older state.
        c.before();
        openExchange(c.type);
        ASSERT_TRUE(press(view(), kAsm + "Btn_Synthesize"));
        ASSERT_TRUE(settle());
        EXPECT_FALSE(testing_support::screenShown(Type::yes_no_popup));
        EXPECT_EQ(toasts().back(), c.toast);
    }
    EXPECT_TRUE(server.receivedFor("souldust/SoulstoneAssemble").empty());
}

TEST_F(SouldustUITest, DustEqualToTheCostAndAPassedExclusionAllowTheAssembly) {
    // Mars's exclusion in the sample tables ended on 2026-01-01.
    ASSERT_TRUE(GuardianDataSet::getGuardianExcludeModel("Mars"));
    // Holding exactly the cost is enough: 200 dust for a grade 5 assembly opens the question. The
    // refusal test covers the other side of the limit with 99 dust against 100.
    dust().souldust_5 = 200;
    openExchange("Mars");
    ASSERT_TRUE(press(view(), kAsm + "Btn_Synthesize"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(testing_support::screenShown(Type::yes_no_popup));
}

TEST_F(SouldustUITest, ADisassemblySendsTheSliderValueAndRebuildsTheSliderWithTheNewCount) {
    openExchange("Nova");
    ASSERT_TRUE(slideTo(view(), kDis + "Slider", 10));
    EXPECT_EQ(textOf(view(), kDis + "InputSoulstone/Text_AmountSoulstone"), "-10");
    EXPECT_EQ(textOf(view(), kDis + "Output_Powder/Text_Amountpowder"), "+10");
    // One step up and one step down bring the slider back to 10, which the count in the request
    // confirms. Unequal steps would send another number.
    ASSERT_TRUE(press(view(), kDis + "Btn_Plus"));
    ASSERT_TRUE(press(view(), kDis + "Btn_Minus"));
    ASSERT_TRUE(press(view(), kDis + "Btn_Disintegrate"));
    ASSERT_TRUE(yes());
    // Reset at once, with the stones held before the request.
    EXPECT_EQ(popup()->slider()->value(), 0);
    EXPECT_EQ(sliderMax(), 60);
    ASSERT_TRUE(settle());
    // The request carries 10 although the slider went back to 0 right after the yes, so the value
    // has to be taken before the reset. The reply then moves the dust from 250 to 260 and the
    // stones from 60 to 50, and the slider gets its new maximum.
    EXPECT_EQ(fields("souldust/SoulstoneDisassemble"), (Names{"guardian_type=Nova", "count=10"}));
    EXPECT_EQ(textOf(view(), "PopUp/frame/Powder/powder_normal/Text"), "260");
    EXPECT_EQ(textOf(view(), kDis + "GuardiansPortrait/soulstone/Text"), "50");
    EXPECT_EQ(textOf(view(), kAsm + "GuardiansPortrait/soulstone/Text"), "50");
    EXPECT_EQ(sliderMax(), 50);
}

TEST_F(SouldustUITest, AnAssemblyCountsThePeriodKeepsTheSliderAndRefreshesTheListSlot) {
    // The list is opened first so that it lies under the exchange popup, and its texts can be
    // checked after the reply without loading it again.
    openList();
    openExchange("Nova");
    ASSERT_TRUE(press(view(), kAsm + "Btn_Synthesize"));
    ASSERT_TRUE(yes());
    ASSERT_TRUE(settle());
    EXPECT_EQ(fields("souldust/SoulstoneAssemble"), (Names{"guardian_type=Nova"}));
    // One assembly at grade 4 takes 250 dust to 150 and 60 stones to 65, and leaves two of three
    // for the period.
    EXPECT_EQ(dust().assembled_count_4, 1);
    EXPECT_EQ(textOf(view(), "PopUp/frame/Powder/powder_normal/Text"), "150");
    EXPECT_EQ(textOf(view(), kAsm + "GuardiansPortrait/soulstone/Text"), "65");
    EXPECT_EQ(textOf(view(), kAsm + "Powder/Text"), "1");
    const std::string daily = textOf(view(), kAsm + "DailyText");
    // rfind with position 0 matches at the start of the text alone, so this is a prefix test. The
    // seconds are left out because the clock keeps running between the reply and this line.
    EXPECT_EQ(daily.rfind("SOULSTONE_ASSEMBLE_LIMIT 2/3\n23:59:", 0), 0u) << daily;
    EXPECT_EQ(sliderMax(), 60);  // not rebuilt after an assembly
    EXPECT_TRUE(popup()->assembleTimer.is_tick);
    // The list popup under it shows the new counts.
    EXPECT_EQ(textOf(listView(), "PopUp/frame/Powder/powder_normal/Text"), "150");
    // Row 5 is Nova. The slot is asserted first because slot() returns null once the row is out of
    // view.
    ASSERT_TRUE(slot(5));
    EXPECT_EQ(textOf(slot(5)->gameObject(), "Portrait/soulstone/Text"), "65");
}

TEST_F(SouldustUITest, ASecondTapBeforeTheReplyIsIgnoredAndAFailureFreesTheNext) {
    openExchange("Nova");
    // The delay holds the reply back, so that the next tap falls while the request is still under
    // way.
    server.setDelay("souldust/SoulstoneDisassemble", 200);
    ASSERT_TRUE(slideTo(view(), kDis + "Slider", 5));
    ASSERT_TRUE(press(view(), kDis + "Btn_Disintegrate"));
    ASSERT_TRUE(yes());
    // The press itself succeeds, since the button is there; it is the popup that does nothing with
    // it. The block covers both exchanges, as a running disassembly stops an assembly.
    ASSERT_TRUE(press(view(), kAsm + "Btn_Synthesize"));  // ignored: no question
    EXPECT_FALSE(testing_support::screenShown(Type::yes_no_popup));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("souldust/SoulstoneDisassemble").size(), 1u);
    EXPECT_TRUE(server.receivedFor("souldust/SoulstoneAssemble").empty());

    server.setStatus("souldust/SoulstoneAssemble", 500);
    // The first reply has ended the block, so the question opens again. The server then fails this
    // assembly: the stones stay at 55, which is 60 less the 5 disassembled, and the next tap must
    // open the question once more.
    ASSERT_TRUE(press(view(), kAsm + "Btn_Synthesize"));
    ASSERT_TRUE(yes());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(alerts.empty());
    EXPECT_EQ(textOf(view(), kAsm + "GuardiansPortrait/soulstone/Text"), "55");  // kept
    ASSERT_TRUE(press(view(), kAsm + "Btn_Synthesize"));
    EXPECT_TRUE(testing_support::screenShown(Type::yes_no_popup));
}

TEST_F(SouldustUITest, ThePeriodCountdownEndsWithTheWholeLimitAndAllowsAssemblyWithoutARequest) {
    // The clock is rounded down to a whole second and then held, so the time left changes only
    // when the test moves the clock. Otherwise the exact texts below could be one second off.
    const double start = std::floor(platform::Clock::unixNow());
    platform::Clock::setFixed(start);
    TickGenerator::init(host);
    const int64_t now = TimeControl::getServerConvertedTime2();
    dust().assembled_count_4 = 3;
    // 86402 seconds are one day and two seconds. The day is dropped from the text, which leaves
    // 00:00:02.
    dust().refresh_at = now + 2 + 86400;  // more than a day away: only the hours part shows
    // The tick routine runs for good: frames are stepped until the popup shows.
    UIManager::load(Type::guardian_souldust, SouldustUI::makeParam(GuardianDataSet::getGuardian("Nova")));
    // openExchange can't be used here because it waits with settle, and the tick routine never
    // comes to rest.
    ASSERT_TRUE(
        testing_support::runUntil([] { return testing_support::screenShown(Type::guardian_souldust); }, 1.0));
    EXPECT_EQ(textOf(view(), kAsm + "DailyText"), "SOULSTONE_ASSEMBLE_LIMIT 0/3\n00:00:02");
    ASSERT_TRUE(press(view(), kAsm + "Btn_Synthesize"));
    EXPECT_EQ(toasts().back(), "ASSEMBLE_LIMIT_REACHED");

    platform::Clock::setFixed(start + 86401);
    // The condition never holds, so this steps frames for the whole 1.1 seconds and gives the
    // countdown time to tick. The clock was moved by 86401 seconds, so one second is left.
    testing_support::runUntil([] { return false; }, 1.1);
    EXPECT_EQ(textOf(view(), kAsm + "DailyText"), "SOULSTONE_ASSEMBLE_LIMIT 0/3\n00:00:01");
    platform::Clock::setFixed(start + 86402);
    testing_support::runUntil([] { return false; }, 1.1);
    // With the time used up the count is back to 0: the text offers the whole limit without a time
    // line, the timer stops, and the same button that was refused above opens the question.
    EXPECT_EQ(textOf(view(), kAsm + "DailyText"), "SOULSTONE_ASSEMBLE_LIMIT 3/3");
    EXPECT_FALSE(popup()->assembleTimer.is_tick);
    EXPECT_EQ(dust().getRefreshCount(4), 0);
    ASSERT_TRUE(press(view(), kAsm + "Btn_Synthesize"));
    EXPECT_TRUE(testing_support::screenShown(Type::yes_no_popup));
    // The one page request is the one from SetUp, so the end of the period is worked out on the
    // client.
    EXPECT_TRUE(server.receivedFor("souldust/SouldustPage").size() == 1u);
}

TEST_F(SouldustUITest, CloseAndBackStopTheCountdown) {
    // The counted assembly makes the countdown run when the popup opens, and without it there
    // would be no timer to stop. Mars is grade 5, so the grade 5 count is the one that matters.
    dust().assembled_count_5 = 1;
    openExchange("Mars");
    EXPECT_TRUE(popup()->assembleTimer.is_tick);
    ASSERT_TRUE(press(view(), "PopUp/close_icon"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(testing_support::screenShown(Type::guardian_souldust));
    EXPECT_FALSE(popup()->assembleTimer.is_tick);
    openExchange("Mars");
    // onBack returns true for a back press the popup has dealt with itself, and it has to stop the
    // timer just as the close icon does.
    EXPECT_TRUE(popup()->onBack());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(testing_support::screenShown(Type::guardian_souldust));
    EXPECT_FALSE(popup()->assembleTimer.is_tick);
}

}  // namespace
}  // namespace game
