// The member's guild information popup over the local server: the tab kept across openings without a tab
// sound, the welfare lock toast, the level header with its experience gauge, the participation request
// with its stable order and empty message, and the ranking tab over an empty league.
#include <gtest/gtest.h>

#include "Form.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "GuildActions.h"
#include "core/net/CommUi.h"
#include "guild/ForcefightInfoPopup.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildLogic.h"
#include "guildwar/ForcefightRankingPanel.h"
#include "player/ContentOpenModel.h"
#include "platform/Audio.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game::forcefight_info_popup_test {
namespace {

using nlohmann::json;
using Type = UI::Type;
using testing_support::clickToggle;
using testing_support::isShown;
using testing_support::screenAs;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;
using V = std::vector<std::string>;

// Both tables share one order: tab n, counted from 1 as curTab does, is at index n - 1 in each.
constexpr const char* kInfoTabs[4] = {"PopUP/frame/TabMenu/tab/Tab_DeptLevel", "PopUP/frame/TabMenu/tab/Tab_Participation",
                                      "PopUP/frame/TabMenu/tab/Tab_DeptRanking", "PopUP/frame/TabMenu/tab/Tab_DeptBuff"};
constexpr const char* kInfoAreas[4] = {"PopUP/frame/DeptLevel", "PopUP/frame/Participation", "PopUP/frame/DeptRanking",
                                       "PopUP/frame/DeptBuff"};
constexpr const char* kPartContent = "PopUP/frame/Participation/frame_List/ScrollView/Viewport/Content";
constexpr const char* kPartEmpty = "PopUP/frame/Participation/DeptInfo_0";

// Returns a discarded value instead of throwing when the text is empty or malformed.
json infoPopupFile(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// next_exp is the total experience at which the level ends, counted from the start and not from
// the level before; -1 marks a top level with nothing to reach.
json levelRow(int level, int nextExp) {
    return {{"level", level}, {"next_exp", nextExp}, {"attendance_reward", "GEA_100"}, {"buf_type", "None"}};
}

// All members share the guild, the player id and both counts, so an order seen in the list can
// come only from grade, level or the place in the reply.
json counter(const char* name, int grade, int level) {
    return {{"guild_id", 5},         {"player_id", 0},       {"player_name", name}, {"player_level", level},
            {"grade", grade},        {"war_count", 1200},    {"guildboss_count", 3}};
}

// The tests open the popup on a loaded guild, replace single server replies where a case needs
// them, and read the result back from the widgets. Sound and request counts are running totals
// within a test unless a test clears them.
class ForcefightInfoPopupTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        CommUi::toast = [this](const std::string& text) { alerts.push_back(text); };
        std::ifstream in(std::string(GAME_ASSETS_DIR) + "/locale/English.txt");
        std::stringstream texts;
        texts << in.rdbuf();
        Locale::localeDataProc(texts.str());
        ASSERT_TRUE(GuildDataSet::initModel(platform::json::Value(infoPopupFile("model/tables/guild.json"))));
        // The player has to be set before lockWelfare is used, which reads rebirth_count from it.
        PlayerDataSet::setPlayer(
            platform::json::Value(infoPopupFile("auth/Login.json")["login_data"]["game_data"]["player"]));
        SoundControl::init(nullptr);
        // Registers the two clips whose plays sounds() counts: btn_menu for the main tabs and
        // btn_normal for the league buttons.
        for (const char* clip : {"btn_normal", "btn_menu"})
            ResourceManager::addTitleSound(clip, std::make_shared<platform::AudioClip>(platform::AudioClip{clip, 0.1}));
        GuildLogic::reqGuildInfo({});
        ASSERT_TRUE(settle());
        ASSERT_TRUE(GuildDataSet::getCurGuild());
    }
    // The dictionary is static; without the clear, a welfare lock set by one test would still hold
    // in the next.
    void TearDown() override { PlayerDataSet::contentOpenModelDic.clear(); }

    // Without a parameter the popup opens on the tab it was last on; makeParam(n) names the tab to
    // open.
    void open(UIParam param = nullptr) {
        UIManager::load(Type::forcefight_info, std::move(param));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::forcefight_info));
    }
    void close() {
        UIManager::unload(Type::forcefight_info, false);
        ASSERT_TRUE(settle());
    }
    // n counts from 1. Settling afterwards lets a request made by the tab be answered before the
    // test looks at the rows.
    void tab(int n) {
        ASSERT_TRUE(clickToggle(view(), kInfoTabs[n - 1]));
        ASSERT_TRUE(settle());
    }
    static platform::GameObject* view() { return screenView(Type::forcefight_info); }
    static ForcefightInfoPopup* popup() { return screenAs<ForcefightInfoPopup>(Type::forcefight_info); }
    // The number of the one area shown, 0 for none, -1 for several.
    static int shownArea() {
        // The first area found stores its number and a further one turns it into -1. With areas 1
        // and 3 shown it goes 0, 1, -1; a third one keeps -1, since -1 also counts as found.
        int found = 0;
        for (int i = 0; i < 4; ++i)
            if (isShown(view(), kInfoAreas[i])) found = found ? -1 : i + 1;
        return found;
    }
    // One "name|level|score" string for each active row, in child order. Inactive rows are skipped
    // because the list hides surplus rows rather than removing them; a content that can't be found
    // gives an empty list.
    static V participants() {
        V out;
        auto content = platform::ui::findElement(view(), kPartContent);
        if (!content) return out;
        for (const auto& row : content->children())
            if (row->activeSelf())
                out.push_back(textOf(row.get(), "frame/text_name") + "|" +
                              textOf(row.get(), "frame/memberinfo/text_memberlevel") + "|" +
                              textOf(row.get(), "frame/Text_ForceFightScore"));
        return out;
    }
    // Counts plays on the EffectSound channel by clip name. The recorder keeps adding up, so a
    // later expectation includes the sounds of earlier steps.
    static size_t sounds(const char* clip) {
        size_t n = 0;
        for (const auto& e : platform::AudioRecorder::plays("EffectSound")) n += e.clip == clip ? 1 : 0;
        return n;
    }
    // Locked asks for one rebirth more than the player has, so with 3 rebirths the limit is 4.
    // Unlocked asks for 0, which the player already meets. The row replaces an earlier one under
    // the same key, so the lock can be switched during a test.
    static void lockWelfare(bool locked) {
        auto row = std::make_shared<ContentOpenModel>();
        row->type = "GUILD_WELFARE";
        row->contentType = ContentOpenModel::ContentType::GUILD_WELFARE;
        row->limit_type = ContentOpenModel::LimitType::REBIRTH_COUNT;
        row->limit_value = locked ? PlayerDataSet::player->rebirth_count + 1 : 0;
        PlayerDataSet::contentOpenModelDic[ContentOpenModel::ContentType::GUILD_WELFARE] = row;
    }
    size_t sent(const char* action) const { return server.receivedFor(action).size(); }
};

TEST_F(ForcefightInfoPopupTest, TheExperienceHeaderFollowsTheLevelTableAndShowsZeroWithoutItsRows) {
    // The table leaves out levels 6 and 8 on purpose: levels 7 and 9 then have a row of their own
    // but none directly below, which the header needs for its starting point.
    ASSERT_TRUE(GuildDataSet::initModel(platform::json::Value(
        json{{"guild_model_set",
              {{"guildboss_level_model_list",
                {levelRow(1, 300), levelRow(2, 800), levelRow(3, 1500), levelRow(4, 2100), levelRow(5, -1),
                 levelRow(7, 3000), levelRow(9, -1)}}}}})));
    // The text is experience within the level over the level's span. Level 3 at 1000: level 2 ends
    // at 800 and level 3 at 1500, so 1000 - 800 = 200 over 1500 - 800 = 700. Level 5 is the top
    // and shows the span before it as full, 2100 - 1500 = 600, whatever the experience. Where a
    // needed row is absent the result is 0/0 with an empty gauge.
    const struct {
        int level, exp;
        const char* text;
        float fill;
    } cases[] = {
        {1, 120, "120/300", 0.4f},  {3, 1000, "200/700", 200.0f / 700.0f},
        {2, 300, "0/500", 0.0f},    {5, 99999, "600/600", 1.0f},
        {6, 10, "0/0", 0.0f},       {7, 2500, "0/0", 0.0f},  // no row 6 before level 7
        {9, 3000, "0/0", 0.0f},     {0, 0, "0/0", 0.0f},      // top level without the rows below it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.exp));
        const auto e = ForcefightInfoLevelPanel::expOf(c.level, c.exp);
        EXPECT_EQ(e.text, c.text);
        EXPECT_FLOAT_EQ(e.fill, c.fill);
    }
    ASSERT_TRUE(GuildDataSet::initModel(platform::json::Value(
        json{{"guild_model_set", {{"guildboss_level_model_list", {levelRow(1, 0)}}}}})));
    // Level 1 starts from 0 and needs no row below it, so a next_exp of 0 gives a span of 0. The
    // text still shows the experience, but the fill must stay 0, as 5 / 0 in float would be
    // infinite.
    EXPECT_EQ(ForcefightInfoLevelPanel::expOf(1, 5).text, "5/0");
    EXPECT_FLOAT_EQ(ForcefightInfoLevelPanel::expOf(1, 5).fill, 0.0f) << "no division by zero";

    // Through the header: the world's guild at level 3 with its table.
    ASSERT_TRUE(GuildDataSet::initModel(platform::json::Value(infoPopupFile("model/tables/guild.json"))));
    // In this table level 2 ends at 200 and level 3 at 900: 550 - 200 = 350 over 900 - 200 = 700,
    // hence the half-filled gauge.
    GuildDataSet::curGuild->level = 3;
    GuildDataSet::curGuild->exp = 550;
    open();
    EXPECT_EQ(shownArea(), 1);
    EXPECT_EQ(textOf(view(), "PopUP/frame/DeptLevel/Info/text_expamount"), "350/700");
    auto* gauge = platform::ui::getImage(view(), "PopUP/frame/DeptLevel/Info/gauge_DeptEXP/background/mask");
    ASSERT_TRUE(gauge);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 0.5f);
    EXPECT_EQ(textOf(view(), "PopUP/frame/DeptLevel/Info/text_level"), "Lv.3");
    EXPECT_EQ(textOf(view(), "PopUP/frame/DeptLevel/Info/text_name"), GuildDataSet::curGuild->name);
    EXPECT_TRUE(isShown(view(), "PopUP/frame/DeptLevel/Info/Embelm/icon_magi"));
    auto rows = platform::ui::findElement(view(), "PopUP/frame/DeptLevel/frame_List/ScrollView/Viewport/Content");
    // Only active children count, one for each level of the table; the content may also hold
    // inactive ones.
    size_t shown = 0;
    for (const auto& r : rows->children()) shown += r->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, GuildDataSet::guildLevelModelList.size());
}

TEST_F(ForcefightInfoPopupTest, TheParticipationListsByGradeThenLevelKeepingTheRepliesOrderForEqualMembers) {
    const char* kAction = "guild/GuildContentParticipation";
    // The reply mixes grades and levels so that its own order is not the expected one. Boss has
    // the lowest level but the highest grade and must come first; Dep50 must pass Dep40 by level.
    server.setReply(kAction, {{"guild_content_participation_response",
                               {{"guild_content_participation_list",
                                 {counter("M60a", 1, 60), counter("Dep40", 2, 40), counter("Boss", 3, 30),
                                  counter("M60b", 1, 60), counter("Dep50", 2, 50)}}}}});
    open();
    tab(2);
    EXPECT_EQ(shownArea(), 2);
    // M60a and M60b tie on both keys and keep the order of the reply, which calls for a stable
    // sort. The count of 1200 is shown with a thousands separator.
    EXPECT_EQ(participants(), (V{"Boss|Lv.30|1,200", "Dep50|Lv.50|1,200", "Dep40|Lv.40|1,200",
                                 "M60a|Lv.60|1,200", "M60b|Lv.60|1,200"}));
    EXPECT_FALSE(isShown(view(), kPartEmpty));
    // Showing the tab sends a single request.
    EXPECT_EQ(sent(kAction), 1u);

    // The equal members in the other order of the reply keep it.
    server.setReply(kAction, {{"guild_content_participation_response",
                               {{"guild_content_participation_list",
                                 {counter("M60b", 1, 60), counter("M60a", 1, 60), counter("<b>Boss</b>", 3, 30)}}}}});
    // The list is asked for when its tab comes up, and selecting the shown tab again does nothing,
    // so the test leaves for tab 1 and comes back.
    tab(1);
    tab(2);
    // Five rows were made before and three are filled now; the other two must not show their
    // former members.
    EXPECT_EQ(participants(), (V{"<b>Boss</b>|Lv.30|1,200", "M60b|Lv.60|1,200", "M60a|Lv.60|1,200"}))
        << "surplus rows hidden";
    const auto& partRows = testing_support::nodeOf(view(), kPartContent).children();
    ASSERT_FALSE(partRows.empty());
    auto* name = platform::ui::getText(partRows[0].get(), "frame/text_name");
    ASSERT_TRUE(name);
    // The string alone does not tell whether its tags would be drawn as tags, so the flag is
    // checked as well.
    EXPECT_FALSE(name->richText) << "a player's name shows as written";

    // A failure is not an empty answer: the three rows of the last good reply stay, and the empty
    // message stays hidden. The replies below succeed without members, and those do clear the
    // rows.
    server.setStatus(kAction, 500, "");
    tab(1);
    tab(2);
    EXPECT_EQ(participants().size(), 3u) << "a failed request leaves the last rows";
    EXPECT_FALSE(isShown(view(), kPartEmpty));

    // A reply without its object, one without the list and one with an empty list.
    for (const json& reply : {json::object(), json{{"guild_content_participation_response", json::object()}},
                              json{{"guild_content_participation_response",
                                    {{"guild_content_participation_list", json::array()}}}}}) {
        server.setReply(kAction, reply);
        tab(1);
        tab(2);
        EXPECT_TRUE(participants().empty());
        EXPECT_TRUE(isShown(view(), kPartEmpty));
        EXPECT_EQ(textOf(view(), kPartEmpty), "No participation recorded today.");
    }

    // The world's own counts: every member, Sven and Ada of equal grade and level in the world's order.
    server.clearReply(kAction);
    tab(1);
    tab(2);
    const V world = participants();
    // The first row is compared only up to the first separator, which is 7 characters of
    // "Sample|", so its level and score are left open.
    ASSERT_EQ(world.size(), 12u);
    EXPECT_EQ(world[0].substr(0, 7), "Sample|");
    EXPECT_EQ(world[1], "Rin|Lv.80|1");
}

TEST_F(ForcefightInfoPopupTest, TheTabIsKeptAcrossOpeningsWithoutATabSoundAndTheWelfareLockToasts) {
    open();
    EXPECT_EQ(shownArea(), 1);
    // The area comes up with the opening, not with a click, so no tab sound is due.
    EXPECT_EQ(sounds("btn_menu"), 0u);
    tab(3);
    EXPECT_EQ(shownArea(), 3);
    EXPECT_EQ(sounds("btn_menu"), 1u);
    // Called directly rather than by a click, so the guard under test is the one inside
    // changeMainTab.
    popup()->changeMainTab(3);
    EXPECT_EQ(sounds("btn_menu"), 1u) << "the shown tab again does nothing";
    close();
    open();
    // The popup was closed in between, so curTab has outlived the closing; the reopening passes no
    // tab.
    EXPECT_EQ(popup()->curTab, 3);
    EXPECT_EQ(shownArea(), 3);
    EXPECT_EQ(sounds("btn_menu"), 1u) << "no tab sound on reopening";

    lockWelfare(true);
    tab(4);
    // The refused tab still becomes the current one while area 3 stays on screen. That is why the
    // next opening tries tab 4 again and toasts a second time.
    EXPECT_EQ(popup()->curTab, 4);
    EXPECT_EQ(shownArea(), 3) << "the previous area stays";
    // The expected text is taken from the lock's own model, so the test does not depend on the
    // wording.
    const auto msg = PlayerDataSet::getContentOpenModel(ContentOpenModel::ContentType::GUILD_WELFARE)->getMsg();
    EXPECT_EQ(testing_support::toastTexts(), (V{msg}));
    auto* toggle = platform::ui::getToggle(view(), kInfoTabs[3]);
    ASSERT_TRUE(toggle);
    EXPECT_TRUE(toggle->isOn()) << "the welfare toggle stays on";
    close();
    open();
    EXPECT_EQ(popup()->curTab, 4);
    EXPECT_EQ(testing_support::toastTexts().size(), 2u) << "still locked: the toast again";

    // The lock is read when the tab is selected, so lifting it shows area 4 only at the next
    // opening.
    lockWelfare(false);
    close();
    open();
    EXPECT_EQ(shownArea(), 4);
    EXPECT_EQ(textOf(view(), "PopUP/frame/DeptBuff/frame_refresh/GearInfo/text"), "5K");
    // One for the click on tab 3 and one for the click on tab 4, which sounded although the tab
    // was locked. None of the reopenings adds to it.
    EXPECT_EQ(sounds("btn_menu"), 2u);
}

TEST_F(ForcefightInfoPopupTest, TheRankingTabShowsTheOwnGuildWithoutAPlaceAndTheEmptyMessage) {
    // An empty list is a valid answer, so the panel must show its message and still fill the own
    // guild's row with default values.
    server.setReply("war/WarRanking", {{"war_ranking_response", {{"war_rank_list", json::array()}}}});
    open(ForcefightInfoPopup::makeParam(3));
    EXPECT_EQ(shownArea(), 3);
    const std::string own = "PopUP/frame/DeptRanking/DeptRankingInfo/";
    // With no entry of its own in the reply, the guild gets "Unranked", zero counts and a blank
    // grade; only its name comes from curGuild.
    EXPECT_EQ(textOf(view(), own + "Text_ranking"), "Unranked");
    EXPECT_EQ(textOf(view(), own + "Text_winningrate"), "0W 0L");
    EXPECT_EQ(textOf(view(), own + "Text_ForcefightScore"), "0 pts");
    EXPECT_EQ(textOf(view(), own + "Text_DeptRankingGrade"), "");
    EXPECT_EQ(textOf(view(), own + "Text_name"), GuildDataSet::curGuild->name);
    EXPECT_TRUE(isShown(view(), "PopUP/frame/DeptRanking/frame_List/DeptInfo_0"));
    // value_or turns a field that was not sent into "", which fails the comparison instead of
    // reading an empty optional.
    EXPECT_EQ(server::field(server.lastFields("war/WarRanking"), "league").value_or(""), "1");
    EXPECT_TRUE(testing_support::press(view(), "PopUP/frame/DeptRanking/Btn_ForcefightRanking/btn_trato"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server::field(server.lastFields("war/WarRanking"), "league").value_or(""), "2");
    auto* info = screenAs<ForcefightInfoPopup>(Type::forcefight_info);
    ASSERT_TRUE(info && info->rankPanel);
    // The ranking panel keeps a curTab of its own for the league, apart from the popup's, which is
    // 3 here.
    EXPECT_EQ(static_cast<ForcefightRankingPanel*>(info->rankPanel)->curTab, 2);
    // Only the league button sounds; opening straight on the tab did not.
    EXPECT_EQ(sounds("btn_normal"), 1u);
}

TEST_F(ForcefightInfoPopupTest, TheRankingTabFillsItsRowsUnderTheOwnRowAndReusesThemWithoutTheirMedals) {
    // Builds one string for each active row: medal and place first, then name, record, grade and
    // score, so that a single comparison covers order, content and left-over medals.
    auto rows = [] {
        V out;
        auto content = platform::ui::findElement(view(), "PopUP/frame/DeptRanking/frame_List/ScrollView/Viewport/Content");
        for (const auto& row : content->children()) {
            if (!row->activeSelf()) continue;
            auto* r = row.get();
            // Collects every medal shown, so a reused row with an old one left on would give two
            // names run together. m + 5 skips "icon_", which turns "icon_gold" into "gold".
            std::string medal;
            for (const char* m : {"icon_gold", "icon_silver", "icon_bronze"})
                if (isShown(r, std::string("frame/icon_ranking/") + m)) medal += m + 5;
            out.push_back(medal + textOf(r, "frame/Text_ranking") + "|" + textOf(r, "frame/Text_name") + "|" +
                          textOf(r, "frame/Text_winningrate") + "|" + textOf(r, "frame/Text_DeptRankingGrade") + "|" +
                          textOf(r, "frame/Text_ForcefightScore"));
        }
        return out;
    };
    open(ForcefightInfoPopup::makeParam(3));
    // Comes from the local server's own data. "gold" with no number after it means that a row with
    // a medal leaves its place text blank.
    EXPECT_EQ(rows(), (V{"gold|Crown|12W 0L|Makina|4200 pts"}));
    const std::string own = "PopUP/frame/DeptRanking/DeptRankingInfo/";
    EXPECT_EQ(textOf(view(), own + "Text_ranking"), "Unranked") << "league 1 comes without the own row";
    ASSERT_TRUE(testing_support::press(view(), "PopUP/frame/DeptRanking/Btn_ForcefightRanking/btn_fehrsto"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(rows(), (V{"gold|Halo|7W 1L|Trato|1900 pts", "silver|Quill|6W 2L|Trato|1800 pts",
                         "bronze|Dusk|6W 2L|Trato|1700 pts"}));
    // This reply does carry the own guild, so its row changes from "Unranked" to fourth place,
    // below the three listed.
    EXPECT_EQ(V({textOf(view(), own + "Text_ranking"), textOf(view(), own + "Text_winningrate"),
                 textOf(view(), own + "Text_DeptRankingGrade"), textOf(view(), own + "Text_ForcefightScore")}),
              (V{"#4", "5W 2L", "Trato", "1520 pts"}));

    // One entry of place 9 without wins or losses. It lands on a row that showed a gold medal
    // before, so the medal must go and the record must fall back to 0W 0L instead of keeping the
    // old numbers.
    server.setReply("war/WarRanking",
                    {{"war_ranking_response",
                      {{"war_rank_list", json::array({{{"rank", 9}, {"name", "Oak"}, {"grade", 7}, {"ladder", 20}}})}}}});
    ASSERT_TRUE(testing_support::press(view(), "PopUP/frame/DeptRanking/Btn_ForcefightRanking/btn_trato"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(rows(), (V{"#9|Oak|0W 0L|Fehrsto|20 pts"}));
    // The reply has no own entry, and here the former values stay; "Unranked" above was shown
    // because nothing had come before.
    EXPECT_EQ(textOf(view(), own + "Text_ranking"), "#4") << "the own row kept";
    // The three rows made for the former league are all still held; two are merely hidden and wait
    // for a longer list.
    EXPECT_EQ(static_cast<ForcefightRankingPanel*>(popup()->rankPanel)->slotDict.size(), 3u);
}

}  // namespace
}  // namespace game::forcefight_info_popup_test
