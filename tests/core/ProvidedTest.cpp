// Functions the contents give the lower folders: one registration per slot, and the slots the linked
// client fills.
#include "core/foundation/Provided.h"

#include <gtest/gtest.h>

#include <string>

#include "core/login/AccountControl.h"
#include "core/util/ZUtil.h"
#include "platform/LogSink.h"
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

}  // namespace
}  // namespace game
