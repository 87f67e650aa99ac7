// Start-up flags: raising, lowering, repeated calls and independence of names.
#include "core/foundation/Lock.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(LockTest, FlagIsRaisedBetweenStartAndEnd) {
    EXPECT_FALSE(Lock::onLock("title"));
    Lock::start("title");
    EXPECT_TRUE(Lock::onLock("title"));
    // Names match whole: raising "title" does not raise a longer name that begins with it.
    EXPECT_FALSE(Lock::onLock("title_prefab"));
    Lock::end("title");
    EXPECT_FALSE(Lock::onLock("title"));
}

// A flag is either up or down. Two starts followed by one end leave it down, where a counter would
// still stand at one.
TEST(LockTest, RepeatedCallsDoNotCount) {
    Lock::start("start_flow");
    Lock::start("start_flow");
    Lock::end("start_flow");
    EXPECT_FALSE(Lock::onLock("start_flow"));

    // Ending a name that is not up leaves nothing behind to cancel the start that follows.
    Lock::end("locale_flow");  // never raised
    EXPECT_FALSE(Lock::onLock("locale_flow"));
    Lock::start("locale_flow");
    EXPECT_TRUE(Lock::onLock("locale_flow"));
}

TEST(LockTest, FlagsAreIndependent) {
    Lock::start("plugin_login");
    Lock::start("server_check");
    Lock::end("plugin_login");
    EXPECT_FALSE(Lock::onLock("plugin_login"));
    EXPECT_TRUE(Lock::onLock("server_check"));
    EXPECT_EQ(Lock::dict, (std::set<std::string, std::less<>>{"server_check"}));
}

TEST(LockTest, ResetLowersEveryFlag) {
    Lock::start("title");
    Lock::start("model_control");
    // Clears names that were never ended one by one, so the set itself is empty afterwards.
    Lock::reset();
    EXPECT_FALSE(Lock::onLock("title"));
    EXPECT_TRUE(Lock::dict.empty());
}

}  // namespace
}  // namespace game
