// Functions the contents give the lower folders: one registration per slot, and the slots the linked
// client fills.
#include "core/foundation/Provided.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/login/AccountControl.h"
#include "core/util/ZUtil.h"
#include "platform/LogSink.h"
#include "player/HubLinks.h"
#include "player/ResourceBarUI.h"
#include "shell/assets/SDManager.h"

namespace game {
namespace {

TEST(ProvidedTest, FirstRegistrationStaysAndASecondIsAnError) {
    Provided<int(int)> slot{"test.slot"};
    platform::LogCapture logs;
    EXPECT_TRUE(slot.provide([](int v) { return v + 1; }));
    EXPECT_FALSE(logs.contains("registered twice"));
    EXPECT_TRUE(slot.provide([](int v) { return v * 100; }));
    EXPECT_TRUE(logs.contains("[Provided] registered twice\ttest.slot"));
    EXPECT_EQ(slot(4), 5);
}

TEST(ProvidedTest, EmptySlotLogsItsNameAndGivesAnEmptyValue) {
    Provided<std::string(int)> slot{"test.empty"};
    platform::LogCapture logs;
    EXPECT_FALSE(slot.provided());
    EXPECT_EQ(slot(3), "");
    EXPECT_TRUE(logs.contains("[Provided] nothing registered for\ttest.empty"));
}

// A content whose registering file is left out of the link would leave its slot empty.
TEST(ProvidedTest, TheContentsFillEverySlotOfTheLowerFolders) {
    EXPECT_TRUE(ZUtil::snapshotPlayer.provided());
    EXPECT_TRUE(ZUtil::snapshotPlayerId.provided());
    EXPECT_TRUE(ZUtil::snapshotWorkforce.provided());
    EXPECT_TRUE(ZUtil::snapshotGuardian.provided());
    EXPECT_TRUE(ZUtil::snapshotMiner.provided());
    EXPECT_TRUE(AccountControl::readPlayerList.provided());
    EXPECT_TRUE(SDManager::playerSkin.provided());
}

// What the player's folder takes from the folders above it: the hub's links for the contents and
// the resource bar's camera, material and gear.
TEST(ProvidedTest, TheHubAndTheContentsFillTheSlotsOfThePlayerFolder) {
    const std::pair<const char*, bool> slots[] = {
        {"HubLinks.openWorldMap", HubLinks::openWorldMap.provided()},
        {"HubLinks.openWorldMapAfterFade", HubLinks::openWorldMapAfterFade.provided()},
        {"HubLinks.openLimitedDungeonEvents", HubLinks::openLimitedDungeonEvents.provided()},
        {"HubLinks.refreshEvents", HubLinks::refreshEvents.provided()},
        {"HubLinks.setEventPages", HubLinks::setEventPages.provided()},
        {"HubLinks.setNewMail", HubLinks::setNewMail.provided()},
        {"HubLinks.linkToLab", HubLinks::linkToLab.provided()},
        {"ResourceBarUI.worldCamera", ResourceBarUI::worldCamera.provided()},
        {"ResourceBarUI.materialAmount", ResourceBarUI::materialAmount.provided()},
        {"ResourceBarUI.gearAmount", ResourceBarUI::gearAmount.provided()},
    };
    for (const auto& [name, provided] : slots) EXPECT_TRUE(provided) << name;
}

}  // namespace
}  // namespace game
