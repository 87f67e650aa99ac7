// The stage-start banner and the battle rules tooltip on their real layouts: bar heights, texts, the
// close after the banner's clip and not by the back key; one section highlighted, every description
// present, the background and the back key closing the tooltip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/ui/BattleStartAniPopup.h"
#include "battle/ui/BattleTooltipPopup.h"
#include "platform/Engine.h"
#include "shell/start/GameView.h"
#include "battle/BattleScreensFixture.h"

using namespace game;
using namespace game::testing_screens;
using TT = BattleTooltipPopup::TooltipType;
using Names = std::vector<std::string>;
using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;

namespace {

// open() loads the popup through UIManager and then fetches the live screen by its type, so the
// tests can read the component's own topBar, bottomBar and animator as well as the widgets under
// it.
struct BannerTest : ScreenCanvasTest {
    BattleStartAniPopup* open(const std::string& title, const std::string& stage) {
        UIManager::load(UI::Type::battle_start_ani, BattleStartAniPopup::makeParam(title, stage));
        return testing_support::screenAs<BattleStartAniPopup>(UI::Type::battle_start_ani);
    }
};

struct TooltipTest : ScreenCanvasTest {
    // The base fixture is set up before the texts are filled in. Each key gets its own short
    // wording, so an expected string tells which key a label was built from.
    void SetUp() override {
        ScreenCanvasTest::SetUp();
        texts({{"ENTRY_DAY_OF_WEEK_DUNGEON", "Weekday"},
               {"PVP", "Arena"},
               {"GUILD_RAID", "Raid"},
               {"PYRAMID", "Pyramid"},
               {"ALLY_LEVEL_FIXED", "Levels fixed"},
               {"ALLY_TRANSCEND_FIXED", "Transcendence fixed"},
               {"ALLY_PYRAMID_INFO_1", "Floors rise"},
               {"ALLY_PYRAMID_INFO_2", "Coins each week"}});
    }
    // Looked up on each call instead of being stored, because tests load the popup more than once.
    static platform::GameObject* root() { return view(UI::Type::battle_tooltip); }
    // Lists the visible section nodes in a fixed order, the plain look before the highlighted one.
    // A section showing both looks would add two names and one showing neither would add none, so
    // comparing with four names also proves that each section shows exactly one look.
    static Names sections() {
        Names out;
        for (auto* c : {"Dungeon", "Pvp", "Raid", "Pyramid"})
            for (auto* s : {"_Off", "_On"})
                if (isShown(root(), std::string("PopUp/") + c + s)) out.push_back(std::string(c) + s);
        return out;
    }
};

}  // namespace

TEST_F(BannerTest, BarsTakeTheSafeAreaAndTheBottomMenuAndTheTextsAreWritten) {
    // Set before open(), because the height is checked straight after loading with no frame run in
    // between.
    GameView::lastSafeY = 44;
    auto* banner = open("Pyramid", "~ Floor 12 ~");
    ASSERT_NE(banner, nullptr);
    EXPECT_FLOAT_EQ(banner->topBar->sizeDelta.y, 44);
    EXPECT_FLOAT_EQ(banner->bottomBar->sizeDelta.y, UIManager::getBelowHeight() + 54);
    EXPECT_EQ(textOf(banner->gameObject(), "Banner/Bar_Bottom/Text_Name"), "Pyramid");
    EXPECT_EQ(textOf(banner->gameObject(), "Banner/Bar_Bottom/Text_Stage"), "~ Floor 12 ~");
}

TEST_F(BannerTest, WithoutANotchTheUpperBarHasNoHeight) {
    GameView::lastSafeY = 0;
    auto* banner = open("A", "B");
    EXPECT_FLOAT_EQ(banner->topBar->sizeDelta.y, 0);
}

TEST_F(BannerTest, ItPlaysItsClipOnceIgnoresTheBackKeyAndClosesAfterTheClip) {
    // A quarter second is exact in binary, so the 2 s clip spans exactly 8 frames: after 7 the
    // banner must still be there, and after 9 (2.25 s) it must be gone.
    platform::FrameLoop::setFixedStep(0.25);
    auto* banner = open("A", "B");
    ASSERT_TRUE(shown(UI::Type::battle_start_ani));
    EXPECT_EQ(banner->animator->currentState, "StageInfoAni");
    EXPECT_EQ(banner->animator->playCount, 1);
    // Fatal on a mismatch, since the frame counts below hold only for a clip of this length.
    ASSERT_FLOAT_EQ(banner->animator->clips.front().length, 2.0f);  // the layout's clip
    UIManager::onPressBackButon();
    EXPECT_TRUE(shown(UI::Type::battle_start_ani));
    platform::FrameLoop::runFrames(7);  // 1.75 s
    EXPECT_TRUE(shown(UI::Type::battle_start_ani));
    platform::FrameLoop::runFrames(2);
    EXPECT_FALSE(shown(UI::Type::battle_start_ani));
    EXPECT_EQ(banner->animator->playCount, 1);
}

TEST_F(TooltipTest, TheAskedContentIsHighlightedAndTheOthersPlain) {
    // Names stand in the order in which sections() walks them. The last row casts 7, for which no
    // section may appear in either look, so the list is empty and not four plain names.
    const std::vector<std::pair<TT, Names>> cases = {
        {TT::dungeon, {"Dungeon_On", "Pvp_Off", "Raid_Off", "Pyramid_Off"}},
        {TT::pvp, {"Dungeon_Off", "Pvp_On", "Raid_Off", "Pyramid_Off"}},
        {TT::raid, {"Dungeon_Off", "Pvp_Off", "Raid_On", "Pyramid_Off"}},
        {TT::pyramid, {"Dungeon_Off", "Pvp_Off", "Raid_Off", "Pyramid_On"}},
        {static_cast<TT>(7), {}},
    };
    for (auto& [type, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        // Nothing closes the popup between rows, so the result has to depend on the new parameter
        // alone.
        UIManager::load(UI::Type::battle_tooltip, BattleTooltipPopup::makeParam(type));
        EXPECT_EQ(sections(), expected);
    }
}

TEST_F(TooltipTest, EverySectionCarriesItsTitleAndDescriptionInBothLooks) {
    // Opened for the raid, this hides Raid_Off and the _On nodes of the other three; their texts
    // must be written all the same.
    UIManager::load(UI::Type::battle_tooltip, BattleTooltipPopup::makeParam(TT::raid));
    for (auto* look : {"_Off", "_On"}) {
        const std::string l = look;
        EXPECT_EQ(textOf(root(), "PopUp/Dungeon" + l + "/Title"), "Weekday");
        EXPECT_EQ(textOf(root(), "PopUp/Dungeon" + l + "/Desc"), "Levels fixed");
        EXPECT_EQ(textOf(root(), "PopUp/Pvp" + l + "/Title"), "Arena");
        EXPECT_EQ(textOf(root(), "PopUp/Raid" + l + "/Title"), "Raid");
        EXPECT_EQ(textOf(root(), "PopUp/Raid" + l + "/Desc"), "Levels fixed");
        EXPECT_EQ(textOf(root(), "PopUp/Pyramid" + l + "/Title"), "Pyramid");
        // Four texts joined by line breaks in this order, with no break after the last.
        EXPECT_EQ(textOf(root(), "PopUp/Pyramid" + l + "/Desc"),
                  "Levels fixed\nTranscendence fixed\nFloors rise\nCoins each week");
    }
}

TEST_F(TooltipTest, TheBackgroundAndTheBackKeyCloseIt) {
    UIManager::load(UI::Type::battle_tooltip, BattleTooltipPopup::makeParam(TT::pvp));
    ASSERT_TRUE(press(root(), "Dim"));
    EXPECT_FALSE(shown(UI::Type::battle_tooltip));
    // The background press has already closed the popup, so the back key needs a second load to
    // act on.
    UIManager::load(UI::Type::battle_tooltip, BattleTooltipPopup::makeParam(TT::pvp));
    UIManager::onPressBackButon();
    EXPECT_FALSE(shown(UI::Type::battle_tooltip));
}
