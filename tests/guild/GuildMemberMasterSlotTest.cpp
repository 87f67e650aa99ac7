// The member rows of the guild settings popup over the local server's guild world: the buttons table for
// every viewer and member grade (a pair outside it hides all five, a reused row included), the grade icons,
// the log-in boundaries, each question's yes and no with the fields sent and the keys after the reply, a
// delegation followed by the deputy rules, a deputy's rights and a refusal that changes nothing.
#include "GuildSettingFixture.h"
#include "guild/GuildMemberMasterSlot.h"

namespace game::guild_setting_test {
namespace {

// Adds the members tab to the shared settings fixture. The tests press a row's button, answer the
// question, then compare the fields sent, the keys collected in raised and the rows as rebuilt.
// raised keeps growing, so it is cleared just before the step whose keys matter.
class GuildMemberMasterSlotTest : public GuildSettingFixture {
  protected:
    // The guild information has to be there before the popup opens. Each step is wrapped so that a
    // failure in one does not run into the next.
    void openMembers() {
        ASSERT_NO_FATAL_FAILURE(info());
        ASSERT_NO_FATAL_FAILURE(open());
        ASSERT_NO_FATAL_FAILURE(tab(2));
    }
    // "name:buttons" of every shown row.
    static V buttonsByRow() {
        V out;
        for (auto* r : rows(kMembers)) out.push_back(textOf(r, "Text_name") + ":" + buttonsOf(r));
        return out;
    }
    // The name is the one displayed, so an escaped name has to be passed in its escaped form. The
    // row is looked up at each call because a reply may have rebuilt the list.
    void pressOn(const std::string& name, const char* button) {
        auto* row = rowOf(kMembers, name);
        ASSERT_TRUE(row) << name;
        ASSERT_TRUE(press(row, button)) << name << " " << button;
        ASSERT_TRUE(settle());
    }
};

// Buttons depend on the pair of grades, the viewer's and the member's. A master can raise and
// exile a member, lower or delegate to a deputy, and break up the guild on the own row; a deputy
// can exile members. Grades 0 and 4 stand for values outside the table.
TEST_F(GuildMemberMasterSlotTest, TheButtonsFollowTheTableAndAPairOutsideItHidesAllFive) {
    ASSERT_NO_FATAL_FAILURE(openMembers());
    // One slot is built over and over, as a reused row would be. The member is a copy, so its
    // changing grade does not touch the list.
    auto* row = popup()->memberSlotDict.at(2);
    auto member = std::make_shared<PlayerGuild>(*GuildDataSet::getMemberList().at(1));
    const struct {
        int viewer, member;
        const char* shown;
        const char* icon;
    } cases[] = {
        {3, 1, "GradeUp Exile", "member"}, {3, 2, "GradeDown Delegate", "deputy"}, {3, 3, "Break", "master"},
        {2, 1, "Exile", "member"},         {2, 2, "-", "deputy"},                   {2, 3, "-", "master"},
        {1, 1, "-", "member"},             {1, 3, "-", "master"},                   {3, 0, "-", "-"},
        {3, 4, "-", "-"},                  {0, 1, "-", "member"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.viewer) + " over " + std::to_string(c.member));
        // The row showed the master's view of a member before: nothing of it may stay.
        GuildDataSet::getCurPlayerGuild()->grade = 3;
        member->grade = 1;
        row->Build(member);
        // Makes sure that two buttons are showing before the case is built; without them, a row
        // that hides nothing could pass the "-" cases.
        ASSERT_EQ(buttonsOf(row->gameObject()), "GradeUp Exile");
        GuildDataSet::getCurPlayerGuild()->grade = c.viewer;
        member->grade = c.member;
        row->Build(member);
        EXPECT_EQ(buttonsOf(row->gameObject()), c.shown);
        // A later match replaces an earlier one, so this names the last icon shown in the order
        // master, deputy, member.
        std::string icon = "-";
        for (const char* i : {"master", "deputy", "member"})
            if (isShown(row->gameObject(), std::string("Grade/icon_") + i)) icon = i;
        EXPECT_EQ(icon, c.icon);
    }
}

// Here the elapsed time counts upwards from the log-in, and -300 is a log-in ahead of the clock.
// The week begins at 7 * 86400 = 604800 seconds.
TEST_F(GuildMemberMasterSlotTest, TheLastLogInTextFollowsTheElapsedTime) {
    ASSERT_NO_FATAL_FAILURE(openMembers());
    const struct {
        int64_t elapsed;
        const char* text;
    } cases[] = {
        {-300, "Just now"},    {59, "Just now"},         {60, "1 min ago"},       {3599, "59 min ago"},
        {3600, "1 h ago"},     {86399, "23 h ago"},      {86400, "1 d ago"},      {604799, "6 d ago"},
        {604800, "Over a week ago"},
    };
    auto member = GuildDataSet::getMemberList().at(1);
    for (const auto& c : cases) {
        // The time is set against the fixed kNow and the key rebuilds the row from the record,
        // with no request. The row is fetched anew for each case.
        member->login_at = kNow - c.elapsed;
        Updater::runCallback(Key::guild_setting_member_refresh);
        EXPECT_EQ(textOf(rows(kMembers).at(1), "Text_login"), c.text) << c.elapsed;
    }
}

TEST_F(GuildMemberMasterSlotTest, EachQuestionNamesTheMemberAndOnlyYesSends) {
    ASSERT_NO_FATAL_FAILURE(openMembers());
    GuildDataSet::getMemberList().at(3)->player_name = "Mika <b>";  // the record the row shows
    Updater::runCallback(Key::guild_setting_member_refresh);
    // The literal is split because "b" is a hexadecimal digit: written in one piece, the last
    // escape would read on as \x8Bb.
    const std::string mika = std::string("Mika <") + "\xE2\x80\x8B" + "b>";
    const struct {
        const char* name;
        const char* button;
        std::string question;
        const char* action;
        V fieldsSent;
        V keys;
    } cases[] = {
        {"Oskar", "btn_GradeDown", "Make Oskar an ordinary member again?", "guild/GuildGradeDown",
         {"target_id=2002"}, {"guild_setting_member_refresh"}},
        {"", "btn_GradeUp", "Make " + mika + " a deputy?", "guild/GuildGradeUp", {"target_id=2003"},
         {"guild_setting_member_refresh"}},
        {"Juno", "btn_Exile",
         "Exile this member? An exiled member can neither join nor found a guild for a while.", "guild/GuildExile",
         {"target_id=2004"}, {"guild_setting_member_refresh"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // An empty name in the table stands for the escaped one, which is a std::string built at
        // run time.
        const std::string name = *c.name ? c.name : mika;
        ASSERT_NO_FATAL_FAILURE(pressOn(name, c.button));
        EXPECT_EQ(question(), c.question);
        ASSERT_NO_FATAL_FAILURE(answer(false));
        EXPECT_EQ(sent(c.action), 0u) << "no sends nothing";
        // Cleared after the "no", so the keys compared below come from the accepted question
        // alone.
        raised.clear();
        ASSERT_NO_FATAL_FAILURE(pressOn(name, c.button));
        ASSERT_NO_FATAL_FAILURE(answer(true));
        EXPECT_EQ(fields(c.action), c.fieldsSent);
        EXPECT_EQ(raised, c.keys);
    }
    // Twelve rows less the exiled Juno. Mika, now a deputy, stands before Rin by level, 99 over
    // 80, and Oskar has dropped to the members and can be raised again.
    const V shown = buttonsByRow();
    ASSERT_EQ(shown.size(), 11u);
    EXPECT_EQ(V(shown.begin(), shown.begin() + 4),
              (V{"Sample:Break", "Mika:GradeDown Delegate", "Rin:GradeDown Delegate", "Oskar:GradeUp Exile"}))
        << "the replies' records, rebuilt by position";

    // The break-up: no, then yes; the reply ends the guild and the popup closes.
    ASSERT_NO_FATAL_FAILURE(pressOn("Sample", "btn_Break"));
    EXPECT_EQ(question(), "Disband the guild? A disbanded guild cannot be restored.");
    ASSERT_NO_FATAL_FAILURE(answer(false));
    EXPECT_EQ(sent("guild/GuildBreak"), 0u);
    ASSERT_NO_FATAL_FAILURE(pressOn("Sample", "btn_Break"));
    ASSERT_NO_FATAL_FAILURE(answer(true));
    EXPECT_EQ(sent("guild/GuildBreak"), 1u);
    // The break-up names no target; the request goes out without fields.
    EXPECT_TRUE(fields("guild/GuildBreak").empty());
    EXPECT_EQ(raised.back(), "guild_break");
    EXPECT_FALSE(screenShown(Type::guild_setting));
    EXPECT_FALSE(GuildDataSet::getCurGuild());
}

TEST_F(GuildMemberMasterSlotTest, AfterADelegationTheRowsFollowTheDeputyRules) {
    ASSERT_NO_FATAL_FAILURE(openMembers());
    ASSERT_NO_FATAL_FAILURE(pressOn("Rin", "btn_Delegate"));
    EXPECT_EQ(question(), "Hand the master role to Rin?");
    ASSERT_NO_FATAL_FAILURE(answer(false));
    EXPECT_EQ(sent("guild/GuildDelegate"), 0u);
    ASSERT_NO_FATAL_FAILURE(pressOn("Rin", "btn_Delegate"));
    raised.clear();
    ASSERT_NO_FATAL_FAILURE(answer(true));
    EXPECT_EQ(fields("guild/GuildDelegate"), (V{"target_id=2001"}));
    // The order counts: the guild information is announced first, then the member rows are
    // refreshed.
    EXPECT_EQ(raised, (V{"guild_info_update", "guild_setting_member_refresh"}));
    EXPECT_EQ(GuildDataSet::getCurPlayerGuild()->grade, 2);
    const V shown = buttonsByRow();
    ASSERT_EQ(shown.size(), 12u);
    // The former master is now a deputy and stands with the others of that grade, before Mika at
    // level 99. As viewer of grade 2 the player gets a button on grade 1 rows and on no others.
    EXPECT_EQ(V(shown.begin(), shown.begin() + 4), (V{"Rin:-", "Oskar:-", "Sample:-", "Mika:Exile"}))
        << "a deputy exiles members only";
    EXPECT_EQ(shown.back(), "Ola:Exile");
    EXPECT_EQ(textOf(rowOf(kMembers, "Rin"), "Text_grade"), "/ Master");

    // The deputy's exile goes through; a grade change is refused and changes nothing.
    ASSERT_NO_FATAL_FAILURE(pressOn("Ola", "btn_Exile"));
    ASSERT_NO_FATAL_FAILURE(answer(true));
    EXPECT_FALSE(rowOf(kMembers, "Ola"));
    // A copy of the list whose entries are shared pointers. The comparison below is by address, so
    // it shows that the refusal neither replaced, moved nor removed a record.
    const auto members = GuildDataSet::getMemberList();
    raised.clear();
    // Called directly, because a deputy's rows offer no button for it. The callback would raise a
    // key, so an empty raised proves that it did not run.
    GuildLogic::reqGuildGradeUp(2003, [] { Updater::runCallback(Key::guild_setting_member_refresh); });
    ASSERT_TRUE(settle());
    EXPECT_EQ(refusals, (V{"SERVER_no_authority"}));
    EXPECT_TRUE(raised.empty()) << "no key after a refusal";
    EXPECT_EQ(GuildDataSet::getMemberList(), members);
    EXPECT_EQ(rows(kMembers).size(), 11u);
}

TEST_F(GuildMemberMasterSlotTest, ARefusedRequestRaisesNothingAndLeavesTheRows) {
    ASSERT_NO_FATAL_FAILURE(openMembers());
    // The reply's message comes back in refusals with "SERVER_" in front.
    server.setStatus("guild/GuildGradeUp", 403, R"({"message":"guild_deputy_full"})");
    const V before = buttonsByRow();
    raised.clear();
    ASSERT_NO_FATAL_FAILURE(pressOn("Mika", "btn_GradeUp"));
    ASSERT_NO_FATAL_FAILURE(answer(true));
    EXPECT_EQ(refusals, (V{"SERVER_guild_deputy_full"}));
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(buttonsByRow(), before);
    EXPECT_EQ(GuildDataSet::getMemberList().at(3)->grade, 1);
}

}  // namespace
}  // namespace game::guild_setting_test
