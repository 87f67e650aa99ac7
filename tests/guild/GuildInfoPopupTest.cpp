// The guild information popup: the tab kept between openings, the level rows with their attendance and
// bonus texts, the participation tab's empty message, the league sub tabs, the resource texts and
// closing; and the participation row the member's popup uses.
#include <gtest/gtest.h>

#include "Form.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildInfoPopup.h"
#include "guild/GuildLevelSlot.h"
#include "guild/GuildParticipicationSlot.h"
#include "guildwar/GuildRankingPanel.h"
#include "guildwar/WarDataSet.h"
#include "platform/Audio.h"
#include "platform/LogSink.h"
#include "platform/ui/Find.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/PlayerDataSet.h"
#include "player/Reward.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"

namespace game::guild_info_popup_test {
namespace {

using nlohmann::json;
using Type = UI::Type;
using testing_support::clickToggle;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;
using V = std::vector<std::string>;

// The three arrays run from index 0, while the popup and the league panel number their tabs from
// 1. kInfoTabs[i] switches to kInfoAreas[i], which is tab i + 1, and kLeagues[3] is the button of
// league 4.
constexpr const char* kInfoTabs[3] = {"PopUP/frame/TabMenu/tab/Tab_DeptLevel",
                                      "PopUP/frame/TabMenu/tab/Tab_Participation",
                                      "PopUP/frame/TabMenu/tab/Tab_DeptRanking"};
constexpr const char* kInfoAreas[3] = {"PopUP/frame/DeptLevel", "PopUP/frame/Participation",
                                       "PopUP/frame/DeptRanking"};
constexpr const char* kLeagues[4] = {"btn_makina", "btn_trato", "btn_fehrsto", "btn_muto"};

// Builds one level row in the table's own key names. next_exp and max_member are fixed because the
// texts under test do not depend on them.
json levelRow(int level, const char* reward, const char* bufType, double bufValue) {
    return {{"level", level},      {"next_exp", 100},      {"max_member", 20}, {"attendance_reward", reward},
            {"buf_type", bufType}, {"buf_value", bufValue}};
}

// Loads the rows through the real loader, so the popup reads them the same way as a served table.
// An empty vector still sends the key with an empty list, which is how a test gets rid of the rows
// of an earlier table.
bool setLevelTable(const std::vector<json>& rows) {
    return GuildDataSet::initModel(
        platform::json::Value(json{{"guild_model_set", {{"guildboss_level_model_list", rows}}}}));
}

class GuildInfoPopupTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        // An ASSERT that fails inside a helper leaves that helper alone. The wrapper carries the
        // failure up, so SetUp stops instead of going on without screens.
        ASSERT_NO_FATAL_FAILURE(openScreens());
        // Each line is a key and its text, separated by two bars, with {0} as the place for the
        // value. The six bonus texts use different words, so a row that picked the wrong key is
        // visible in its text.
        Locale::localeDataProc(
            std::string("GUILD_LEVEL_TITLE||Levels\nGUILD_PARTICIPATE||Taking part\nGUILD_RANKING||Ranks\n"
                        "GUILD_INFO_LEVEL_SLOT_VIEW_LEVEL||Level "
                        "{0}\nGUILD_INFO_LEVEL_SLOT_VIEW_ATTENDANCE_REWARD||x{0} daily\n"
                        "GUILD_BONUS_DESCRIPTION_1||members +{0}\nGUILD_BONUS_DESCRIPTION_2||mining +{0}%\n"
                        "GUILD_BONUS_DESCRIPTION_3||crit +{0}%\nGUILD_BONUS_DESCRIPTION_4||health +{0}%\n"
                        "GUILD_BONUS_DESCRIPTION_5||damage +{0}%\nGUILD_BONUS_DESCRIPTION_6||gems +{0}%\n"
                        "GUILD_PARTICIPATE_EMPTY||Nobody yet\nFORCEFIGHT_RANKING_EMPTY||No "
                        "ranks\nFORCEFIGHT_LEAGUE_2||Trato\n"
                        "GUILD_GRADE_1||Member\nGUILD_GRADE_2||Deputy\nGUILD_GRADE_3||Master\n"));
        Reward::initType();
        PlayerDataSet::player = std::make_shared<Player>();
        // Seven digits, so that the resource bar has to show two group separators.
        PlayerDataSet::player->cash = 1234567;
        SoundControl::init(nullptr);
        // The sound tests count plays by clip name, and these are the two names they look for:
        // btn_menu for the main tabs and btn_normal for the other buttons.
        for (const char* clip : {"btn_normal", "btn_menu"})
            ResourceManager::addTitleSound(
                clip, std::make_shared<platform::AudioClip>(platform::AudioClip{clip, 0.1}));
    }

    // settle lets the pending work of the screen finish before the check, so a test that calls
    // this can read the texts at once.
    void open(UIParam param) {
        UIManager::load(Type::guild_info_popup, std::move(param));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::guild_info_popup));
    }
    // Closes through UIManager and not through a button. The buttons and the back key have a test
    // of their own.
    void close() {
        UIManager::unload(Type::guild_info_popup, false);
        ASSERT_TRUE(settle());
    }
    static platform::GameObject* view() { return screenView(Type::guild_info_popup); }
    static GuildInfoPopup* popup() {
        return testing_support::screenAs<GuildInfoPopup>(Type::guild_info_popup);
    }
    // The number of the one area shown (1 to 3), 0 when none or several.
    static int areaShown() {
        // The value -1 marks more than one shown area and sticks once set, because it counts as
        // true in the next round. Areas 1 and 2 together give 1, then -1, and the function returns
        // 0; area 3 alone gives 3.
        int shown = 0;
        for (int i = 0; i < 3; ++i)
            if (isShown(view(), kInfoAreas[i])) shown = shown ? -1 : i + 1;
        return shown < 0 ? 0 : shown;
    }
    // Level, attendance and bonus texts of the shown level rows.
    static V levelRows() {
        // Rows stay in the content for reuse, so hidden ones are skipped here. The three texts are
        // joined with bars, and a row without a bonus therefore ends in a bar, as in "Level 7|x220
        // daily|".
        V out;
        auto content =
            platform::ui::findElement(view(), "PopUP/frame/DeptLevel/frame_List/ScrollView/Viewport/Content");
        for (const auto& row : content->children())
            if (row->activeSelf())
                out.push_back(textOf(row.get(), "frame/LevelFrame/Text") + "|" +
                              textOf(row.get(), "frame/Award/Text_DailyCheckAward") + "|" +
                              textOf(row.get(), "frame/Award/Text_DeptLevelAward"));
        return out;
    }
    // Counts the plays of one clip since the recorder was last cleared. Tests clear it after
    // opening, so that sounds from the opening are not mixed in.
    static size_t sounds(const char* clip) {
        size_t n = 0;
        for (const auto& e : platform::AudioRecorder::plays("EffectSound")) n += e.clip == clip ? 1 : 0;
        return n;
    }
};

TEST_F(GuildInfoPopupTest, TheRankingButtonsTabOpensAndTheShownTabIsKeptBetweenOpenings) {
    ASSERT_TRUE(setLevelTable({levelRow(1, "GEA_100", "Inc Damage", 2)}));
    // The reply has to be set before the popup opens, because opening on the ranking tab already
    // sends the request. An empty list makes the panel show its message.
    server.setReply("war/WarRankingList", {{"war_ranking_list_response", {{"war_rank_list", json::array()}}}});
    open(GuildInfoPopup::makeParam(3));
    EXPECT_EQ(areaShown(), 3);
    EXPECT_TRUE(testing_support::elementOf<platform::ui::Toggle>(view(), kInfoTabs[2]).isOn());
    EXPECT_EQ(textOf(view(), std::string(kInfoTabs[2]) + "/Label"), "Ranks");
    EXPECT_TRUE(isShown(view(), "PopUP/frame/DeptRanking/frame_List/DeptInfo_0"));
    EXPECT_EQ(textOf(view(), "PopUP/frame/DeptRanking/frame_List/DeptInfo_0"), "No ranks");

    // From here on the two sound checks share one count: the first tab change brings it to 1, and
    // the repeated choices of the same tab must leave it there.
    platform::AudioRecorder::clear();
    ASSERT_TRUE(clickToggle(view(), kInfoTabs[0]));
    EXPECT_EQ(sounds("btn_menu"), 1u);
    EXPECT_EQ(areaShown(), 1);
    EXPECT_EQ(levelRows(), (V{"Level 1|x100 daily|damage +2%"}));
    // The shown tab again: nothing, no sound.
    clickToggle(view(), kInfoTabs[0]);
    // The same tab is chosen a second time in two ways, through its toggle and by a direct call.
    // Both must stop before the sound, so the test covers the method's own check and not just the
    // toggle's.
    popup()->changeMainTab(1);
    EXPECT_EQ(sounds("btn_menu"), 1u);

    // Reopened without parameters: the level tab, as it was left.
    close();
    open(nullptr);
    // The tab shown last was 1, and opening without a parameter keeps it. The parameter 2 further
    // down wins over the kept tab, so the kept value applies only where the caller asks for
    // nothing.
    EXPECT_EQ(popup()->curTab, 1);
    EXPECT_EQ(areaShown(), 1);
    EXPECT_TRUE(testing_support::elementOf<platform::ui::Toggle>(view(), kInfoTabs[0]).isOn());
    close();
    open(GuildInfoPopup::makeParam(2));
    EXPECT_EQ(areaShown(), 2);
}

TEST_F(GuildInfoPopupTest, LevelRowsShowTheAttendanceCountAndTheBonusByItsType) {
    // The attendance text is the number behind the underscore whatever the prefix, so "DIA_2500"
    // gives x2500. "GEA_2.5" and "nonsense" hold no whole number there and give x0. The bonus type
    // must match exactly: "inc damage" in small letters and "Flask Increase" leave the bonus text
    // empty, like "None", even though their value is 9.
    const struct {
        const char* reward;
        const char* bufType;
        double value;
        const char* row;
    } cases[] = {
        {"GEA_100", "GuildMemberMaxCount", 5, "Level 1|x100 daily|members +5"},
        {"DIA_2500", "Inc Miner Collecting Value", 0.5, "Level 2|x2500 daily|mining +0.5%"},
        {"GEA_140", "Inc Critical Damage", 12.25, "Level 3|x140 daily|crit +12.25%"},
        {"GEA_160", "Inc Health", 987654, "Level 4|x160 daily|health +987654%"},
        {"GEA_180", "Inc Damage", 0, "Level 5|x180 daily|damage +0%"},
        {"GEA_200", "Inc Dragon Gem", 3, "Level 6|x200 daily|gems +3%"},
        {"GEA_220", "None", 9, "Level 7|x220 daily|"},
        {"GEA_240", "inc damage", 9, "Level 8|x240 daily|"},
        {"GEA_260", "Flask Increase", 9, "Level 9|x260 daily|"},
        // A code that does not read shows 0.
        {"GEA_2.5", "Inc Damage", 1, "Level 10|x0 daily|damage +1%"},
        {"nonsense", "Inc Damage", 1, "Level 11|x0 daily|damage +1%"},
    };
    std::vector<json> rows;
    V expected;
    for (const auto& c : cases) {
        // The size is read before the row is added, so the first row gets level 1 and the numbers
        // match the "Level N" of the expected texts.
        rows.push_back(levelRow(static_cast<int>(rows.size()) + 1, c.reward, c.bufType, c.value));
        expected.push_back(c.row);
    }
    ASSERT_TRUE(setLevelTable(rows));
    open(GuildInfoPopup::makeParam(1));
    EXPECT_EQ(levelRows(), expected);

    // A shorter table: the surplus rows are hidden, not shown with old contents.
    close();
    ASSERT_TRUE(setLevelTable({levelRow(1, "GEA_5", "Inc Damage", 1), levelRow(2, "GEA_6", "None", 0)}));
    open(GuildInfoPopup::makeParam(1));
    EXPECT_EQ(levelRows(), (V{"Level 1|x5 daily|damage +1%", "Level 2|x6 daily|"}));
    auto content =
        platform::ui::findElement(view(), "PopUP/frame/DeptLevel/frame_List/ScrollView/Viewport/Content");
    // The first table made eleven rows. The shorter one fills two of them and hides nine, so the
    // children must not be counted to find how many levels are shown.
    EXPECT_EQ(content->children().size(), 11u) << "rows are kept for reuse";
    // No table at all: no rows, no message.
    close();
    ASSERT_TRUE(setLevelTable({}));
    open(GuildInfoPopup::makeParam(1));
    EXPECT_EQ(levelRows(), V{});
}

TEST_F(GuildInfoPopupTest, PlainNumbersKeepSevenSignificantDigitsWithoutAnExponent) {
    // Seven digits are what a float can hold, and the cases follow from that: 12345678 is rounded
    // to 12345680, and 0.1f, which is slightly more than 0.1 as a double, comes back as "0.1". The
    // last case is small enough for the usual short format to switch to an exponent, which must
    // not appear in a text for players.
    const struct {
        double value;
        const char* text;
    } cases[] = {{100, "100"},           {2.5, "2.5"}, {0.5f, "0.5"}, {0.1f, "0.1"},
                 {12345678, "12345680"}, {-3, "-3"},   {0, "0"},      {0.00001234, "0.00001234"}};
    for (const auto& c : cases) EXPECT_EQ(GuildLevelSlot::plainNumber(c.value), c.text) << c.value;
}

TEST_F(GuildInfoPopupTest, TheParticipationTabShowsOnlyItsEmptyMessage) {
    open(GuildInfoPopup::makeParam(2));
    EXPECT_TRUE(isShown(view(), "PopUP/frame/Participation/DeptInfo_0"));
    EXPECT_EQ(textOf(view(), "PopUP/frame/Participation/DeptInfo_0"), "Nobody yet");
    auto content =
        platform::ui::findElement(view(), "PopUP/frame/Participation/frame_List/ScrollView/Viewport/Content");
    // This counts children and not shown rows, so the tab must not even have made hidden ones.
    EXPECT_TRUE(content->children().empty());
}

TEST_F(GuildInfoPopupTest, LeagueButtonsAlwaysSoundAndOnlyAnotherLeagueIsAskedForAnew) {
    server.setReply("war/WarRankingList", {{"war_ranking_list_response", {{"war_rank_list", json::array()}}}});
    open(GuildInfoPopup::makeParam(3));
    // The cast is unchecked, and the ASSERT below catches nothing but a null pointer. The same
    // pointer is read again after closing and opening, so the popup object and its panel have to
    // outlive the unload.
    auto* panel = static_cast<GuildRankingPanel*>(popup()->guildRankingPanel);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->curTab, 1);
    // Opening the tab sends one request, for league 1. This count is the base for the check that
    // pressing the shown league sends no second one.
    ASSERT_EQ(server.receivedFor("war/WarRankingList").size(), 1u);
    EXPECT_EQ(server::field(server.lastFields("war/WarRankingList"), "league").value_or(""), "1");
    EXPECT_TRUE(isShown(view(), "PopUP/frame/DeptRanking/frame_List/DeptInfo_0")) << "an empty league";
    EXPECT_EQ(textOf(view(), "PopUP/frame/DeptRanking/Btn_ForcefightRanking/btn_trato/Text"), "Trato");
    platform::AudioRecorder::clear();
    const std::string buttons = "PopUP/frame/DeptRanking/Btn_ForcefightRanking/";
    ASSERT_TRUE(press(view(), buttons + kLeagues[0]));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sounds("btn_normal"), 1u) << "the shown league still sounds";
    EXPECT_EQ(server.receivedFor("war/WarRankingList").size(), 1u) << "and is not asked again";
    ASSERT_TRUE(press(view(), buttons + kLeagues[3]));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sounds("btn_normal"), 2u);
    EXPECT_EQ(panel->curTab, 4);
    // The fourth button sends league 4: the panel's tab number goes to the server unchanged,
    // counted from 1.
    EXPECT_EQ(server::field(server.lastFields("war/WarRankingList"), "league").value_or(""), "4");
    // Kept over closing.
    close();
    open(GuildInfoPopup::makeParam(3));
    EXPECT_EQ(panel->curTab, 4);
    EXPECT_EQ(server::field(server.lastFields("war/WarRankingList"), "league").value_or(""), "4");

    // A failed request leaves the list cleared without the empty message.
    server.setStatus("war/WarRankingList", 500);
    close();
    open(GuildInfoPopup::makeParam(3));
    // With an empty reply the same element was shown earlier in this test. The message therefore
    // means that the server answered and the league has no guilds, and it must not stand in for an
    // answer that failed.
    EXPECT_FALSE(isShown(view(), "PopUP/frame/DeptRanking/frame_List/DeptInfo_0"));
}

// medal or rank | name | level | win/loss | legion | league | points of each shown league row.
V guildRankRows(platform::GameObject* view) {
    // Hidden rows are left out, since the panel keeps them for a league with more guilds. The
    // medal and the rank text share the first column without a separator, so a row showing both
    // would read like "gold#1".
    V out;
    auto content = platform::ui::findElement(view, "PopUP/frame/DeptRanking/frame_List/ScrollView/Viewport/Content");
    for (const auto& row : content->children()) {
        if (!row->activeSelf()) continue;
        auto* r = row.get();
        std::string medal;
        // Adding 5 skips the "icon_" in front, which leaves "gold", "silver" or "bronze". Shown
        // medals are joined, so a row with two of them would read "goldsilver" and fail the
        // comparison.
        for (const char* m : {"icon_gold", "icon_silver", "icon_bronze"})
            if (isShown(r, std::string("frame/icon_ranking/") + m)) medal += m + 5;
        const bool magi = isShown(r, "frame/Embelm/icon_magi"), meca = isShown(r, "frame/Embelm/icon_mecha");
        // The legion column gives "?" when both icons or neither are shown, so a reused row that
        // kept its old icon next to the new one does not pass as either legion.
        out.push_back(medal + textOf(r, "frame/Text_ranking") + "|" + textOf(r, "frame/Text_name") + "|" +
                      textOf(r, "frame/Text_Level") + "|" + textOf(r, "frame/Text_winningrate") + "|" +
                      (magi == meca ? "?" : magi ? "magi" : "meca") + "|" + textOf(r, "frame/Text_DeptRankingGrade") +
                      "|" + textOf(r, "frame/Text_ForcefightScore"));
    }
    return out;
}

TEST_F(GuildInfoPopupTest, TheLeagueRowsShowEachGuildAndAReusedRowDropsItsMedal) {
    Locale::localeDataProc(std::string("RANK||#{0}\nFORCEFIGHT_WINLOSE_VIEW_MSG||{0}W {1}L\nPOINT||{0} pts\n"
                                       "FORCEFIGHT_LEAGUE_1||Makina\nFORCEFIGHT_LEAGUE_2||Trato\n"));
    // Grade 1 in league 1, grade 3 in league 2; grade 42 in none.
    WarDataSet::setDataSet(platform::json::Value(json{
        {"guildwar_rank_model", json::array({{{"grade", 1}, {"league", 1}}, {{"grade", 3}, {"league", 2}}})}}));
    // No reply has been set at this point, so this row and the three of the next league come from
    // what the test server answers by itself.
    open(GuildInfoPopup::makeParam(3));
    EXPECT_EQ(guildRankRows(view()), (V{"gold|Crown|Lv.9|12W 0L|magi|Makina|4200 pts"}));
    const std::string buttons = "PopUP/frame/DeptRanking/Btn_ForcefightRanking/";
    ASSERT_TRUE(press(view(), buttons + "btn_fehrsto"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(guildRankRows(view()), (V{"gold|Halo|Lv.6|7W 1L|magi|Trato|1900 pts",
                                        "silver|Quill|Lv.5|6W 2L|meca|Trato|1800 pts",
                                        "bronze|Dusk|Lv.5|6W 2L|magi|Trato|1700 pts"}));
    // Losses and points are derived from the rank, which ties each expected row to its entry: rank
    // 7 gives "1W 7L" and 350 points, rank 2 gives "1W 2L" and 100.
    auto entry = [](int rank, const std::string& name, int grade) {
        return json{{"rank", rank}, {"name", name}, {"level", 3}, {"legion", "Meca"}, {"ladder", 50 * rank},
                    {"grade", grade}, {"emblem", 2}, {"win", 1}, {"lose", rank}};
    };
    server.setReply("war/WarRankingList",
                    {{"war_ranking_list_response",
                      {{"war_rank_list", json::array({entry(7, "<b>Vex</b>", 42), entry(2, "Oak", 1)})}}}});
    ASSERT_TRUE(press(view(), buttons + "btn_trato"));
    ASSERT_TRUE(settle());
    // The first row held a gold medal for the previous league and now shows rank 7, so the medal
    // has to go and the rank text takes its place. The league column follows the entry's grade and
    // not the pressed button: grade 1 reads Makina under btn_trato, and grade 42 stays empty. A
    // zero-width space after each "<" keeps the name from being read as markup.
    EXPECT_EQ(guildRankRows(view()), (V{"#7|<\u200Bb>Vex<\u200B/b>|Lv.3|1W 7L|meca||350 pts",
                                        "silver|Oak|Lv.3|1W 2L|meca|Makina|100 pts"}));
    EXPECT_EQ(static_cast<GuildRankingPanel*>(popup()->guildRankingPanel)->slotDict.size(), 3u) << "the rows made for league 3 reused";
    EXPECT_FALSE(isShown(view(), "PopUP/frame/DeptRanking/frame_List/DeptInfo_0"));
}

TEST_F(GuildInfoPopupTest, TheResourceBarShowsTheOwnWelfarePointsAndFollowsItsKeysWhileShown) {
    // Starts without an own record, so the gear text has to cope with a null pointer and show 0.
    GuildDataSet::curPlayerGuild = nullptr;
    open(GuildInfoPopup::makeParam(2));
    EXPECT_EQ(textOf(view(), "PopUP/frame/ResourceBar/Diamond/Text"), "1,234,567");
    EXPECT_EQ(textOf(view(), "PopUP/frame/ResourceBar/Gear/Text"), "0") << "no own record";
    GuildDataSet::updatePlayerGuild(
        platform::json::Value(json{{"player_guild", {{"player_id", 1}, {"welfare_point", 750}}}}));
    Updater::runCallback(Updater::CallbackKey::resource_change_player_gear);
    EXPECT_EQ(textOf(view(), "PopUP/frame/ResourceBar/Gear/Text"), "750");
    // The cash is written straight into the player, which tells nobody. The key has to be raised
    // by hand before the text can change.
    PlayerDataSet::player->cash = 42;
    Updater::runCallback(Updater::CallbackKey::resource_change_cash);
    EXPECT_EQ(textOf(view(), "PopUP/frame/ResourceBar/Diamond/Text"), "42");
    close();
    PlayerDataSet::player->cash = 7;
    Updater::runCallback(Updater::CallbackKey::resource_change_cash);
    // The cash is 7 by now and its key was raised, yet the text still reads 42: after closing, the
    // popup no longer follows its keys. The view can still be read because unloading does not
    // destroy it.
    EXPECT_EQ(textOf(view(), "PopUP/frame/ResourceBar/Diamond/Text"), "42");
}

TEST_F(GuildInfoPopupTest, CloseDimAndBackKeyCloseThePopup) {
    // The close button and the dimmed background each play one click, and the back key plays none.
    // A null path selects the back key in the loop below.
    const struct {
        const char* name;
        const char* path;  // null: the back key
        size_t sounds;
    } ways[] = {
        {"close button", "PopUP/close_icon", 1}, {"dimmed background", "dim", 1}, {"back key", nullptr, 0}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        open(GuildInfoPopup::makeParam(2));
        // Cleared on each pass, after opening, so the count belongs to this way of closing alone.
        platform::AudioRecorder::clear();
        if (w.path)
            ASSERT_TRUE(press(view(), w.path));
        else
            UIManager::onPressBackButon();
        ASSERT_TRUE(settle());
        EXPECT_FALSE(screenShown(Type::guild_info_popup));
        EXPECT_EQ(sounds("btn_normal"), w.sounds);
    }
}

// Builds a single participation row on the canvas without opening the popup, and takes the server,
// texts and locale from the popup's fixture.
class GuildParticipicationSlotTest : public GuildInfoPopupTest {
  protected:
    GuildParticipicationSlot* makeRow() {
        // A missing prefab gives a null result here, and the test's ASSERT then stops before the
        // row is used.
        auto layout = PrefabManager::getInstancePrefab("guild_participication");
        if (!layout) return nullptr;
        // The fixture keeps the shared pointer to the object, while the caller gets a plain
        // pointer to its component. The row therefore stays valid as long as rowObj holds it, and
        // a second makeRow would replace it.
        rowObj = layout->instantiate(canvas.get());
        auto* row = rowObj->addComponent<GuildParticipicationSlot>();
        // initUI is called by hand after the component is added and before the first Build, since
        // no popup is there to do it.
        row->initUI();
        return row;
    }
    // Joins the names of the shown icons, so two icons at once give a longer string and no icon
    // gives an empty one. Either way a comparison with a single name fails.
    static std::string gradeIcon(platform::GameObject* row) {
        std::string out;
        for (const char* icon : {"icon_Master", "icon_Manager", "icon_Member"})
            if (isShown(row, std::string("frame/icon/") + icon)) out += icon;
        return out;
    }
    std::shared_ptr<platform::GameObject> rowObj;
};

TEST_F(GuildParticipicationSlotTest, ARowShowsTheMemberGradeCountsAndTheHeldMembersPoints) {
    // These records supply nothing but the points. They carry no grade, so an icon or grade text
    // in the rows below must come from the counter.
    GuildDataSet::updateGuildMemberList(
        platform::json::Value(json{{"guild_member_list",
                                    {{{"player_id", 1}, {"player_name", "Ann"}, {"welfare_point", 320}},
                                     {{"player_id", 2}, {"player_name", "Bo"}, {"welfare_point", 15}}}}}));
    auto* row = makeRow();
    ASSERT_TRUE(row);
    auto* obj = rowObj.get();
    // The first two names are in the member list and show their points; the other two are not and
    // show 0. Grade 0 has neither an icon nor a text, which leaves just the "/ " in front.
    const struct {
        const char* name;
        int grade;
        const char* icon;
        const char* gradeText;
        const char* points;
    } cases[] = {
        {"Ann", 3, "icon_Master", "/ Master", "320"},
        {"Bo", 2, "icon_Manager", "/ Deputy", "15"},
        {"Cy", 1, "icon_Member", "/ Member", "0"},
        {"<b>Di</b>", 0, "", "/ ", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter is given a name and no player id, so the row can find the held member by
        // name alone. The count of 1234 checks the digit grouping and the count of 0 checks that
        // zero is written out.
        auto counter = std::make_shared<DailyGuildContentCounter>();
        counter->player_name = c.name;
        counter->player_level = 12;
        counter->grade = c.grade;
        counter->war_count = 1234;
        counter->guildboss_count = 0;
        row->Build(counter);
        EXPECT_EQ(gradeIcon(obj), c.icon);
        EXPECT_EQ(textOf(obj, "frame/text_name"), c.name);
        EXPECT_EQ(textOf(obj, "frame/memberinfo/text_memberlevel"), "Lv.12");
        EXPECT_EQ(textOf(obj, "frame/memberinfo/text_membergrade"), c.gradeText);
        EXPECT_EQ(textOf(obj, "frame/Text_ForceFightScore"), "1,234");
        EXPECT_EQ(textOf(obj, "frame/Text_DeptRaidScore"), "0");
        EXPECT_EQ(textOf(obj, "frame/Text_DeptMoney"), c.points);
    }
    // The name is shown exactly as received, tags included, because rich text is switched off for
    // this element. The league rows reach the same end by changing the text itself.
    EXPECT_FALSE(testing_support::elementOf<platform::ui::Text>(obj, "frame/text_name").richText);
    // Without a counter the row is reset.
    row->Build(nullptr);
    EXPECT_EQ(gradeIcon(obj), "");
    // A reset row has empty texts for name and level but "0" for the counts and points, so nothing
    // of the last member stays behind when a row is reused.
    EXPECT_EQ((V{textOf(obj, "frame/text_name"), textOf(obj, "frame/memberinfo/text_memberlevel"),
                 textOf(obj, "frame/Text_ForceFightScore"), textOf(obj, "frame/Text_DeptMoney")}),
              (V{"", "", "0", "0"}));
}

}  // namespace
}  // namespace game::guild_info_popup_test
