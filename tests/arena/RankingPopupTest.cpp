// The ranking board over the local server on the fixed step: the tab a caller asks for and the "tab" sent,
// a request per selection and per opening, the rank cell, the rows of each board, the player's own rows,
// missing records, the department tab, the team list, failed requests and a language change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameServer.h"
#include "arena/RankingDataSet.h"
#include "arena/RankingPopup.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/PlayerDataSet.h"
#include "raid/GuildbossDataSet.h"
#include "raid/RaidSeasonInfoPopup.h"
#include "shell/assets/PrefabManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"

namespace game::ranking_popup_test {
namespace {

using nlohmann::json;
using Type = UI::Type;
using Tab = RankingPopup::PopupType;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenAs;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;

// These action names serve both to prepare replies and to count what was sent, so they must match
// the requests exactly.
constexpr const char* kPage = "ranking/RankingPage";
constexpr const char* kTeam = "ranking/RankingTeam";
constexpr const char* kRaid = "guildboss/GuildbossRankingPage";
// Path to the tab toggles inside the popup. The capitals, as in "PopUP", have to match the node
// names, since a path that differs finds no node.
const std::string kTabs = "PopUP/frame/PvP/Tab/Tab_Menu/";

// A complete guild row in which just the rank and the name vary, so a row on screen can be
// recognised by its name.
json rankingGuild(int rank, const std::string& name) {
    return {{"rank", rank},           {"guild_name", name}, {"guild_level", 7},
            {"guild_legion", "Meca"}, {"guild_emblem", 2},  {"floor", 12},
            {"max_hp", 100},          {"cur_hp", 50},       {"percent_rank", 0}};
}

// Drives the real popup against the local server. Tests open or tap, wait for the replies to
// settle, then read the texts and visibility of the nodes by path.
class RankingPopupTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // One "KEY||text" pair a line, with {0} as the place for the value. The short texts make
        // it plain which key a label used: "Rank 5" can come from PYRAMID_SEASON_RANKING alone.
        Locale::localeDataProc(std::string(
            "RANKING||Ranking\nALLY_NAME_1||Hero\nGUARDIAN_RANKING||Guardians\nPVP_RANKING||Arena\n"
            "PYRAMID_RANKING||Tower\nRAID_RANKING||Department\nNO_RANKED_YET||Nobody\n"
            "PYRAMID_SEASON_RANKING||Rank {0}\nDISPATCH_LV_ENG||Lv.{0}\nSTAGE||Stage {0}\nSCORE||{0} pts\n"
            "FLOOR||Floor {0}\nSOMEONE_ALLY||{0}'s deck\nPVP_RANK_NAME_16||Master\nPROMOTION_GRADE_7||R7\n"
            "PROMOTION_GRADE_4||R4\n"));
        // The held player is called "Me", while the local server's own entry is "Sample". A test
        // about the player's own hero row therefore prepares a reply that uses "Me".
        PlayerDataSet::setPlayer(json{{"id", 42}, {"name", "Me"}, {"level", 50}, {"stage", 100}});
    }

    // Goes through the screen manager as a caller would, then waits for the board. Callers wrap it
    // in ASSERT_NO_FATAL_FAILURE because a fatal check inside ends the helper and not the test.
    void open(Tab tab) {
        UIManager::load(Type::ranking, RankingPopup::makeParam(tab));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::ranking));
    }
    static RankingPopup* ui() { return screenAs<RankingPopup>(Type::ranking); }
    static platform::GameObject* view() { return screenView(Type::ranking); }
    // Waits for the reply as well, so the rows can be read straight after the tap.
    void tapTab(const char* name) {
        ASSERT_TRUE(testing_support::clickToggle(view(), kTabs + name)) << name;
        ASSERT_TRUE(settle());
    }
    // Counts from the start of the test, not from the last opening, so the expected numbers add up
    // over a test.
    size_t sent(const std::string& action) const { return server.receivedFor(action).size(); }
    std::string lastTab() const { return server::field(server.lastFields(kPage), "tab").value_or("<none>"); }
    // The visible rows, first to last.
    static std::vector<RankingSlot*> rows() {
        std::vector<RankingSlot*> out;
        // These are the slots the scroll view has on screen, not the whole board. Index 0 is the
        // first place only while the list stands at its top.
        for (auto* s : ui()->scrollRect->getISlotList()) out.push_back(dynamic_cast<RankingSlot*>(s));
        return out;
    }
    static platform::GameObject* own() { return ui()->myInfo->gameObject(); }
    static std::string ownText(const std::string& path) { return textOf(own(), path); }
    // Lists the five toggles in a fixed order, hero, guardians, arena, tower, department, so one
    // comparison shows both which tab is on and that no other is.
    static std::vector<bool> tabsOn() {
        std::vector<bool> out;
        for (auto t : {Tab::Hero, Tab::guardians, Tab::pvp, Tab::pyramid, Tab::department})
            out.push_back(ui()->toggleOf(t)->isOn());
        return out;
    }
};

TEST_F(RankingPopupTest, EachCallerOpensItsTabAndSendsItsValue) {
    ASSERT_NO_FATAL_FAILURE(open(Tab::Hero));
    EXPECT_EQ(lastTab(), "1");
    EXPECT_EQ(tabsOn(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(textOf(view(), "PopUP/Title/Text"), "Ranking");
    EXPECT_EQ(textOf(view(), kTabs + "Dept/Label"), "Department");
    // Closing switches the toggles off too, so that the next opening can switch one on again.
    ui()->onClickCloseBtn();
    EXPECT_EQ(tabsOn(), (std::vector<bool>{false, false, false, false, false}));

    // Any tab asked opens on it, the tower and department tabs too.
    for (auto [tab, value] : {std::pair{Tab::pvp, "3"}, {Tab::pyramid, "4"}, {Tab::guardians, "2"}}) {
        ASSERT_NO_FATAL_FAILURE(open(tab));
        // The number sent is the tab's own value and does not follow the order of this loop.
        EXPECT_EQ(lastTab(), value);
        EXPECT_TRUE(ui()->toggleOf(tab)->isOn());
        ASSERT_TRUE(ui()->onBack());
        EXPECT_FALSE(screenShown(Type::ranking));
    }
    ASSERT_NO_FATAL_FAILURE(open(Tab::department));
    // The department tab asks for the guild ranking through a separate action and not through the
    // board request.
    EXPECT_EQ(sent(kRaid), 1u);
    EXPECT_TRUE(ui()->toggleOf(Tab::department)->isOn());
}

TEST_F(RankingPopupTest, EverySelectionAndEveryOpeningAsksAgainAndNoTabGoesOff) {
    ASSERT_NO_FATAL_FAILURE(open(Tab::Hero));
    ASSERT_NO_FATAL_FAILURE(tapTab("Guardians"));
    EXPECT_EQ(lastTab(), "2");
    ASSERT_NO_FATAL_FAILURE(tapTab("PvP"));
    ASSERT_NO_FATAL_FAILURE(tapTab("Hero"));
    EXPECT_EQ(lastTab(), "1");
    // The opening and three taps make four requests. Going back to the hero tab asks again and
    // does not reuse the board loaded at first.
    EXPECT_EQ(sent(kPage), 4u);
    // The tab that is on stays on and asks nothing.
    ASSERT_NO_FATAL_FAILURE(tapTab("Hero"));
    EXPECT_EQ(tabsOn(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(sent(kPage), 4u);

    ASSERT_TRUE(press(view(), "PopUP/close_icon"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::ranking));
    // The popup object can still be reached after closing, and its list has been emptied, so old
    // rows do not show at the next opening.
    EXPECT_EQ(ui()->scrollRect->totalCount(), 0);
    ASSERT_NO_FATAL_FAILURE(open(Tab::Hero));
    EXPECT_EQ(sent(kPage), 5u);
    // Opened again while its tab is still on (closed by the screen manager): it asks all the same.
    UIManager::unload(Type::ranking, false);
    // Unloading through the manager skips the popup's own close button, so the hero toggle may not
    // change at this opening. The request therefore cannot depend on a toggle changing.
    ASSERT_NO_FATAL_FAILURE(open(Tab::Hero));
    EXPECT_EQ(sent(kPage), 6u);
}

TEST_F(RankingPopupTest, TheBoardsFillTheirRowsAndTheOwnRow) {
    ASSERT_NO_FATAL_FAILURE(open(Tab::Hero));
    // The total is the size of the board; the slots counted below are far fewer because the scroll
    // view builds rows just for the visible part.
    ASSERT_EQ(ui()->scrollRect->totalCount(), 100);
    auto list = rows();
    ASSERT_GE(list.size(), 5u);
    EXPECT_LT(list.size(), 20u);  // only the rows in view
    EXPECT_EQ(textOf(list[0]->gameObject(), "Nickname"), "Ranker001");
    // The first three places show a medal in place of the rank text.
    EXPECT_TRUE(isShown(list[0]->gameObject(), "Rank/Icon/1"));
    EXPECT_FALSE(isShown(list[0]->gameObject(), "Rank/Text"));
    EXPECT_EQ(textOf(list[0]->gameObject(), "PvP/text_rank"), "Lv.300");
    EXPECT_EQ(textOf(list[0]->gameObject(), "PvP/text_point"), "Stage 3,000");
    EXPECT_EQ(textOf(list[4]->gameObject(), "Rank/Text"), "Rank 5");
    // The own entry has rank -1 and percentage "35", so the cell falls back to the percentage.
    EXPECT_EQ(ownText("Rank/Text"), "35%");
    EXPECT_TRUE(isShown(own(), "PvP"));
    EXPECT_FALSE(isShown(own(), "Guardians"));

    ASSERT_NO_FATAL_FAILURE(tapTab("Guardians"));
    list = rows();
    // Column 1 counts rank 7, column 4 rank 4: row 1 has 9 at rank 7 and 21 at rank 4.
    EXPECT_EQ(textOf(list[0]->gameObject(), "Guardians/Text_grade/1/Text_amount"), "9");
    // The columns run against the rank numbers: column 1 is rank 7 and column 4 is rank 4, so 9
    // and 21 are the two ends of the server's counts 21, 34, 19, 9.
    EXPECT_EQ(textOf(list[0]->gameObject(), "Guardians/Text_grade/4/Text_amount"), "21");
    EXPECT_EQ(textOf(list[0]->gameObject(), "Guardians/Text_grade/1/Text_grade"), "R7");
    EXPECT_EQ(textOf(list[0]->gameObject(), "Guardians/Text_grade/4/Text_grade"), "R4");
    EXPECT_FALSE(isShown(list[0]->gameObject(), "PvP"));
    // The own rank of 412 is known, but a percentage other than -1 takes precedence, so "41%" is
    // shown and not "Rank 412".
    EXPECT_EQ(ownText("Rank/Text"), "41%");

    ASSERT_NO_FATAL_FAILURE(tapTab("PvP"));
    list = rows();
    // League 16 is turned into its name through the key PVP_RANK_NAME_16.
    EXPECT_EQ(textOf(list[0]->gameObject(), "PvP/text_rank"), "Master");
    EXPECT_EQ(textOf(list[0]->gameObject(), "PvP/text_point"), "3,000 pts");
    // With a percentage of "-1" the cell shows the plain rank.
    EXPECT_EQ(ownText("Rank/Text"), "Rank 57");
    EXPECT_EQ(ownText("PvP/text_point"), "2,328 pts");

    ASSERT_NO_FATAL_FAILURE(tapTab("Pyramid"));
    list = rows();
    // The tower row writes to a text_point directly under the row, not to the one inside the PvP
    // group, which is hidden on this tab.
    EXPECT_EQ(textOf(list[0]->gameObject(), "text_point"), "Floor 60");
    EXPECT_TRUE(isShown(list[0]->gameObject(), "text_point"));
    EXPECT_FALSE(isShown(list[0]->gameObject(), "PvP"));
    EXPECT_EQ(textOf(list[4]->gameObject(), "Rank/Text"), "Rank 5");
    // The own entry has rank 0 and no percentage this season, which leaves a dash.
    EXPECT_EQ(ownText("Rank/Text"), "-");
}

struct RankCell {
    int rank;
    const char* percent;
    int medal;  // 1 to 3, 0 for none
    const char* text;  // shown text, null when hidden
};

// Builds on the popup fixture for its locale texts and held player, and runs the same test once
// for each cell.
class RankingSlotCellTest : public RankingPopupTest, public testing::WithParamInterface<RankCell> {};

TEST_P(RankingSlotCellTest, TheRankCellFollowsRankAndPercent) {
    const RankCell c = GetParam();
    // Builds a single row from its prefab, without opening the popup or sending a request, so
    // ranks can be tried that the server's boards do not contain.
    auto layout = PrefabManager::getInstancePrefab("pvp_ranking_slot");
    ASSERT_TRUE(layout);
    auto obj = layout->instantiate(canvas.get());
    auto* row = obj->addComponent<RankingSlot>();
    auto hero = std::make_shared<HeroLevelRankView>();
    hero->rank = c.rank;
    hero->percent_rank = c.percent;
    hero->player_name = "Someone";
    row->build(RankingSlot::makeHeroParam(hero));
    // Goes through all three medals, so a second medal left on beside the right one fails too.
    for (int m = 1; m <= 3; ++m) EXPECT_EQ(isShown(obj.get(), "Rank/Icon/" + std::to_string(m)), m == c.medal) << m;
    EXPECT_EQ(isShown(obj.get(), "Rank/Text"), c.text != nullptr);
    if (c.text) {
        EXPECT_EQ(textOf(obj.get(), "Rank/Text"), c.text);
    }

    // The tower's percentage is a number; -1 counts as "-1".
    auto tower = std::make_shared<TowerRankView>();
    tower->rank = c.rank;
    tower->percent_rank = std::string(c.percent) == "-1" ? -1 : std::atoi(c.percent);
    // Reuses the same row object, as a scrolling list does, so the second build has to overwrite
    // what the first one left.
    row->build(RankingSlot::makePyramidParam(tower));
    EXPECT_EQ(isShown(obj.get(), "Rank/Text"), c.text != nullptr);
    if (c.text) {
        EXPECT_EQ(textOf(obj.get(), "Rank/Text"), c.text);
    }
}

// The order of the rules, by example: rank 3 with "7" keeps its medal, rank 57 with "12" shows the
// percentage, rank 57 with "-1" shows the rank, and rank 0 with "-1" shows a dash. Rank 1234 is
// grouped as "1,234".
INSTANTIATE_TEST_SUITE_P(Cases, RankingSlotCellTest,
                         testing::Values(RankCell{1, "-1", 1, nullptr}, RankCell{2, "-1", 2, nullptr},
                                         RankCell{3, "7", 3, nullptr}, RankCell{57, "-1", 0, "Rank 57"},
                                         RankCell{57, "12", 0, "12%"}, RankCell{-1, "3", 0, "3%"},
                                         RankCell{0, "-1", 0, "-"}, RankCell{1234, "-1", 0, "Rank 1,234"}));

// The guardian board brings its rank as text. "x7" must not be read in part as 7, and an empty
// text must not be shown as a rank of 0.
TEST_F(RankingPopupTest, RankTextsThatAreNoWholeNumberShowADash) {
    server.setReply(kPage, {{"ranking_page_response",
                             {{"guardian_count_rank_list",
                               {{{"rank", "x7"}, {"percent_rank", "-1"}, {"player_name", "A"}},
                                {{"rank", ""}, {"percent_rank", "-1"}, {"player_name", "B"}},
                                {{"rank", "8"}, {"percent_rank", "-1"}, {"player_name", "C"}}}}}}});
    ASSERT_NO_FATAL_FAILURE(open(Tab::guardians));
    auto list = rows();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(textOf(list[0]->gameObject(), "Rank/Text"), "-");
    EXPECT_EQ(textOf(list[1]->gameObject(), "Rank/Text"), "-");
    EXPECT_EQ(textOf(list[2]->gameObject(), "Rank/Text"), "Rank 8");
    // The dash is a visible text for a listed row; for a missing own entry the same text is set
    // but hidden.
    for (auto* r : list) EXPECT_TRUE(isShown(r->gameObject(), "Rank/Text"));
}

TEST_F(RankingPopupTest, TheOwnHeroRowShowsTheHigherOfTheHeldAndTheServerStage) {
    // Sets the held stage above the 790 that the server reports, as after progress the board has
    // not taken in yet.
    PlayerDataSet::player->set_stage(812);
    auto row = [](const char* name, int stage) {
        return json{{"rank", 9}, {"percent_rank", "-1"}, {"player_name", name}, {"player_level", 10},
                    {"player_max_stage", stage}};
    };
    // The two listed rows differ in nothing but the name, so the changed stage of the first one
    // comes from being the player's own.
    server.setReply(kPage, {{"ranking_page_response",
                             {{"hero_level_rank_list", {row("Me", 790), row("Other", 790)}},
                              {"hero_level_rank", row("Me", 790)}}}});
    ASSERT_NO_FATAL_FAILURE(open(Tab::Hero));
    auto list = rows();
    ASSERT_EQ(list.size(), 2u);
    // The larger value is shown: 812 held against 790 from the server. The other player's row
    // keeps its 790.
    EXPECT_EQ(textOf(list[0]->gameObject(), "PvP/text_point"), "Stage 812");
    EXPECT_EQ(textOf(list[1]->gameObject(), "PvP/text_point"), "Stage 790");
    EXPECT_EQ(ownText("PvP/text_point"), "Stage 812");
    // The server's stage wins when it is the higher.
    PlayerDataSet::player->set_stage(700);
    // Leaves the hero tab and comes back because a tap on the tab that is on sends nothing and
    // would not rebuild the rows.
    ASSERT_NO_FATAL_FAILURE(tapTab("PvP"));
    ASSERT_NO_FATAL_FAILURE(tapTab("Hero"));
    EXPECT_EQ(ownText("PvP/text_point"), "Stage 790");
}

TEST_F(RankingPopupTest, AMissingOwnEntryShowsNoNameAndAsksNoTeam) {
    for (auto [tab, key] : {std::pair{Tab::guardians, "guardian_count_rank_list"}, {Tab::pvp, "arena_rank_list"}}) {
        // The reply has the list key, with no rows in it, and no key for the own entry.
        server.setReply(kPage, {{"ranking_page_response", {{key, json::array()}}}});
        ASSERT_NO_FATAL_FAILURE(open(tab));
        EXPECT_EQ(ui()->scrollRect->totalCount(), 0);
        EXPECT_TRUE(isShown(view(), "PopUP/frame/PvP/MyInfo"));
        EXPECT_EQ(ownText("Nickname"), "");
        EXPECT_EQ(ownText("Rank/Text"), "-");
        // The text is set to a dash but its node is hidden, so checking the text alone would not
        // tell this state from a visible dash.
        EXPECT_FALSE(isShown(own(), "Rank/Text"));
        EXPECT_EQ(ui()->myInfo->playerName, "");
        // Without an entry the row's player name is empty, and a look-up for an empty name sends
        // no request.
        ASSERT_TRUE(press(own(), "Btn_Team"));
        ASSERT_TRUE(settle());
        EXPECT_EQ(sent(kTeam), 0u);
        // Closes the popup, so the next round opens it afresh on the other tab.
        ui()->onBack();
    }
    // The guardian form counts nothing.
    server.setReply(kPage, {{"ranking_page_response", json::object()}});
    ASSERT_NO_FATAL_FAILURE(open(Tab::guardians));
    EXPECT_TRUE(isShown(own(), "Guardians"));
    EXPECT_EQ(ownText("Guardians/Text_grade/1/Text_amount"), "0");
    EXPECT_EQ(ownText("Guardians/Text_grade/4/Text_amount"), "0");
}

// Follows one name containing markup through the row, the request and the title of the team list.
TEST_F(RankingPopupTest, TheTeamButtonOpensThatPlayersGuardiansWithTheNameEscaped) {
    server.setReply(kPage, {{"ranking_page_response",
                             {{"arena_rank_list",
                               {{{"rank", "4"}, {"percent_rank", "-1"}, {"player_name", "Ann<b>"},
                                 {"league_id", 16}, {"score", 10}}}}}}});
    server.setReply(kTeam, {{"ranking_team_response", {{"guardian_list", json::array()}}}});
    ASSERT_NO_FATAL_FAILURE(open(Tab::pvp));
    auto list = rows();
    ASSERT_EQ(list.size(), 1u);
    // A zero-width space after "<" breaks the tag, so the text shows the brackets and does not
    // turn bold.
    EXPECT_EQ(textOf(list[0]->gameObject(), "Nickname"), "Ann<\u200Bb>");
    ASSERT_TRUE(press(list[0]->gameObject(), "Btn_Team"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(sent(kTeam), 1u);
    // The request carries the raw name. The escaped form would not match any player of that name
    // on the server.
    EXPECT_EQ(server::field(server.lastFields(kTeam), "player_name").value_or(""), "Ann<b>");
    // The list opens although the team is empty, since a reply without guardians still counts as a
    // successful look-up.
    ASSERT_TRUE(screenShown(Type::guardian_list_rank));
    EXPECT_EQ(textOf(screenView(Type::guardian_list_rank), "PopUp/frame/text_content"),
              "Ann<\u200Bb>'s deck");
}

TEST_F(RankingPopupTest, TheDepartmentTabShowsTheGuildRowsByPosition) {
    server.setReply(kRaid, {{"guildboss_ranking_page_response",
                             {{"guildboss_rank_list",
                               {rankingGuild(1, "G1"), rankingGuild(2, "G2"), rankingGuild(3, "G3"),
                                rankingGuild(4, "G4"), rankingGuild(5, "G5")}},
                              {"guildboss_rank", rankingGuild(4, "G4")}}}});
    // Starts on another tab so that the tap on the department tab is a real change.
    ASSERT_NO_FATAL_FAILURE(open(Tab::Hero));
    const size_t pages = sent(kPage);
    ASSERT_NO_FATAL_FAILURE(tapTab("Dept"));
    // Switching to the department tab sends the guild request and no board request beside it.
    EXPECT_EQ(sent(kPage), pages);
    EXPECT_EQ(sent(kRaid), 1u);
    const std::string pvp = "PopUP/frame/PvP/";
    // The tab swaps whole groups: the scroll list and the own player row go off, the fixed guild
    // rows and the own guild row come on.
    EXPECT_FALSE(isShown(view(), pvp + "FrameScroll/Loop Vertical Scroll Rect"));
    EXPECT_FALSE(isShown(view(), pvp + "MyInfo"));
    EXPECT_TRUE(isShown(view(), pvp + "Content_BeforeRanking"));
    EXPECT_TRUE(isShown(view(), pvp + "DeptRank"));
    EXPECT_EQ(textOf(view(), pvp + "DeptRank/Text_name"), "G4");
    // The slots are keyed by position starting at 1, not at 0. The reference lets the later checks
    // look at the same container after the tabs have changed.
    auto& slots = ui()->raidRankingPanel->slotDict;
    ASSERT_EQ(slots.size(), 5u);
    EXPECT_EQ(textOf(slots.at(5)->gameObject(), "Text_name"), "G5");

    // Three rows after five: rows 4 and 5 stay hidden; no own guild rank hides its row.
    server.setReply(kRaid, {{"guildboss_ranking_page_response",
                             {{"guildboss_rank_list", {rankingGuild(1, "H1"), rankingGuild(2, "H2"),
                                                       rankingGuild(3, "H3")}}}}});
    ASSERT_NO_FATAL_FAILURE(tapTab("Hero"));
    EXPECT_FALSE(isShown(view(), pvp + "Content_BeforeRanking"));
    EXPECT_FALSE(isShown(view(), pvp + "DeptRank"));
    EXPECT_TRUE(isShown(view(), pvp + "MyInfo"));
    // Empties the held own guild rank by hand, because the second reply has no guildboss_rank.
    GuildbossDataSet::curRank.reset();
    ASSERT_NO_FATAL_FAILURE(tapTab("Dept"));
    // The shorter list removes no slots: the five built before are kept, the first three are
    // filled again and the rest switched off.
    ASSERT_EQ(slots.size(), 5u);
    EXPECT_EQ(textOf(slots.at(1)->gameObject(), "Text_name"), "H1");
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(slots.at(n)->gameObject()->activeSelf(), n <= 3) << n;
}

TEST_F(RankingPopupTest, AFailedBoardRequestLeavesTheListAsItWas) {
    ASSERT_NO_FATAL_FAILURE(open(Tab::Hero));
    // Each status is tried on a tab that is not on yet, guardians first and then arena, because
    // tapping the active tab would send nothing.
    for (int status : {403, 500}) {
        server.setStatus(kPage, status, R"({"message": "no"})");
        ASSERT_NO_FATAL_FAILURE(tapTab(status == 403 ? "Guardians" : "PvP"));
        EXPECT_EQ(ui()->scrollRect->totalCount(), 100) << status;
        auto list = rows();
        // "Lv.300" is a hero text, so the rows keep the form of the last board that loaded and not
        // just its row count, although another tab is now on.
        EXPECT_EQ(textOf(list[0]->gameObject(), "PvP/text_rank"), "Lv.300") << status;
        EXPECT_EQ(ownText("Rank/Text"), "35%") << status;
        // Takes back the prepared failure before the next status is set.
        server.clearReply(kPage);
    }
    server.setStatus(kRaid, 500, R"({"message": "no"})");
    ASSERT_NO_FATAL_FAILURE(tapTab("Dept"));
    // A failed guild request builds no slots. The popup had not shown the department tab before,
    // so the container is still empty.
    EXPECT_TRUE(ui()->raidRankingPanel->slotDict.empty());
}

TEST_F(RankingPopupTest, ALanguageChangeReloadsTheShownRowsTexts) {
    ASSERT_NO_FATAL_FAILURE(open(Tab::Hero));
    Locale::localeDataProc(std::string("RANKING||Rangliste\nSTAGE||Etappe {0}\nDISPATCH_LV_ENG||St.{0}\n"
                                       "PYRAMID_SEASON_RANKING||Platz {0}\n"));
    // Texts are renewed in place from the rows already held; nothing is awaited, so the checks
    // below do not depend on a new reply.
    ui()->reloadLocale();
    EXPECT_EQ(textOf(view(), "PopUP/Title/Text"), "Rangliste");
    auto list = rows();
    // The value is formatted again into the new text, with its grouping: 3000 becomes "3,000"
    // within "Etappe {0}".
    EXPECT_EQ(textOf(list[0]->gameObject(), "PvP/text_point"), "Etappe 3,000");
    EXPECT_EQ(textOf(list[4]->gameObject(), "Rank/Text"), "Platz 5");
    EXPECT_EQ(textOf(list[0]->gameObject(), "PvP/text_rank"), "St.300");
}

}  // namespace
}  // namespace game::ranking_popup_test
