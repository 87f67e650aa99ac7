#include <gtest/gtest.h>
#include "core/foundation/Log.h"
TEST(LogTest, Builds) { EXPECT_EQ(game::Log::buildLine({std::string("a"), std::nullopt}, std::nullopt), "a\tNULL"); }
