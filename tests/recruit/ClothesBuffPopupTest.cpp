// The clothes bonus popup against the sample clothes: effect rows with percent and plain totals in
// first-met order, collection counts, rows added at the end on a later opening, and its three ways out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/ui/Find.h"
#include "guardians/data/GuardianDataSet.h"
#include "player/PlayerDataSet.h"
#include "recruit/ClothesSample.h"
#include "recruit/GuardianClothesDataSet.h"
#include "recruit/HueAgencyBuffPopup.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "stats/StatManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using testing_support::textOf;
using Type = UI::Type;
using Names = std::vector<std::string>;

class ClothesBuffPopupTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openScreens());
        // The sample's tables, player and guardians; its owned clothes only where a test takes them.
        const auto game = clothes_sample::readSample("auth/Login.json")["login_data"]["game_data"];
        PlayerDataSet::setPlayer(game["player"]);
        ASSERT_TRUE(GuardianDataSet::initModel(clothes_sample::readSample("model/tables/guardian.json")));
        ASSERT_TRUE(GuardianClothesDataSet::initModel(clothes_sample::readSample("model/tables/guardian_clothes.json")));
        GuardianDataSet::setGuardianData(game["guardian_data"], false);
        sampleClothes = game["guardian_clothes_data"];
        for (int i = 1; i <= 3; ++i) Locale::codeDict["GUARDIAN_CLOTHES_LOCALE_" + std::to_string(i)] = "Set " + std::to_string(i);
    }
    static platform::GameObject* view() { return testing_support::screenView(Type::hue_agency_buff); }
    static HueAgencyBuffPopup* popup() { return testing_support::screenAs<HueAgencyBuffPopup>(Type::hue_agency_buff); }
    void ownSampleClothes() { GuardianClothesDataSet::setLoginData(sampleClothes); }
    bool open() {
        UIManager::load(Type::hue_agency_buff);
        return settle() && testing_support::screenShown(Type::hue_agency_buff);
    }
    // Shown rows under a content in child order, "name|number" of the given group.
    static Names rows(const std::string& content, const std::string& group) {
        Names out;
        auto node = platform::ui::findElement(view(), content);
        if (!node) return out;
        for (auto& child : node->children())
            if (child->activeSelf() && testing_support::isShown(child.get(), group))
                out.push_back(textOf(child.get(), group + "/Text_Name") + "|" + textOf(child.get(), group + "/Text_Num"));
        return out;
    }
    static Names effects() { return rows("PopUP/frame/BuffList/Scroll/Viewport/Content", "Buff"); }
    static Names collections() { return rows("PopUP/frame/CollectionList/Scroll/Viewport/Content", "Collection"); }

    nlohmann::json sampleClothes;
};

TEST_F(ClothesBuffPopupTest, EffectTotalsAndCollectionCounts) {
    ownSampleClothes();
    ASSERT_TRUE(open());
    // Owned 101 (grade 2, level 1), 103, 202 (grade 1) and 302 (grade 3): health 3 + 2 + 2 + 2 and damage
    // reduction 1.5 for all guardians (multipliers 1.09 and 1.015, shown without decimals), then the
    // complete collection 1's flask bonus of 3 (no target; an adding percent stat, without a title).
    EXPECT_EQ(effects(), (Names{"HUE_AGENCY_EFFECT_TITLE_2|9%", "HUE_AGENCY_EFFECT_TITLE_3|1%", "|3%"}));
    EXPECT_EQ(collections(), (Names{"Set 1|3/3", "Set 2|1/5", "Set 3|3/6"}));
    EXPECT_EQ(textOf(view(), "PopUP/frame/BuffList/Title"), "HUE_AGENCY_EFFECT_TITLE");
}

TEST_F(ClothesBuffPopupTest, ALaterOpeningAddsNewStatsAtTheEndAndUpdatesTheRest) {
    ownSampleClothes();
    ASSERT_TRUE(open());
    ASSERT_TRUE(testing_support::press(view(), "PopUP/close_icon"));
    ASSERT_TRUE(settle());
    ASSERT_FALSE(testing_support::screenShown(Type::hue_agency_buff));

    // 201 (grade 4) drawn: health 2, damage reduction 1.5 and critical damage 5 more; collections 2 and 3
    // hold one more each.
    auto record = std::make_shared<GuardianClothes>();
    record->player_id = 1001;
    record->clothes_id = 201;
    record->count = 1;
    GuardianClothesDataSet::setGuardianClothesDic(record);
    StatManager::updateGuardianClothes(nullptr);
    ASSERT_TRUE(open());
    EXPECT_EQ(effects(), (Names{"HUE_AGENCY_EFFECT_TITLE_2|11%", "HUE_AGENCY_EFFECT_TITLE_3|3%", "|3%",
                                "HUE_AGENCY_EFFECT_TITLE_4|5%"}));
    EXPECT_EQ(popup()->_effectSlotDic.size(), 4u);
    EXPECT_EQ(collections(), (Names{"Set 1|3/3", "Set 2|2/5", "Set 3|4/6"}));
}

TEST_F(ClothesBuffPopupTest, WithoutClothesEveryCollectionShowsNoneAndNoEffectRows) {
    StatManager::updateGuardianClothes(nullptr);
    ASSERT_TRUE(open());
    EXPECT_EQ(effects(), Names{});
    EXPECT_EQ(collections(), (Names{"Set 1|0/3", "Set 2|0/5", "Set 3|0/6"}));
}

TEST_F(ClothesBuffPopupTest, TheDimAndTheBackKeyClose) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(testing_support::press(view(), "dim"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(testing_support::screenShown(Type::hue_agency_buff));
    ASSERT_TRUE(open());
    UIManager::onPressBackButon();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(testing_support::screenShown(Type::hue_agency_buff));
}

}  // namespace
}  // namespace game
