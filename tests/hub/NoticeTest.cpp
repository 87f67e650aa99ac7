// The notice queue and its "Gacha" texts, the notice request against the local server's lists, the
// urgent-notice bar from the progress reply, and the login's coupon versions.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/net/CommUi.h"
#include "guardians/data/GuardianDataSet.h"
#include "hub/EtcDataSet.h"
#include "hub/EtcLogic.h"
#include "player/PlayerDataSet.h"
#include "platform/ui/Text.h"
#include "player/StoryLogic.h"
#include "shell/locale/Locale.h"
#include "shell/ui/ToastManager.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Settle.h"
#include "support/TestServer.h"

namespace game {
namespace {

using nlohmann::json;
const std::string kZw = "\xE2\x80\x8B";  // the zero-width space of an escaped "<"

// Fills the global locale and guardian tables that the notice formatting reads, so it has to run
// before a "Gacha" text is made. "Sasquatch" has index 3, whose name entry is "Sassy": the shown
// name differs from the type on purpose, so a text that used the raw type would not match.
void noticeTexts() {
    Locale::codeDict["SOMEONE_RECRUIT_DESCRIPTION"] = "<color=#ffcc00>{0}</color> recruited {1}!";
    Locale::codeDict["SOMEONE_PROMOTION_DESCRIPTION"] = "<color=#ffcc00>{0}</color> promoted {1} to {2}";
    Locale::codeDict["ALLY_NAME_3"] = "Sassy";
    Locale::codeDict["ALLY_NAME_12"] = "Jupiter";
    Locale::codeDict["PROMOTION_GRADE_3"] = "Gold";
    GuardianDataSet::guardianIdDict["Sasquatch"] = 3;
    GuardianDataSet::guardianIdDict["Jupiter"] = 12;
}

// Builds the JSON array form that setNoticeList takes, with the notices in the order given, which
// is the order the pops are expected to follow.
json queue(std::initializer_list<std::pair<const char*, const char*>> notices) {
    json list = json::array();
    for (auto [type, body] : notices) list.push_back({{"type", type}, {"body", body}});
    return list;
}

struct TextCase {
    const char* type;
    const char* body;
    std::string expected;
};

TEST(NoticeTextTest, GachaAnnouncementsFillTheirTextAndEverythingElseIsPlainOrEmpty) {
    noticeTexts();
    // A recruit body reads kind:name:type and a promotion body kind:grade:name:type, while the
    // promotion template wants name, type, grade. So "promotion:3:A:n:n:Jupiter" gives grade 3
    // ("Gold") from the second part, type Jupiter (index 12) from the last, and the name "A:n:n"
    // from what lies between. A body with too few parts, or a grade that is not wholly a number
    // such as "3x", gives no text at all.
    const std::vector<TextCase> cases = {
        {"Normal", "Server opens at 10:00", "Server opens at 10:00"},
        // The server's text is shown as written, never as markup.
        {"Normal", "<size=500>Big</size> news", "<" + kZw + "size=500>Big<" + kZw + "/size> news"},
        {"Event", "a < b", "a <" + kZw + " b"},
        {"gacha", "recruit:Bob:Sasquatch", "recruit:Bob:Sasquatch"},  // the kind is case-sensitive
        {"Gacha", "recruit:Bob:Sasquatch", "<color=#ffcc00>Bob</color> recruited Sassy!"},
        {"Gacha", "promotion:3:Ann:Jupiter", "<color=#ffcc00>Ann</color> promoted Jupiter to Gold"},
        // A name holding colons: the type stays the last part, the name is everything between.
        {"Gacha", "recruit:Bo:b:Sasquatch", "<color=#ffcc00>Bo:b</color> recruited Sassy!"},
        {"Gacha", "promotion:3:A:n:n:Jupiter", "<color=#ffcc00>A:n:n</color> promoted Jupiter to Gold"},
        {"Gacha", "recruit::Sasquatch", "<color=#ffcc00></color> recruited Sassy!"},
        // Markup in a name is shown as written.
        {"Gacha", "recruit:<color=#ff0000>X</color>:Sasquatch",
         "<color=#ffcc00><" + kZw + "color=#ff0000>X<" + kZw + "/color></color> recruited Sassy!"},
        // A type without a name index gives an empty display name.
        {"Gacha", "recruit:Bob:Nobody", "<color=#ffcc00>Bob</color> recruited !"},
        {"Gacha", "summon:Bob:Sasquatch", ""},
        {"Gacha", "recruit:Bob", ""},
        {"Gacha", "recruit", ""},
        {"Gacha", "", ""},
        {"Gacha", "promotion:3:Jupiter", ""},
        {"Gacha", "promotion:three:Ann:Jupiter", ""},
        {"Gacha", "promotion:3x:Ann:Jupiter", ""},
        {"Gacha", "promotion::Ann:Jupiter", ""},
    };
    for (const auto& c : cases) {
        Notice n;
        n.type = c.type;
        n.body = c.body;
        // Many cases share the type "Gacha", so the failure message carries the body as well to
        // tell them apart.
        EXPECT_EQ(EtcDataSet::noticeText(n), c.expected) << c.type << " / " << c.body;
    }
}

TEST(NoticeQueueTest, PopsWalkTheQueueThenGiveTheEmptyTextAndRewind) {
    noticeTexts();
    EXPECT_EQ(EtcDataSet::popNotice(), "") << "empty at start";
    EXPECT_EQ(EtcDataSet::curNoticeIdx, 0);

    // The third notice is of no known kind. Its text is empty, the same answer as at the end of
    // the queue, so a caller can tell the two apart by the index alone: 3 after this notice, 0
    // after the end.
    const json list = queue({{"Normal", "Hello"}, {"Gacha", "recruit:Bob:Sasquatch"}, {"Gacha", "what:ever"}});
    EtcDataSet::setNoticeList(&list);
    EXPECT_EQ(EtcDataSet::popNotice(), "Hello");
    EXPECT_EQ(EtcDataSet::popNotice(), "<color=#ffcc00>Bob</color> recruited Sassy!");
    EXPECT_EQ(EtcDataSet::popNotice(), "") << "an unknown kind";
    EXPECT_EQ(EtcDataSet::curNoticeIdx, 3) << "the index moves on past an empty text";
    EXPECT_EQ(EtcDataSet::popNotice(), "") << "the end";
    // The pop that finds no notice left is the one that rewinds, so the next pop starts again at
    // "Hello".
    EXPECT_EQ(EtcDataSet::curNoticeIdx, 0);
    EXPECT_EQ(EtcDataSet::popNotice(), "Hello");

    // No list keeps queue and index; an empty list empties and rewinds; a list of another kind keeps both.
    EtcDataSet::setNoticeList(nullptr);
    // The index is 1 because "Hello" was popped once more after the rewind; a non-zero index is
    // needed here to see that the null list leaves it alone.
    EXPECT_EQ(EtcDataSet::curNoticeIdx, 1);
    const json notArray = json::object();
    EtcDataSet::setNoticeList(&notArray);
    EXPECT_EQ(EtcDataSet::noticeList.size(), 3u);
    EXPECT_EQ(EtcDataSet::curNoticeIdx, 1);
    const json empty = json::array();
    EtcDataSet::setNoticeList(&empty);
    EXPECT_EQ(EtcDataSet::curNoticeIdx, 0);
    EXPECT_EQ(EtcDataSet::popNotice(), "");

    // An element that is no object is skipped.
    const json mixed = json::array({json{{"type", "Normal"}, {"body", "A"}}, 5, json{{"type", "Normal"}, {"body", "B"}}});
    // The 5 is dropped when the list is stored, not when it is popped. Otherwise an empty text
    // would come between "A" and "B" and read as the end of the queue.
    EtcDataSet::setNoticeList(&mixed);
    EXPECT_EQ(EtcDataSet::popNotice(), "A");
    EXPECT_EQ(EtcDataSet::popNotice(), "B");
}

TEST(CouponVersionsTest, TheLoginValueIsSplitAtEveryComma) {
    struct Case {
        std::string versions;
        std::vector<std::string> expected;
    };
    // A value with n commas gives n + 1 entries: "1,,2," has three commas and gives four, with the
    // empty ones between neighbouring commas and after the last comma kept.
    const std::vector<Case> cases = {{"1,2,3", {"1", "2", "3"}},
                                     {"7", {"7"}},
                                     {"", {""}},
                                     {"1,,2,", {"1", "", "2", ""}},
                                     {",", {"", ""}}};
    for (const auto& c : cases) {
        EtcDataSet::setIsOpenCoupon(c.versions);
        EXPECT_EQ(EtcDataSet::couponOpenVersionList, c.expected) << c.versions;
    }
}

class NoticeRequestTest : public testing_support::ScreenTest {
protected:
    void SetUp() override {
        // A fatal assertion inside a helper returns from that helper alone, so the wrapper is what
        // stops the set-up when the screens fail to open.
        ASSERT_NO_FATAL_FAILURE(openScreens());
        noticeTexts();
        ASSERT_TRUE(settle());
    }
    // Collects texts until a pop gives an empty one. At the end of the queue that last pop also
    // rewinds the index, so the queue can be read again afterwards. A notice whose own text is
    // empty would stop the loop early, so this suits lists in which each notice has a text.
    static std::vector<std::string> popAll() {
        std::vector<std::string> out;
        for (std::string t = EtcDataSet::popNotice(); !t.empty(); t = EtcDataSet::popNotice()) out.push_back(t);
        return out;
    }

};

TEST_F(NoticeRequestTest, TheServersListsArriveInTurnAndEachReplyRewindsTheQueue) {
    int ran = 0;
    // The continuation writes to a local by reference, so the request has to be settled before the
    // test body ends.
    EtcLogic::notice([&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 1);
    ASSERT_EQ(server.receivedFor("etc/Notice").size(), 1u);
    EXPECT_TRUE(server.lastFields("etc/Notice").empty());
    EXPECT_EQ(popAll(), (std::vector<std::string>{"Welcome to the new season!",
                                                  "<color=#ffcc00>Sample</color> recruited Sassy!",
                                                  "<color=#ffcc00>Hero</color> promoted Jupiter to Gold"}));
    // The first text comes again because popAll's final pop rewound the queue. It also leaves the
    // index at 1, so the 0 expected after the next reply can come from that reply and not from an
    // earlier rewind.
    EXPECT_EQ(EtcDataSet::popNotice(), "Welcome to the new season!");

    // A null continuation is allowed: the reply is still stored. The server answers this second
    // request with its next list, a single notice.
    EtcLogic::notice(nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(EtcDataSet::curNoticeIdx, 0);
    EXPECT_EQ(popAll(), (std::vector<std::string>{"Maintenance on Thursday at 04:00."}));
    EXPECT_TRUE(alerts.empty());
}

TEST_F(NoticeRequestTest, AFailedReplyRunsNothingAnyOtherRunsTheContinuationAndBothKeepTheQueue) {
    EtcLogic::notice(nullptr);
    ASSERT_TRUE(settle());
    // Moves the index to 1, so that a reply which wrongly rewound the queue would show up as 0 in
    // the checks below.
    EtcDataSet::popNotice();
    // A copy, not a reference, so the later comparison is against the list as it was before the
    // bad replies.
    const auto before = EtcDataSet::noticeList;

    struct Case {
        int status;
        std::string body;
    };
    // Two error statuses, then four bodies sent with status 200: a response without a list, a
    // response that is no object, no response key, and no body. The first two must not run the
    // continuation and the other four must, though none of the six brings a usable list.
    for (const auto& c : std::vector<Case>{{403, R"({"message": "forbidden"})"},
                                           {500, "{}"},
                                           {200, R"({"notice_response": {}})"},
                                           {200, R"({"notice_response": 5})"},
                                           {200, "{}"},
                                           {200, ""}}) {
        if (c.status == 200) server.setRawBody("etc/Notice", c.body);
        else server.setStatus("etc/Notice", c.status, c.body);
        int ran = 0;
        EtcLogic::notice([&] { ++ran; });
        ASSERT_TRUE(settle());
        // A failure is told by the request layer's comm_fail; every reply, with a list or not, ends the wait.
        EXPECT_EQ(ran, c.status == 200 ? 1 : 0) << c.status << c.body;
        EXPECT_EQ(EtcDataSet::noticeList, before) << c.status << c.body;
        EXPECT_EQ(EtcDataSet::curNoticeIdx, 1) << c.status << c.body;
    }
}

TEST_F(NoticeRequestTest, TwoRequestsInFlightReachTheirOwnContinuations) {
    // The delay keeps the first request open while the second is sent. If both shared one stored
    // continuation, the later one would replace the earlier and 'a' would be missing.
    server.setDelay("etc/Notice", 50);
    std::vector<char> ran;
    EtcLogic::notice([&] { ran.push_back('a'); });
    EtcLogic::notice([&] { ran.push_back('b'); });
    ASSERT_TRUE(settle());
    // The order of the two replies is not part of what is tested, so the marks are sorted before
    // they are compared.
    std::sort(ran.begin(), ran.end());
    EXPECT_EQ(ran, (std::vector<char>{'a', 'b'}));
    EXPECT_EQ(server.receivedFor("etc/Notice").size(), 2u);
}

TEST_F(NoticeRequestTest, TheProgressReplysUrgentNoticeShowsTheBarAndAnEmptyOneHidesIt) {
    PlayerDataSet::setPlayer(json{{"id", 1001}, {"name", "Sample"}, {"level", 12}});
    auto* urgent = UIManager::toastMgr()->urgent;
    ASSERT_TRUE(urgent);
    // Replaces the whole progress reply with one holding the given notice text, sends the progress
    // request and waits for it. The result is that of the wait, so callers assert it before they
    // look at the bar.
    auto reply = [&](const std::string& text) {
        server.setReply("story/Stage", {{"stage_update_response",
                                         {{"new_mail", false}, {"urgent_notice", text}, {"current_tick", 1700000000},
                                          {"guild_level", 0}}}});
        StoryLogic::stage();
        return settle();
    };
    ASSERT_TRUE(reply("Servers restart in 5 minutes"));
    EXPECT_TRUE(urgent->isUrgentOn);
    EXPECT_TRUE(urgent->gameObject()->activeSelf());
    ASSERT_TRUE(urgent->toastText);
    EXPECT_EQ(urgent->toastText->text, "Servers restart in 5 minutes");

    // Markup in the text is shown as written.
    ASSERT_TRUE(reply("<size=500>Restart</size>"));
    EXPECT_TRUE(urgent->isUrgentOn);
    EXPECT_EQ(urgent->toastText->text, "<" + kZw + "size=500>Restart<" + kZw + "/size>");

    // The bar is on from the reply before, so this shows an active bar being turned off, both its
    // flag and its object.
    ASSERT_TRUE(reply(""));
    EXPECT_FALSE(urgent->isUrgentOn);
    EXPECT_FALSE(urgent->gameObject()->activeSelf());

    // A reply without the key hides it too.
    EtcLogic::showUrgentNotice("again");
    // The bar has to be on before the next reply; otherwise finding it hidden afterwards would
    // prove nothing.
    EXPECT_TRUE(urgent->isUrgentOn);
    server.setReply("story/Stage", {{"stage_update_response", {{"current_tick", 1700000000}}}});
    StoryLogic::stage();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(urgent->isUrgentOn);
}

}  // namespace
}  // namespace game
