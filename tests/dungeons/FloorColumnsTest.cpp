// The comma lists of the floor tables: their parts, their text from a string or a number, the entry codes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "dungeons/FloorColumns.h"

namespace game {
namespace {

using nlohmann::json;
using Limit = ZUtil::EntryLimitType;

// Feeds small tables of column text and codes to the floor_columns helpers and compares what comes
// back. splitInts yields a part for each comma-separated piece, trimmed, with a value beside the
// text when the whole piece is an int that fits. Empty pieces count too, so "1," gives two parts,
// and "9z" or 99999999999 keeps its text but has no value.
TEST(FloorColumnsTest, SplitsAtEveryCommaAndReadsWholeIntegersOnly) {
    struct Part {
        std::string text;
        std::optional<int> value;
    };
    const struct {
        std::string text;
        std::vector<Part> parts;
    } cases[] = {
        {"", {{"", std::nullopt}}},
        {"7", {{"7", 7}}},
        {" 1 , 2,3 ", {{"1", 1}, {"2", 2}, {"3", 3}}},
        {"1,", {{"1", 1}, {"", std::nullopt}}},
        {",4", {{"", std::nullopt}, {"4", 4}}},
        {"x,-2,3.5,9z", {{"x", std::nullopt}, {"-2", -2}, {"3.5", std::nullopt}, {"9z", std::nullopt}}},
        {"99999999999", {{"99999999999", std::nullopt}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        const auto parts = floor_columns::splitInts(c.text);
        // Fatal on purpose: the loop below indexes c.parts by the size of parts, so a longer
        // result would read past its end.
        ASSERT_EQ(parts.size(), c.parts.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(parts[i].text, c.parts[i].text) << i;
            EXPECT_EQ(parts[i].value, c.parts[i].value) << i;
        }
    }
}

// An integer is turned into its digits, so 4 reads as "4"; 2.5, an object and null give no text.
TEST(FloorColumnsTest, ListTextTakesAStringOrAnIntegerAndEntryCodesStayInRange) {
    const struct {
        json value;
        std::optional<std::string> text;
    } cases[] = {
        {"1, 3", "1, 3"}, {4, "4"}, {2.5, std::nullopt}, {json::object(), std::nullopt}, {nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        const platform::Json doc = c.value;
        EXPECT_EQ(floor_columns::listText(platform::json::Value(doc), "entry_limit"), c.text);
    }
    // Code 0 is a real entry meaning no limit, which differs from no value: 11 and -1 lie outside
    // 0 to 10 and give nullopt.
    EXPECT_EQ(floor_columns::entryLimitOf(0), Limit::none);
    EXPECT_EQ(floor_columns::entryLimitOf(1), Limit::patch);
    EXPECT_EQ(floor_columns::entryLimitOf(10), Limit::range);
    EXPECT_EQ(floor_columns::entryLimitOf(11), std::nullopt);
    EXPECT_EQ(floor_columns::entryLimitOf(-1), std::nullopt);
}

}  // namespace
}  // namespace game
