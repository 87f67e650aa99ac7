// The member list popup over the local server's guild world: the header and resource texts, the rows by
// position with their grade icons and buttons, the last log-in texts, leaving (refused for the master),
// the take-over with its rebuild, the deck look-up and the closing on guild_break.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "GuildActions.h"
#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildLogic.h"
#include "guild/GuildMemberListPopup.h"
#include "platform/LogSink.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using Type = UI::Type;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;
using V = std::vector<std::string>;
using Key = Updater::CallbackKey;

// The children of this node are the row objects, hidden ones included. Rows are compared in child
// order, so the order of siblings is the order the player sees.
constexpr const char* kMemberListContent = "PopUP/frame/frame_memberlist/ScrollView/Viewport/Content";
// The three bytes are U+200B in UTF-8. The character is invisible on screen, so an expected string
// has to spell it out: "<b>" after escaping is "<", these bytes, then "b>".
constexpr const char* kZwsp = "\xE2\x80\x8B";  // what RichText::escape puts after "<"

// The last argument of json::parse turns exceptions off, so a missing or malformed file gives a
// discarded value instead of throwing here. Indexing such a value with a key, as SetUp does for
// the login file, throws a type_error at that point.
json memberListFile(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// Drives the popup the way a player does and reads it back as text. A test loads a guild from the
// local server, opens the popup, presses nodes found by path, and calls settle() before it looks
// at the result. Rows are turned into one-line strings, so one comparison covers name, level,
// grade, icon and button together, and a failure prints the whole row.
class GuildMemberListPopupTest : public testing_support::ScreenTest {
  protected:
    // The English texts are loaded because the expectations compare displayed sentences, so a
    // changed entry in English.txt changes what these tests must expect. The tables and the player
    // are set before any request is made. A failed ASSERT in here makes gtest skip the test body,
    // while TearDown still runs.
    void SetUp() override {
        ScreenTest::SetUp();
        CommUi::toast = [this](const std::string& text) { alerts.push_back(text); };
        std::ifstream in(std::string(GAME_ASSETS_DIR) + "/locale/English.txt");
        std::stringstream texts;
        texts << in.rdbuf();
        Locale::localeDataProc(texts.str());
        ASSERT_TRUE(GuildDataSet::initModel(platform::json::Value(memberListFile("model/tables/guild.json"))));
        PlayerDataSet::setPlayer(
            platform::json::Value(memberListFile("auth/Login.json")["login_data"]["game_data"]["player"]));
        // The callback captures the fixture, which gtest destroys after each test. TearDown
        // therefore has to remove it with the same key, owner and name.
        Updater::addCallbackNoParam(Key::guild_info_update, this, "record", [this] { ++infoUpdates; });
    }
    // The sample grade is set through a free function and not held by the fixture, so it is put
    // back to 3, the default of loadGuild, for tests that follow one run as member or deputy.
    void TearDown() override {
        Updater::removeCallbackNoParam(Key::guild_info_update, this, "record");
        server::setGuildSampleGrade(3);
    }
    // The guild information of the world with the sample player at this grade.
    void loadGuild(int grade = 3) {
        // The grade is set before the request so that the reply already describes the player at
        // that grade. Calling this again within a test, as the leave test does, switches the
        // player's role.
        ASSERT_TRUE(server::setGuildSampleGrade(grade));
        GuildLogic::reqGuildInfo({});
        ASSERT_TRUE(settle());
        ASSERT_TRUE(GuildDataSet::getCurGuild());
    }
    // Also used to open the popup again after an unload, which is how the tests make it read
    // changed data.
    void open() {
        UIManager::load(Type::guild_member);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::guild_member));
    }
    static platform::GameObject* view() { return screenView(Type::guild_member); }
    // Inactive children are skipped because a shorter list hides rows and leaves them in the tree.
    // The pointers are not owned: the content node holds the rows, so look them up again after
    // anything that may rebuild the list. Without a content node the result is empty.
    static std::vector<platform::GameObject*> shownRows() {
        std::vector<platform::GameObject*> out;
        auto content = platform::ui::findElement(view(), kMemberListContent);
        if (!content) return out;
        for (const auto& row : content->children())
            if (row->activeSelf()) out.push_back(row.get());
        return out;
    }
    // name|level grade|icon|button of a row.
    static std::string rowOf(platform::GameObject* row) {
        // The names of the shown icons are joined, so two icons on one row would read
        // "MasterMember" and fail the comparison instead of passing on the first match.
        std::string icons;
        for (const char* icon : {"Master", "Manager", "Member"})
            if (isShown(row, std::string("icon/icon_") + icon)) icons += icon;
        // "both" and "none" are there to make a wrong pair of buttons visible in the string; the
        // rows expected in this suite have exactly one, "deck" for others and "exit" for the
        // player.
        const std::string button = isShown(row, "btn_MemberDeck") ? (isShown(row, "btn_MemberLeave") ? "both" : "deck")
                                   : isShown(row, "btn_MemberLeave") ? "exit"
                                                                     : "none";
        return textOf(row, "text_name") + "|" + textOf(row, "memberinfo/text_memberlevel") +
               textOf(row, "memberinfo/text_membergrade") + "|" + (icons.empty() ? "-" : icons) + "|" + button;
    }
    static V rows() {
        V out;
        for (auto* r : shownRows()) out.push_back(rowOf(r));
        return out;
    }
    // Matches the text as displayed, so a name with markup is found only in its escaped form. The
    // first shown row wins, and the result is null when no row has the name.
    static platform::GameObject* rowNamed(const std::string& name) {
        for (auto* r : shownRows())
            if (textOf(r, "text_name") == name) return r;
        return nullptr;
    }
    // An ASSERT ends only the function it stands in. Callers wrap this one in
    // ASSERT_NO_FATAL_FAILURE so that a missing question stops the test as well.
    void answerYesNo(bool yes) {
        ASSERT_TRUE(screenShown(Type::yes_no_popup));
        ASSERT_TRUE(press(screenView(Type::yes_no_popup), yes ? "PopUp/btn/btn_yes" : "PopUp/btn/btn_no"));
        ASSERT_TRUE(settle());
    }
    // Counts from the start of the test and includes requests the server refused, so the expected
    // numbers grow from step to step.
    size_t sent(const char* action) const { return server.receivedFor(action).size(); }

    int infoUpdates = 0;
};

// The argument is the log-in time minus now, so the past is negative and a time ahead of the clock
// counts as "Just now". Units are cut, not rounded: -3599 gives 59 minutes, -86399 gives 23 hours
// and -604799 gives 6 days. One second more in each case moves to the next unit.
TEST_F(GuildMemberListPopupTest, TheLastLogInTextFollowsTheElapsedSecondsAtEachBoundary) {
    const struct {
        int32_t s;
        const char* text;
    } cases[] = {
        {120, "Just now"},       {0, "Just now"},        {-59, "Just now"},         {-60, "1 min ago"},
        {-3599, "59 min ago"},   {-3600, "1 h ago"},     {-86399, "23 h ago"},      {-86400, "1 d ago"},
        {-604799, "6 d ago"},    {-604800, "Over a week ago"}, {-2000000000, "Over a week ago"},
    };
    for (const auto& c : cases) EXPECT_EQ(GuildMemberSlot::lastLoginText(c.s), c.text) << c.s;
}

// The player is the master here, so the own row comes first and is the one with the leave button.
TEST_F(GuildMemberListPopupTest, TheHeaderAndTheRowsShowTheGuildWithTheOwnRowLeavingAndTheOthersDecks) {
    loadGuild();
    open();
    // The header is compared with the loaded record and not with literals, so it stays right when
    // the sample guild's level, size or name changes.
    EXPECT_EQ(textOf(view(), "PopUP/frame/text_level"), "Lv." + std::to_string(GuildDataSet::curGuild->level));
    EXPECT_EQ(textOf(view(), "PopUP/frame/MemberAmount/text_member"),
              std::to_string(GuildDataSet::curGuild->cur_member) + "/" +
                  std::to_string(GuildDataSet::curGuild->max_member));
    EXPECT_EQ(textOf(view(), "PopUP/frame/text_name"), GuildDataSet::curGuild->name);
    EXPECT_TRUE(isShown(view(), "PopUP/frame/Embelm/icon_magi"));
    EXPECT_FALSE(isShown(view(), "PopUP/frame/Embelm/icon_mecha"));
    EXPECT_EQ(textOf(view(), "PopUP/frame/btn_MasterFire/Text"), "Take over master");
    EXPECT_EQ(textOf(view(), "PopUP/frame/Text_deptmoney"), "Welfare points");
    const V all = rows();
    ASSERT_EQ(all.size(), 12u);
    const std::string lv = std::to_string(PlayerDataSet::player->level);
    EXPECT_EQ(all[0], "Sample|Lv." + std::to_string(GuildDataSet::curPlayerGuild->player_level) +
                          "/ Master|Master|exit");
    // Grade is compared before level: Oskar at 65 stands above Mika at 99 because a deputy ranks
    // over a member. Within a grade the higher level comes first, as Rin at 80 before Oskar shows.
    EXPECT_EQ(all[1], "Rin|Lv.80/ Deputy|Manager|deck");
    EXPECT_EQ(all[2], "Oskar|Lv.65/ Deputy|Manager|deck");
    EXPECT_EQ(all[3], "Mika|Lv.99/ Member|Member|deck");
    EXPECT_EQ(all[11], "Ola|Lv.9/ Member|Member|deck") << "members of one grade by level, highest first";
    auto* ola = rowNamed("Ola");
    ASSERT_TRUE(ola);
    EXPECT_EQ(textOf(ola, "text_LastLogin"), "Over a week ago");
    EXPECT_EQ(textOf(ola, "text_money"), "0");
    EXPECT_EQ(textOf(rowNamed("Sample"), "text_LastLogin"), "Just now");
    EXPECT_EQ(textOf(view(), "PopUP/frame/ResourceBar/Gear/Text"), "0");
}

// Opens the same popup with twelve members, then two, then none. Each shorter list has to hide
// rows filled by the one before and overwrite the texts of those it keeps.
TEST_F(GuildMemberListPopupTest, AShorterListHidesTheSurplusRowsAndAReusedRowKeepsNothingOfTheLastMember) {
    loadGuild();
    open();
    ASSERT_EQ(rows().size(), 12u);
    // The popup is closed before the list is replaced, because the rows are expected to follow the
    // new list at the next open.
    UIManager::unload(Type::guild_member, false);
    ASSERT_TRUE(settle());
    auto me = GuildDataSet::curPlayerGuild;
    // A copy, so the record that came from the server stays as it was. It is Rin's, which is why
    // level 80 appears in the expected row although the name is changed.
    auto odd = std::make_shared<PlayerGuild>(*GuildDataSet::memberList[1]);
    odd->player_name = "<b>Odd</b>";
    odd->grade = 7;
    odd->exp = 12345;
    odd->welfare_point = BigDouble(2500);
    GuildDataSet::memberList = {me, odd};
    open();
    // With no grade name the text keeps its separator, hence "Lv.80/ " with nothing after it. Each
    // "<" of the name is followed by the zero-width character, the one in the closing tag too.
    EXPECT_EQ(rows(), (V{"Sample|Lv." + std::to_string(me->player_level) + "/ Master|Master|exit",
                         std::string("<") + kZwsp + "b>Odd<" + kZwsp + "/b>|Lv.80/ |-|deck"}))
        << "a grade outside 1 to 3 shows no icon and no grade name";
    EXPECT_EQ(textOf(shownRows()[1], "text_ContributionAmount"), "12345");
    // Welfare points are shortened with a suffix, 2500 to "2.5K", while the contribution above is
    // written out in full as 12345.
    EXPECT_EQ(textOf(shownRows()[1], "text_money"), "2.5K");
    GuildDataSet::memberList.clear();
    UIManager::unload(Type::guild_member, false);
    ASSERT_TRUE(settle());
    open();
    EXPECT_TRUE(rows().empty()) << "no members, no rows; the header stays";
    EXPECT_FALSE(textOf(view(), "PopUP/frame/text_name").empty());
}

// Guild information replies listing more members than the guild holds: 40 members of a guild of 12, and
// the player three times among 14 records where the guild says 12. Rows are made for at most 12 members,
// each member once, and what is left out is logged.
TEST_F(GuildMemberListPopupTest, RowsForNoMoreMembersThanTheGuildHoldsEachMemberOnce) {
    // Used as the player's own member id and as the guild's master_id, so the reply describes the
    // player as master in both places.
    const int me = PlayerDataSet::player->id;
    const auto record = [](int id, const std::string& name, int grade, int level) {
        return json{{"guild_id", 5}, {"player_id", id},  {"player_name", name},
                    {"grade", grade}, {"player_level", level}, {"login_at", 0}};
    };
    struct Case {
        const char* name;
        int curMember;
        json members;
        V names;  // the rows shown, in order
        // A part of the expected log line. The tabs in it separate the logged fields and belong to
        // the match.
        const char* logged;
    };
    // The members arrive with levels rising from 1 to 39, the reverse of the display order. The
    // limit must therefore apply after sorting: the player plus m39 down to m29 make 12, and 40 -
    // 12 = 28 are logged as left out. Cutting first would show m11 to m1.
    json forty = json::array({record(me, "Sample", 3, 50)});
    for (int i = 1; i < 40; ++i) forty.push_back(record(100 + i, "m" + std::to_string(i), 1, i));
    // One own record, eleven others and two repeats of the player make 14. The repeats carry
    // another name, grade 1 and level 99, so a kept repeat would show as "Sample again" at the top
    // of the ordinary members.
    json repeated = json::array({record(me, "Sample", 3, 50)});
    for (int i = 1; i < 12; ++i) {
        repeated.push_back(record(100 + i, "m" + std::to_string(i), 1, i));
        if (i == 4 || i == 8) repeated.push_back(record(me, "Sample again", 1, 99));
    }
    ASSERT_EQ(repeated.size(), 14u);
    const Case cases[] = {
        {"forty members", 40, forty,
         V{"Sample", "m39", "m38", "m37", "m36", "m35", "m34", "m33", "m32", "m31", "m30", "m29"},
         "28\tmembers past the guild's max_member\t12\tnot shown"},
        {"the player three times", 12, repeated,
         V{"Sample", "m11", "m10", "m9", "m8", "m7", "m6", "m5", "m4", "m3", "m2", "m1"},
         "repeated member player_id, the first kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.setReply("guild/GuildInfo",
                        {{"guild_info_response",
                          {{"guild", {{"id", 5}, {"name", "Night"}, {"level", 1}, {"cur_member", c.curMember},
                                      {"max_member", 12}, {"master_id", me}}},
                           {"player_guild", record(me, "Sample", 3, 50)},
                           {"guild_member_list", c.members}}}});
        // The capture starts before the request, so it catches a line logged while the reply is
        // read as well as one logged while the rows are built. It is local to the loop, which
        // keeps the two cases apart.
        platform::LogCapture log;
        GuildLogic::reqGuildInfo({});
        ASSERT_TRUE(settle());
        open();
        V names;
        for (auto* row : shownRows()) names.push_back(textOf(row, "text_name"));
        EXPECT_EQ(names, c.names);
        EXPECT_TRUE(log.contains(c.logged));
        // Counts hidden children too: the surplus members must not have rows that are merely
        // switched off.
        EXPECT_EQ(platform::ui::findElement(view(), kMemberListContent)->children().size(), 12u)
            << "no row made past the guild's size";
        // The header repeats the numbers of the guild record, so the first case reads "40/12"
        // although 12 rows are shown.
        EXPECT_EQ(textOf(view(), "PopUP/frame/MemberAmount/text_member"),
                  std::to_string(c.curMember) + "/12");
        UIManager::unload(Type::guild_member, false);
        ASSERT_TRUE(settle());
    }
}

// Walks through the master's refusal, a "no", a refusal by the server and a leave that succeeds.
// Before the last step the guild data has to be unchanged.
TEST_F(GuildMemberListPopupTest, TheMasterMayNotLeaveAndAMemberWhoLeavesClosesThePopup) {
    loadGuild();
    open();
    // The master's row has the button too; the refusal comes on pressing it, as a toast, before
    // any question or request.
    ASSERT_TRUE(press(rowNamed("Sample"), "btn_MemberLeave"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::yes_no_popup)) << "no question for the master";
    EXPECT_EQ(testing_support::toastTexts(), (V{"The master cannot leave the guild. Break it up in the guild management instead."}));
    EXPECT_EQ(sent("guild/GuildExit"), 0u);

    UIManager::unload(Type::guild_member, false);
    ASSERT_TRUE(settle());
    loadGuild(1);
    open();
    auto* own = rowNamed("Sample");
    ASSERT_TRUE(own);
    // The button is the last field of the row string, so everything up to the last separator is
    // cut off and the level does not matter.
    EXPECT_EQ(rowOf(own).substr(rowOf(own).rfind('|') + 1), "exit");
    ASSERT_TRUE(press(own, "btn_MemberLeave"));
    ASSERT_TRUE(settle());
    ASSERT_NO_FATAL_FAILURE(answerYesNo(false));
    EXPECT_EQ(sent("guild/GuildExit"), 0u) << "no sends nothing";
    EXPECT_TRUE(screenShown(Type::guild_member));

    // Forces a refusal of a request that the local server would otherwise accept, as the last step
    // shows once the forced reply is cleared.
    server.setStatus("guild/GuildExit", 403, R"({"message":"no"})");
    ASSERT_TRUE(press(rowNamed("Sample"), "btn_MemberLeave"));
    ASSERT_TRUE(settle());
    ASSERT_NO_FATAL_FAILURE(answerYesNo(true));
    EXPECT_TRUE(screenShown(Type::guild_member)) << "a refused leave changes nothing";
    EXPECT_TRUE(GuildDataSet::getCurGuild());
    server.clearReply("guild/GuildExit");

    // From the guild tab, as the player would: leaving shows the guild list there.
    UIManager::unload(Type::guild_member, false);
    UIManager::load(Type::guild_main);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(isShown(screenView(Type::guild_main), "DeptMain"));
    open();
    ASSERT_TRUE(press(rowNamed("Sample"), "btn_MemberLeave"));
    ASSERT_TRUE(settle());
    ASSERT_NO_FATAL_FAILURE(answerYesNo(true));
    // The request refused with 403 and the accepted one; neither "no" nor the master's attempt
    // added to the count.
    EXPECT_EQ(sent("guild/GuildExit"), 2u);
    EXPECT_FALSE(screenShown(Type::guild_member)) << "guild_break closes the popup";
    EXPECT_FALSE(GuildDataSet::getCurGuild());
    EXPECT_TRUE(isShown(screenView(Type::guild_main), "DeptList"));
    EXPECT_FALSE(isShown(screenView(Type::guild_main), "DeptMain"));
}

// The player starts as a deputy under Mika. After the take-over the two rows must change places
// and buttons while the popup stays open.
TEST_F(GuildMemberListPopupTest, ATakeOverRebuildsTheRowsRaisesTheInfoKeyAndToasts) {
    loadGuild(2);
    open();
    EXPECT_EQ(rows()[0], "Mika|Lv.99/ Master|Master|deck");
    ASSERT_TRUE(press(view(), "PopUP/frame/btn_MasterFire"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(textOf(screenView(Type::yes_no_popup), "PopUp/Text"),
              "Remove the current master and take over the guild?");
    ASSERT_NO_FATAL_FAILURE(answerYesNo(false));
    EXPECT_EQ(sent("guild/GuildSucceed"), 0u);

    ASSERT_TRUE(press(view(), "PopUP/frame/btn_MasterFire"));
    ASSERT_TRUE(settle());
    ASSERT_NO_FATAL_FAILURE(answerYesNo(true));
    EXPECT_EQ(sent("guild/GuildSucceed"), 1u);
    // The count started at 0 in SetUp, so 1 also means that loading the guild did not raise this
    // key.
    EXPECT_EQ(infoUpdates, 1);
    EXPECT_EQ(testing_support::toastTexts(), (V{"You are now the guild master."}));
    const V after = rows();
    ASSERT_EQ(after.size(), 12u);
    EXPECT_EQ(after[0].substr(0, 7), "Sample|");
    // The level between the name and the grade is left open; the check is about the new grade, the
    // icon and the leave button.
    EXPECT_NE(after[0].find("/ Master|Master|exit"), std::string::npos);
    // The former master falls to grade 1, not to deputy, and is sorted among the ordinary members
    // in spite of level 99.
    EXPECT_EQ(rowOf(rowNamed("Mika")), "Mika|Lv.99/ Member|Member|deck");

    // The question is unloaded before the button is pressed again, this time by a player who
    // already is the master. The request still goes out, which makes two, but the server refuses
    // it.
    UIManager::unload(Type::yes_no_popup, true);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(press(view(), "PopUP/frame/btn_MasterFire"));
    ASSERT_TRUE(settle());
    ASSERT_NO_FATAL_FAILURE(answerYesNo(true));
    EXPECT_EQ(sent("guild/GuildSucceed"), 2u);
    EXPECT_EQ(infoUpdates, 1) << "a refused take-over reaches no continuation";
    EXPECT_TRUE(screenShown(Type::guild_member));
}

TEST_F(GuildMemberListPopupTest, ClosingByTheIconTheBackdropOrTheBackKeyAndResourceKeysOnlyWhileShown) {
    loadGuild();
    // The first two are nodes to press; "back" is no path but stands for the key, which goes
    // through UIManager.
    for (const char* how : {"PopUP/close_icon", "dim", "back"}) {
        SCOPED_TRACE(how);
        open();
        if (std::string(how) == "back")
            UIManager::onPressBackButon();
        else
            ASSERT_TRUE(press(view(), how));
        ASSERT_TRUE(settle());
        EXPECT_FALSE(screenShown(Type::guild_member));
    }
    // Changed while the popup is closed. Its view can still be read, so the old text shows that
    // the key did not reach it, and the next open has to fetch the current value itself.
    PlayerDataSet::player->cash = 1234567;
    Updater::runCallback(Key::resource_change_cash);
    EXPECT_NE(textOf(view(), "PopUP/frame/ResourceBar/Diamond/Text"), "1,234,567") << "a closed popup follows nothing";
    open();
    EXPECT_EQ(textOf(view(), "PopUP/frame/ResourceBar/Diamond/Text"), "1,234,567");
    PlayerDataSet::player->cash = 7;
    Updater::runCallback(Key::resource_change_cash);
    EXPECT_EQ(textOf(view(), "PopUP/frame/ResourceBar/Diamond/Text"), "7");
    // The gear text follows the player's own membership record, not the guild's points, and is
    // shortened to "1.5K". The diamonds are written out with separators.
    GuildDataSet::curPlayerGuild->welfare_point = BigDouble(1500);
    Updater::runCallback(Key::resource_change_player_gear);
    EXPECT_EQ(textOf(view(), "PopUP/frame/ResourceBar/Gear/Text"), "1.5K");
    // Raised directly, without leaving the guild, to show that the key alone closes the popup.
    Updater::runCallback(Key::guild_break);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::guild_member)) << "guild_break closes it";
}

TEST_F(GuildMemberListPopupTest, TheDeckButtonAsksForTheMembersTeamAndOpensThePickerNamingTheMember) {
    loadGuild();
    open();
    ASSERT_TRUE(press(rowNamed("Rin"), "btn_MemberDeck"));
    ASSERT_TRUE(settle());
    // The team is asked for by player name, not by id.
    EXPECT_EQ(server.lastFields("ranking/RankingTeam"), (server::Fields{{"player_name", "Rin"}}));
    ASSERT_TRUE(screenShown(Type::guardian_list));
    EXPECT_EQ(textOf(screenView(Type::guardian_list), "PopUp/frame/text_content"), "Rin's deck");
    UIManager::unload(Type::guardian_list, false);
    ASSERT_TRUE(settle());

    // A name with markup is escaped in the title; a failed look-up opens nothing.
    UIManager::unload(Type::guild_member, false);
    ASSERT_TRUE(settle());
    // Rows take their text when the popup opens, so the record is changed while it is closed. The
    // raw name stays in the record; the escaping belongs to the display.
    GuildDataSet::memberList[1]->player_name = "<b>Rin</b>";
    open();
    // A reply with an empty list is still a success, and the picker opens with the member's name
    // in its title.
    server.setReply("ranking/RankingTeam", {{"ranking_team_response", {{"guardian_list", json::array()}}}});
    // Taken by position, because the shown name now contains the zero-width character and a
    // look-up by "Rin" would find nothing.
    ASSERT_TRUE(press(shownRows()[1], "btn_MemberDeck"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(textOf(screenView(Type::guardian_list), "PopUp/frame/text_content"),
              std::string("<") + kZwsp + "b>Rin<" + kZwsp + "/b>'s deck");
    UIManager::unload(Type::guardian_list, false);
    ASSERT_TRUE(settle());
    server.setStatus("ranking/RankingTeam", 500, "");
    ASSERT_TRUE(press(shownRows()[1], "btn_MemberDeck"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::guardian_list));
    // The sample reply, the empty list and the failed one: the third press did send its request,
    // and only the picker stayed away.
    EXPECT_EQ(server.receivedFor("ranking/RankingTeam").size(), 3u);
}

}  // namespace
}  // namespace game
