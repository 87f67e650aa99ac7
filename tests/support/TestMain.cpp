// Test entry: every test starts from a clean process state and a quiet log.
#include <gtest/gtest.h>

#include "platform/LogSink.h"
#include "platform/Reset.h"

namespace {
class ResetListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { platform::resetAll(); }
    void OnTestEnd(const testing::TestInfo&) override { platform::resetAll(); }
};
}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!getenv("GAME_TEST_LOG")) platform::setLogEcho(false);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
    return RUN_ALL_TESTS();
}
