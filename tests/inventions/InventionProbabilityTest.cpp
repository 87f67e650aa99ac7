// The shard shop's chance popup on its layout: the lines from the invention constants at set-up, the
// same grouping and decimals on every line, and the texts again on a language change only.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "inventions/Invention.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionProbabilityPopup.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using testing_support::press;
using testing_support::textOf;
using Type = UI::Type;

// Fixture for the chance popup. It opens the test screens and registers the texts before a test
// loads the popup, because the popup writes its lines at set-up and a text registered later would
// not show without reloadLocale().
class InventionProbabilityTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openScreens());
        // Registers RANK_3 to RANK_6 as "3 star" to "6 star", the left half of each expected line
        // such as "6 star : 100%".
        for (int g = 3; g <= 6; ++g) Locale::codeDict["RANK_" + std::to_string(g)] = std::to_string(g) + " star";
        Locale::codeDict["INVENTION_SHARDSHOP_INFO_CHANCE_1"] = "3-6 star invention";
        Locale::codeDict["INVENTION_SHARDSHOP_INFO_CHANCE_2"] = "4-6 star invention";
        Locale::codeDict["INVENTION_SHARDSHOP_INFO_CHANCE_3"] = "5-6 star invention";
    }
    // Installs a constants model holding just the given weights. It returns void because
    // ASSERT_TRUE can only be used in a void function.
    static void setWeights(const json& weights) {
        ASSERT_TRUE(InventionDataSet::initModel(json{{"invention_model_set", {{"invention_const_model", weights}}}}));
    }
    static platform::GameObject* view() { return testing_support::screenView(Type::invention_probability); }
};

TEST_F(InventionProbabilityTest, EveryLineShowsItsWeightInPercentWithUpToTwoDecimals) {
    // Weights are hundredths of a percent: 1250 reads 12.5%, 7 reads 0.07%. The key's ending picks
    // the block: "_three" feeds 3to6, no ending feeds 4to6 and "_two" feeds 5to6. The values
    // differ between blocks, so a line reading the wrong key shows up.
    setWeights({{"three_star_invention_pick_weight_three", 3333},
                {"four_star_invention_pick_weight_three", 1250},
                {"five_star_invention_pick_weight_three", 0},
                {"six_star_invention_pick_weight_three", 10000},
                {"four_star_invention_pick_weight", 3333},
                {"five_star_invention_pick_weight", 2500},
                {"six_star_invention_pick_weight", 7},
                {"five_star_invention_pick_weight_two", 10000},
                {"six_star_invention_pick_weight_two", 0}});
    UIManager::load(Type::invention_probability);
    struct Line {
        const char* path;
        const char* text;
    };
    const Line lines[] = {
        {"PopUp/3to6/Text_subject", "3-6 star invention"},
        {"PopUp/3to6/content/6/text", "6 star : 100%"},
        {"PopUp/3to6/content/5/text", "5 star : 0%"},
        {"PopUp/3to6/content/4/text", "4 star : 12.5%"},
        {"PopUp/3to6/content/3/text", "3 star : 33.33%"},  // the 3-star line keeps its decimals too
        {"PopUp/4to6/Text_subject", "4-6 star invention"},
        {"PopUp/4to6/content/6/text", "6 star : 0.07%"},
        {"PopUp/4to6/content/5/text", "5 star : 25%"},
        {"PopUp/4to6/content/4/text", "4 star : 33.33%"},
        {"PopUp/5to6/Text_subject", "5-6 star invention"},
        {"PopUp/5to6/content/6/text", "6 star : 0%"},
        {"PopUp/5to6/content/5/text", "5 star : 100%"},
    };
    // The path is added to the message so that a mismatch names its line.
    for (const auto& l : lines) EXPECT_EQ(textOf(view(), l.path), l.text) << l.path;

    // New constants show only after a language change; the dim closes the popup.
    setWeights({{"three_star_invention_pick_weight_three", 5000}});
    ASSERT_TRUE(press(view(), "dim"));
    EXPECT_FALSE(testing_support::screenShown(Type::invention_probability));
    UIManager::load(Type::invention_probability);
    // The model now says 5000, yet the reopened popup still shows the text built from 3333.
    EXPECT_EQ(textOf(view(), "PopUp/3to6/content/3/text"), "3 star : 33.33%");
    Locale::codeDict["RANK_3"] = "Three";
    testing_support::screenAs<InventionProbabilityPopup>(Type::invention_probability)->reloadLocale();
    // reloadLocale() reads both the new rank name and the new weight: 5000 / 100 gives 50%.
    EXPECT_EQ(textOf(view(), "PopUp/3to6/content/3/text"), "Three : 50%");
    // The six-star weight was 10000 in the first model. The second model replaces the first
    // instead of merging with it, so the absent key counts as 0.
    EXPECT_EQ(textOf(view(), "PopUp/3to6/content/6/text"), "6 star : 0%");
}

TEST_F(InventionProbabilityTest, LargeWeightsAreGroupedAndMissingConstantsShowZero) {
    // Drops the constants model altogether. The popup must still build, with 0% in its lines.
    InventionDataSet::invention_const_model.reset();
    UIManager::load(Type::invention_probability);
    EXPECT_EQ(textOf(view(), "PopUp/5to6/content/5/text"), "5 star : 0%");
    setWeights({{"five_star_invention_pick_weight_two", 123456}});
    // The popup is already open and keeps its texts, so the new weight needs this call: 123456 /
    // 100 gives 1,234.56.
    testing_support::screenAs<InventionProbabilityPopup>(Type::invention_probability)->reloadLocale();
    EXPECT_EQ(textOf(view(), "PopUp/5to6/content/5/text"), "5 star : 1,234.56%");
}

}  // namespace
}  // namespace game
