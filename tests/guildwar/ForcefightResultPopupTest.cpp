// The war result popup and the grade popup: the result asked over HTTP, both views, missing ranks, the
// grade popup's three cases and its animation, the confirm button and the back key.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Form.h"
#include "core/foundation/Updater.h"
#include "guild/GuildDataSet.h"
#include "guildwar/ForcefightResultPopup.h"
#include "guildwar/WarDataSet.h"
#include "guildwar/WarLogic.h"
#include "platform/Effects.h"
#include "platform/ui/Find.h"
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
using testing_support::screenAs;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;

// With exceptions turned off, a missing or broken file gives a discarded json value instead of a
// throw.
json resultServerFile(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

class ForcefightResultPopupTest : public testing_support::ScreenTest {
  protected:
    // An ASSERT inside a helper returns from that helper alone, so the wrapper around openScreens
    // is needed to stop SetUp as well. The war data is reset because it is static and would
    // otherwise carry over from an earlier test.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openScreens());
        WarDataSet::reset();
        Locale::localeDataProc(std::string(
            "FORCEFIGHT_RESULT_RANKING_1||Rank {0}\nFORCEFIGHT_RESULT_RANKING_2||{0} wins\n"
            "FORCEFIGHT_RESULT_RANK_POINT_VALUE||{0} pts\nFORCEFIGHT_RESULT_FORCE_POINT_VALUE||{0} FP\n"
            "FORCEFIGHT_RESULT_KILLBONUS||bonus {0}\nFORCEFIGHT_RESULT_FORCE_COIN_VALUE||{0} coins\n"
            "RANK||#{0}\nWIN_SHORT||{0}W\nFORCEFIGHT_PROMOTION_DESCRIPTION||Up to {0}\n"
            "FORCEFIGHT_DEMOTION_DESCRIPTION||Down to {0}\nFORCEFIGHT_GRADE_NAME_8||Silver\n"
            "FORCEFIGHT_GRADE_NAME_7||Gold\nFORCEFIGHT_RESULT_RANKING_TITLE||Members ({0})\n"));
        ASSERT_TRUE(GuildDataSet::initModel(platform::json::Value(resultServerFile("model/tables/guild.json"))));
        Updater::addCallbackNoParam(Updater::CallbackKey::forcefight_result_popup_close, this,
                                    &ForcefightResultPopupTest::onClosed);
    }
    void TearDown() override {
        // The Updater outlives the fixture, and googletest builds a new fixture for each test. A
        // callback left registered would point to a destroyed object. The removal names the same
        // key, object and method as the registration.
        Updater::removeCallback(Updater::CallbackKey::forcefight_result_popup_close, this,
                                &ForcefightResultPopupTest::onClosed);
    }
    void onClosed() { ++closed; }

    // The gains are different numbers, so a text fed from the wrong field shows up. For instance,
    // the views show 45 from get_guild_per_exp and not 200 from get_guild_exp. Rank 2 has a name
    // but an empty skin, which is the case of a missing rank.
    static json result(bool win, int prev, int cur) {
        return {{"is_win", win},         {"ladder", 1520},      {"point", 30},          {"get_guild_exp", 200},
                {"rank", 2},             {"kill", 4},           {"get_force_point", 60}, {"get_force_add_point", 12},
                {"get_guild_per_exp", 45}, {"get_force_coin", 25}, {"prev_grade", prev}, {"cur_grade", cur},
                {"rank1_name", "Mika"},  {"rank1_skin", "Knight"}, {"rank1_kill", 6},
                {"rank2_name", "Gone"},  {"rank2_skin", ""},       {"rank2_kill", 0},
                {"rank3_name", "Tess"},  {"rank3_skin", "Ninja"},  {"rank3_kill", 1}};
    }
    // The first settle brings in the reply. A frame is then run, and the second settle lets
    // whatever that frame started come to rest before the test looks at the screens. It contains
    // ASSERTs, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void ask(const json& body) {
        server.setReply("war/WarResultView", {{"war_result_view_response", body}});
        WarLogic::reqWarResultView(41, nullptr);
        ASSERT_TRUE(settle());
        platform::FrameLoop::runFrames(1);
        ASSERT_TRUE(settle());
    }
    static platform::GameObject* view() { return screenView(Type::forcefight_battle_result); }
    static platform::GameObject* league() { return screenView(Type::forcefight_league_change); }
    static std::string text(const std::string& path) { return textOf(view(), path); }

    int closed = 0;
};

TEST_F(ForcefightResultPopupTest, AWonWarShowsTheVictoryViewWithItsRanksAndGains) {
    ASSERT_NO_FATAL_FAILURE(ask(result(true, 3, 3)));
    // The war id passed as the number 41 goes out as a text field.
    EXPECT_EQ(server::field(server.lastFields("war/WarResultView"), "war_id").value_or(""), "41");
    ASSERT_TRUE(screenShown(Type::forcefight_battle_result));
    EXPECT_TRUE(isShown(view(), "Victory"));
    EXPECT_FALSE(isShown(view(), "Defeat"));
    EXPECT_EQ(text("Victory/Rank/Text_Rank"), "Rank 2");
    EXPECT_EQ(text("Victory/Rank/Text_Win"), "4 wins");
    EXPECT_EQ(text("Victory/Point/Text_Win"), "45");
    EXPECT_EQ(text("Victory/Result/DeptRankPoint/Text_point"), "1520 pts");
    EXPECT_EQ(text("Victory/Result/DeptRankPoint/Text_bonus"), "+(30)");
    EXPECT_EQ(text("Victory/Result/ForcePoint/Text_point"), "60 FP");
    // The locale text is just "bonus {0}", so the plus sign is part of the argument passed in and
    // not of the translation.
    EXPECT_EQ(text("Victory/Result/ForcePoint/Text_bonus"), "bonus +12");
    EXPECT_EQ(text("Victory/Result/ForceCoin/Text_point"), "25 coins");
    EXPECT_EQ(text("Victory/MemberRank/Text"), "Members (부서원 순위)");
    // A rank without a skin leaves its row hidden; the next rank keeps its own row.
    EXPECT_TRUE(isShown(view(), "Victory/MemberRankSlot/Slot"));
    // The gap stays where it is: rank 3 is drawn in Slot3 with "#3" and does not move up into the
    // hidden second row.
    EXPECT_FALSE(isShown(view(), "Victory/MemberRankSlot/Slot2"));
    EXPECT_TRUE(isShown(view(), "Victory/MemberRankSlot/Slot3"));
    EXPECT_EQ(text("Victory/MemberRankSlot/Slot/Text_name"), "Mika");
    EXPECT_EQ(text("Victory/MemberRankSlot/Slot/Text_WIn"), "6W");
    EXPECT_EQ(text("Victory/MemberRankSlot/Slot3/Text_Rank"), "#3");
    EXPECT_TRUE(isShown(view(), "Victory/MemberRankSlot/Slot/Image_MVP"));
    EXPECT_FALSE(isShown(view(), "Victory/MemberRankSlot/Slot3/Image_MVP"));
    EXPECT_FALSE(screenShown(Type::forcefight_league_change)) << "an unchanged grade opens no grade popup";
}

TEST_F(ForcefightResultPopupTest, ALostWarShowsTheDefeatViewWithTheGuildExperience) {
    ASSERT_NO_FATAL_FAILURE(ask(result(false, 3, 3)));
    EXPECT_FALSE(isShown(view(), "Victory"));
    EXPECT_TRUE(isShown(view(), "Defeat"));
    // The defeat view shows the same get_guild_per_exp of 45 with a plus sign, whereas the victory
    // view shows the bare number.
    EXPECT_EQ(text("Defeat/Result/DeptEXP/Text_point"), "+45");
    EXPECT_EQ(text("Defeat/Rank/Text_Rank"), "Rank 2");
}

TEST_F(ForcefightResultPopupTest, AChangedGradeOpensThePromotionOrDemotionViewAndAnimatesIt) {
    struct Case {
        const char* name;
        // A smaller grade number is the better grade, so 4 to 3 is a promotion and 3 to 4 a
        // demotion. Grade 0 is the exception: 3 to 0 goes down by number but still opens the
        // demotion view, with its texts empty.
        int prev, cur;
        bool promotion;
        const char* before;
        const char* after;
        const char* detail;
        const char* clip;
    };
    // Grade 3 is named by grade-name 8, grade 4 by grade-name 7.
    const Case cases[] = {
        {"up", 4, 3, true, "Gold", "Silver", "Up to Silver", "ForceFight_LeaguePromotionVFX_on"},
        {"down", 3, 4, false, "Silver", "Gold", "Down to Gold", "ForceFight_LeagueDown"},
        {"grade zero", 3, 0, false, "", "", "", "ForceFight_LeagueDown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both popups are unloaded before each case, so what is checked afterwards was opened by
        // this case's own reply and is not left from the one before.
        UIManager::unload(Type::forcefight_league_change, false);
        UIManager::unload(Type::forcefight_battle_result, false);
        // The war is won in each case, so the choice between promotion and demotion can come from
        // the two grades alone.
        ASSERT_NO_FATAL_FAILURE(ask(result(true, c.prev, c.cur)));
        ASSERT_TRUE(screenShown(Type::forcefight_league_change));
        const std::string v = c.promotion ? "LeaguePromotion" : "LeagueDown";
        EXPECT_EQ(isShown(league(), "LeaguePromotion"), c.promotion);
        EXPECT_EQ(isShown(league(), "LeagueDown"), !c.promotion);
        // In the grade zero case this text is empty too, although the previous grade 3 does have a
        // name.
        EXPECT_EQ(textOf(league(), v + "/LeagueGrade/Text_before"), c.before);
        EXPECT_EQ(textOf(league(), v + "/LeagueGrade/Text_After"), c.after);
        EXPECT_EQ(textOf(league(), v + "/Text"), c.detail);
        // Each of the two views carries its own animator, so it is looked up on the view that this
        // case expects to be shown.
        auto* animator = platform::ui::getElement<platform::Animator>(league(), v);
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->currentState, c.clip) << "the view shown plays its own clip";
    }
}

TEST_F(ForcefightResultPopupTest, ConfirmClosesAndTellsTheWarScreenTheBackKeyOnlyCloses) {
    ASSERT_NO_FATAL_FAILURE(ask(result(true, 3, 3)));
    UIManager::onPressBackButon();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::forcefight_battle_result));
    // The close callback is what the confirm button raises. The back key closes the same popup
    // without it, so the counter stays at 0 here and reaches 1 after the confirm press below.
    EXPECT_EQ(closed, 0);

    ASSERT_NO_FATAL_FAILURE(ask(result(false, 3, 3)));
    ASSERT_TRUE(press(view(), "Defeat/btn_Confirm"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::forcefight_battle_result));
    EXPECT_EQ(closed, 1);
}

TEST_F(ForcefightResultPopupTest, ARefusedResultRequestOpensNothing) {
    server.setStatus("war/WarResultView", 403, R"({"message":"not_found_war"})");
    WarLogic::reqWarResultView(41, nullptr);
    ASSERT_TRUE(settle());
    // Runs a frame as ask does before its checks. Checked without one, a popup that needs the
    // frame to appear would be missed.
    platform::FrameLoop::runFrames(1);
    EXPECT_FALSE(screenShown(Type::forcefight_battle_result));
}

}  // namespace
}  // namespace game
