// Dictionary shortcuts and grouped number texts.
#include "core/foundation/Util.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "core/config/Setting.h"
#include "core/foundation/SystemCollectionGenericUtil.h"

namespace game {
namespace {

template <class Map>
class DictionaryTest : public testing::Test {};
using Maps = testing::Types<std::map<int, std::string>, std::unordered_map<int, std::string>>;
struct MapName {
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, std::map<int, std::string>> ? "map" : "unordered_map";
    }
};
TYPED_TEST_SUITE(DictionaryTest, Maps, MapName);

TYPED_TEST(DictionaryTest, GetOrDefaultLeavesTheDictionaryAlone) {
    const TypeParam dic{{1, "one"}};
    EXPECT_EQ(SystemCollectionGenericUtil::GetOrDefault(dic, 1, "none"), "one");
    EXPECT_EQ(SystemCollectionGenericUtil::GetOrDefault(dic, 2, "none"), "none");
    EXPECT_EQ(dic.size(), 1u);
}

TYPED_TEST(DictionaryTest, SetValueAddsOrReplaces) {
    TypeParam dic{{1, "one"}};
    SystemCollectionGenericUtil::SetValue(dic, 2, "two");
    SystemCollectionGenericUtil::SetValue(dic, 1, "uno");
    EXPECT_EQ(dic, (TypeParam{{1, "uno"}, {2, "two"}}));
}

class DigitTest : public testing::Test {
protected:
    void TearDown() override { Setting::cultureInfo = saved_; }

private:
    CultureInfo saved_ = Setting::cultureInfo;
};

TEST_F(DigitTest, WholeNumbersAreGrouped) {
    Setting::cultureInfo = CultureInfo{};
    const std::pair<int, const char*> cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {-1000, "-1,000"},
        {-999, "-999"},
        {123456, "123,456"},
        {1000000, "1,000,000"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(Util::digit(value), text) << value;
}

TEST_F(DigitTest, FractionsKeepAtMostTwoDecimals) {
    Setting::cultureInfo = CultureInfo{};
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0"},
        {2.0f, "2"},
        {1000.5f, "1,000.5"},
        {-1000.5f, "-1,000.5"},
        {3.14159f, "3.14"},
        {0.05f, "0.05"},
        {0.125f, "0.13"},  // halves round away from zero
        {-0.125f, "-0.13"},
        {1.005f, "1.01"},  // its shortest digits are 1.005
        {999.999f, "1,000"},
        {0.004f, "0"},
        {-0.001f, "0"},  // no sign on a zero
        {0.005f, "0.01"},
        {1234567.89f, "1,234,567.9"},  // the float holds 1234567.875
        {16777216.0f, "16,777,216"},
        {1e20f, "100,000,000,000,000,000,000"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(Util::digit(value), text) << value;
}

TEST_F(DigitTest, SeparatorsFollowTheDeviceCulture) {
    Setting::cultureInfo = CultureInfo{"de-DE", ',', '.'};
    EXPECT_EQ(Util::digit(1000000), "1.000.000");
    EXPECT_EQ(Util::digit(1000.5f), "1.000,5");
    EXPECT_EQ(Util::digit(-1234.25f), "-1.234,25");
}

}  // namespace
}  // namespace game
