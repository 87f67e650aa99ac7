// What the start routine, the title and the game scene take of the contents: every scene step on its
// list once, every slot provided by the folder that owns the code; a step registered twice or off the
// list an error, logged.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/LogSink.h"
#include "shell/game/GameMainLinks.h"
#include "shell/start/SceneSteps.h"
#include "shell/title/TitleMain.h"

namespace game {
namespace {

using SceneLinksNames = std::vector<std::string_view>;
using SceneLinksErrors = std::vector<std::string>;

TEST(SceneStepsTest, EveryStepIsRegisteredOnceAndAStrayOneIsRefused) {
    const SceneLinksNames expected = {"Reward.initType",
                            "Player.checkRegistrations",
                            "StatManager.checkSources",
                            "GuardianPartyLists.check",
                            "BattleRegistrations.check",
                            "CommandCenterDataSet.unlockFirstMiner",
                            "GoldboxManager.init",
                            "DmonDungeonUI.init",
                            "HueAgencyPopup.init",
                            "Player.trackRetention",
                            "MainUI.buildGoldBox"};
    EXPECT_EQ(SceneSteps::names(true), expected);
    EXPECT_EQ(SceneSteps::check(), SceneLinksErrors{});

    // The registrations below live for the process: the checks end here for this program.
    int strayRuns = 0;
    SceneSteps::add("GoldboxManager.init", [&] { ++strayRuns; });
    SceneSteps::add("Stray.step", [&] { ++strayRuns; });
    platform::LogCapture log;
    const SceneLinksErrors errors = {"scene step registered twice: GoldboxManager.init",
                           "scene step registered but not on the list: Stray.step"};
    EXPECT_EQ(SceneSteps::check(), errors);
    for (const std::string& error : errors) EXPECT_TRUE(log.contains(error)) << error;

    // A name off the list is never run; a second registration never replaces the first.
    log.clear();
    SceneSteps::run("Stray.step");
    EXPECT_TRUE(log.contains("Stray.step\tis not on the list: not run"));
    SceneSteps::run("GoldboxManager.init");
    EXPECT_EQ(strayRuns, 0);
}

TEST(SceneLinksTest, EverySlotIsProvidedByTheFolderThatOwnsTheCode) {
    const struct {
        const char* name;
        bool provided;
    } slots[] = {
        {"TitleMain.playerUnnamed", TitleMain::playerUnnamed.provided()},
        {"GameMainLinks.mainScreen", GameMainLinks::mainScreen.provided()},
        {"GameMainLinks.stageAlarm", GameMainLinks::stageAlarm.provided()},
        {"GameMainLinks.stageTimer", GameMainLinks::stageTimer.provided()},
        {"GameMainLinks.testerGameSpeed", GameMainLinks::testerGameSpeed.provided()},
        {"GameMainLinks.raidBattleSeconds", GameMainLinks::raidBattleSeconds.provided()},
        {"GameMainLinks.passReddots", GameMainLinks::passReddots.provided()},
        {"GameMainLinks.storyStat", GameMainLinks::storyStat.provided()},
        {"GameMainLinks.sceneParts", GameMainLinks::sceneParts.provided()},
        {"GameMainLinks.stageEntered", GameMainLinks::stageEntered.provided()},
        {"GameMainLinks.dailyRewardWaiting", GameMainLinks::dailyRewardWaiting.provided()},
        {"GameMainLinks.attendPage", GameMainLinks::attendPage.provided()},
        {"GameMainLinks.attendViewShown", GameMainLinks::attendViewShown.provided()},
        {"GameMainLinks.openDailyBonus", GameMainLinks::openDailyBonus.provided()},
    };
    for (const auto& slot : slots) EXPECT_TRUE(slot.provided) << slot.name;
}

}  // namespace
}  // namespace game
