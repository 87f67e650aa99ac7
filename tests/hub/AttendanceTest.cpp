// The attendance popup and the banner list on their real layouts, driven by their buttons against the
// local server's attendance, banner list and picture handlers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/config/Setting.h"
#include "core/foundation/SimpleRoutine.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "core/platform/AdsPlugIn.h"
#include "hub/BannerListPopup.h"
#include "hub/DailyBonusPopup.h"
#include "hub/EtcDataSet.h"
#include "hub/EtcLogic.h"
#include "platform/AssetCatalog.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "platform/WebLinks.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;
using Type = UI::Type;
// Walks the attendance popup from its extra pages to the month and on to the reward and banner
// list, then checks the banner rows, their pictures and their links. Fixture tests go through
// EtcLogic, whose reply fills EtcDataSet and whose callback loads the popup, so settle() must come
// between a request and its checks. The plain tests at the end of each half call the data
// functions directly, without screens. Settings, preferences and data sets are static and shared,
// which is why tests set the flags and addresses they depend on.
constexpr const char* kRows = "PopUP/bg/frame/Scroll/Viewport/Content/";

class AttendanceTest : public testing_support::ScreenTest {
  protected:
    // The English locale decides the key sent with the banner list request, and the banner address
    // points at the local server so that picture requests can be counted there. The last settle()
    // lets the work started by opening the screens finish before a test begins.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openScreens());
        SimpleRoutine::init(&host);
        Locale::setCurLocaleLang(Language::English);
        Setting::bannerUrl = server.serviceUrl() + "banner/";
        ASSERT_TRUE(settle());
    }

    static platform::GameObject* view(Type t) { return testing_support::screenView(t); }
    static bool shown(Type t) { return testing_support::screenShown(t); }
    static DailyBonusPopup* daily() { return testing_support::screenAs<DailyBonusPopup>(Type::daily_bonus); }
    static BannerListPopup* banners() { return testing_support::screenAs<BannerListPopup>(Type::banner_list); }

    // The stage loop's path: attendance page, then the popup as a new opening.
    bool openNew() {
        // The popup is loaded inside the callback, so it is built only once the attendance reply
        // has been handled.
        EtcLogic::attendPage([] { UIManager::load(Type::daily_bonus, DailyBonusPopup::makeParam(true)); });
        return settle();
    }
    // Stamp states of the slots in use, by day.
    static std::vector<std::string> stamps() {
        // Three states occur in these tests: "StampAni" for a day stamped just now, "StampClear"
        // for one already in place, and an empty string for no stamp.
        std::vector<std::string> out;
        for (auto* slot : daily()->slotList) out.push_back(slot->stampState);
        return out;
    }
    static std::vector<std::string> rowKeys() {
        std::vector<std::string> out;
        auto* popup = banners();
        // Rows are kept and hidden rather than removed when a shorter list arrives, so the
        // inactive ones still hold an old banner and have to be skipped. The keys come out in the
        // order of bannerDict's positions.
        for (auto& [pos, slot] : popup->bannerDict)
            if (slot->gameObject()->activeSelf()) out.push_back(slot->selectBanner->Key);
        return out;
    }

};

TEST_F(AttendanceTest, ANewOpeningWalksExtraPagesThenTheMonthAndEndsWithTheRewardAndOneBannerList) {
    // The flag stands for a reward still to be taken; handling the attendance page clears it, as
    // checked below.
    EtcDataSet::isDailyRewardAvailable = true;
    ASSERT_TRUE(openNew());
    ASSERT_TRUE(shown(Type::daily_bonus));
    EXPECT_FALSE(EtcDataSet::isDailyRewardAvailable);
    EXPECT_TRUE(platform::Prefs::HasKey("tracking_retention_day_1"));
    EXPECT_GT(EtcDataSet::attendTargetTime, 0);

    // The extra page first.
    auto* root = view(Type::daily_bonus);
    EXPECT_TRUE(isShown(root, "DailyBonus/PopUP/frame/Title2"));
    EXPECT_FALSE(isShown(root, "DailyBonus/PopUP/frame/Title"));
    EXPECT_EQ(textOf(root, "DailyBonus/PopUP/frame/Title2/Text"), "Winter festival");
    // The extra page uses two slots: the first is stamped with the animation, the second is still
    // open.
    EXPECT_EQ(stamps(), (std::vector<std::string>{"StampAni", ""}));

    // The back key does nothing.
    EXPECT_TRUE(daily()->onBack());
    EXPECT_TRUE(shown(Type::daily_bonus));

    // The monthly page: day 1 was stamped just now.
    ASSERT_TRUE(press(root, "DailyBonus/PopUP/close_icon"));
    EXPECT_TRUE(daily()->isBasic);
    EXPECT_TRUE(isShown(root, "DailyBonus/PopUP/frame/Title"));
    EXPECT_FALSE(isShown(root, "DailyBonus/PopUP/frame/Title2"));
    // Fatal on purpose, because the lines below index into the list.
    ASSERT_EQ(daily()->slotList.size(), 28u);
    EXPECT_EQ(daily()->slotList[0]->stampState, "StampAni");
    EXPECT_EQ(daily()->slotList[1]->stampState, "");
    // Day 2 gives 10 crystals twice over; day 3 a recruit ticket in the ticket frame.
    EXPECT_EQ(textOf(daily()->slotList[1]->gameObject(), "Frame_blue/Text"), "20");
    EXPECT_TRUE(isShown(daily()->slotList[2]->gameObject(), "Frame_blue/Frame_yellow"));
    EXPECT_FALSE(isShown(daily()->slotList[1]->gameObject(), "Frame_blue/Frame_yellow"));
    // Holds today's day of the page on show, from which the closing reward is taken.
    ASSERT_TRUE(daily()->dailyAttend);
    EXPECT_EQ(daily()->dailyAttend->day, 1);

    // Closing the month shows today's reward; its confirmation asks for the banner list once.
    ASSERT_TRUE(press(root, "dim"));
    // On the monthly page a tap on the dimmed area closes the popup; on an extra page the same
    // kind of tap only moves on.
    EXPECT_FALSE(shown(Type::daily_bonus));
    ASSERT_TRUE(shown(Type::get_reward));
    ASSERT_TRUE(press(view(Type::get_reward), "PopUP/Btn_yellow"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(server.receivedFor("etc/BannerListPage").size(), 1u);
    EXPECT_EQ(server.lastFields("etc/BannerListPage"), (server::Fields{{"key", "english"}}));
    EXPECT_TRUE(shown(Type::banner_list));
    // A second call for the community banner must not ask the server again: the count stays at 1.
    AdsPlugIn::openCommunityBanner();
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("etc/BannerListPage").size(), 1u) << "once after start-up";
    EXPECT_TRUE(alerts.empty());
}

TEST_F(AttendanceTest, FromTheSettingsOnlyTheMonthShowsAndClosingGivesNoReward) {
    // Uses up the day's first attendance, so the page requested next finds day 1 already received
    // and shows its stamp without the animation.
    ASSERT_TRUE(openNew());  // the day's stamp
    UIManager::unload(Type::daily_bonus);
    // With false the popup skips the extra pages and starts on the month, and its close leads to
    // no reward popup.
    EtcLogic::attendPage([] { UIManager::load(Type::daily_bonus, DailyBonusPopup::makeParam(false)); });
    ASSERT_TRUE(settle());
    auto* root = view(Type::daily_bonus);
    EXPECT_TRUE(daily()->isBasic);
    EXPECT_FALSE(isShown(root, "DailyBonus/PopUP/frame/Title2"));
    EXPECT_EQ(daily()->slotList[0]->stampState, "StampClear") << "today's, lying in place";
    ASSERT_TRUE(press(root, "DailyBonus/PopUP/close_icon"));
    EXPECT_FALSE(shown(Type::daily_bonus));
    EXPECT_FALSE(shown(Type::get_reward));
}

TEST_F(AttendanceTest, ACountdownsEndRenewsTheAttendanceAsANewOpening) {
    ASSERT_TRUE(openNew());
    ASSERT_TRUE(press(view(Type::daily_bonus), "DailyBonus/PopUP/close_icon"));
    ASSERT_TRUE(daily()->isBasic);
    // The countdown's end is called directly instead of waiting for it, so the callback must be
    // set first; calling an empty std::function would throw.
    ASSERT_TRUE(daily()->basicTimer.completeCall);
    daily()->basicTimer.completeCall();
    ASSERT_TRUE(settle());
    // One request from openNew() and one from the countdown's end.
    EXPECT_EQ(server.receivedFor("etc/AttendPage").size(), 2u);
    EXPECT_TRUE(daily()->isNewOpen);
    EXPECT_FALSE(daily()->isBasic) << "the extra pages come first again";
    // The index already stands at 1 while the first extra page is showing.
    EXPECT_EQ(daily()->extraPageIdx, 1);
}

TEST_F(AttendanceTest, TheClosingRewardIsTheMonthsTodayAndNoneWithoutOne) {
    // An extra page with today's day and a month with none: no reward popup.
    server.setReply("etc/AttendPage",
                    {{"attend_page_response",
                      {{"attend_target_time", 0},
                       {"attend_list", {{{"day", 1}, {"received", false}, {"show", false}}}},
                       {"extra_attend_page_list",
                        {{{"title", "x"}, {"attend_list", {{{"day", 1}, {"received", true}, {"show", true}}}}}}},
                       {"is_first_time", true}}}});
    // The extra page has day 1 received and stamped, so a today is found there; the month's day 1
    // is neither, so moving on must clear the pointer rather than keep the extra page's day.
    ASSERT_TRUE(openNew());
    EXPECT_TRUE(daily()->dailyAttend);
    ASSERT_TRUE(press(view(Type::daily_bonus), "dim"));
    EXPECT_EQ(daily()->dailyAttend, nullptr) << "found per page";
    // The first tap went from the extra page to the month; this one closes the month, with no
    // today to reward.
    ASSERT_TRUE(press(view(Type::daily_bonus), "dim"));
    EXPECT_FALSE(shown(Type::daily_bonus));
    EXPECT_FALSE(shown(Type::get_reward));
}

// Today's day of one calendar, by the received and stamped days.
TEST(AttendTodayTest, TodayIsTheStampedDayOrTheLastReceivedBeforeAnOpenDay) {
    struct Case {
        const char* name;
        int days, received;
        int shownDay;  // 0: none
        int today;     // 0: none
    };
    // With nine received and none stamped, day 10 is the first open one, so today is 9. With all
    // 28 received no open day follows and the last one, 28, counts. With none received, or no days
    // at all, there is no today.
    for (auto c : {Case{"day 4 stamped", 28, 3, 4, 4}, Case{"nine received, none stamped", 28, 9, 0, 9},
                   Case{"all received", 28, 28, 0, 28}, Case{"none received", 28, 0, 0, 0},
                   Case{"empty page", 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<AttendSlotView>> days;
        for (int d = 1; d <= c.days; ++d) {
            auto v = std::make_shared<AttendSlotView>();
            v->day = d;
            // A stamped day also counts as received: in the first case days 1 to 3 come from the
            // count and day 4 from its stamp.
            v->received = d <= c.received || d == c.shownDay;
            v->show = d == c.shownDay;
            days.push_back(v);
        }
        auto today = EtcDataSet::findToday(days);
        // No today is a null pointer, mapped to 0 here, which cannot clash with a real day because
        // the days start at 1.
        EXPECT_EQ(today ? today->day : 0, c.today);
    }
}

TEST(AttendRetentionTest, TheFirstStampedDayIsCountedOncePerInstallOnlyOnTheDaysFirstAttendance) {
    // Builds a month with a single day, both received and stamped.
    auto slots = [](int day) { return json::array({{{"day", day}, {"received", true}, {"show", true}}}); };
    struct Case {
        bool available, first;
        int day;
        bool counted;
    };
    // Each case takes a day of its own, so a preference written by one cannot answer for another.
    // Day 3 has both flags and is counted, days 4 and 5 each lack one flag, and day 8 has both but
    // still is not counted.
    for (auto c : {Case{true, true, 3, true}, Case{true, false, 4, false}, Case{false, true, 5, false},
                   Case{true, true, 8, false}}) {
        SCOPED_TRACE(c.day);
        EtcDataSet::isDailyRewardAvailable = c.available;
        const json list = slots(c.day);
        EtcDataSet::setAttendPage(0, &list, nullptr, c.first);
        EXPECT_EQ(platform::Prefs::HasKey("tracking_retention_day_" + std::to_string(c.day)), c.counted);
        // The flag is cleared whether or not the day was counted.
        EXPECT_FALSE(EtcDataSet::isDailyRewardAvailable);
    }
    // A new month's day 3 is not counted again.
    platform::LogCapture log;
    // Set again because the calls above cleared it; otherwise the flag alone would prevent the
    // count and the stored preference would not be tested.
    EtcDataSet::isDailyRewardAvailable = true;
    const json day3 = slots(3);
    EtcDataSet::setAttendPage(0, &day3, nullptr, true);
    // The preference exists since the first case and cannot show a second count, so the log is
    // searched instead.
    for (auto& line : log.lines()) EXPECT_EQ(line.find("retention_day_3"), std::string::npos) << line;
}

// ---- banners

TEST_F(AttendanceTest, BannersShowHigherOrderFirstWithTheirPicturesAndLeftoverRowsHidden) {
    // Even without a callback, a reply with a list opens the popup.
    EtcLogic::reqBannerListPage(nullptr);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(shown(Type::banner_list));
    EXPECT_EQ(rowKeys(), (std::vector<std::string>{"event_summer", "event_guild", "notice_update"}));
    // The pictures are requested once the rows are up, so they get a settle() of their own before
    // they are counted.
    ASSERT_TRUE(settle());
    for (auto* key : {"event_summer", "event_guild", "notice_update"})
        EXPECT_EQ(server.receivedFor(std::string("banner/") + key).size(), 1u) << key;
    for (auto& [pos, slot] : banners()->bannerDict) EXPECT_TRUE(slot->imgMain->enabled) << pos;

    // A tap opens an https link; an empty one opens nothing.
    platform::WebLinks::reset();
    auto* rows = view(Type::banner_list);
    ASSERT_TRUE(press(rows, kRows + std::string("EventNoticeSlot0/banner")));
    ASSERT_TRUE(press(rows, kRows + std::string("EventNoticeSlot1/banner")));
    // Slot 0 is event_summer and opens its link; slot 1, event_guild, has an empty link and adds
    // nothing.
    EXPECT_EQ(platform::WebLinks::opened(), (std::vector<std::string>{"https://example.com/event/summer"}));

    // The close button closes; a second opening with one banner hides the other rows.
    ASSERT_TRUE(press(rows, "PopUP/close_icon"));
    EXPECT_FALSE(shown(Type::banner_list));
    // One row remains, with neither a picture key nor a web link, which tests the leftover rows,
    // the missing picture and the refused link together.
    server.setReply("etc/BannerListPage",
                    {{"banner_list", {{{"Key", ""}, {"Link", "javascript:alert(1)"}, {"EndAt", 0}, {"Order", 1}}}}});
    EtcLogic::reqBannerListPage(nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(rowKeys(), (std::vector<std::string>{""}));
    EXPECT_FALSE(banners()->bannerDict.at(0)->imgMain->enabled) << "no key, no picture";
    ASSERT_TRUE(press(rows, kRows + std::string("EventNoticeSlot0/banner")));
    // Still 1 from the earlier summer link, so this tap opened nothing.
    EXPECT_EQ(platform::WebLinks::opened().size(), 1u) << "only http and https links open";

    // The back key closes the popup.
    EXPECT_TRUE(banners()->onBack());
    EXPECT_FALSE(shown(Type::banner_list));
}

TEST_F(AttendanceTest, OversizedPicturesAreRefusedAndTheImageStaysOff) {
    // One byte over the limit, the smallest size that must be refused.
    server.setSized("banner/event_summer", SimpleRoutine::kBannerMaxBytes + 1);
    server.setReply("etc/BannerListPage",
                    {{"banner_list",
                      {{{"Key", "event_summer"}, {"Link", ""}, {"EndAt", 0}, {"Order", 2}},
                       {{"Key", "too_wide"}, {"Link", ""}, {"EndAt", 0}, {"Order", 1}}}}});
    // Order 2 puts event_summer in row 0 and order 1 puts too_wide in row 1, which the last two
    // checks rely on.
    EtcLogic::reqBannerListPage(nullptr);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(settle());
    // The wide picture was requested, so its image stays off because of what came back, not
    // because nothing was asked for.
    EXPECT_EQ(server.receivedFor("banner/too_wide").size(), 1u);
    EXPECT_FALSE(banners()->bannerDict.at(0)->imgMain->enabled) << "past 4 MiB";
    EXPECT_FALSE(banners()->bannerDict.at(1)->imgMain->enabled) << "wider than 4096 px";
}

TEST_F(AttendanceTest, AReplyWithoutAListOpensNothingAndGivesTheCallbackNoList) {
    server.setReply("etc/BannerListPage", json{{"other", 1}});
    int calls = 0;
    // Starts as true so that only the callback's null list can turn it false.
    bool gotList = true;
    EtcLogic::reqBannerListPage([&](const BannerList* list) {
        ++calls;
        gotList = list != nullptr;
    });
    // The callback writes to locals by reference, so the reply has to be handled before this test
    // returns.
    ASSERT_TRUE(settle());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(gotList);
    EXPECT_FALSE(shown(Type::banner_list));
}

TEST(BannerUrlTest, TheKeyIsOneEncodedSegmentAfterAnAbsoluteWebAddress) {
    struct Case {
        const char* base;
        const char* key;
        const char* url;
    };
    // A base without a final slash gets one. In the key a space becomes %20, a slash %2F and a
    // question mark %3F, while dots stay, so "a b/../c?d" cannot climb out of the folder or start
    // a query. A file address, a relative base or an empty key gives an empty address.
    for (auto c : {Case{"http://127.0.0.1:8080/banner/", "event_1.png", "http://127.0.0.1:8080/banner/event_1.png"},
                   Case{"https://cdn.example.com/b", "a b/../c?d", "https://cdn.example.com/b/a%20b%2F..%2Fc%3Fd"},
                   Case{"file:///etc/", "passwd", ""}, Case{"/banner/", "x", ""},
                   Case{"https://cdn.example.com/", "", ""}}) {
        SCOPED_TRACE(c.key);
        // The setting stays changed after this test; the fixture sets its own address in SetUp, so
        // its tests do not depend on the order they run in.
        Setting::bannerUrl = c.base;
        EXPECT_EQ(BannerSlot::pictureUrl(c.key), c.url);
    }
}

}  // namespace
}  // namespace game
