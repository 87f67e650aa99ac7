// The speed widget on the real UI canvas: its start state, the grant in force with its scale and time
// left, the switch behind its button, its two places and the saved choice.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "player/GameSpeed.h"
#include "battle/ui/GameSpeedUI.h"
#include "core/time/TimeControl.h"
#include "platform/AssetCatalog.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "platform/Reset.h"
#include "platform/ui/Layout.h"
#include "player/PlayerDataSet.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

using namespace game;
using testing_support::press;
using testing_support::textOf;

namespace {

// Places the widget on a loaded UI canvas and feeds it grants through PlayerDataSet, whose
// re-selection picks the one in force. Frames are stepped by hand, and results are read back from
// the canvas nodes, GameMain's switch and speed, and the saved preference.
class GameSpeedUITest : public testing::Test {
  protected:
    void SetUp() override {
        platform::resetAll();
        platform::setLogEcho(false);
        platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
        canvas = platform::ui::Layout::instantiate("ui/UI/UICanvas");
        ASSERT_TRUE(canvas);
        // UIManager is handed plain pointers to the host and the canvas, so both are members that
        // last as long as the test.
        UIManager::init(&host, canvas.get());
        widget = GameSpeedUI::get();
        ASSERT_TRUE(widget);
        root = canvas->find("frame/SpeedUp").get();
        ASSERT_TRUE(root);
        // The leading space is part of the text: it is what separates the number from the word in
        // "1 hour".
        Locale::codeDict["HOUR"] = " hour";
    }
    // The log echo is shared by the whole process, so it is switched on again for the tests of
    // other fixtures.
    void TearDown() override { platform::setLogEcho(true); }

    // A server grant of scale ending seconds from now on the engine clock, then the re-selection.
    std::shared_ptr<GameSpeed> grant(float scale, double seconds, bool switchOn = true) {
        auto g = std::make_shared<GameSpeed>();
        g->time_scale = scale;
        g->end_game_time = static_cast<float>(platform::FrameLoop::time() + seconds);
        PlayerDataSet::game_speed_list.push_back(g);
        // The grant has to be in the list before this call, which selects from it. With switchOn
        // true the boost is also turned on; with false the saved choice decides.
        PlayerDataSet::updateMaxSpdTimeScale(switchOn);
        return g;
    }
    void frame(double dt = 0.1) {
        // The clock moves first and the widget is updated after it, so the texts show the time
        // left at the end of the step. That is why a 10 s grant reads 9.9 s after one frame.
        platform::FrameLoop::step(dt);
        widget->update(dt);
    }
    bool shown(const char* path) {
        // activeSelf is the node's own flag and ignores its parents, so the on and off images can
        // be checked even while the whole widget is hidden.
        return testing_support::nodeOf(canvas, std::string("frame/SpeedUp/") + path).activeSelf();
    }
    bool areaShown() { return shown("speed_up"); }
    // Both images must be shown. A false result does not prove the off state, so the tests check
    // the two states separately.
    bool onState() { return shown("speed_up/img_spd_on") && shown("speed_up/img_spd_icon_on"); }
    bool offState() { return shown("speed_up/img_spd_off") && shown("speed_up/img_spd_icon_off"); }
    std::string scale() { return textOf(root, "txt_cur_spd"); }
    std::string left() { return textOf(root, "txt_remain_time"); }

    platform::RoutineHost host;
    std::shared_ptr<platform::GameObject> canvas;
    // Points into canvas without owning it, so canvas must not be released before the last use.
    platform::GameObject* root = nullptr;
    GameSpeedUI* widget = nullptr;
};

}  // namespace

TEST_F(GameSpeedUITest, TheWidgetStartsHiddenInTheOffStateAndIsShownByTheStage) {
    EXPECT_TRUE(widget->onInit);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(offState());
    EXPECT_FALSE(shown("speed_up/img_spd_on"));
    UIManager::setGameSpeedUIActive(true);
    EXPECT_TRUE(root->activeSelf());
    // Two levels of hiding are at work: the stage shows the root, but the area inside it stays
    // hidden until a grant is in force.
    frame();
    EXPECT_FALSE(areaShown()) << "no grant in force";
}

TEST_F(GameSpeedUITest, WithoutAGrantTheAreaIsHiddenAndATapCannotSwitchTheBoostOn) {
    UIManager::setGameSpeedUIActive(true);
    frame();
    // press reports false because the button lies in the hidden area, so the tap never reaches the
    // switch.
    EXPECT_FALSE(press(root, "speed_up/btn_stage_spd"));
    EXPECT_FALSE(GameMain::is_stage_speed_up);
    EXPECT_FLOAT_EQ(GameMain::gameSpd(), 1);
}

TEST_F(GameSpeedUITest, TheScaleAndTheTimeLeftAreShownAndTheTimeLeftIsNeverZeroWhileAGrantRuns) {
    struct Case {
        float scale;
        double seconds;
        const char* scaleText;
        const char* leftText;
    };
    // The time shown is the whole seconds left plus one: 29.4 gives 30, 0.4 gives 1, and 75 gives
    // 76, which is 01:16. From an hour on, the hours are shown instead.
    const Case cases[] = {
        {2, 29.4, "x2", "00:30"},
        {1.5f, 0.4, "x1.5", "00:01"},
        {3, 3600.5, "x3", "1 hour"},
        {1.25f, 75, "x1.25", "01:16"},
    };
    UIManager::setGameSpeedUIActive(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scaleText);
        // Without this the x3 grant, which runs for an hour, would still win over x1.25 in the
        // last case.
        PlayerDataSet::game_speed_list.clear();
        // The extra 0.1 is used up by the frame that follows, leaving exactly the seconds of the
        // case.
        grant(c.scale, c.seconds + 0.1);
        frame();  // 0.1 s later
        EXPECT_TRUE(areaShown());
        EXPECT_EQ(scale(), c.scaleText);
        EXPECT_EQ(left(), c.leftText);
    }
}

TEST_F(GameSpeedUITest, TheFasterOfTwoGrantsIsShownUntilItEndsThenTheSlowerWithItsOwnTimeLeft) {
    UIManager::setGameSpeedUIActive(true);
    grant(1.5f, 100);
    grant(2, 10);
    frame();
    EXPECT_EQ(scale(), "x2");
    EXPECT_EQ(left(), "00:10");
    for (int i = 0; i < 100; ++i) {
        frame();
        // Called by hand because no battle is running here to do it. It has to be called along
        // with the frames for the ended grant to give way to the slower one.
        GameMain::checkStageSpeedMode();  // the running battle's check
    }
    frame();
    EXPECT_EQ(scale(), "x1.5");
    // 102 frames of 0.1 s have passed, so 100 - 10.2 = 89.8 s are left, shown as 90 s.
    EXPECT_EQ(left(), "01:30");
    EXPECT_EQ(PlayerDataSet::game_speed_list.size(), 1u);
}

TEST_F(GameSpeedUITest, TheButtonSwitchesTheBoostAndTheWidgetFollowsTheSwitch) {
    UIManager::setGameSpeedUIActive(true);
    grant(2, 60);
    frame();
    EXPECT_TRUE(GameMain::is_stage_speed_up);
    EXPECT_TRUE(onState());
    EXPECT_FALSE(shown("speed_up/img_spd_off"));

    ASSERT_TRUE(press(root, "speed_up/btn_stage_spd"));
    EXPECT_FALSE(GameMain::is_stage_speed_up);
    EXPECT_FLOAT_EQ(GameMain::gameSpd(), 1);
    // No frame has run since the tap, so the images change with the switch itself and not with the
    // widget's next update.
    EXPECT_TRUE(offState());
    EXPECT_FALSE(shown("speed_up/img_spd_icon_on"));
    // The default of -1 tells a saved 0 from a choice that was never saved.
    EXPECT_EQ(platform::Prefs::GetInt(GameMain::STAGE_SPD_STATE_PREF_KEY, -1), 0);

    ASSERT_TRUE(press(root, "speed_up/btn_stage_spd"));
    EXPECT_TRUE(GameMain::is_stage_speed_up);
    // The grant stayed in force while the boost was off, so a second tap brings the speed back to
    // 2 without a new one.
    EXPECT_FLOAT_EQ(GameMain::gameSpd(), 2);
    EXPECT_TRUE(onState());
    EXPECT_EQ(platform::Prefs::GetInt(GameMain::STAGE_SPD_STATE_PREF_KEY, -1), 1);
}

TEST_F(GameSpeedUITest, TheSavedChoiceDecidesTheSwitchWhenTheGrantsAreSelectedAfterARestart) {
    struct Case {
        int saved;
        bool on;
    };
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.saved);
        PlayerDataSet::game_speed_list.clear();
        platform::Prefs::SetInt(GameMain::STAGE_SPD_STATE_PREF_KEY, c.saved);
        grant(2, 60, false);  // the login's grants, selected without switching on
        EXPECT_EQ(GameMain::is_stage_speed_up, c.on);
        EXPECT_EQ(onState(), c.on);
        EXPECT_EQ(offState(), !c.on);
        // Selecting the grants must leave the player's saved choice as it was, including a saved
        // 0.
        EXPECT_EQ(platform::Prefs::GetInt(GameMain::STAGE_SPD_STATE_PREF_KEY, -1), c.on ? 1 : 0);
    }
}

TEST_F(GameSpeedUITest, TheSpeedUpAreaSitsAtOneFortyInABattleAndBackAtOneSeventy) {
    auto* rect = widget->speedUpRect;
    ASSERT_TRUE(rect);
    // Only x differs between the two places; y is remembered here to show that neither move
    // touches it.
    const float y = rect->anchoredPosition.y;
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 170);
    widget->setBattlePos();
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 140);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, y);
    widget->setBasePos();
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 170);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, y);
}

TEST_F(GameSpeedUITest, ALanguageChangeGivesBothTextsTheLanguagesFont) {
    auto font = std::make_shared<platform::Font>(platform::Font{"TestFont"});
    // The same font is entered under every name a language can ask for, and under the fallback
    // name, so the result does not depend on the current language.
    for (const auto& [language, name] : Locale::localeFont()) Locale::avilableFontDict[name] = font;
    Locale::avilableFontDict[Locale::otherFont] = font;
    EXPECT_EQ(widget->txtCurStageSpd->font.name, "");
    UIManager::reloadLocale();
    EXPECT_EQ(widget->txtCurStageSpd->font.name, "TestFont");
    EXPECT_EQ(widget->txtRemainSpdTime->font.name, "TestFont");
}

TEST_F(GameSpeedUITest, AServerGrantWithLessThanASecondLeftIsDroppedAndTheAreaHides) {
    // The wall clock is frozen so that an end given as now plus secondsLeft is still exactly that
    // far away when setEndTime converts it.
    platform::Clock::setFixed(1804993200.0);
    UIManager::setGameSpeedUIActive(true);
    struct Case {
        int64_t secondsLeft;
        bool kept;
        const char* leftText;
    };
    for (const Case c : {Case{-5, false, ""}, Case{0, false, ""}, Case{30, true, "00:30"}}) {
        SCOPED_TRACE(c.secondsLeft);
        PlayerDataSet::game_speed_list.clear();
        auto g = std::make_shared<GameSpeed>();
        g->time_scale = 2;
        g->end_time_tick = TimeControl::getAfterTime(0) + c.secondsLeft;
        g->setEndTime();
        // An end_game_time of 0 marks a grant that has already run out; the re-selection and the
        // frame below then leave it neither in the list nor on screen.
        EXPECT_EQ(g->end_game_time == 0, !c.kept);
        PlayerDataSet::game_speed_list.push_back(g);
        PlayerDataSet::updateMaxSpdTimeScale(true);
        frame();
        EXPECT_EQ(PlayerDataSet::game_speed_list.size(), c.kept ? 1u : 0u);
        EXPECT_EQ(areaShown(), c.kept);
        if (c.kept) {
            EXPECT_EQ(left(), c.leftText);
        }
    }
}

TEST_F(GameSpeedUITest, ASecondLocalGrantOfTheSameScaleOnlyExtendsTheOneRunning) {
    platform::Clock::setFixed(1804993200.0);
    UIManager::setGameSpeedUIActive(true);
    GameMain::addLocalGameSpeedUp(2, 30);
    for (int i = 0; i < 100; ++i) frame();  // 10 s
    // Frames move only the engine clock. The fixed wall clock is advanced by the same 10 s to keep
    // the two in step before the second grant.
    platform::Clock::advance(10);
    EXPECT_EQ(left(), "00:21") << "20 whole seconds left, plus one";
    GameMain::addLocalGameSpeedUp(2, 30);
    frame();
    EXPECT_EQ(PlayerDataSet::local_game_speed_list.size(), 1u);
    EXPECT_EQ(scale(), "x2");
    // The new 30 s replace the 20 s that were left instead of adding to them, which would have
    // read 00:50. After one frame 29.9 s remain, shown as 30.
    EXPECT_EQ(left(), "00:30") << "30 s from the second grant, 0.1 s ago";
}
