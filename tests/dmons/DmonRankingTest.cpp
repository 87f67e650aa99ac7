// The dmon ranking over the local server: the rows as the server sends them, medals, ranks and percent,
// the own row, another player's dmons in their order, and the title with an escaped name.
#include "dmons/DmonRankingPopup.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "dmons/DMonLogic.h"
#include "dmons/DmonDataSet.h"
#include "dmons/DmonSlot.h"
#include "guardians/data/GuardianDataSet.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;
using Type = UI::Type;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;

// Runs the ranking requests through DMonLogic against the local server and reads the popups they
// open. openRanking loads the popup from the request's callback, so DmonDataSet already holds the
// reply when the rows are built. rowText turns a row into one line and serves both the list and
// the separate own row. Tests put other replies in place with setReply; the list in DmonDataSet
// lives on between openings, and one test depends on that.
class DmonRankingTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openScreens());
        const std::string dir = server.server().dataDir();
        const auto tables = server::readFile(dir + "/model/tables/dmon.json");
        const auto guardians = server::readFile(dir + "/model/tables/guardian.json");
        const auto login = server::readFile(dir + "/auth/Login.json");
        ASSERT_TRUE(tables && guardians && login);
        ASSERT_TRUE(DmonDataSet::initModel(json::parse(*tables)));
        ASSERT_TRUE(GuardianDataSet::initModel(json::parse(*guardians)));
        // Copied into a value of its own, because the parsed document is a temporary that ends
        // with this statement.
        const json game = json::parse(*login)["login_data"]["game_data"];
        PlayerDataSet::setPlayer(game["player"]);
        DmonDataSet::setLoginDmonData(game["dmon_data"]);
        Locale::codeDict["RANK"] = "No. {0}";
        // The entry brings its own markup around the name, so the last test can tell the title's
        // tags from those in a player's name.
        Locale::codeDict["SOMEONE_DMON"] = "<b>{0}</b>'s dmons";
        ASSERT_TRUE(settle());
    }
    static platform::GameObject* ranking() { return screenView(Type::dmon_ranking); }
    static DmonRankingPopup* popup() { return testing_support::screenAs<DmonRankingPopup>(Type::dmon_ranking); }
    void openRanking() {
        DMonLogic::rankingDmon([] { UIManager::load(Type::dmon_ranking); });
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::dmon_ranking));
    }
    // A row as "medal or rank text | name | counts of phases 6, 5, 4, 3".
    static std::string rowText(platform::GameObject* row) {
        // A visible rank text overrides a medal, and with neither visible the rank stays empty and
        // the line starts with " | ". A hidden text and a shown empty one therefore read the same.
        std::string rank;
        for (int m = 1; m <= 3; ++m)
            if (isShown(row, "Rank/Icon/" + std::to_string(m))) rank = "medal " + std::to_string(m);
        if (isShown(row, "Rank/Text")) rank = textOf(row, "Rank/Text");
        std::string out = rank + " | " + textOf(row, "Nickname") + " |";
        for (const char* g : {"Maturity", "Adult", "Rookie", "Teen"}) out += " " + textOf(row, std::string(g) + "/Amount");
        return out;
    }
};

TEST_F(DmonRankingTest, TheRowsShowMedalsRanksAndPercentsInServerOrder) {
    openRanking();
    EXPECT_EQ(server.lastFields("dmon/DmonRanking").size(), 0u);
    ASSERT_EQ(DmonDataSet::dmon_ranking_list.size(), 120u);
    EXPECT_EQ(textOf(ranking(), "PopUp/Title"), "DEMONWORLD_RANKING");
    EXPECT_FALSE(isShown(ranking(), "PopUp/NoRank"));
    const auto& slots = popup()->list()->getISlotList();
    ASSERT_GE(slots.size(), 4u);
    const Names expected = {"medal 1 | Ranker001 | 0 1 3 1", "medal 2 | Ranker002 | 1 2 0 2",
                            "medal 3 | Ranker003 | 0 0 1 3", "No. 4 | Ranker004 | 1 1 2 4"};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(rowText(dynamic_cast<DmonRankingSlot*>(slots[i])->gameObject()), expected[i]);
    EXPECT_EQ(rowText(popup()->myInfo()->gameObject()), "No. 57 | Sample | 0 0 3 2");
    EXPECT_EQ(textOf(ranking(), "PopUp/MyInfo/Maturity/Text"), "DMON_GRADE_6");
    EXPECT_EQ(textOf(ranking(), "PopUp/MyInfo/Teen/Text"), "DMON_GRADE_3");

    // Rows built from rank values directly: percent, the edge ranks.
    struct Case {
        int rank;
        const char* shown;
    };
    // Rank -1 shows the percent instead, 12 becoming "12%". 100 still gets a number, while 101, 0
    // and -2 leave the field blank. The same slot is rebuilt each time, so 101 also proves that
    // the text of 100 is cleared.
    for (const Case c : {Case{-1, "12%"}, Case{100, "No. 100"}, Case{101, ""}, Case{0, ""}, Case{-2, ""}}) {
        SCOPED_TRACE(c.rank);
        auto row = std::make_shared<DmonRanking>();
        row->rank = c.rank;
        row->percent_rank = 12;
        row->player_name = "X";
        popup()->myInfo()->build(DmonRankingSlot::makeParam(row));
        EXPECT_EQ(rowText(popup()->myInfo()->gameObject()), std::string(c.shown) + " | X | 0 0 0 0");
    }
}

TEST_F(DmonRankingTest, AReplyWithoutAnOwnRowHidesItAndOneWithoutTheListKeepsTheRanking) {
    // The row gives only its phase 6 count and the reply has no own row, in contrast to the sample
    // reply, whose own row is shown as No. 57.
    server.setReply("dmon/DmonRanking",
                    json{{"dmon_ranking_response",
                          {{"dmon_count_rank_list", {{{"rank", 1}, {"player_name", "Only"}, {"phase6", 2}}}}}}});
    openRanking();
    EXPECT_FALSE(isShown(ranking(), "PopUp/MyInfo"));
    ASSERT_EQ(DmonDataSet::dmon_ranking_list.size(), 1u);
    // A reply without the list key is not an empty ranking: the one row from before stays. The
    // empty array sent further down is what brings up the NoRank node.
    server.setReply("dmon/DmonRanking", json{{"dmon_ranking_response", json::object()}});
    openRanking();
    ASSERT_EQ(DmonDataSet::dmon_ranking_list.size(), 1u) << "kept";
    EXPECT_EQ(DmonDataSet::dmon_ranking_list[0]->player_name, "Only");
    server.setReply("dmon/DmonRanking", json{{"dmon_ranking_response", {{"dmon_count_rank_list", json::array()}}}});
    openRanking();
    EXPECT_TRUE(isShown(ranking(), "PopUp/NoRank")) << "an empty ranking";
}

// Another player's dmons: owned ones only, highest phase first, then Patch before Publi before Cheat.
TEST_F(DmonRankingTest, ARowsButtonListsThatPlayersDmonsInOrderUnderAnEscapedTitle) {
    openRanking();
    // Index 1 is the row of Ranker002, the name the request has to carry.
    auto* second = dynamic_cast<DmonRankingSlot*>(popup()->list()->getISlotList()[1]);
    ASSERT_TRUE(second);
    ASSERT_TRUE(press(second->gameObject(), "Btn_demon"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("dmon/DmonRankingTeam"), (server::Fields{{"player_name", "Ranker002"}}));
    ASSERT_TRUE(screenShown(Type::dmon_ranking_team));
    auto* user = screenView(Type::dmon_ranking_team);
    EXPECT_EQ(textOf(user, "PopUp/Title"), "<b>Ranker002</b>'s dmons");
    ASSERT_TRUE(DmonDataSet::ranking_user_team_list);
    // Flattened to "type:phase" so that order and content are compared at once. Onyx at phase 0 is
    // dropped, and Mars, a Cheat dmon, comes after Goblet at the same phase 5.
    Names team;
    for (const auto& d : *DmonDataSet::ranking_user_team_list)
        team.push_back(d->dmon_type + ":" + std::to_string(d->phase));
    // The server's team: Sasquatch and Fatality at 6, Mars and Goblet at 5, Thorn and Quill at 4, Gale at 3,
    // Onyx at 0.
    EXPECT_EQ(team, (Names{"Sasquatch:6", "Fatality:6", "Goblet:5", "Mars:5", "Thorn:4", "Quill:4", "Gale:3"}));
    auto* popup = testing_support::screenAs<DmonUserPopup>(Type::dmon_ranking_team);
    ASSERT_TRUE(popup && popup->list());
    ASSERT_FALSE(popup->list()->getISlotList().empty());
    auto* card = dynamic_cast<DmonSlot*>(popup->list()->getISlotList().front());
    ASSERT_TRUE(card);
    EXPECT_TRUE(isShown(card->gameObject(), "Text")) << "the phase name";
    EXPECT_FALSE(isShown(card->gameObject(), "Portrait/text_genome"));
    ASSERT_TRUE(press(card->gameObject(), "Portrait/ButtonArea"));
    EXPECT_FALSE(screenShown(Type::dmon_info)) << "no touch action";

    // A name with markup is shown as written.
    DMonLogic::rankingTeam("<color=red>Evil", [] { UIManager::load(Type::dmon_ranking_team, DmonUserPopup::makeParam("<color=red>Evil")); });
    ASSERT_TRUE(settle());
    // A zero width space after the opening bracket keeps the name from being read as a tag, while
    // the bold tags of the entry stay intact. The escape takes exactly four hex digits, so the c
    // of color is not swallowed by it.
    EXPECT_EQ(textOf(user, "PopUp/Title"), "<b><\u200Bcolor=red>Evil</b>'s dmons");
    // The reply for this name brings no dmons, and the list ends up empty instead of keeping
    // Ranker002's team.
    EXPECT_TRUE(DmonDataSet::ranking_user_team_list->empty());
}

}  // namespace
}  // namespace game
