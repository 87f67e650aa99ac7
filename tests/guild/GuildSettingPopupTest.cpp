// The guild settings popup over the local server's guild world: the tab kept across openings with its
// colours and sound, the settings loaded from the guild, the request option inert for instant join, the
// modification sending all five settings, the members tab by position, the request tab's list request,
// reject all and the no-request message, and the ways the popup closes.
#include "GuildSettingFixture.h"
#include "platform/LogSink.h"

namespace game::guild_setting_test {
namespace {

// The tests read the popup in two ways: through the view, for what a player sees, and through
// popup(), for the chosen values behind it. In those values, legion 1 is Magi and 2 is Meca, join
// type 1 is instant, and request type 1 receives requests while 2 refuses them.
class GuildSettingPopupTest : public GuildSettingFixture {
  protected:
    // The option is a path below Content_Setting, so join types need "Choice/" in front, whereas
    // toggleOn() adds that part itself.
    static bool markShown(const std::string& option) {
        return isShown(view(), std::string(kSet) + option + "/Background/Checkmark");
    }
    static bool toggleOn(const std::string& path) {
        auto* t = platform::ui::getToggle(view(), std::string(kSet) + "Choice/" + path);
        // A toggle that is not found reads as off, so an expectation of "off" does not prove that
        // the toggle exists.
        return t && t->isOn();
    }
    static platform::ui::Color labelColor(int tab) {
        auto* t = platform::ui::getText(view(), std::string(kTabs[tab - 1]) + "/Label");
        return t ? t->color : platform::ui::Color{};
    }
};

// The label colours are written as bytes and scaled to the 0 to 1 range: 0xFD is 253, and 253 /
// 255 is about 0.992.
const platform::ui::Color kChosen{0xFD / 255.0f, 0xFC / 255.0f, 0xB7 / 255.0f, 1.0f};
const platform::ui::Color kOther{0x8B / 255.0f, 0x6B / 255.0f, 0x63 / 255.0f, 1.0f};

// The guild is loaded before the popup opens, since the settings are filled from the current
// guild. The sound count is then followed through the whole test: 0 after opening, 1 after Refuse,
// still 1 when Refuse is tapped again, 2 after instant join, and still 2 after a tap on the inert
// request option.
TEST_F(GuildSettingPopupTest, TheSettingsTabLoadsTheGuildAndTheRequestOptionWorksOnlyForApproval) {
    ASSERT_NO_FATAL_FAILURE(info());
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(isShown(view(), "PopUp/Content_Setting"));
    EXPECT_FALSE(isShown(view(), "PopUp/Content_Member"));
    EXPECT_FALSE(isShown(view(), "PopUp/Content_Request"));
    EXPECT_EQ(textOf(view(), std::string(kTabs[0]) + "/Label"), "Settings");
    EXPECT_EQ(textOf(view(), std::string(kSet) + "ReqType/btn_Refuse/Label"), "Refuse");
    EXPECT_EQ(labelColor(1), kChosen);
    EXPECT_EQ(labelColor(2), kOther);
    EXPECT_EQ(textOf(view(), "PopUp/ResourceBar/Resource/Diamond/text"), "3,000");
    // The sample guild: Magi, emblem 3, by approval, requests received.
    EXPECT_EQ(textOf(view(), std::string(kSet) + "Intro/InputText/Text"), "Idle heroes welcome");
    EXPECT_TRUE(toggleOn("Legion/Toggle_Magi"));
    EXPECT_TRUE(toggleOn("Emblem/Grid/Emblem_3"));
    EXPECT_FALSE(toggleOn("Emblem/Grid/Emblem_1"));
    EXPECT_TRUE(markShown("Choice/JoinType/btn_Immediate")) << "the mark shows on the option not chosen";
    EXPECT_FALSE(markShown("Choice/JoinType/btn_Confirm"));
    // By-approval joining shows the backgrounds of the request options, and the mark lies inside
    // the background, so the background is checked first.
    EXPECT_TRUE(isShown(view(), std::string(kSet) + "ReqType/btn_Receive/Background"));
    EXPECT_FALSE(markShown("ReqType/btn_Receive"));
    EXPECT_TRUE(markShown("ReqType/btn_Refuse"));
    EXPECT_EQ(sounds("btn_menu"), 0u) << "opening plays no choice sound";

    ASSERT_NO_FATAL_FAILURE(tap(std::string(kSet) + "ReqType/btn_Refuse"));
    // The value changes with the tap alone; nothing is sent until the modification is confirmed.
    EXPECT_EQ(popup()->curReqType, 2);
    EXPECT_EQ(sounds("btn_menu"), 1u);
    EXPECT_TRUE(markShown("ReqType/btn_Receive"));
    EXPECT_FALSE(markShown("ReqType/btn_Refuse"));
    ASSERT_NO_FATAL_FAILURE(tap(std::string(kSet) + "ReqType/btn_Refuse"));
    EXPECT_EQ(sounds("btn_menu"), 1u) << "the option chosen already: no sound";

    // Instant join: the backgrounds go and the request option does nothing.
    ASSERT_NO_FATAL_FAILURE(tap(std::string(kSet) + "Choice/JoinType/btn_Immediate"));
    // Switching to instant join leaves curReqType at 2, which the inert tap below then fails to
    // change.
    EXPECT_EQ(popup()->choice.curJoinType, 1);
    EXPECT_EQ(sounds("btn_menu"), 2u);
    EXPECT_FALSE(isShown(view(), std::string(kSet) + "ReqType/btn_Receive/Background"));
    EXPECT_FALSE(isShown(view(), std::string(kSet) + "ReqType/btn_Refuse/Background"));
    ASSERT_NO_FATAL_FAILURE(tap(std::string(kSet) + "ReqType/btn_Receive"));
    EXPECT_EQ(popup()->curReqType, 2) << "inert for instant join";
    EXPECT_EQ(sounds("btn_menu"), 2u);
    ASSERT_NO_FATAL_FAILURE(tap(std::string(kSet) + "Choice/JoinType/btn_Confirm"));
    EXPECT_TRUE(isShown(view(), std::string(kSet) + "ReqType/btn_Refuse/Background")) << "approval shows them again";
    ASSERT_NO_FATAL_FAILURE(tap(std::string(kSet) + "ReqType/btn_Receive"));
    EXPECT_EQ(popup()->curReqType, 1);

    // Each opening loads the guild again, whatever was chosen.
    ASSERT_TRUE(testing_support::clickToggle(view(), std::string(kSet) + "Choice/Legion/Toggle_Meca"));
    ASSERT_NO_FATAL_FAILURE(close());
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(popup()->choice.curLegeion, 1);
    EXPECT_TRUE(toggleOn("Legion/Toggle_Magi"));
    EXPECT_EQ(popup()->curReqType, 1);
}

// Three modifications run in turn: one with nothing changed, one with an edited guild and a typed
// introduction, and one the server refuses. Each goes through the yes or no question, and the
// field list is compared as a whole, so a setting left out of the request would fail the test.
TEST_F(GuildSettingPopupTest, AModificationSendsAllFiveSettingsChangedOrNot) {
    ASSERT_NO_FATAL_FAILURE(info());
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(tap(std::string(kSet) + "btn_Modify"));
    EXPECT_EQ(question(), "Apply these guild settings?");
    ASSERT_NO_FATAL_FAILURE(answer(false));
    EXPECT_EQ(sent("guild/GuildModify"), 0u) << "no sends nothing";

    // Loading the guild has already sent this request, so the count is taken now and only the
    // difference is checked. The recorded keys are cleared for the same reason.
    const size_t infos = sent("guild/GuildInfo");
    raised.clear();
    ASSERT_NO_FATAL_FAILURE(tap(std::string(kSet) + "btn_Modify"));
    ASSERT_NO_FATAL_FAILURE(answer(true));
    // Nothing was touched, yet every field is sent. By-approval joining goes out as
    // is_public=False and receiving requests as is_req=True.
    EXPECT_EQ(fields("guild/GuildModify"),
              (V{"intro=Idle heroes welcome", "legion=Magi", "emblem=3", "is_public=False", "is_req=True"}));
    // A successful modification asks for the guild information once more and raises
    // guild_info_update exactly once.
    EXPECT_EQ(sent("guild/GuildInfo"), infos + 1);
    EXPECT_EQ(raised, (V{"guild_info_update"}));
    EXPECT_EQ(testing_support::toastTexts(), (V{"The guild settings were changed."}));
    EXPECT_TRUE(screenShown(Type::guild_setting)) << "the popup stays open";

    // A legion other than "Magi" loads as Meca; the introduction typed is sent as written.
    ASSERT_NO_FATAL_FAILURE(close());
    // The data set is edited while the popup is closed, because the popup takes its values from
    // the guild when it opens.
    GuildDataSet::getCurGuild()->legion = "Gear";
    GuildDataSet::getCurGuild()->emblem = 16;
    ASSERT_NO_FATAL_FAILURE(open());
    // What is sent later is the choice and not the loaded text: "Gear" selects the Meca toggle,
    // and the request below carries legion=Meca.
    EXPECT_TRUE(toggleOn("Legion/Toggle_Meca"));
    ASSERT_NO_FATAL_FAILURE(tap(std::string(kSet) + "Intro/btn_Enter"));
    // The introduction is typed in a popup of its own, and its text reaches the settings only
    // after its yes button.
    ASSERT_TRUE(screenShown(Type::input_text));
    ASSERT_TRUE(testing_support::typeInto(screenView(Type::input_text), "PopUp/Panel/Input", "Owls <b>only</b>"));
    ASSERT_TRUE(press(screenView(Type::input_text), "PopUp/Panel/btn/btn_yes"));
    ASSERT_TRUE(settle());
    // The tags must survive both the display and the request, so the text is compared with its
    // markup in place.
    EXPECT_EQ(textOf(view(), std::string(kSet) + "Intro/InputText/Text"), "Owls <b>only</b>");
    ASSERT_NO_FATAL_FAILURE(tap(std::string(kSet) + "btn_Modify"));
    ASSERT_NO_FATAL_FAILURE(answer(true));
    EXPECT_EQ(fields("guild/GuildModify"),
              (V{"intro=Owls <b>only</b>", "legion=Meca", "emblem=16", "is_public=False", "is_req=True"}));
    EXPECT_EQ(GuildDataSet::getCurGuild()->intro, "Owls <b>only</b>") << "the reply stored the guild";

    // A refused modification shows its refusal and no toast of success.
    server.setStatus("guild/GuildModify", 403, R"({"message":"no_authority"})");
    const size_t toastsBefore = testing_support::toastTexts().size();
    ASSERT_NO_FATAL_FAILURE(tap(std::string(kSet) + "btn_Modify"));
    ASSERT_NO_FATAL_FAILURE(answer(true));
    // The refusal is the server's message with "SERVER_" in front, and it arrives once.
    EXPECT_EQ(refusals, (V{"SERVER_no_authority"}));
    EXPECT_EQ(testing_support::toastTexts().size(), toastsBefore);
    // Meca was loaded from the edited guild; the failed request must not put the selection back.
    EXPECT_EQ(popup()->choice.curLegeion, 2) << "the values stay as chosen";
}

// The chosen tab outlives the popup, so every opening here starts on the tab left behind. The test
// closes the popup by its exit button, the back key, a plain unload and the guild_break key,
// reopening it in between.
TEST_F(GuildSettingPopupTest, ThePopupReopensOnTheTabItWasLeftOnAndClosesEveryWay) {
    ASSERT_NO_FATAL_FAILURE(info());
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(tab(2));
    EXPECT_EQ(sounds("btn_menu"), 1u);
    EXPECT_EQ(labelColor(2), kChosen);
    EXPECT_EQ(labelColor(1), kOther);
    ASSERT_NO_FATAL_FAILURE(tap("PopUp/btn_exit"));
    EXPECT_FALSE(screenShown(Type::guild_setting));
    ASSERT_NO_FATAL_FAILURE(open());
    // The value, the shown panel and the toggle are each checked, because restoring only one of
    // them would leave the tab bar and the content out of step.
    EXPECT_EQ(popup()->curMainTab, 2);
    EXPECT_TRUE(isShown(view(), "PopUp/Content_Member"));
    EXPECT_FALSE(isShown(view(), "PopUp/Content_Setting"));
    EXPECT_TRUE(testing_support::elementOf<platform::ui::Toggle>(view(), kTabs[1]).isOn());
    // The toggle is switched on by the opening itself, which must not count as a click, so the
    // total stays at the one sound from tab(2).
    EXPECT_EQ(sounds("btn_menu"), 1u) << "reopening plays no tab sound";

    // The back key closes on any tab, without sound; so does the guild's end.
    const size_t clicks = sounds("btn_normal");
    UIManager::onPressBackButon();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::guild_setting));
    EXPECT_EQ(sounds("btn_normal"), clicks);
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(tab(3));
    ASSERT_NO_FATAL_FAILURE(close());
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(isShown(view(), "PopUp/Content_Request"));
    // One request comes from clicking the tab and one from reopening the popup on it, which makes
    // two.
    EXPECT_EQ(sent("guild/GuildReqList"), 2u) << "each showing of the tab asks again";
    // The key is raised by hand while the requests tab is open; the popup listens to it and closes
    // itself.
    Updater::runCallback(Key::guild_break);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::guild_setting));
}

// The sample guild has 12 members and room for 25. Rows are found by name again after each change,
// since a row object can be given to another member when the list is rebuilt.
TEST_F(GuildSettingPopupTest, TheMembersTabShowsEveryMemberByPositionAndHidesTheSurplusRows) {
    ASSERT_NO_FATAL_FAILURE(info());
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(tab(2));
    EXPECT_EQ(textOf(view(), std::string(kMembers) + "MemberAmount/text_member"), "12/25");
    EXPECT_EQ(textOf(view(), std::string(kMembers) + "Text_Activity"), "Activity / contribution");
    const V names = rowTexts(kMembers, "Text_name");
    // This must be a fatal check: the slices below take names 0 to 6 and 9 to 11 and would run
    // past the end of a shorter list.
    ASSERT_EQ(names.size(), 12u);
    EXPECT_EQ(V(names.begin(), names.begin() + 7), (V{"Sample", "Rin", "Oskar", "Mika", "Juno", "Pavel", "Lea"}))
        << "the data set's order: grade, then level; the own record like any other";
    EXPECT_EQ(V(names.begin() + 9, names.end()), (V{"Nils", "Kai", "Ola"}));
    auto* rin = rowOf(kMembers, "Rin");
    ASSERT_TRUE(rin);
    EXPECT_EQ(textOf(rin, "Text_level"), "Lv.80");
    EXPECT_EQ(textOf(rin, "Text_grade"), "/ Deputy");
    // The login texts are relative to the pinned clock, so the sample times keep giving the same
    // words.
    EXPECT_EQ(textOf(rin, "Text_login"), "10 min ago");
    EXPECT_EQ(textOf(rin, "Text_contribution"), "800");
    EXPECT_TRUE(isShown(rin, "Grade/icon_deputy"));
    EXPECT_FALSE(isShown(rin, "Grade/icon_master"));
    EXPECT_EQ(textOf(rowOf(kMembers, "Ola"), "Text_login"), "Over a week ago");
    EXPECT_EQ(textOf(rowOf(kMembers, "Sample"), "btn_Break/Text"), "Disband");

    // An exile: one row fewer, the surplus row hidden, the row objects kept.
    ASSERT_TRUE(press(rowOf(kMembers, "Juno"), "btn_Exile"));
    ASSERT_TRUE(settle());
    ASSERT_NO_FATAL_FAILURE(answer(true));
    // rows() leaves out hidden objects, so 11 are counted although the popup's dictionary still
    // holds 12.
    EXPECT_EQ(rowTexts(kMembers, "Text_name").size(), 11u);
    EXPECT_FALSE(rowOf(kMembers, "Juno"));
    EXPECT_EQ(popup()->memberSlotDict.size(), 12u);
    EXPECT_EQ(textOf(view(), std::string(kMembers) + "MemberAmount/text_member"), "11/25");
}

// A guild holding fewer members than its list names (a spoiled reply): rows for no more than it holds,
// the rest logged.
TEST_F(GuildSettingPopupTest, TheMembersTabMakesRowsForNoMoreMembersThanTheGuildHolds) {
    ASSERT_NO_FATAL_FAILURE(info());
    ASSERT_EQ(GuildDataSet::getMemberList().size(), 12u);
    // The limit is lowered before the popup opens, because the rows are built when the members tab
    // is shown. With 12 members and room for 5, the first 5 in the data set's order get rows and
    // 12 - 5 = 7 are reported.
    GuildDataSet::getCurGuild()->max_member = 5;
    // The capture starts ahead of the opening so that the message written while building the rows
    // is caught.
    platform::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(tab(2));
    EXPECT_EQ(rowTexts(kMembers, "Text_name"), (V{"Sample", "Rin", "Oskar", "Mika", "Juno"}));
    EXPECT_EQ(popup()->memberSlotDict.size(), 5u) << "no row made past the guild's size";
    // The entry's fields are separated by tabs: the number left out first, then the reason, the
    // limit and the outcome.
    EXPECT_TRUE(log.contains("7\tmembers past the guild's max_member\t5\tnot shown"));
}

// The list is fetched when the tab is shown, and later changes are drawn from the data set. The
// request counts tell the two apart: one list request for the first showing and none after reject
// all.
TEST_F(GuildSettingPopupTest, TheRequestTabListsTheRequestsAndRejectAllLeavesTheMessage) {
    ASSERT_NO_FATAL_FAILURE(info());
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(tab(3));
    EXPECT_EQ(sent("guild/GuildReqList"), 1u);
    EXPECT_EQ(rowTexts(kRequests, "Text_name"), (V{"Tove", "Bram", "Ilse"}));
    EXPECT_EQ(rowTexts(kRequests, "Text_activity"), (V{"/ within the hour", "/ within the hour", "/ within the hour"}));
    EXPECT_EQ(rowTexts(kRequests, "Text_level"), (V{"Lv.22", "Lv.17", "Lv.30"}));
    EXPECT_FALSE(isShown(view(), std::string(kRequests) + "NoRequest"));
    // This text counts the guild's members, not its three requests.
    EXPECT_EQ(textOf(view(), std::string(kRequests) + "MemberAmount/text_member"), "12/25");

    ASSERT_NO_FATAL_FAILURE(tap(std::string(kRequests) + "btn_RemoveAll"));
    EXPECT_EQ(question(), "Reject every join request?");
    ASSERT_NO_FATAL_FAILURE(answer(false));
    // Answering no must leave all three rows in place.
    EXPECT_EQ(rows(kRequests).size(), 3u);
    ASSERT_NO_FATAL_FAILURE(tap(std::string(kRequests) + "btn_RemoveAll"));
    ASSERT_NO_FATAL_FAILURE(answer(true));
    EXPECT_EQ(sent("guild/GuildReqRemoveAll"), 1u);
    EXPECT_TRUE(rows(kRequests).empty());
    EXPECT_TRUE(isShown(view(), std::string(kRequests) + "NoRequest"));
    EXPECT_EQ(textOf(view(), std::string(kRequests) + "NoRequest/Text"), "No one has asked to join yet.");
    EXPECT_EQ(sent("guild/GuildReqList"), 1u) << "rebuilt from the data set";

    // A refused list leaves the rows hidden and the message as it was.
    server.setStatus("guild/GuildReqList", 403, R"({"message":"no_authority"})");
    ASSERT_NO_FATAL_FAILURE(tab(1));
    ASSERT_NO_FATAL_FAILURE(tab(3));
    EXPECT_TRUE(rows(kRequests).empty());
    EXPECT_TRUE(isShown(view(), std::string(kRequests) + "NoRequest"));
}


// Each resource text listens to a key of its own while the popup is open. The test changes values
// in the data sets directly and raises keys by hand, so a text that moves does so because of its
// key.
TEST_F(GuildSettingPopupTest, ResourceTextsFollowTheirKeysWhileShownAndALanguageChangeReachesTheRows) {
    ASSERT_NO_FATAL_FAILURE(info());
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(tab(2));
    const std::string gear = "PopUp/ResourceBar/Resource/Gear/text";
    EXPECT_EQ(textOf(view(), gear), "0");
    GuildDataSet::getCurPlayerGuild()->welfare_point = BigDouble(12340);
    // The diamonds are changed too, but their key is not raised, so their text must keep the old
    // 3,000.
    PlayerDataSet::player->cash = 98765;
    Updater::runCallback(Key::resource_change_player_gear);
    // Large amounts are shortened: 12340 / 1000 is 12.34, shown with a K.
    EXPECT_EQ(textOf(view(), gear), "12.34K");
    EXPECT_EQ(textOf(view(), "PopUp/ResourceBar/Resource/Diamond/text"), "3,000") << "only its own key";
    ASSERT_NO_FATAL_FAILURE(close());
    GuildDataSet::getCurPlayerGuild()->welfare_point = BigDouble(7);
    Updater::runCallback(Key::resource_change_player_gear);
    // The closed popup's view can still be read, which is how the untouched text is checked; the
    // pool itself is already 7.
    EXPECT_EQ(textOf(view(), gear), "12.34K") << "a closed popup follows nothing";

    // The popup reopens on the members tab it was left on, so the member rows are there for the
    // language check without another tab click.
    ASSERT_NO_FATAL_FAILURE(open());
    Locale::localeDataProc(std::string("GUILD_BREAK_BTN_NAME||Break up\nGUILD_MEMBERS_TITLE||Crew\n"));
    // Texts already on screen do not follow a new language by themselves; this call must reach
    // both the tab labels and the rows.
    popup()->reloadLocale();
    EXPECT_EQ(textOf(rowOf(kMembers, "Sample"), "btn_Break/Text"), "Break up");
    EXPECT_EQ(textOf(view(), std::string(kTabs[1]) + "/Label"), "Crew");
}

}  // namespace
}  // namespace game::guild_setting_test
