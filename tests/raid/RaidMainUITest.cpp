// The raid lobby over the local server: no data, the current floor with its marks, daily block and member
// rows, a floor without a row, the boss above the table's last floor and the arrows, earlier floors from
// the floor information, the attack checks in order, the refresh with its cooldown and the automatic
// refresh, the daily reward, back to the guild screen and the failure log.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Form.h"
#include "core/time/TimeControl.h"
#include "guardians/data/GuardianDataSet.h"
#include "guild/GuildDataSet.h"
#include "platform/LogSink.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "player/PlayerDataSet.h"
#include "raid/GuildbossDataSet.h"
#include "raid/RaidMainUI.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/ui/CommLoading.h"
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
using testing_support::screenAs;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;
using V = std::vector<std::string>;

// Keys for the server's record and its prepared replies. The page request answers for the boss's
// floor, the floor information for earlier floors.
constexpr const char* kRaidMainPage = "guildboss/GuildbossPage";
constexpr const char* kRaidMainFloorInfo = "guildboss/GuildbossFloorInfo";
constexpr const char* kRaidMainStart = "guildboss/GuildbossBattleStart";
const std::string kRaidMainRoot = "UI-DeptRaidMain/";
constexpr const char* kRaidMainZwsp = "\xE2\x80\x8B";  // what RichText::escape puts after "<"

// With exceptions off, an unreadable or invalid file yields a discarded json value, which the
// ASSERT_TRUE on initModel is there to stop.
json raidMainData(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// One battle entry as the server sends it. Rows are ranked by damage, highest first, and at breaks
// a tie: of two entries with equal damage the one with the smaller time comes first.
json raidBattle(int id, const char* name, int64_t damage, int64_t at) {
    return {{"player_id", id}, {"player_name", name}, {"damage", damage}, {"damage_change_at", at}};
}

// Starts each test with a running season, the boss on floor 12 and an own record with two tickets
// and party 2. Tests change the static data sets directly and then open the lobby, which draws
// from them without a request.
class RaidMainUITest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        GuildbossDataSet::reset();
        Locale::localeDataProc(std::string(
            "STAGE||Stage {0}\nRANK||#{0}\nSTART_BATTLE||Attack\nGUILD_RAID_STAGE_PREV_CLEARED||reward {0}\n"
            "GUILD_RAID_SEASON_END_TIME||ends {0}\nSTAGE_CHANGING_TRY_LATER||changing\n"
            "DIALOG_PARTY_NEED_OVER_ONE_ALLY||need one\nGUILD_RAID_NOT_SEASON||no season\n"
            "GUILD_RAID_CANNOT_START_BECAUSE_NO_HP||cleared\nGUILD_RAID_CANNOT_START_COUNT_OVER||no ticket\n"
            "GUILD_RAID_CANNOT_START_IN_BATTLE||in battle\nGUILD_RAID_NO_GUARDIAN_DECK||no deck\n"
            "GUILD_RAID_BOSS_NOT_AVAILABLE_PARTY||banned\nGUILD_RAID_GET_REWARD_COMPLETE||got it\n"));
        const json login = raidMainData("auth/Login.json");
        ASSERT_TRUE(GuardianDataSet::initModel(raidMainData("model/tables/guardian.json")));
        ASSERT_TRUE(GuildbossDataSet::initModel(raidMainData("model/tables/guildboss.json")));
        const json& game = login["login_data"]["game_data"];
        PlayerDataSet::setPlayer(game["player"]);
        GuardianDataSet::setGuardianList(game["guardian_data"]["guardian_list"], false);
        // isRun is static and some tests switch it off, so the old value is kept here and put back
        // in TearDown.
        savedRun = GameMain::isRun;
        GameMain::isRun = true;
        // Taken once, before setState uses it. Season end and battle start are offsets from this
        // one moment in server time.
        now = TimeControl::getServerConvertedTime2();
        // Floor 12 bans Patch: party 2 (Fatality, Goblet, Pebble) without Goblet fights there.
        GuardianDataSet::getGuardian("Goblet")->guildboss_party_2 = false;
        setState(12, 60000, 240000, 2, 2);
    }
    void TearDown() override { GameMain::isRun = savedRun; }

    // Season running, the boss on floor with its HP, the own record with tickets and party.
    void setState(int floor, int64_t cur, int64_t max, int ticket, int party) {
        // Builds new season, boss and player objects, so fields a test changed on the old ones,
        // such as battle_player or the season state, are gone after this call. The season closes
        // an hour after now.
        GuildbossDataSet::guildbossSeason =
            Bean::makeBean<GuildbossSeason>(json{{"close_at", now + 3600}, {"state_str", "running"}});
        GuildbossDataSet::guildbossMain =
            Bean::makeBean<GuildbossMain>(json{{"floor", floor}, {"cur_hp", cur}, {"max_hp", max}});
        GuildbossDataSet::playerGuildBoss =
            Bean::makeBean<PlayerGuildboss>(json{{"ticket", ticket}, {"current_party", party}});
        // Comes last because the member lists must match the current party just set.
        GuildbossDataSet::SetPartyMember();
    }
    // The setter takes a reply body, so the bare list is wrapped under the key the server uses.
    void battles(const json& list) {
        const json body = {{"guildboss_battle_list", list}};
        GuildbossDataSet::setGuildbossBattleList(body);
    }

    // Tests also call this while the lobby is already open; the second load must then draw the
    // current data again.
    void open() {
        UIManager::load(Type::guild_raid_main);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::guild_raid_main));
    }
    // Presses the button and waits for the request and its reply, so the caller can check the
    // result at once. A failed press ends only this helper.
    void tap(const std::string& path) {
        ASSERT_TRUE(press(view(), kRaidMainRoot + path)) << path;
        ASSERT_TRUE(settle());
    }
    static platform::GameObject* view() { return screenView(Type::guild_raid_main); }
    static RaidMainUI* ui() { return screenAs<RaidMainUI>(Type::guild_raid_main); }
    static std::string text(const std::string& path) { return textOf(view(), kRaidMainRoot + path); }
    static bool shown(const std::string& path) { return isShown(view(), kRaidMainRoot + path); }
    // A missing image gives -1, which no fill between 0 and 1 can match, so a wrong path fails the
    // comparison.
    static float fill(const std::string& path) {
        auto* image = platform::ui::getImage(view(), kRaidMainRoot + path);
        return image ? image->fillAmount() : -1.0f;
    }
    // The shown member rows: medal or rank text, name, damage.
    static V rows() {
        V out;
        auto content = platform::ui::findElement(view(), kRaidMainRoot + "DeptMember_Ranking/RankingList/Viewport/Content");
        if (!content) return out;
        // Rows are kept and hidden when the list gets shorter, so inactive children are skipped.
        // The first part joins the rank text and any medal shown: "#4" for the fourth row, "1st"
        // for the first.
        for (const auto& row : content->children()) {
            if (!row->activeSelf()) continue;
            std::string rank = textOf(row.get(), "Rank/Text");
            for (const char* medal : {"1st", "2nd", "3rd"})
                if (isShown(row.get(), std::string("Rank/icon_") + medal)) rank += medal;
            out.push_back(rank + "|" + textOf(row.get(), "Text_name") + "|" + textOf(row.get(), "Text_dmg"));
        }
        return out;
    }
    // Counts hidden rows too. Compared with rows(), this tells whether the screen reused its row
    // objects or made more.
    static size_t rowObjects() {
        auto content = platform::ui::findElement(view(), kRaidMainRoot + "DeptMember_Ranking/RankingList/Viewport/Content");
        return content ? content->children().size() : 0;
    }
    std::string floorSent() const {
        return server::field(server.lastFields(kRaidMainFloorInfo), "floor").value_or("");
    }
    size_t sent(const char* action) const { return server.receivedFor(action).size(); }
    // Gives "" when no toast was raised, so a missing message fails a comparison instead of
    // reading the end of an empty list.
    static std::string lastToast() {
        const auto t = testing_support::toastTexts();
        return t.empty() ? "" : t.back();
    }
    // A complete page reply with an empty battle list. Tests that need members replace that list;
    // ticket and party stay as in SetUp.
    json pageReply(int floor, int64_t cur, int64_t max) const {
        return {{"guildboss_page_response",
                 {{"guildboss_season", {{"close_at", now + 3600}, {"state_str", "running"}}},
                  {"guildboss_main", {{"floor", floor}, {"cur_hp", cur}, {"max_hp", max}}},
                  {"player_guildboss", {{"ticket", 2}, {"current_party", 2}}},
                  {"guildboss_battle_list", json::array()}}}};
    }

  public:
    bool savedRun = false;
    int64_t now = 0;
};

TEST_F(RaidMainUITest, WithoutSeasonOrBossTheScreenStaysEmpty) {
    // Battles are supplied on purpose: the empty member list then comes from the missing season or
    // boss, not from a lack of data.
    battles(json::array({raidBattle(1, "One", 10, 1)}));
    for (int missing = 0; missing < 2; ++missing) {
        SCOPED_TRACE(missing == 0 ? "no season" : "no boss");
        // Restores both objects in each round so that exactly one of them is missing.
        setState(12, 60000, 240000, 2, 2);
        if (missing == 0) GuildbossDataSet::guildbossSeason.reset();
        else GuildbossDataSet::guildbossMain.reset();
        open();
        EXPECT_EQ(text("Text_Date"), "");
        EXPECT_FALSE(shown("Complete"));
        EXPECT_FALSE(shown("Combating"));
        EXPECT_TRUE(rows().empty());
    }
    // Neither opening the lobby nor finding its data incomplete may trigger a request.
    EXPECT_EQ(server.received().size(), 0u);
}

TEST_F(RaidMainUITest, TheCurrentFloorShowsHpMarksRewardFlagAndTheMembersWithMedals) {
    GuildbossDataSet::isRewarded = true;
    // Handed over out of order. Two and Three have equal damage, and Two ranks higher because its
    // time 3 is earlier than 4. Five is listed although it did no damage.
    battles(json::array({raidBattle(4, "Four", 500, 9), raidBattle(1, "<b>Top</b>", 90000, 5),
                         raidBattle(2, "Two", 1200, 3), raidBattle(3, "Three", 1200, 4),
                         raidBattle(5, "Five", 0, 1)}));
    open();
    EXPECT_EQ(text("Stage/frame/Text"), "Stage 12");
    EXPECT_EQ(text("Gauge_BossHP/Text"), "60,000/240,000");
    // The mask covers the lost part of the bar: 1 - 60,000 / 240,000 = 0.75. A dead boss therefore
    // gives 1.
    EXPECT_FLOAT_EQ(fill("Gauge_BossHP/bar/HP_Mask"), 0.75f);
    EXPECT_EQ(text("Btn/Btn_Attack/Text"), "Attack 2/1");
    EXPECT_EQ(text("Text_reward"), "reward O");
    EXPECT_EQ(text("RaidBossName/bg/Text"), "Goblin") << "a boss without a definition shows its type";
    EXPECT_FALSE(shown("Monster/Sample")) << "and no skeleton";
    EXPECT_FALSE(shown("Complete"));
    EXPECT_FALSE(shown("Combating"));
    EXPECT_TRUE(shown("arrow_next")) << "shown on the current floor";
    EXPECT_TRUE(shown("arrow_prev"));
    // The name contains markup, so each "<" must be followed by the zero-width space; otherwise
    // the text would be drawn as bold instead of as typed.
    const std::string top = std::string("<") + kRaidMainZwsp + "b>Top<" + kRaidMainZwsp + "/b>";
    EXPECT_EQ(rows(), (V{"1st|" + top + "|90,000", "2nd|Two|1,200", "3rd|Three|1,200", "#4|Four|500", "#5|Five|0"}));

    // Set before the second opening, since the lobby draws from these values. Only two battles
    // remain, so three of the five rows made earlier must be hidden.
    battles(json::array({raidBattle(7, "Seven", 70, 1), raidBattle(8, "Eight", 80, 1)}));
    GuildbossDataSet::guildbossMain->battle_player = 3;
    GuildbossDataSet::guildbossMain->battle_start_at = now - 5;
    open();
    EXPECT_EQ(rows(), (V{"1st|Eight|80", "2nd|Seven|70"})) << "rows beyond the list stay hidden";
    EXPECT_EQ(rowObjects(), 5u) << "rows are reused, not made again";
    EXPECT_TRUE(shown("Combating")) << "another member's battle runs";
    // The arrow is visible on the boss's floor, so pressing it is possible; the handler itself has
    // to ignore it.
    tap("arrow_next");
    EXPECT_EQ(server.received().size(), 0u) << "the right arrow on the current floor does nothing";
}

TEST_F(RaidMainUITest, AFloorWithoutItsRowShowsTheRowBelowAsKilled) {
    setState(20, 0, 400000, 1, 2);  // the table has no floor 20
    open();
    // The stage text comes from the nearest row below, 19, while the HP numbers still come from
    // the boss record.
    EXPECT_EQ(text("Stage/frame/Text"), "Stage 19");
    EXPECT_EQ(text("Gauge_BossHP/Text"), "0/400,000");
    EXPECT_FLOAT_EQ(fill("Gauge_BossHP/bar/HP_Mask"), 1.0f);
    EXPECT_TRUE(shown("Complete"));
}

TEST_F(RaidMainUITest, ABossAboveTheLastFloorAndTheArrowsBetweenFloors) {
    setState(55, 700000, 1000000, 1, 2);  // the table ends at floor 50
    // The current HP is larger than the maximum on purpose: an earlier floor must look killed
    // whatever the reply says about it.
    server.setReply(kRaidMainFloorInfo, {{"guildboss_floor_info_response",
                                  {{"max_hp", 980000},
                                   {"cur_hp", 1234567},
                                   {"is_rewarded", true},
                                   {"guildboss_battle_list",
                                    {raidBattle(1, "Low", 10, 5), raidBattle(2, "High", 900, 9),
                                     raidBattle(3, "Early", 10, 1)}}}}});
    server.setReply(kRaidMainPage, pageReply(55, 600000, 1000000));
    open();
    EXPECT_EQ(text("Stage/frame/Text"), "Stage 50") << "the last row's floor";
    // The text is limited to the table's last row, but curFloor keeps the boss's true floor, which
    // the arrows need to find their way back.
    EXPECT_EQ(ui()->curFloor, 55);
    tap("arrow_prev");
    // The step counts from the last row, not from the boss: floor 55 is limited to 50, and one
    // less is 49, not 54.
    EXPECT_EQ(floorSent(), "49");
    EXPECT_EQ(ui()->curFloor, 49);
    EXPECT_EQ(text("Stage/frame/Text"), "Stage 49");
    EXPECT_EQ(text("Gauge_BossHP/Text"), "1234567/980,000") << "the current HP is written without grouping";
    // A full mask although 1,234,567 is above 980,000; the lost share computed from those numbers
    // would be negative.
    EXPECT_FLOAT_EQ(fill("Gauge_BossHP/bar/HP_Mask"), 1.0f);
    EXPECT_TRUE(shown("Complete"));
    EXPECT_FALSE(shown("Combating"));
    EXPECT_EQ(text("Text_reward"), "reward O");
    EXPECT_TRUE(shown("arrow_next"));
    EXPECT_TRUE(shown("arrow_prev"));
    // Low and Early both did 10 damage. Early's time 1 beats Low's 5, although the reply lists Low
    // first.
    EXPECT_EQ(rows(), (V{"1st|High|900", "2nd|Early|10", "3rd|Low|10"})) << "sorted and ranked here";

    tap("arrow_next");
    // Going right from 49 skips floor 50 and returns straight to the boss on 55. That uses the
    // page request, so the floor information count stays at 1.
    EXPECT_EQ(sent(kRaidMainPage), 1u) << "from the last floor minus 1 back to the boss's floor";
    EXPECT_EQ(sent(kRaidMainFloorInfo), 1u);
    EXPECT_EQ(ui()->curFloor, 55);
    // These are the page reply's numbers; the lobby opened with 700,000, so the boss was really
    // read again.
    EXPECT_EQ(text("Gauge_BossHP/Text"), "600,000/1,000,000");
    EXPECT_FALSE(shown("Complete"));
}

TEST_F(RaidMainUITest, EarlierFloorsStepByOneAndKeepWhatAReplyLeavesOut) {
    setState(3, 50, 60000, 1, 2);
    server.setReply(kRaidMainFloorInfo, {{"guildboss_floor_info_response",
                                  {{"max_hp", 40000}, {"cur_hp", 0}, {"is_rewarded", false},
                                   {"guildboss_battle_list", {raidBattle(1, "A", 5, 1)}}}}});
    open();
    // From floor 3 to floor 2. The reply says not rewarded, which turns the flag into an X.
    tap("arrow_prev");
    EXPECT_EQ(text("Gauge_BossHP/Text"), "0/40,000");
    EXPECT_EQ(text("Text_reward"), "reward X");
    // This reply holds only the maximum HP. Current HP and battle list must keep their values from
    // the floor 2 reply.
    server.setReply(kRaidMainFloorInfo, {{"guildboss_floor_info_response", {{"max_hp", 20000}}}});
    tap("arrow_prev");
    EXPECT_EQ(ui()->curFloor, 1);
    EXPECT_EQ(text("Gauge_BossHP/Text"), "0/20,000");
    EXPECT_EQ(rows(), (V{"1st|A|5"})) << "the list of the earlier reply stays";
    EXPECT_FALSE(shown("arrow_prev")) << "hidden on floor 1";
    // The arrow is hidden on floor 1, so the handler is called directly to show that it stops
    // there by itself and does not ask for floor 0.
    ui()->onClickLeftArrow();
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(kRaidMainFloorInfo), 2u) << "and it does nothing there";

    server.setReply(kRaidMainFloorInfo, {{"other", json::object()}});
    tap("arrow_next");
    // curFloor moves when the request is made, but the screen is redrawn only from a usable reply,
    // so here it says 2 while the text still says floor 1.
    EXPECT_EQ(ui()->curFloor, 2);
    EXPECT_EQ(text("Stage/frame/Text"), "Stage 1") << "a reply without its object changes nothing";
    // Passes both when there is no loading cover and when it is inactive. A cover left up after an
    // unusable reply would block the lobby.
    EXPECT_FALSE(UIManager::commLoading() && UIManager::commLoading()->gameObject()->activeSelf())
        << "but its cover ends";
    server.setReply(kRaidMainPage, pageReply(3, 50, 60000));
    tap("arrow_next");
    EXPECT_EQ(sent(kRaidMainPage), 1u) << "the boss's floor is asked by the page request";
    EXPECT_EQ(ui()->curFloor, 3);
    EXPECT_EQ(text("Stage/frame/Text"), "Stage 3");
}

TEST_F(RaidMainUITest, TheMembersListHoldsNoMoreBattlesThanTheGuildHasMembersOnEitherFloor) {
    // The guild's member limit caps the list; with no guild set, as in the other tests, this limit
    // of three does not apply.
    GuildDataSet::curGuild = std::make_shared<Guild>();
    GuildDataSet::curGuild->max_member = 3;
    json page = pageReply(12, 60000, 240000);
    // Listed from weakest to strongest, so cutting before sorting would keep One, Two and Three
    // instead of the strongest.
    page["guildboss_page_response"]["guildboss_battle_list"] = {
        raidBattle(1, "One", 100, 1), raidBattle(2, "Two", 200, 1), raidBattle(3, "Three", 300, 1),
        raidBattle(4, "Four", 400, 1), raidBattle(5, "Five", 500, 1)};
    server.setReply(kRaidMainPage, page);
    server.setReply(
        kRaidMainFloorInfo,
        {{"guildboss_floor_info_response",
          {{"max_hp", 40000},
           {"cur_hp", 0},
           {"guildboss_battle_list",
            {raidBattle(6, "Six", 6, 1), raidBattle(7, "Seven", 7, 1), raidBattle(8, "Eight", 8, 1),
             raidBattle(9, "Nine", 9, 1), raidBattle(10, "Ten", 10, 1), raidBattle(11, "Eleven", 11, 1)}}}}});
    open();
    // Capturing starts after the opening, so the logged counts belong to the refresh and the
    // arrow. Five battles for three places leave out 2, and six leave out 3.
    platform::LogCapture log;
    tap("btn_refresh");
    EXPECT_EQ(sent(kRaidMainPage), 1u);
    EXPECT_EQ(rows(), (V{"1st|Five|500", "2nd|Four|400", "3rd|Three|300"})) << "the strongest three";
    EXPECT_TRUE(log.contains("members left out:\t2"));
    tap("arrow_prev");
    EXPECT_EQ(rows(), (V{"1st|Eleven|11", "2nd|Ten|10", "3rd|Nine|9"}));
    // The stored list is cut, not just the rows drawn from it.
    EXPECT_EQ(ui()->battlePrevList.size(), 3u) << "the rest is not kept";
    EXPECT_TRUE(log.contains("members left out:\t3"));
    EXPECT_EQ(rowObjects(), 3u);
}

TEST_F(RaidMainUITest, TheAttackChecksComeInOrderAndARefusalSendsNothing) {
    // Each case spoils a state that would otherwise pass and names the toast expected. Where two
    // conditions fail together, the toast shows which check comes first.
    const struct {
        const char* name;
        std::function<void(RaidMainUITest&)> prepare;
        const char* toast;
    } cases[] = {
        {"the scene changes", [](RaidMainUITest&) { GameMain::isRun = false; }, "changing"},
        {"no party",
         [](RaidMainUITest&) {
             GuildbossDataSet::playerGuildBoss->current_party = 3;
             GuildbossDataSet::SetPartyMember();
         },
         "need one"},
        {"outside the season",
         [](RaidMainUITest&) { GuildbossDataSet::guildbossSeason->state = GuildbossSeasonState::waiting; },
         "no season"},
        {"an earlier floor with no ticket", [](RaidMainUITest& t) {
             GuildbossDataSet::playerGuildBoss->ticket = 0;
             // Both the ticket and the floor are wrong here. "cleared" instead of "no ticket"
             // proves that the floor is checked before the tickets.
             t.ui()->curFloor = 11;
         },
         "cleared"},
        {"no ticket", [](RaidMainUITest&) { GuildbossDataSet::playerGuildBoss->ticket = 0; }, "no ticket"},
        {"a battle runs",
         [](RaidMainUITest& t) {
             GuildbossDataSet::guildbossMain->battle_player = 9;
             GuildbossDataSet::guildbossMain->battle_start_at = t.now - 10;
         },
         "in battle"},
        {"a banned guardian in the party",
         [](RaidMainUITest&) { GuildbossDataSet::playerGuildBoss->current_party = 1; },
         "banned"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case: new data objects, and isRun back on, since the first case
        // switches it off.
        setState(12, 60000, 240000, 2, 2);
        GameMain::isRun = true;
        open();
        // Applied after the opening, because the checks read the state at the moment of the press,
        // not what the screen was drawn from.
        c.prepare(*this);
        tap("Btn/Btn_Attack/button");
        EXPECT_EQ(lastToast(), c.toast);
        EXPECT_TRUE(screenShown(Type::guild_raid_main));
    }
    // Covers all the cases at once: not one refusal reached the server.
    EXPECT_EQ(server.received().size(), 0u);

    GameMain::isRun = true;
    setState(12, 60000, 240000, 2, 2);
    open();
    // With the state valid again the request goes out. The server refuses it, so the lobby stays
    // and the effect on isRun can be checked.
    server.setStatus(kRaidMainStart, 403, R"({"message":"no"})");
    tap("Btn/Btn_Attack/button");
    EXPECT_EQ(sent(kRaidMainStart), 1u) << "every check passed";
    EXPECT_TRUE(GameMain::isRun) << "a refused start sets the game running again";
    EXPECT_TRUE(screenShown(Type::guild_raid_main));
}

TEST_F(RaidMainUITest, TheRefreshCooldownAndTheAutomaticRefresh) {
    server.setReply(kRaidMainPage, pageReply(12, 30000, 240000));
    open();
    tap("btn_refresh");
    EXPECT_EQ(sent(kRaidMainPage), 1u);
    EXPECT_EQ(text("Gauge_BossHP/Text"), "30,000/240,000");
    // The flag is true while the cooldown runs and false once a refresh is possible again, the
    // opposite of how its name reads.
    EXPECT_TRUE(ui()->isRefreshAble);
    // The cooldown lasts 2 seconds and the button fills with elapsed time: after 1 second it
    // stands at 1 / 2 = 0.5.
    ui()->update(1.0);
    EXPECT_FLOAT_EQ(fill("btn_refresh"), 0.5f);
    tap("btn_refresh");
    EXPECT_EQ(sent(kRaidMainPage), 1u) << "nothing during the cooldown";
    ui()->update(1.0);
    EXPECT_FALSE(ui()->isRefreshAble);
    EXPECT_FLOAT_EQ(fill("btn_refresh"), 1.0f);

    // Sets the automatic timer to a known start, so the steps below can hit its 10 seconds
    // exactly.
    ui()->autoTimer = 0;
    GameMain::isRun = false;
    // 9.5 seconds is just short of the limit; the next 0.5 reaches 10. With isRun off, that starts
    // the cooldown but sends no request.
    ui()->update(9.5);
    EXPECT_FALSE(ui()->isRefreshAble);
    ui()->update(0.5);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(kRaidMainPage), 1u) << "the scene stopped: no request";
    EXPECT_TRUE(ui()->isRefreshAble) << "but the cooldown runs";
    ui()->update(5.0);  // the automatic timer waits during the cooldown
    // The 5 second step only ended the cooldown and added nothing to the timer, so it stands at
    // 2.0 after this step, not 7.0.
    ui()->update(2.0);
    EXPECT_FLOAT_EQ(ui()->autoTimer, 2.0f);
    GameMain::isRun = true;
    // 2 + 8 = 10 seconds, this time with the game running, so the automatic refresh sends its
    // request.
    ui()->update(8.0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(kRaidMainPage), 2u);

    ui()->update(2.0);  // the cooldown ends
    // Set directly instead of through the arrow, so the only floor information request counted is
    // the one from the refresh.
    ui()->curFloor = 11;
    server.setReply(kRaidMainFloorInfo, {{"guildboss_floor_info_response", {{"max_hp", 220000}, {"cur_hp", 0}}}});
    tap("btn_refresh");
    EXPECT_EQ(sent(kRaidMainFloorInfo), 1u) << "an earlier floor refreshes its floor information";
    EXPECT_EQ(floorSent(), "11");
}

TEST_F(RaidMainUITest, TheDailyRewardStates) {
    // The reward can be claimed only when a battle was fought today and it has not been claimed
    // yet. The text shows today's battles out of one.
    const struct {
        const char* name;
        bool rewarded;
        int count;
        bool claimable;
        const char* text;
    } cases[] = {
        {"claimed", true, 1, false, "1/1"},
        {"no battle today", false, 0, false, "0/1"},
        {"fought, not claimed", false, 1, true, "1/1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GuildbossDataSet::playerGuildBoss->is_daily_rewarded = c.rewarded;
        GuildbossDataSet::playerGuildBoss->daily_count = c.count;
        open();
        EXPECT_EQ(shown("DailyReward/reward_on"), c.claimable);
        EXPECT_EQ(shown("DailyReward/reward_off"), !c.claimable);
        EXPECT_EQ(text("DailyReward/Text_Date"), c.text);
    }
    // The last case left the reward claimable, which the press below needs. The reply's record
    // marks it as claimed, and the button must switch over from that record.
    server.setReply("guildboss/GuildbossReceiveDailyReward",
                    {{"guildboss_receive_daily_reward_response",
                      {{"player_guildboss", {{"ticket", 1}, {"daily_count", 1}, {"is_daily_rewarded", true}}}}}});
    // The screen is not opened again, so the changed button and text come from handling the reply.
    tap("DailyReward/reward_on/button");
    EXPECT_EQ(lastToast(), "got it");
    EXPECT_FALSE(shown("DailyReward/reward_on"));
    EXPECT_TRUE(shown("DailyReward/reward_off"));
    EXPECT_EQ(text("DailyReward/Text_Date"), "1/1");
}

TEST_F(RaidMainUITest, ExitGoesToTheGuildScreenAndAFailedRequestIsOnlyLogged) {
    open();
    server.setStatus(kRaidMainPage, 500, "");
    platform::LogCapture log;
    tap("btn_refresh");
    const auto lines = log.lines();
    // Exactly one line must contain this text, in which the name is repeated three times. A
    // failure logged twice would fail here as well as one not logged at all.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("onFailReqBattleStartonFailReqBattleStartonFailReqBattleStart") !=
                                       std::string::npos;
                            }),
              1);
    EXPECT_TRUE(screenShown(Type::guild_raid_main));
    // Leaving works after the failed request too: the lobby closes and the guild screen takes its
    // place.
    tap("btn_exit");
    EXPECT_FALSE(screenShown(Type::guild_raid_main));
    EXPECT_TRUE(screenShown(Type::guild_main));
}

}  // namespace
}  // namespace game
