// The tournament bracket tab of the schedule popup, opened from the lobby's schedule button over the local
// server and driven by taps on the fixed step: the record strings of the group tabs, battle counts 1 to 3,
// the top-8 lines and plate, the final, the league walk with a league without data, the sub-tab kept
// across openings, and finals of fewer than two guilds.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/util/ZUtil.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildLogic.h"
#include "guildwar/MatchPanel.h"
#include "guildwar/TourSchedulePopup.h"
#include "guildwar/WarDataSet.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/LogSink.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/game/GameMain.h"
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
using testing_support::clickToggle;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenAs;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;
using V = std::vector<std::string>;

constexpr double kBracketNow = 1'800'000'000;
constexpr const char* kInfoPage = "tourny/TournyInfoPage";
const std::string kPanel = "PopUP/frame/ListofMatches/";
const std::string kZw = "\xE2\x80\x8B";  // the zero-width space an escaped "<" is followed by

json bracketServerFile(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

std::string bracketColour(const platform::ui::Color& c) {
    if (c == platform::ui::Color{1, 1, 1, 1}) return "w";
    if (c == ZUtil::hexToColor("935D3B") && c.a == 1) return "n";
    return "?";
}

// What one bracket shows: each place as its name, "*" for the win frame, "#" when the emblem group is
// hidden; the four lines ("w" white, "n" normal); the winner plate's name, "-" when its image is off.
struct BracketShown {
    V places;
    std::string lines;
    std::string plate;
    bool operator==(const BracketShown&) const = default;
};

std::ostream& operator<<(std::ostream& os, const BracketShown& b) {
    os << "{";
    for (const auto& p : b.places) os << "\"" << p << "\" ";
    return os << "| " << b.lines << " | " << b.plate << "}";
}

std::string placeShown(const MatchGuildSlot* slot) {
    if (!slot) return "(none)";
    std::string out = slot->textName ? slot->textName->text : "(no text)";
    if (slot->objWin && slot->objWin->activeSelf()) out += "*";
    if (slot->objEmblem && !slot->objEmblem->activeSelf()) out += "#";
    return out;
}

BracketShown bracketShown(const MatchPanel::Bracket& b) {
    BracketShown out;
    for (const auto* s : b.slots) out.places.push_back(placeShown(s));
    for (const auto* line : b.lines) out.lines += line ? bracketColour(line->color) : "x";
    out.plate = !b.plate ? "x" : b.plate->enabled ? (b.plateName ? b.plateName->text : "(no text)") : "-";
    if (b.plate && !b.plate->enabled && b.plateName && !b.plateName->text.empty()) out.plate += b.plateName->text;
    return out;
}

// Plain guilds "L1 Guild n" for the places from..to (numbered from 1), empty and unmarked.
V plainPlaces(int league, int from, int to) {
    V out;
    for (int n = from; n <= to; ++n) out.push_back("L" + std::to_string(league) + " Guild " + std::to_string(n));
    return out;
}

const BracketShown kEmptyBracket{V(8, "#"), "nnnn", "-"};

class MatchPanelTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        platform::FrameLoop::setFixedStep(1.0 / 60);
        platform::Clock::setFixed(kBracketNow);
        ASSERT_NO_FATAL_FAILURE(openScreens());
        WarDataSet::reset();
        Locale::localeDataProc(std::string(
            "TOURNAMENT_MATCH_LEAGUE||League {0}\nTOURNAMENT_MATCH_EMPTY||Not entered\n"
            "TOURNAMENT_SEASON_ROUND7||Tournament\nTOURNAMENT_SEASON_ROUND8||Final\nTOURNAMENT_SCHEDULE_WATCH||LIVE\n"
            "TOURNAMENT_MATCH_GROUP1||Group A\nTOURNAMENT_MATCH_GROUP2||Group B\nTOURNAMENT_MATCH_GROUP3||Group C\n"
            "TOURNAMENT_MATCH_GROUP4||Group D\nTOURNAMENT_MATCH_TOP8||Top 8\nTOURNAMENT_SCHEDULE||Schedule\n"
            "TOURNAMENT_MATCH||Bracket\n"));
        SoundControl::init(nullptr);
        for (const char* clip : {"btn_normal", "btn_menu"})
            ResourceManager::addTitleSound(clip,
                                           std::make_shared<platform::AudioClip>(platform::AudioClip{clip, 0.1}));
        PrefabManager::initAtlas();
        for (const char* name : {"ui_dept_emblem_mobile", "ui_dept_emblem_simulation"}) {
            auto sprite = std::make_shared<platform::Sprite>();
            sprite->name = name;
            (*PrefabManager::spriteDict)[name] = sprite;
        }
        ASSERT_TRUE(GuildDataSet::initModel(platform::json::Value(bracketServerFile("model/tables/guild.json"))));
        PlayerDataSet::setPlayer(
            platform::json::Value(bracketServerFile("auth/Login.json")["login_data"]["game_data"]["player"]));
        GuildLogic::reqGuildInfo(nullptr);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(GuildDataSet::curGuild);
        if (GuildDataSet::curPlayerGuild) GuildDataSet::curPlayerGuild->attendance_reward = false;
        GameMain::isRun = true;
        GameMain::currentState = GameMain::GAME_MODE::STAGE;
        // The lobby in the tournament window, the own guild in league 1.
        const auto now = static_cast<int64_t>(kBracketNow);
        WarDataSet::setWarInfo(platform::json::Value(json{{"war_info_response",
                                                           {{"start_time", now - 7200},
                                                            {"end_time", now - 3600},
                                                            {"war_available", true},
                                                            {"tourny_start_date", now - 10},
                                                            {"tourny_end_date", now + 86400}}}}));
        server.setReply("war/WarData",
                        {{"war_data_response", {{"tourny_data", {{"state", 1}, {"league", 1}, {"group", "A"}}}}}});
        server.clearReceived();
    }
    void TearDown() override {
        GameMain::isRun = false;
        GameMain::currentState = GameMain::GAME_MODE::INIT;
        platform::Clock::reset();
    }

    // The lobby, its schedule button (the info page asked), then the popup's bracket tab when it is not
    // the tab shown.
    void openBracket() {
        if (!screenShown(Type::forcefight_main)) {
            UIManager::load(Type::forcefight_main);
            platform::FrameLoop::runFrames(1);
            ASSERT_TRUE(settle());
            ASSERT_TRUE(screenShown(Type::forcefight_main));
        }
        ASSERT_TRUE(press(screenView(Type::forcefight_main), "Main/Btn_tournament_schedule/icon"));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::tour_schedule));
        auto* popup = screenAs<TourSchedulePopup>(Type::tour_schedule);
        ASSERT_NE(popup, nullptr);
        if (popup->curTab != TourSchedulePopup::kTabMatch) {
            ASSERT_TRUE(clickToggle(view(), "PopUP/frame/TabMenu/tab/Tab_ListofMatches"));
            ASSERT_TRUE(settle());
        }
        ASSERT_TRUE(isShown(view(), "PopUP/frame/ListofMatches"));
        ASSERT_NE(panel(), nullptr);
    }
    void closePopup() {
        ASSERT_TRUE(press(view(), "PopUP/close_icon"));
        ASSERT_TRUE(settle());
        ASSERT_FALSE(screenShown(Type::tour_schedule));
    }
    static platform::GameObject* view() { return screenView(Type::tour_schedule); }
    static MatchPanel* panel() {
        auto* popup = screenAs<TourSchedulePopup>(Type::tour_schedule);
        return popup ? popup->matchPanel : nullptr;
    }
    void tap(const std::string& path) {
        ASSERT_TRUE(press(view(), kPanel + path)) << path;
        ASSERT_TRUE(settle());
    }
    void tapTab(int n) { tap("ToggleGroup_Team/Toggle" + std::to_string(n) + "/Background"); }
    static bool shown(const std::string& path) { return isShown(view(), kPanel + path); }
    static std::string text(const std::string& path) { return textOf(view(), kPanel + path); }
    static size_t clicks() { return platform::AudioRecorder::plays("EffectSound").size(); }
    // The checked tab (1 to 5) and whether every tab's mark and colour agree with it.
    static int checkedTab(bool* consistent) {
        int checked = 0;
        *consistent = true;
        for (int n = 1; n <= MatchPanel::kTabCount; ++n) {
            auto* tab = panel()->tabs[static_cast<size_t>(n - 1)];
            const bool on = tab->objCheck->activeSelf();
            if (on) checked = checked ? -1 : n;
            if (tab->textLabel->color != (on ? ZUtil::hexToColor("C49F8C") : ZUtil::hexToColor("FFFFFF")))
                *consistent = false;
        }
        return checked;
    }
    // The group view: both halves, the empty note.
    struct GroupShown {
        bool halves, note;
        BracketShown first, second;
    };
    static GroupShown group() {
        auto* p = panel();
        return {shown("Tournament/Tournament1") && shown("Tournament/Tournament2"), shown("Tournament/text_blank"),
                bracketShown(p->groupHalves[0]), bracketShown(p->groupHalves[1])};
    }
    // The top-8 view: bracket, stand-by box and its note, final note, the two final boxes' places.
    struct Top8Shown {
        bool bracket, blank, blankNote, finalNote, finalBox, cup;
        BracketShown top8;
        V finalPlaces, cupPlaces;
    };
    static Top8Shown top8() {
        auto* p = panel();
        const std::string f = "Tournament_Roundof8/Tournament_Final/";
        return {shown("Tournament_Roundof8/Tournament"),
                shown("Tournament_Roundof8/TournamentBlank"),
                shown("Tournament_Roundof8/TournamentBlank/text_blank"),
                shown(f + "text_blank"),
                shown(f + "league_Final"),
                shown(f + "league_ChallengeCup"),
                bracketShown(p->top8),
                {placeShown(p->finalBox.slots[0]), placeShown(p->finalBox.slots[1])},
                {placeShown(p->challengeCup.slots[0]), placeShown(p->challengeCup.slots[1])}};
    }
    size_t sent(const char* action) const { return server.receivedFor(action).size(); }
};

// Tab by tab of league 1 in the sample: every place, line and plate. Tab 1 holds the record-string cases
// at battle count 3 (W alone, W L, W W, L W, W W L, L L and W L W for a half winner), tab 2 a winner at
// battle count 2, tab 3 only empty records, tab 4 a winner at battle count 1; a guild at place 70 is on
// no tab.
TEST_F(MatchPanelTest, GroupTabsDrawTheRecordStringsOfTheirPlaces) {
    ASSERT_NO_FATAL_FAILURE(openBracket());
    EXPECT_EQ(sent(kInfoPage), 1u);
    EXPECT_EQ(panel()->curTab, 1);
    EXPECT_EQ(text("League/Text"), "League 1");
    EXPECT_TRUE(shown("Tournament"));
    EXPECT_FALSE(shown("Tournament_Roundof8"));

    struct Case {
        int tab;
        BracketShown first, second;
    };
    const std::string fable = "<" + kZw + "i>Fable<" + kZw + "/i>";
    const Case cases[] = {
        {1,
         {{"Crown*", "Aurora", "Basalt", "L1 Guild 4", "Cinder*", "L1 Guild 6", "Dune", "L1 Guild 8"}, "nnww", "Aurora"},
         {{"Ember*", fable, "L1 Guild 11", "L1 Guild 12", "L1 Guild 13", "Titan*", "L1 Guild 15", "L1 Guild 16"},
          "wnwn",
          "Titan"}},
        {2,
         {{"Gale*", "L1 Guild 18", "L1 Guild 19", "L1 Guild 20", "L1 Guild 21", "L1 Guild 22", "L1 Guild 23",
           "L1 Guild 24"},
          "wnnn",
          "-"},
         {{"L1 Guild 25", "Harbor", "L1 Guild 27", "L1 Guild 28", "L1 Guild 29", "L1 Guild 30", "L1 Guild 31",
           "L1 Guild 32"},
          "wnnn",
          "-"}},
        {3, {plainPlaces(1, 33, 40), "nnnn", "-"}, {plainPlaces(1, 41, 48), "nnnn", "-"}},
        {4,
         {{"Quartz*", "L1 Guild 50", "L1 Guild 51", "L1 Guild 52", "L1 Guild 53", "L1 Guild 54", "L1 Guild 55",
           "L1 Guild 56"},
          "nnnn",
          "-"},
         {plainPlaces(1, 57, 64), "nnnn", "-"}},
    };
    // Tab 4 first, then the others in turn: each tab's own marks only.
    for (int tab : {4, 1, 2, 3, 4}) {
        const auto& c = cases[tab - 1];
        SCOPED_TRACE("tab " + std::to_string(tab));
        tapTab(tab);
        EXPECT_EQ(panel()->curTab, tab);
        const auto g = group();
        EXPECT_TRUE(g.halves);
        EXPECT_FALSE(g.note);
        EXPECT_EQ(g.first, c.first);
        EXPECT_EQ(g.second, c.second);
        bool consistent = false;
        EXPECT_EQ(checkedTab(&consistent), tab);
        EXPECT_TRUE(consistent);
    }

    // The place's emblem and legion icon.
    tapTab(1);
    auto* aurora = panel()->groupHalves[0].slots[1];
    ASSERT_TRUE(aurora->imgEmblem->sprite);
    EXPECT_EQ(aurora->imgEmblem->sprite->name, "ui_dept_emblem_mobile");
    EXPECT_TRUE(aurora->objMecha->activeSelf());
    EXPECT_FALSE(aurora->objMagi->activeSelf());
    auto* crown = panel()->groupHalves[0].slots[0];
    EXPECT_FALSE(crown->objMecha->activeSelf());
    EXPECT_TRUE(crown->objMagi->activeSelf());
    EXPECT_TRUE(crown->objDefeat->activeSelf()) << "the defeat frame is never switched";
    EXPECT_EQ(text("ToggleGroup_Team/Toggle1/Label"), "Group A");
    EXPECT_EQ(text("ToggleGroup_Team/Toggle5/Label"), "Top 8");
}

TEST_F(MatchPanelTest, TopEightTabDrawsPlacesLinesPlateAndTheFinal) {
    ASSERT_NO_FATAL_FAILURE(openBracket());
    platform::LogCapture log;
    tapTab(5);
    EXPECT_FALSE(shown("Tournament"));
    EXPECT_TRUE(shown("Tournament_Roundof8"));
    const auto t = top8();
    EXPECT_TRUE(t.bracket);
    EXPECT_FALSE(t.blank);
    EXPECT_FALSE(t.finalNote);
    EXPECT_FALSE(t.finalBox) << "the second final box is never shown";
    EXPECT_TRUE(t.cup);
    // Place by placementId2; the guild at place 9 is drawn nowhere.
    EXPECT_EQ(t.top8, (BracketShown{{"Titan*", "Crown", "Gale", "Quartz", "Aurora", "Ember", "Harbor*", "Dune"},
                                    "wnww",
                                    "Harbor"}));
    EXPECT_TRUE(log.contains("top-8 place out of range")) << "the guild at place 9";
    EXPECT_EQ(t.cupPlaces, (V{"Titan", "Harbor*"}));
    EXPECT_EQ(t.finalPlaces, (V{"#", "#"}));
    const std::string f = "Tournament_Roundof8/Tournament_Final/";
    EXPECT_EQ(text(f + "league_ChallengeCup/Text"), "Final");
    EXPECT_EQ(text(f + "league_Final/Text"), "Tournament");
    EXPECT_EQ(text(f + "league_ChallengeCup/Text_realtime"), "LIVE");
    EXPECT_EQ(text(f + "text_blank"), "Not entered");
    bool consistent = false;
    EXPECT_EQ(checkedTab(&consistent), 5);
    EXPECT_TRUE(consistent);
}

// League 2 has its 64 guilds without results and no top 8; league 3 has no data at all. Every view
// returns to its reset state on a league without its data; the buttons stop at 1 and at the last league.
TEST_F(MatchPanelTest, TheLeagueButtonsWalkTheLeaguesAndALeagueWithoutDataShowsTheResetState) {
    ASSERT_NO_FATAL_FAILURE(openBracket());
    EXPECT_EQ(panel()->maxLeague, 3);
    const Top8Shown reset8{false, true, true, true, false, false, kEmptyBracket, {"#", "#"}, {"#", "#"}};

    size_t before = clicks();
    tap("League/Btn_prev");
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(panel()->curLeague, 1);
    EXPECT_EQ(text("League/Text"), "League 1");
    EXPECT_EQ(group().first.plate, "Aurora") << "nothing rebuilt";

    // Tab 1 of league 1 in full, two leagues on: league 3 has no list of guilds.
    tap("League/Btn_next");
    tap("League/Btn_next");
    EXPECT_EQ(text("League/Text"), "League 3");
    auto g = group();
    EXPECT_FALSE(g.halves);
    EXPECT_TRUE(g.note);
    EXPECT_EQ(text("Tournament/text_blank"), "Not entered");
    EXPECT_EQ(g.first, kEmptyBracket);
    EXPECT_EQ(g.second, kEmptyBracket);

    before = clicks();
    tap("League/Btn_next");
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(panel()->curLeague, 3);

    // League 2: its own guild on group B's second place, no marks.
    tap("League/Btn_prev");
    tapTab(2);
    g = group();
    EXPECT_TRUE(g.halves);
    EXPECT_EQ(g.first.places[1], "Night Owls");
    EXPECT_EQ(g.first.places[0], "L2 Guild 17");
    EXPECT_EQ(g.first.lines + g.second.lines, "nnnnnnnn");

    // The top 8 of league 1 in full, then league 2 without one, then league 3.
    tap("League/Btn_prev");
    tapTab(5);
    EXPECT_TRUE(top8().bracket);
    tap("League/Btn_next");
    auto t = top8();
    EXPECT_EQ(std::tie(t.bracket, t.blank, t.blankNote, t.finalNote, t.finalBox, t.cup),
              std::tie(reset8.bracket, reset8.blank, reset8.blankNote, reset8.finalNote, reset8.finalBox, reset8.cup));
    EXPECT_EQ(t.top8, kEmptyBracket);
    EXPECT_EQ(t.cupPlaces, reset8.cupPlaces);
    EXPECT_EQ(text("Tournament_Roundof8/TournamentBlank/text_blank"), "Not entered");
    tap("League/Btn_next");
    t = top8();
    EXPECT_FALSE(t.bracket);
    EXPECT_TRUE(t.blank);
    EXPECT_EQ(t.top8, kEmptyBracket);
}

// The sub-tab is kept by the panel across closing and reopening, the league starts at 1 again, the
// reply of the new opening is drawn, and the tab shown is rebuilt when it is tapped again.
TEST_F(MatchPanelTest, TheSubTabIsKeptTheLeagueStartsAtOneAndTappingTheShownTabRebuildsIt) {
    ASSERT_NO_FATAL_FAILURE(openBracket());
    tapTab(3);
    tap("League/Btn_next");
    EXPECT_EQ(panel()->curLeague, 2);
    ASSERT_NO_FATAL_FAILURE(closePopup());

    ASSERT_NO_FATAL_FAILURE(openBracket());
    EXPECT_EQ(sent(kInfoPage), 2u) << "asked anew at each opening";
    EXPECT_EQ(panel()->curTab, 3);
    EXPECT_EQ(panel()->curLeague, 1);
    EXPECT_EQ(text("League/Text"), "League 1");
    EXPECT_EQ(group().first.places[0], "L1 Guild 33");
    bool consistent = false;
    EXPECT_EQ(checkedTab(&consistent), 3);
    EXPECT_TRUE(consistent);

    // The stored reply changes under the shown tab: a tap on that tab draws it, with two click sounds.
    auto s = WarDataSet::getTourSchedule(1);
    ASSERT_TRUE(s && s->guildList);
    for (auto& guild : *s->guildList)
        if (guild->placementId1 == 32) guild->record1 = "WW";
    const size_t before = clicks();
    tapTab(3);
    EXPECT_EQ(clicks(), before + 2);
    EXPECT_EQ(group().first, (BracketShown{{"L1 Guild 33*", "L1 Guild 34", "L1 Guild 35", "L1 Guild 36", "L1 Guild 37",
                                           "L1 Guild 38", "L1 Guild 39", "L1 Guild 40"},
                                          "wnnn",
                                          "-"}));
}

// Finals the server may send short: without "top_2" the final stays hidden; one guild shows the other side
// empty; none shows both empty. A top 8 without results marks nothing.
TEST_F(MatchPanelTest, AFinalShortOfAGuildShowsTheMissingSideEmpty) {
    const json guild = {{"name", "Crown"}, {"legion", "Magi"}, {"placementId2", 3}, {"group_winner2", true}};
    const json other = {{"name", "Dune"}, {"legion", "Magi"}, {"placementId2", 5}};
    struct Case {
        const char* name;
        json top2;  // null: absent
        bool cup, finalNote;
        V cupPlaces;
    };
    const Case cases[] = {
        {"no final", nullptr, false, true, {"#", "#"}},
        {"one guild", json::array({guild}), true, false, {"Crown*", "#"}},
        {"none", json::array(), true, false, {"#", "#"}},
        {"both", json::array({other, guild}), true, false, {"Dune", "Crown*"}},
    };
    bool opened = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json league = {{"league", 1}, {"top_8", json::array({guild, other})}};
        if (!c.top2.is_null()) league["top_2"] = c.top2;
        server.setReply(kInfoPage, {{"tourny_info_page_response", {{"match", json::array({league})}}}});
        if (opened) {
            ASSERT_NO_FATAL_FAILURE(closePopup());
        }
        ASSERT_NO_FATAL_FAILURE(openBracket());
        opened = true;
        if (panel()->curTab != 5) tapTab(5);
        const auto t = top8();
        EXPECT_TRUE(t.bracket);
        EXPECT_EQ(t.top8, (BracketShown{{"#", "#", "#", "Crown", "#", "Dune", "#", "#"}, "nnnn", "-"}));
        EXPECT_EQ(t.cup, c.cup);
        EXPECT_EQ(t.finalNote, c.finalNote);
        EXPECT_EQ(t.cupPlaces, c.cupPlaces);
        EXPECT_FALSE(t.finalBox);
    }
}

}  // namespace
}  // namespace game
