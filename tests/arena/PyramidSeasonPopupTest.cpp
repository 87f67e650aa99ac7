// The tower's previous-season popup: its texts from a page's "tower_prev_season", the truncated reward, a
// result without reward, the diamonds raised, confirm clearing the result, the back key keeping it, and
// nothing shown without a result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "arena/PyramidSeasonPopup.h"
#include "arena/TowerDataSet.h"
#include "core/foundation/Updater.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using Type = UI::Type;
using testing_support::press;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;
using V = std::vector<std::string>;

// Feeds page replies into TowerDataSet, opens the previous-season popup and reads its texts back
// by their paths in the view. A test calls page() first, because the popup draws on the static
// TowerDataSet::prevSeasonResult that page() fills, then open(), which also lets the screen
// settle. That result outlives a closed popup, so SetUp resets the data set to keep one test's
// result out of the next. The fixture also counts resource_change_cash callbacks, to see whether
// opening the popup raised the diamonds.
class PyramidSeasonPopupTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        TowerDataSet::reset();
        Locale::localeDataProc(std::string(
            "PYRAMID_SEASON_START_TITLE||New season\nPYRAMID_SEASON_RANKING_TITLE||Result\n"
            "PYRAMID_SEASON_RANKING_REWARD_TITLE||Reward\nPYRAMID_SEASON_CONFIRM||Fine\n"
            "PYRAMID_SEASON_RANKING||No. {0}\nPYRAMID_SEASON_SCORE||{0} pts\n"
            "PYRAMID_SEASON_RANKING_REWARD||{0} dia\nPYRAMID_SEASON_DESC||From floor {0}\n"));
        Updater::addCallbackNoParam(Updater::CallbackKey::resource_change_cash, this, &PyramidSeasonPopupTest::onCash);
    }
    void TearDown() override {
        // The key, object and method must match those given in SetUp. gtest destroys the fixture
        // after each test, so a callback left registered would point at a dead object.
        Updater::removeCallback(Updater::CallbackKey::resource_change_cash, this, &PyramidSeasonPopupTest::onCash);
    }
    void onCash() { ++cashRaised; }

    // A page reply: the record at floor, and the previous season's result when given.
    static void page(int floor, const json& prev) {
        TowerDataSet::afterPage(json{{"floor", floor}, {"best_floor", floor}, {"current_party", 1}}, prev,
                                json{{"id", 2}, {"state", "running"}});
    }
    // Doesn't check that the popup is shown, because one test opens it with no result left. A
    // failed ASSERT here returns from this helper only, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void open() {
        PyramidSeasonPopup::open();
        ASSERT_TRUE(settle());
    }
    static platform::GameObject* view() { return screenView(Type::pyramid_season); }
    static V texts() {
        V out;
        for (const char* p : {"PopUP/Title/Text", "PopUP/Frame/Result_title/Text", "PopUP/Frame/Result_frame/text_rank",
                              "PopUP/Frame/Result_frame/text_point", "PopUP/Frame/Reward_title/Text",
                              "PopUP/Frame/Reward_frame/text", "PopUP/Frame/text", "PopUP/Frame/Btn_Yellow/Text"})
            out.push_back(textOf(view(), p));
        return out;
    }

    int cashRaised = 0;
};

TEST_F(PyramidSeasonPopupTest, ThePendingResultShowsRankScoreTruncatedRewardAndTheNewFloor) {
    // The count 1500.7 has to come out as "1,500 dia"; rounding would give 1,501. The ranking is a
    // string and goes into its text unchanged, percent sign included.
    page(1234, json{{"prev_season_id", 1}, {"score", 12345}, {"ranking", "15%"},
                    {"cash_reward", {{"reward_type", "cash"}, {"count", 1500.7}, {"piece_id", 0}}}});
    ASSERT_TRUE(TowerDataSet::prevSeasonResult);
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(screenShown(Type::pyramid_season));
    EXPECT_EQ(texts(), (V{"New season", "Result", "No. 15%", "12,345 pts", "Reward", "1,500 dia", "From floor 1,234",
                          "Fine"}));
    EXPECT_EQ(cashRaised, 1) << "the resource bar shows the diamonds the reward added";
}

TEST_F(PyramidSeasonPopupTest, AResultWithoutRewardShowsZero) {
    // Without a "cash_reward" key the result is still stored, only its reward stays empty, and the
    // popup writes 0 for it.
    page(3, json{{"prev_season_id", 1}, {"score", 0}, {"ranking", "-"}});
    ASSERT_TRUE(TowerDataSet::prevSeasonResult);
    ASSERT_FALSE(TowerDataSet::prevSeasonResult->reward);
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(screenShown(Type::pyramid_season));
    EXPECT_EQ(textOf(view(), "PopUP/Frame/Reward_frame/text"), "0 dia");
    EXPECT_EQ(textOf(view(), "PopUP/Frame/Result_frame/text_rank"), "No. -");
}

TEST_F(PyramidSeasonPopupTest, ConfirmClearsTheResultWhileTheBackKeyKeepsIt) {
    page(5, json{{"prev_season_id", 1}, {"score", 90}, {"ranking", "3"},
                 {"cash_reward", {{"reward_type", "cash"}, {"count", 300}, {"piece_id", 0}}}});
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(screenShown(Type::pyramid_season));
    UIManager::onPressBackButon();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::pyramid_season));
    EXPECT_TRUE(TowerDataSet::prevSeasonResult) << "the back key keeps the result";

    // No new page() call comes before this, so the text read below can only come from the result
    // kept through the back key.
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(screenShown(Type::pyramid_season)) << "the next build shows it again";
    EXPECT_EQ(textOf(view(), "PopUP/Frame/Result_frame/text_rank"), "No. 3");
    ASSERT_TRUE(press(view(), "PopUP/Frame/Btn_Yellow"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::pyramid_season));
    EXPECT_FALSE(TowerDataSet::prevSeasonResult);

    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_FALSE(screenShown(Type::pyramid_season)) << "confirmed: not again until a new season change";
    // The dim area does nothing.
    page(6, json{{"prev_season_id", 2}, {"score", 10}, {"ranking", "40%"}});
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(screenShown(Type::pyramid_season));
    // The return value of press doesn't matter here; what counts is that the popup is still there
    // once everything has settled.
    press(view(), "dim");
    ASSERT_TRUE(settle());
    EXPECT_TRUE(screenShown(Type::pyramid_season));
}

TEST_F(PyramidSeasonPopupTest, OpenedWithoutAResultItDoesNotStay) {
    page(2, json());
    ASSERT_FALSE(TowerDataSet::prevSeasonResult);
    // Loads the screen directly instead of through PyramidSeasonPopup::open(), so the popup itself
    // has to cope with an empty result.
    UIManager::load(Type::pyramid_season);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::pyramid_season));
    EXPECT_EQ(cashRaised, 0);
}

}  // namespace
}  // namespace game
