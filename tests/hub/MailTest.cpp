// The mailbox: store and sort, the mail requests against the local server's mailbox, and the mail
// popups driven through their real layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "guardians/data/GuardianDataSet.h"
#include "hub/mail/MailDataSet.h"
#include "hub/mail/MailDetailUI.h"
#include "hub/mail/MailLogic.h"
#include "hub/mail/MailSlot.h"
#include "hub/mail/MailUI.h"
#include "market/StampUI.h"
#include "platform/Analytics.h"
#include "platform/AssetCatalog.h"
#include "platform/Json.h"
#include "platform/LogSink.h"
#include "platform/ui/Layout.h"
#include "player/PlayerDataSet.h"
#include "shell/ui/CommLoading.h"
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

using testing_support::press;
using testing_support::textOf;
using Type = UI::Type;
using Names = std::vector<std::string>;
using Sort = MailDataSet::MailSortType;

// Builds a mail from the four values the sort orders depend on. The other fields, the reward among
// them, keep the defaults of Mail.
std::shared_ptr<Mail> mail(const std::string& type, int64_t id, int64_t sendAt, int64_t expireAt) {
    auto m = std::make_shared<Mail>();
    m->type = type;
    m->id = id;
    m->send_at = sendAt;
    m->expire_at = expireAt;
    return m;
}

// Type and id are joined because the store looks a mail up by both; the same id may occur under
// two types.
std::vector<std::string> idsOf(const std::vector<MailDataSet::MailPtr>& list) {
    std::vector<std::string> out;
    for (auto& m : list) out.push_back(m->type + ":" + std::to_string(m->id));
    return out;
}

TEST(MailDataSetTest, SortsPutTheAdvertFirstThenByDateOrExpiryWithIdsBreakingTies) {
    MailDataSet::reset();
    MailDataSet::setMail(mail("notice", 7, 100, 900));
    MailDataSet::setMail(mail("event", 3, 300, 500));
    MailDataSet::setMail(mail("notice", 2, 300, 700));
    MailDataSet::setMail(mail("adv", -1, 1, 2000));
    MailDataSet::setMail(mail("notice", 9, 200, 500));

    // Newest first: 300, 300, 200, 100. The two mails sent at 300 are ordered by id, so notice 2
    // comes before event 3. The advert leads although its send date of 1 is the oldest.
    EXPECT_EQ(idsOf(MailDataSet::getMailList(Sort::SendDate)),
              (std::vector<std::string>{"adv:-1", "notice:2", "event:3", "notice:9", "notice:7"}));
    // Soonest expiry first: 500, 500, 700, 900, with event 3 before notice 9 on the tie. The
    // advert leads again although it expires last, at 2000.
    EXPECT_EQ(idsOf(MailDataSet::getMailList(Sort::RemainTime)),
              (std::vector<std::string>{"adv:-1", "event:3", "notice:9", "notice:2", "notice:7"}));
    // Groups in creation order, mails in insertion order.
    EXPECT_EQ(idsOf(MailDataSet::getMailList(Sort::None)),
              (std::vector<std::string>{"notice:7", "notice:2", "notice:9", "event:3", "adv:-1"}));

    // Same id replaces in place; deleting removes only that mail.
    MailDataSet::setMail(mail("notice", 2, 50, 50));
    EXPECT_EQ(MailDataSet::getMail("notice", 2)->send_at, 50);
    MailDataSet::deleteMail("notice", 2);
    // No mail has id 42, so this call must change nothing. The five mails less the one deleted
    // above leave the four counted at the end.
    MailDataSet::deleteMail("notice", 42);
    EXPECT_EQ(MailDataSet::getMail("notice", 2), nullptr);
    EXPECT_EQ(MailDataSet::getMailList(Sort::None).size(), 4u);
}

// The popups on their real layouts, against the local server's mailbox.
class MailScreensTest : public testing_support::ScreenTest {
protected:
    // A fatal assertion inside a helper returns from that helper alone. The wrapper stops SetUp as
    // well, so no test goes on with half-opened screens.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openScreens());
        ASSERT_TRUE(settle());
    }

    static platform::GameObject* view(Type t) { return testing_support::screenView(t); }

    // Pages the mailbox and opens the popup in the continuation, as the main screen's button does.
    void openMailbox() {
        // The popup is loaded inside the continuation, after the store has been filled from the
        // reply. Hence the settle before the check that it is shown.
        MailLogic::mailPage([] { UIManager::load(Type::mail); });
        ASSERT_TRUE(settle());
        ASSERT_TRUE(testing_support::screenShown(Type::mail));
    }
    // The shown rows, first to last.
    static std::vector<MailSlot*> rows() {
        // Collects the list's slots that are MailSlots and skips other kinds. With no popup or no
        // list the result is empty, so a test that compares titles fails there instead of reading
        // a null pointer.
        std::vector<MailSlot*> out;
        auto* ui = testing_support::screenAs<MailUI>(Type::mail);
        auto* list = ui ? platform::ui::getElement<RecycleScrollList>(
                              view(Type::mail), "PopUP/frame/frame_Questlist/loop_scroll")
                        : nullptr;
        if (!list) return out;
        for (auto* s : list->getISlotList())
            if (auto* slot = dynamic_cast<MailSlot*>(s)) out.push_back(slot);
        return out;
    }
    static Names titles() {
        Names out;
        for (auto* r : rows()) out.push_back(textOf(r->gameObject(), "Slot/Grid/text/text_name"));
        return out;
    }
    // Finds a row by its shown title and returns null when there is none. Tests use that null as
    // the sign that a row has left the list, so the titles they look for must differ from one
    // another.
    static MailSlot* row(const std::string& title) {
        for (auto* r : rows())
            if (textOf(r->gameObject(), "Slot/Grid/text/text_name") == title) return r;
        return nullptr;
    }
    // The names keep the order in which the request carries its fields, so comparing the result
    // checks the order as well as the set.
    static Names fieldNames(const server::Fields& fields) {
        Names out;
        for (auto& [n, v] : fields) out.push_back(n);
        return out;
    }

};

TEST_F(MailScreensTest, RowsFollowTheSavedOrderAndFlippingItIsKept) {
    openMailbox();
    // Remaining time (the default): the advert, then the soonest expiry; equal expiries by id.
    EXPECT_EQ(titles(), (Names{"MAIL_ADV_TITLE", "Old", "Ticket", "Gold", "Welcome Sample", "News"}));
    EXPECT_EQ(textOf(view(Type::mail), "PopUP/frame/Tab/Btn_Switch/Text"), "MAIL_SORT_REMAIN_TIME");
    // A mail with a reward offers the claim and shows its reward; one without offers the delete; the
    // advert shows its mark instead of a reward.
    using testing_support::isShown;
    EXPECT_TRUE(isShown(row("Gold")->gameObject(), "Slot/btn_GetReward"));
    EXPECT_TRUE(isShown(row("Gold")->gameObject(), "Slot/Grid/RewardSlot"));
    EXPECT_FALSE(isShown(row("Gold")->gameObject(), "Slot/btn_Delete"));
    EXPECT_TRUE(isShown(row("News")->gameObject(), "Slot/btn_Delete"));
    EXPECT_FALSE(isShown(row("News")->gameObject(), "Slot/Grid/RewardSlot"));
    EXPECT_TRUE(isShown(row("MAIL_ADV_TITLE")->gameObject(), "Slot/Grid/AdSlot"));
    EXPECT_FALSE(isShown(row("MAIL_ADV_TITLE")->gameObject(), "Slot/Grid/RewardSlot"));

    // One press flips the order and rebuilds the rows at once, without a settle in between. Only
    // the advert keeps its place; "Old", second by remaining time, goes last by date.
    ASSERT_TRUE(press(view(Type::mail), "PopUP/frame/Tab/Btn_Switch"));
    EXPECT_EQ(titles(), (Names{"MAIL_ADV_TITLE", "Gold", "Welcome Sample", "Ticket", "News", "Old"}));
    EXPECT_EQ(textOf(view(Type::mail), "PopUP/frame/Tab/Btn_Switch/Text"), "MAIL_SORT_DATE");
    EXPECT_TRUE(MailUI::isSortDate());

    // Closing and reopening keeps the order chosen.
    ASSERT_TRUE(press(view(Type::mail), "PopUP/close_icon"));
    openMailbox();
    // The advert is at index 0 under either order, so index 1 is the first row that tells them
    // apart: "Gold" by date, "Old" by remaining time.
    EXPECT_EQ(titles().at(1), "Gold");

    // So does a restart: the order is in the save file.
    testing_support::restartProcess();
    EXPECT_TRUE(MailUI::isSortDate());
}

TEST_F(MailScreensTest, AnUnreadRowIsReadOnceAndOpensItsDetail) {
    openMailbox();
    MailSlot* welcome = row("Welcome Sample");
    ASSERT_TRUE(welcome);
    ASSERT_TRUE(press(welcome->gameObject(), "Slot/btn_this"));
    ASSERT_TRUE(settle());

    // Asserted before the fields are read, since they belong to the last request received. The
    // language comes first, which puts the type at index 1 and the mail id at index 2.
    ASSERT_EQ(server.receivedFor("mail/ReadMail").size(), 1u);
    const auto fields = server.lastFields("mail/ReadMail");
    EXPECT_EQ(fieldNames(fields), (Names{"language", "type", "mail_id"}));
    EXPECT_EQ(fields[1].second, "notice");
    EXPECT_EQ(fields[2].second, "1");
    ASSERT_TRUE(testing_support::screenShown(Type::mail_detail));
    EXPECT_EQ(textOf(view(Type::mail_detail), "PopUP/Frame/Text_title"), "Welcome Sample");
    EXPECT_EQ(textOf(view(Type::mail_detail), "PopUP/Frame/Text_tip"), "A gift for Sample");
    // The reply also marks the stored mail as read. This mark is what keeps the second tap below
    // from sending another request.
    EXPECT_TRUE(MailDataSet::getMail("notice", 1)->is_read);

    // Read now: a second tap opens the detail without a request.
    ASSERT_TRUE(press(view(Type::mail_detail), "PopUP/close_icon"));
    ASSERT_TRUE(press(row("Welcome Sample")->gameObject(), "Slot/btn_this"));
    ASSERT_TRUE(settle());
    // The count covers the whole test, so it must still be 1 after the second tap. The settle
    // before it gives a wrongly sent request time to arrive.
    EXPECT_EQ(server.receivedFor("mail/ReadMail").size(), 1u);
    EXPECT_TRUE(testing_support::screenShown(Type::mail_detail));
}

TEST_F(MailScreensTest, AClaimSendsItsFieldsInOrderAndTheRowLeaves) {
    openMailbox();
    ASSERT_TRUE(press(row("Gold")->gameObject(), "Slot/btn_GetReward"));
    ASSERT_TRUE(settle());
    const auto fields = server.lastFields("mail/RecvMail");
    // The order of the names is part of the check, and the values are then read by index. The list
    // has the same first three fields as a read request, with one more at the end.
    EXPECT_EQ(fieldNames(fields), (Names{"language", "type", "mail_id", "sfggm"}));
    EXPECT_EQ(fields[1].second, "notice");
    EXPECT_EQ(fields[2].second, "2");
    // The mail must be gone from the shown rows and from the store. Either one alone would let a
    // removed mail come back when the list is rebuilt, or leave a dead row on screen.
    EXPECT_EQ(row("Gold"), nullptr);
    EXPECT_EQ(MailDataSet::getMail("notice", 2), nullptr);
    EXPECT_EQ(toasts(), (Names{"OBTAINED_BY_POST"}));
}

TEST_F(MailScreensTest, ClaimResultsOtherThanSuccessToastAndOnlyExpiredRemovesTheMail) {
    // One claim result: the text toasted, null when no toast is checked, and whether the mail is
    // still in the store afterwards.
    struct Case {
        const char* result;
        const char* toast;
        bool stays;
    };
    for (const Case& c : {Case{"expired", "MAIL_EXPIRED", false}, Case{"sfgg_parse_error", "SFGG_PARSE_ERROR", true},
                          Case{"busy", nullptr, true}}) {
        SCOPED_TRACE(c.result);
        server.setReply("mail/RecvMail", {{"recv_mail_response", {{"result", c.result}, {"reward_result", nlohmann::json::object()}}}});
        // The mailbox is paged anew for each result, because the "expired" turn removes notice 2
        // and the turns after it need it back. No continuation is given, as the store is enough
        // here and no popup is needed.
        MailLogic::mailPage(nullptr);
        ASSERT_TRUE(settle());
        MailLogic::recvMail("notice", 2, "snapshot");
        ASSERT_TRUE(settle());
        EXPECT_EQ(MailDataSet::getMail("notice", 2) != nullptr, c.stays);
        if (c.toast) {
            // Toasts of earlier turns may still be listed, so the expected one is searched for and
            // the list is not compared as a whole.
            const Names shown = toasts();
            EXPECT_NE(std::find(shown.begin(), shown.end(), std::string(c.toast)), shown.end());
        }
    }
}

// Equipment (20 to 25), dmons (39), inventions (48 and 60 to 65) and guardians (26, 51) open the reward
// popup; the kinds just outside those ranges are toasted.
TEST_F(MailScreensTest, RewardsOfThePopupKindsOpenTheRewardPopupAtBothEndsOfTheirRanges) {
    // Pairs of neighbouring kinds sit on both sides of a bound. For example 19 is toasted and 20
    // opens the popup, then 26 opens it and 27 is toasted, so a range one too wide or too narrow
    // fails in one named case.
    const struct {
        const char* kind;
        bool popup;
    } cases[] = {
        {"promotion_ticket", false},               // 19
        {"five_star_equipment", true},             // 20
        {"equipment", true},                       // 25
        {"guardian", true},                        // 26
        {"soul_stone", false},                     // 27
        {"cheat_transtone", false},                // 38
        {"dmon", true},                            // 39
        {"shard", false},                          // 47
        {"invention", true},                       // 48
        {"piece", false},                          // 49
        {"pickable_guardian_ticket", true},        // 51
        {"pickable_guardian_rank_ticket", false},  // 59
        {"three_six_invention", true},             // 60
        {"six_six_invention", true},               // 65
        {"invention_dungeon_ticket", false},       // 66
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Popup and toast texts of the turn before are taken away first. Otherwise a popup left
        // open by "five_star_equipment" would make a later kind seem to open it.
        UIManager::unload(Type::get_reward, false);
        for (auto* slot : UIManager::toastMgr()->toast)
            for (auto* line : slot->realText) line->text.clear();
        server.setReply("mail/RecvMail",
                        {{"recv_mail_response",
                          {{"result", "success"},
                           {"reward", {{"reward_type", c.kind}, {"count", 1}, {"piece_id", 0}}}}}});
        // The claim is called directly, without the mailbox popup or a row. What is tested is how
        // the reply's reward is presented, and that depends on the reply set above.
        MailLogic::recvMail("notice", 2, "snapshot");
        ASSERT_TRUE(settle());
        EXPECT_EQ(testing_support::screenShown(Type::get_reward), c.popup);
        // A reward is presented in one way, not both: where the popup opens the toast list must be
        // empty, and where it stays shut there must be exactly one toast.
        EXPECT_EQ(toasts(), c.popup ? Names{} : Names{"OBTAINED_BY_POST"});
    }
}

TEST_F(MailScreensTest, AFailedClaimLeavesTheListAndEndsTheOverlay) {
    openMailbox();
    // Taken before the press, so the later comparison covers both which rows are there and their
    // order.
    const Names before = titles();
    server.setStatus("mail/RecvMail", 500);
    ASSERT_TRUE(press(row("Gold")->gameObject(), "Slot/btn_GetReward"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(titles(), before);
    EXPECT_NE(MailDataSet::getMail("notice", 2), nullptr);
    // An overlay that was not created counts as ended, just like one that is hidden. What must not
    // happen is a visible overlay left behind by the failed request.
    EXPECT_FALSE(UIManager::commLoading() && UIManager::commLoading()->gameObject()->activeInHierarchy());
}

TEST_F(MailScreensTest, ClaimAllWithNothingClaimableSendsNothing) {
    // The store is emptied so that it holds just the two mails added here: a recruit reward, which
    // a bulk claim passes over, and the advert. Neither may cause a request.
    MailDataSet::reset();
    auto ticket = mail("event", 3, 1, 4102444800);
    ticket->reward = Reward(Reward::Type::four_star_recruit, 1);
    MailDataSet::setMail(ticket);
    MailDataSet::setMail(mail("adv", -1, 1, 4102444800));
    // The popup is loaded directly and not through openMailbox, since paging would bring the
    // server's mails into the store and give the claim something to take.
    UIManager::load(Type::mail);
    ASSERT_TRUE(press(view(Type::mail), "PopUP/frame/Btn_green"));
    ASSERT_TRUE(press(view(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.receivedFor("mail/RecvAllMail").empty());
    EXPECT_EQ(toasts(), (Names{"NO_RECEIVE_MAIL"}));
}

TEST_F(MailScreensTest, ClaimAllTakesTheBulkKindsAndRebuildsTheList) {
    openMailbox();
    ASSERT_TRUE(press(view(Type::mail), "PopUP/frame/Btn_green"));
    ASSERT_TRUE(press(view(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    // The request names no mail, so the choice of what is taken is not sent by the client. The
    // list must then be rebuilt from the result: notice 1, the welcome mail, and notice 2, the
    // gold, are gone.
    EXPECT_EQ(fieldNames(server.lastFields("mail/RecvAllMail")), (Names{"language", "sfggm"}));
    // The cash and gold mails are taken; the advert, the ticket, the mail without reward and the
    // expired one stay.
    EXPECT_EQ(titles(), (Names{"MAIL_ADV_TITLE", "Old", "Ticket", "News"}));
    EXPECT_EQ(MailDataSet::getMail("notice", 1), nullptr);
    EXPECT_EQ(MailDataSet::getMail("notice", 2), nullptr);
}

TEST_F(MailScreensTest, ClosingSetsTheNewMailFlagFromTheUnreadMails) {
    openMailbox();
    // The flag is cleared by hand while the popup is open, so a true value after closing can come
    // only from the closing itself.
    MailDataSet::new_mail_exist(false);
    ASSERT_TRUE(press(view(Type::mail), "PopUP/close_icon"));
    EXPECT_TRUE(MailDataSet::new_mail_exist());  // unread mails remain

    // The list hands out pointers to the stored mails, so marking them here changes the store. The
    // popup is then loaded without paging, which could replace these marks with the server's
    // state.
    for (auto& m : MailDataSet::getMailList(Sort::None)) m->is_read = true;
    UIManager::load(Type::mail);
    ASSERT_TRUE(press(view(Type::mail), "PopUP/close_icon"));
    EXPECT_FALSE(MailDataSet::new_mail_exist());
}

TEST_F(MailScreensTest, TwoReadsInFlightOpenTheirOwnMails) {
    MailLogic::mailPage(nullptr);
    ASSERT_TRUE(settle());
    // Both reads are started before either reply is handled. Each continuation notes its own id,
    // so a single shared place for the pending continuation would show up as a missing or doubled
    // number.
    std::vector<int64_t> opened;
    MailLogic::readMail("notice", 1, [&opened] { opened.push_back(1); });
    MailLogic::readMail("notice", 4, [&opened] { opened.push_back(4); });
    ASSERT_TRUE(settle());
    // The replies may come back in either order and the test does not depend on it, so the ids are
    // sorted before the comparison.
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened, (std::vector<int64_t>{1, 4}));
}


TEST_F(MailScreensTest, TheAdvertRewardRemovesTheAdvertMailAndOpensTheStampPopup) {
    openMailbox();
    std::vector<std::string> named;
    // The callback is told the type and id of the mail that leaves. std::any_cast needs the exact
    // type held, so the id has to be passed as int64_t; another integer type would throw.
    Updater::addCallback(Updater::CallbackKey::mail_recv, this, "note", [&named](const ObjectArray* a) {
        if (a && a->size() == 2)
            named.push_back(std::any_cast<std::string>((*a)[0]) + ":" + std::to_string(std::any_cast<int64_t>((*a)[1])));
    });
    MailLogic::MailAdv();
    ASSERT_TRUE(settle());
    ASSERT_EQ(server.receivedFor("mail/MailAdv").size(), 1u);
    // Unlike the other mail requests checked here, this one carries no fields at all, not even the
    // language.
    EXPECT_TRUE(server.lastFields("mail/MailAdv").empty());
    EXPECT_EQ(named, (Names{"adv:-1"}));
    EXPECT_EQ(MailDataSet::getMail("adv", -1), nullptr);
    // With the advert gone the first row is the mail that expires soonest, since the default order
    // by remaining time is in use.
    EXPECT_EQ(titles().front(), "Old");
    ASSERT_TRUE(testing_support::screenShown(Type::stamp));
    EXPECT_TRUE(testing_support::screenAs<StampUI>(Type::stamp)->isEarn) << "the newest stamp plays its earning";
    EXPECT_TRUE(PlayerDataSet::playerStamp);
}

// A claim whose reward result brings a guardian the player held no copy of reports "guardian_acquire" once;
// one already owned, or a reward of another kind, reports nothing.
TEST_F(MailScreensTest, AClaimThatBringsANewGuardianReportsItsAcquisitionOnce) {
    using nlohmann::json;
    // One claim: the reward kind, the guardian it brings if any, whether it goes through the
    // pickable request, and how many acquisition events it must add.
    struct Case {
        const char* kind;
        const char* guardian;
        bool pickable;
        int events;
    };
    const Case cases[] = {
        {"guardian", "Wisp", false, 1},
        {"guardian", "Mars", false, 0},
        {"four_star_recruit", "Wisp", false, 1},
        {"five_star_recruit", "Mars", false, 0},
        {"pickable_guardian_ticket", "Wisp", true, 1},
        {"pickable_group_ticket", "Mars", true, 0},
        {"gold", nullptr, false, 0},
    };
    // Counts the events recorded so far. The list is not cleared between turns, so each turn
    // compares the count with the one taken just before its claim.
    const auto acquired = [] {
        int n = 0;
        for (const auto& e : platform::Attribution::events()) n += e.name == "guardian_acquire" ? 1 : 0;
        return n;
    };
    // Both claims present their reward under the wait cover, which ends last.
    const auto coverShown = [] {
        return UIManager::commLoading() && UIManager::commLoading()->gameObject()->activeInHierarchy();
    };
    bool covered = false;
    // Notes whether the cover was up at the moment the mail was reported as received. Together
    // with the check after the settle this pins the order: report first, end of the cover last.
    Updater::addCallback(Updater::CallbackKey::mail_recv, this, "cover",
                         [&covered, coverShown](const ObjectArray*) { covered = coverShown(); });
    // The guardian list is set afresh in each turn. Without that, Wisp would stay owned after the
    // first claim and the later claims that bring Wisp would report nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + (c.guardian ? c.guardian : "-"));
        // Mars is owned, Wisp only known.
        GuardianDataSet::setGuardianList(json::array({{{"guardian_type", "Mars"}, {"is_has_ally", true}, {"level", 1}, {"awaken", 0}},
                                                      {{"guardian_type", "Wisp"}, {"is_has_ally", false}, {"level", 1}, {"awaken", 0}}}),
                                         false);
        // Pickable claims carry a count of 7 and still expect one event, so the event stands for
        // the new guardian and not for the number of copies.
        json reward = {{"reward_type", c.kind}, {"count", c.pickable ? 7 : 1}, {"piece_id", 0}};
        json result = json::object();
        if (c.guardian) {
            reward["guardian_type"] = c.guardian;
            result["guardian_list"] = json::array(
                {{{"guardian_type", c.guardian}, {"is_has_ally", true}, {"level", 1}, {"awaken", 0}}});
        }
        const char* action = c.pickable ? "mail/MailPickable" : "mail/RecvMail";
        server.setReply(action, {{"recv_mail_response", {{"result", "success"}, {"reward_result", result}, {"reward", reward}}}});
        const int before = acquired();
        // Cleared per turn, so a cover seen in an earlier turn cannot pass for this one.
        covered = false;
        // The pickable claim also takes the player's choice as its last argument and tells by its
        // return value whether it started, so a refusal stops the test here. The plain claim
        // returns nothing that is checked.
        if (c.pickable)
            ASSERT_TRUE(MailLogic::recvPickableMail("event", 3, "snapshot", "1"));
        else
            MailLogic::recvMail("event", 3, "snapshot");
        ASSERT_TRUE(settle());
        ASSERT_TRUE(server.waitForRequests(1));
        EXPECT_EQ(acquired() - before, c.events);
        EXPECT_TRUE(covered);
        EXPECT_FALSE(coverShown());
        // The gold claim names no guardian, so Mars is looked at instead; it was set as owned and
        // must still be. In the other turns this checks that the claimed guardian is now owned.
        ASSERT_TRUE(GuardianDataSet::getGuardian(c.guardian ? c.guardian : "Mars"));
        EXPECT_TRUE(GuardianDataSet::getGuardian(c.guardian ? c.guardian : "Mars")->is_has_ally);
        server.clearReply(action);
    }
    // The callback refers to the local variable covered, so it has to be unregistered before that
    // variable goes out of scope.
    Updater::removeCallback(Updater::CallbackKey::mail_recv, this, "cover");
}

// Expiry is decided on the client: the tap removes notice 5 from the rows and the store and shows
// the toast, without asking the server and without opening the detail.
TEST_F(MailScreensTest, TappingAnExpiredRowRemovesItWithoutARequest) {
    openMailbox();
    ASSERT_TRUE(press(row("Old")->gameObject(), "Slot/btn_this"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.receivedFor("mail/ReadMail").empty());
    EXPECT_EQ(row("Old"), nullptr);
    EXPECT_EQ(MailDataSet::getMail("notice", 5), nullptr);
    EXPECT_EQ(toasts(), (Names{"MAIL_EXPIRED"}));
    EXPECT_FALSE(testing_support::screenShown(Type::mail_detail));
}

}  // namespace
}  // namespace game
