// The join request rows of the guild settings popup over the local server's guild world: the activity
// boundaries, accept and reject without a question (each rebuilding the rows from its reply, without a list
// request), the last accepted request leaving the no-request message, and the deck look with its title.
#include "GuildSettingFixture.h"
#include "arena/RankingDataSet.h"
#include "guardians/ui/GuardianListUI.h"
#include "guild/GuildJoinSlot.h"
#include "shell/ui/CommLoading.h"

namespace game::guild_setting_test {
namespace {

// Drives the request tab through button presses and checks both the rows drawn and the fields the
// local server received. A test opens the tab, finds a row by the applicant's name, presses a
// button in it and settles before it reads the outcome. The rows are drawn from the shared
// GuildDataSet::requestDict whenever guild_req_refresh is raised, so a test may also edit a stored
// request and raise that callback itself, with no server involved.
class GuildJoinSlotTest : public GuildSettingFixture {
  protected:
    void openRequests() {
        ASSERT_NO_FATAL_FAILURE(info());
        ASSERT_NO_FATAL_FAILURE(open());
        ASSERT_NO_FATAL_FAILURE(tab(3));
    }
    void pressOn(const std::string& name, const char* button) {
        auto* row = rowOf(kRequests, name);
        ASSERT_TRUE(row) << name;
        ASSERT_TRUE(press(row, button)) << name << " " << button;
    }
};

// The cases sit on both sides of the limits at 60, 3600 and 86400 seconds. Hours are cut, not
// rounded: 86399 s is 23.99 h and reads 23. A send time 90 s ahead of the clock counts as just
// now.
TEST_F(GuildJoinSlotTest, TheActivityTextFollowsTheTimeSinceSending) {
    ASSERT_NO_FATAL_FAILURE(openRequests());
    EXPECT_EQ(textOf(rows(kRequests).at(0), "btn_Accept/Text"), "Accept");
    EXPECT_EQ(textOf(rows(kRequests).at(0), "btn_Reject/Text"), "Reject");
    const struct {
        int64_t elapsed;
        const char* text;
    } cases[] = {{-90, "/ just now"},        {59, "/ just now"},         {60, "/ within the hour"},
                 {3599, "/ within the hour"}, {3600, "/ 1 h ago"},        {86399, "/ 23 h ago"},
                 {86400, "/ a day or more ago"}, {900000, "/ a day or more ago"}};
    for (const auto& c : cases) {
        GuildDataSet::requestDict.at(0).second->send_at = kNow - c.elapsed;
        Updater::runCallback(Key::guild_req_refresh);
        EXPECT_EQ(textOf(rows(kRequests).at(0), "Text_activity"), c.text) << c.elapsed;
    }
}

TEST_F(GuildJoinSlotTest, AcceptAndRejectRebuildTheRowsFromTheirRepliesWithoutAListRequest) {
    ASSERT_NO_FATAL_FAILURE(openRequests());
    const size_t clicks = sounds("btn_normal");
    // Drops what opening the tab raised, so the check below sees the accept's callbacks alone.
    raised.clear();
    ASSERT_NO_FATAL_FAILURE(pressOn("Tove", "btn_Accept"));
    EXPECT_FALSE(screenShown(Type::yes_no_popup)) << "no question";
    ASSERT_TRUE(settle());
    EXPECT_EQ(sounds("btn_normal"), clicks + 1);
    EXPECT_EQ(fields("guild/GuildReqOk"), (V{"msg_id=501"}));
    EXPECT_EQ(raised, (V{"guild_req_refresh"}));
    EXPECT_EQ(rowTexts(kRequests, "Text_name"), (V{"Bram", "Ilse"}));
    // The one list request came from opening the tab; a second would mean the rows were fetched
    // again instead of rebuilt from the reply.
    EXPECT_EQ(sent("guild/GuildReqList"), 1u);
    EXPECT_TRUE(GuildDataSet::getPlayerGuild("Tove")) << "the new member joined the list";
    EXPECT_EQ(textOf(view(), std::string(kRequests) + "MemberAmount/text_member"), "12/25")
        << "the count keeps the value the tab was built with";

    ASSERT_NO_FATAL_FAILURE(pressOn("Ilse", "btn_Reject"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(fields("guild/GuildReqDel"), (V{"msg_id=503"}));
    EXPECT_EQ(rowTexts(kRequests, "Text_name"), (V{"Bram"}));
    EXPECT_FALSE(isShown(view(), std::string(kRequests) + "NoRequest"));

    // A refusal raises nothing and leaves the rows.
    server.setStatus("guild/GuildReqOk", 403, R"({"message":"guild_full"})");
    raised.clear();
    ASSERT_NO_FATAL_FAILURE(pressOn("Bram", "btn_Accept"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(refusals, (V{"SERVER_guild_full"}));
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(rowTexts(kRequests, "Text_name"), (V{"Bram"}));
    // Ends the forced 403, so the next accept is answered by the guild world again.
    server.clearReply("guild/GuildReqOk");

    // Accepting the last request leaves the message and no rows.
    ASSERT_NO_FATAL_FAILURE(pressOn("Bram", "btn_Accept"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(rows(kRequests).empty());
    EXPECT_TRUE(isShown(view(), std::string(kRequests) + "NoRequest"));
    EXPECT_EQ(sent("guild/GuildReqList"), 1u);
}

TEST_F(GuildJoinSlotTest, TheDeckButtonShowsTheApplicantsTeamUnderTheirName) {
    ASSERT_NO_FATAL_FAILURE(openRequests());
    ASSERT_NO_FATAL_FAILURE(pressOn("Bram", "btn_Deck"));
    // Checked before settling, while the reply is still awaited; commLoading() is tested for null
    // first.
    EXPECT_FALSE(UIManager::commLoading() && UIManager::commLoading()->gameObject()->activeInHierarchy())
        << "the deck request has no cover";
    ASSERT_TRUE(settle());
    EXPECT_EQ(fields("ranking/RankingTeam"), (V{"player_name=Bram"}));
    ASSERT_TRUE(screenShown(Type::guardian_list));
    auto* picker = testing_support::screenAs<GuardianListUI>(Type::guardian_list);
    EXPECT_EQ(picker->listType, GuardianListUI::GuardianListType::team);
    EXPECT_EQ(textOf(screenView(Type::guardian_list), "PopUp/frame/text_content"), "Bram's deck");
    EXPECT_EQ(RankingDataSet::teamGuardianList.size(), 5u);
    UIManager::unload(Type::guardian_list, false);
    ASSERT_TRUE(settle());

    // A name with markup is escaped in the title; a refused look-up opens nothing.
    GuildJoinSlot::openTeam("<b>Bo</b>");
    ASSERT_TRUE(settle());
    // A zero-width space after the "<" keeps the text from being read as a tag. The literal is
    // split before "b" because b is a hex digit and would otherwise be taken into the \x8B escape;
    // "/" needs no split.
    EXPECT_EQ(textOf(screenView(Type::guardian_list), "PopUp/frame/text_content"),
              "<\xE2\x80\x8B" "b>Bo<\xE2\x80\x8B/b>'s deck");
    UIManager::unload(Type::guardian_list, false);
    ASSERT_TRUE(settle());
    // Renaming the stored request and redrawing gives a row whose name the server does not know,
    // which makes the look-up fail.
    GuildDataSet::requestDict.at(0).second->player_name = "Nobody";
    Updater::runCallback(Key::guild_req_refresh);
    ASSERT_NO_FATAL_FAILURE(pressOn("Nobody", "btn_Deck"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(refusals, (V{"SERVER_not_found_player"}));
    EXPECT_FALSE(screenShown(Type::guardian_list));
}

}  // namespace
}  // namespace game::guild_setting_test
