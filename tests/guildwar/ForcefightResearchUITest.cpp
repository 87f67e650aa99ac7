// The guild war research screen over the local server: the gauges at level 0, in the middle, at the top
// and with rows missing, the research press and the refresh redrawing from their replies, a shorter
// ranking after a longer one, medals and rank texts, a reply without a ranking, a refused request, and the
// resource texts with their listeners.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Form.h"
#include "core/foundation/Updater.h"
#include "guildwar/ForcefightResearchUI.h"
#include "guildwar/WarDataSet.h"
#include "platform/LogSink.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using Type = UI::Type;
using testing_support::isShown;
using testing_support::screenAs;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;
using V = std::vector<std::string>;

constexpr const char* kResearchAction = "war/WarResearch";
constexpr const char* kResearchRankAction = "war/WarResearchRank";
// Prefix of the resource texts. It ends in a slash so that a child path such as "FP/Text" can be
// appended directly.
const std::string kResearchBar = "PopUP/frame/ResourceBar/";

// Levels 0 to 5 of a type: next_exp 100, 200, 300, 600, 1000, -1; values 1, 2, 4, 7, 11, 16.
json researchTableRows(int type, int fromLevel = 0) {
    // The next_exp figures are running totals, not the cost of one level, so a gauge subtracts the
    // total of the level below. At level 3 with 450 exp it shows 450 - 300 = 150 of 600 - 300 =
    // 300. The -1 marks the top level, which has no next total. A fromLevel above 0 leaves out the
    // lowest rows, to test a level whose predecessor is missing.
    const int next[6] = {100, 200, 300, 600, 1000, -1};
    const int value[6] = {1, 2, 4, 7, 11, 16};
    json rows = json::array();
    for (int l = fromLevel; l <= 5; ++l)
        rows.push_back({{"type", type}, {"level", l}, {"name", "r"}, {"value", value[l]}, {"next_exp", next[l]}});
    return rows;
}

// The arguments are four pairs of level and exp, for research types 1 to 4 in that order. The exp
// is the total gathered so far, on the same scale as next_exp in the table.
json researchGuildWar(int l1, int x1, int l2, int x2, int l3, int x3, int l4, int x4) {
    return {{"guild_id", 7},          {"name", "Own"},          {"research1_level", l1}, {"research1_exp", x1},
            {"research2_level", l2},  {"research2_exp", x2},    {"research3_level", l3}, {"research3_exp", x3},
            {"research4_level", l4},  {"research4_exp", x4}};
}

json researchRankEntry(int rank, const std::string& name, int level, int exp) {
    return {{"rank", rank}, {"player_id", 100 + rank}, {"player_name", name}, {"player_level", level}, {"use_exp", exp}};
}

class ForcefightResearchUITest : public testing_support::ScreenTest {
  protected:
    // Fills the locale and the data sets before a test opens the screen, because the first drawing
    // reads them. The four types cover a gauge at level 0, one in the middle, one at the top and
    // one whose row below is missing.
    void SetUp() override {
        ScreenTest::SetUp();
        Locale::localeDataProc(std::string(
            "RANK||#{0}\nFORCEFIGHT_RESEARCH_TITLE_1||Patch training\nFORCEFIGHT_RESEARCH_TITLE_2||Cheat training\n"
            "FORCEFIGHT_RESEARCH_DESCRIPTION_1||Patch +{0}%\nFORCEFIGHT_RESEARCH_DESCRIPTION_2||Cheat +{0}%\n"
            "FORCEFIGHT_RESEARCH_DESCRIPTION_3||Publi +{0}%\nFORCEFIGHT_RESEARCH_DESCRIPTION_4||Critical +{0}%\n"
            "FORCEFIGHT_RESEARCH_LEVELUP_BTN_DESC||Up +{0}%\nFORCEFIGHT_RESEARCH_LEVELUP_BTN_MAX_LEVEL||Max\n"
            "FORCEFIGHT_RESEARCH_TITLE||War research\n"));
        json rows = researchTableRows(1);
        // The temporary array returned here stays alive for the whole loop, because the range
        // binds to it directly. Its rows can therefore be taken by reference while they are copied
        // into the joint table.
        for (auto& r : researchTableRows(2)) rows.push_back(r);
        for (auto& r : researchTableRows(3)) rows.push_back(r);
        for (auto& r : researchTableRows(4, 1)) rows.push_back(r);  // type 4 lacks level 0
        WarDataSet::setDataSet(platform::json::Value(json{{"guildwar_research", rows}}));
        PlayerDataSet::setPlayer(json{{"id", 5}, {"level", 30}, {"cash", 1234567}, {"force_coin", 45678}});
        store(json{{"guild_war", researchGuildWar(0, 30, 3, 450, 5, 2000, 1, 50)},
                   {"war_player", {{"force_point", 12400}}},
                   {"research_rank_list", json::array({researchRankEntry(1, "Ann", 40, 1500), researchRankEntry(2, "Bo", 38, 900),
                                                       researchRankEntry(3, "Cy", 35, 800), researchRankEntry(4, "<b>Di</b>", 30, 120),
                                                       researchRankEntry(5, "Ed", 12, 0)})}});
    }
    // Takes the same shape as the inner object of a server reply and hands the whole of it to the
    // three setters, with one key meant for each. A test may leave keys out, as the one with
    // missing rows does when it passes just guild_war.
    static void store(const json& payload) {
        const platform::json::Value v(payload);
        WarDataSet::setGuildWar(v);
        WarDataSet::setWarPlayer(v);
        WarDataSet::setResearchRankList(v);
    }

    // Uses EXPECT because googletest's ASSERT macros need a function that returns void. A failure
    // here does not stop the test, so a caller that goes on to use the pointer checks it for null
    // first.
    ForcefightResearchUI* open() {
        UIManager::load(Type::forcefight_research);
        EXPECT_TRUE(settle());
        EXPECT_TRUE(screenShown(Type::forcefight_research));
        return screenAs<ForcefightResearchUI>(Type::forcefight_research);
    }
    static platform::GameObject* view() { return screenView(Type::forcefight_research); }
    // Name | level | effect | gauge | fill | button | cost of the research slot of a type.
    static V slotTexts(ForcefightResearchUI* ui, int type) {
        // Reads the texts from the view objects rather than from the data sets, so a value that
        // was stored but not drawn is noticed. A slot without a gauge image gives "-1.00", which
        // no real fill produces. The at() throws if the type has no slot.
        auto* s = ui->researchDict.at(type);
        auto* o = s->gameObject();
        char fill[16];
        std::snprintf(fill, sizeof fill, "%.2f", s->imgGauge ? s->imgGauge->fillAmount() : -1.0f);
        return {textOf(o, "test_name"),         textOf(o, "test_Level"),        textOf(o, "text"),
                textOf(o, "Guage/background/Text"), fill,                         textOf(o, "Btn/button/Text"),
                textOf(o, "Btn/button/FP/Text")};
    }
    // Rank (or medal) | name | level | score of every ranking row shown.
    static V rankRows(ForcefightResearchUI* ui) {
        // Rows left over from a longer ranking stay in rankDict but are inactive, so they are
        // skipped here. The medal name stands in front of the rank text. A medal row reads
        // "gold|Ann|(Lv.40)|1,500" because its rank text is empty, and a row without a medal reads
        // "#4|...".
        V out;
        for (auto& [p, row] : ui->rankDict) {
            auto* o = row->gameObject();
            if (!o->activeSelf()) continue;
            std::string medal = isShown(o, "Rank/icon_gold")     ? "gold"
                                : isShown(o, "Rank/icon_silver") ? "silver"
                                : isShown(o, "Rank/icon_bronze") ? "bronze"
                                                                 : "";
            out.push_back(medal + textOf(o, "Rank/Text") + "|" + textOf(o, "Player/Text_name") + "|" +
                          textOf(o, "Player/Text_level") + "|" + textOf(o, "Text_Score"));
        }
        return out;
    }
    // The texts from position n on.
    static V from(const V& texts, size_t n) { return V(texts.begin() + static_cast<long>(n), texts.end()); }
    size_t sent(const char* action) const { return server.receivedFor(action).size(); }
};

TEST_F(ForcefightResearchUITest, GaugesAtLevelZeroInTheMiddleAtTheTopAndWithRowsMissing) {
    auto* ui = open();
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->researchDict.size(), 4u);
    // The button's figure is the value of this level less the value of the level below. Type 2 at
    // level 3 gives 7 - 4 = 3, hence "Up +3%", while its effect text shows the full 7. Level 0 has
    // nothing below it, so its value of 1 counts whole.
    EXPECT_EQ(slotTexts(ui, 1), (V{"Patch training", "Lv.0", "Patch +1%", "30/100", "0.30", "Up +1%", "10"}));
    EXPECT_EQ(slotTexts(ui, 2), (V{"Cheat training", "Lv.3", "Cheat +7%", "150/300", "0.50", "Up +3%", "10"}));
    EXPECT_EQ(slotTexts(ui, 3)[1], "Lv.5");
    // At the top there is no next total, so the 2000 exp is not shown. The gauge stands full on
    // the span of the last step instead, 1000 - 600 = 400, and the button changes to the "Max"
    // text.
    EXPECT_EQ(from(slotTexts(ui, 3), 2), (V{"Publi +16%", "400/400", "1.00", "Max", "10"}));
    // Level 1 without the row below: the whole exp against the level's own figures.
    EXPECT_EQ(from(slotTexts(ui, 4), 1), (V{"Lv.1", "Critical +2%", "50/200", "0.25", "Up +2%", "10"}));
    // Each slot holds the icons of all four types, so the loop checks that the matching one is
    // shown and also that the other three are hidden.
    for (int type = 1; type <= 4; ++type) {
        auto* o = ui->researchDict.at(type)->gameObject();
        for (int icon = 1; icon <= 4; ++icon)
            EXPECT_EQ(isShown(o, "LabPortrait/LabMask/LabResearch/forcefight_research_" + std::to_string(icon)), icon == type)
                << type << " " << icon;
    }

    // A level the table lacks, and the top level with the rows below it missing.
    platform::LogCapture log;
    // The new table replaces the old one, which leaves type 2 at level 3 without a row and type 3
    // at level 5 with its own row but none below. The gauges must then fall back to "0/0" with a
    // fill of 0.00 instead of dividing by a zero span.
    store(json{{"guild_war", researchGuildWar(9, 5000, 3, 450, 5, 2000, 1, 50)}});
    WarDataSet::setDataSet(platform::json::Value(json{{"guildwar_research",
        json::array({{{"type", 1}, {"level", 9}, {"value", 1}, {"next_exp", 100}},
                     {{"type", 3}, {"level", 5}, {"value", 16}, {"next_exp", -1}}})}}));
    // Redraws the open screen straight from the data sets, with no request in between. The log
    // capture was created before this call, so it catches the line about missing rows.
    ui->BuildMain();
    EXPECT_EQ(from(slotTexts(ui, 2), 1), (V{"Lv.3", "", "0/0", "0.00", "", "10"}));
    EXPECT_EQ(from(slotTexts(ui, 3), 1), (V{"Lv.5", "Publi +16%", "0/0", "0.00", "Max", "10"}));
    EXPECT_TRUE(log.contains("research rows missing"));
}

TEST_F(ForcefightResearchUITest, AResearchPressAndTheRefreshRedrawFromTheirReplies) {
    auto* ui = open();
    ASSERT_NE(ui, nullptr);
    server.setReply(kResearchAction,
                    {{"war_research_response",
                      {{"guild_war", researchGuildWar(1, 130, 3, 450, 5, 2000, 1, 50)},
                       {"war_player", {{"force_point", 990}}},
                       {"research_rank_list", json::array({researchRankEntry(1, "Ann", 40, 1600), researchRankEntry(2, "Bo", 38, 900)})}}}});
    ASSERT_TRUE(testing_support::press(ui->researchDict.at(1)->gameObject(), "Btn/button"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields(kResearchAction), (server::Fields{{"type", "1"}}));
    // The total of 130 less the 100 of level 0 gives 30 of 200 - 100 = 100. Gauge, fill and button
    // happen to read the same as before the press, so the level and the effect text are what prove
    // the redraw here.
    EXPECT_EQ(from(slotTexts(ui, 1), 1), (V{"Lv.1", "Patch +2%", "30/100", "0.30", "Up +1%", "10"}));
    // The force points stand in two places, and both must follow the reply. A figure below a
    // thousand is written out, unlike the 12400 from SetUp, which shows as "12.4K".
    EXPECT_EQ(textOf(view(), kResearchBar + "FP/Text"), "990");
    EXPECT_EQ(textOf(view(), "PopUP/frame/ForceResearch/ForceFightPoint/Text"), "990");
    EXPECT_EQ(rankRows(ui), (V{"gold|Ann|(Lv.40)|1,600", "silver|Bo|(Lv.38)|900"}));

    // The top level's button still asks.
    ASSERT_TRUE(testing_support::press(ui->researchDict.at(3)->gameObject(), "Btn/button"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(kResearchAction), 2u);
    EXPECT_EQ(server.lastFields(kResearchAction), (server::Fields{{"type", "3"}}));

    // The refresh: a reply without a ranking empties it.
    server.setReply(kResearchRankAction, {{"war_research_rank_response",
                                           {{"guild_war", researchGuildWar(2, 250, 3, 450, 5, 2000, 1, 50)}}}});
    ASSERT_TRUE(testing_support::press(view(), "PopUP/frame/ForceResearch/btn_refresh"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(kResearchRankAction), 1u);
    // Level 2 with 250 exp: 250 - 200 = 50 of 300 - 200 = 100. Index 3 of the slot texts is the
    // gauge.
    EXPECT_EQ(slotTexts(ui, 1)[3], "50/100");
    EXPECT_TRUE(rankRows(ui).empty());
}

TEST_F(ForcefightResearchUITest, AShorterRankingReusesTheFirstRowsAndHidesTheRest) {
    auto* ui = open();
    ASSERT_NE(ui, nullptr);
    // The first three ranks show a medal and later ones the RANK text. Markup in a player's name
    // is broken up by a zero-width space after each "<", so the name shows as typed and is not
    // read as a tag.
    EXPECT_EQ(rankRows(ui), (V{"gold|Ann|(Lv.40)|1,500", "silver|Bo|(Lv.38)|900", "bronze|Cy|(Lv.35)|800",
                              "#4|<\u200Bb>Di<\u200B/b>|(Lv.30)|120", "#5|Ed|(Lv.12)|0"}));
    ASSERT_EQ(ui->rankDict.size(), 5u);
    // Keeps the row pointers so that the redraw can be shown to reuse the same objects and not
    // equal looking new ones.
    auto* first = ui->rankDict.at(0);
    auto* second = ui->rankDict.at(1);
    server.setReply(kResearchRankAction,
                    {{"war_research_rank_response",
                      {{"research_rank_list", json::array({researchRankEntry(4, "Fay", 20, 70), researchRankEntry(12, "Gil", 10, 5)})}}}});
    ASSERT_TRUE(testing_support::press(view(), "PopUP/frame/ForceResearch/btn_refresh"));
    ASSERT_TRUE(settle());
    // Ranks 4 and 12 land in positions 0 and 1, so rankDict is keyed by position and not by rank.
    // Those two rows carried gold and silver before, so the redraw also has to switch the old
    // medals off.
    EXPECT_EQ(rankRows(ui), (V{"#4|Fay|(Lv.20)|70", "#12|Gil|(Lv.10)|5"}));
    EXPECT_EQ(ui->rankDict.size(), 5u);
    EXPECT_EQ(ui->rankDict.at(0), first);
    EXPECT_EQ(ui->rankDict.at(1), second);
    for (int p = 2; p < 5; ++p) EXPECT_FALSE(ui->rankDict.at(p)->gameObject()->activeSelf()) << p;
}

TEST_F(ForcefightResearchUITest, ARefusedRequestKeepsTheLastDrawing) {
    auto* ui = open();
    ASSERT_NE(ui, nullptr);
    // Both are copies taken before the press, so they still hold the old drawing when compared
    // below.
    const V before = slotTexts(ui, 2);
    const V ranks = rankRows(ui);
    server.setStatus(kResearchAction, 403, "");
    ASSERT_TRUE(testing_support::press(ui->researchDict.at(2)->gameObject(), "Btn/button"));
    ASSERT_TRUE(settle());
    // Proves that the request did go out. Without this check the unchanged texts could simply mean
    // that the press did nothing.
    EXPECT_EQ(sent(kResearchAction), 1u);
    EXPECT_EQ(slotTexts(ui, 2), before);
    EXPECT_EQ(rankRows(ui), ranks);
    EXPECT_EQ(WarDataSet::curGuildwar->research2_level, 3);
}

TEST_F(ForcefightResearchUITest, ResourcesAndTheirListenersWhileShown) {
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(textOf(view(), kResearchBar + "Diamond/Text"), "1,234,567");
    EXPECT_EQ(textOf(view(), kResearchBar + "ForceCoin/Text"), "45,678");
    EXPECT_EQ(textOf(view(), kResearchBar + "FP/Text"), "12.4K");
    EXPECT_EQ(textOf(view(), "PopUP/frame/ForceResearch/Text_subject"), "War research");
    // Changes the record directly and then raises the callback by hand, so the new text can come
    // from the screen's listener alone, with no server reply involved.
    PlayerDataSet::player->cash = 42;
    Updater::runCallback(Updater::CallbackKey::resource_change_cash);
    EXPECT_EQ(textOf(view(), kResearchBar + "Diamond/Text"), "42");
    ASSERT_TRUE(testing_support::press(view(), "PopUP/close_icon"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::forcefight_research));
    PlayerDataSet::player->cash = 7;
    Updater::runCallback(Updater::CallbackKey::resource_change_cash);
    // The texts of the closed screen can still be read. They keep 42 although cash is now 7 and
    // the callback ran, which shows that the listener no longer acts once the screen is closed.
    EXPECT_EQ(textOf(screenView(Type::forcefight_research), kResearchBar + "Diamond/Text"), "42");
}

}  // namespace
}  // namespace game
