// Tests of the JSON reader's typed conversions, parse and lookups.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/JsonScratch.h"
#include "support/SampleTables.h"
#include "GamePaths.h"

namespace {

using platform::Json;
using platform::JsonError;
namespace pj = platform::json;

// One conversion: the value as JSON text and the expected result, or none for a failure.
template <class T>
struct Case {
    const char* json;
    std::optional<T> expected;
};

template <class T, class F>
void runTable(const std::vector<Case<T>>& table, F convert) {
    for (const auto& c : table) {
        SCOPED_TRACE(c.json);
        const Json v = Json::parse(c.json);
        if (c.expected) {
            EXPECT_EQ(convert(v), *c.expected);
        } else {
            EXPECT_THROW(convert(v), JsonError);
        }
    }
}

TEST(JsonConvertTest, ToInt) {
    constexpr auto kMax = std::numeric_limits<int32_t>::max();
    constexpr auto kMin = std::numeric_limits<int32_t>::min();
    runTable<int32_t>(
        {
            {"12", 12},
            {"-7", -7},
            {"2147483647", kMax},
            {"-2147483648", kMin},
            {"1.0", 1},
            {"1.4", 1},
            {"1.6", 2},
            {"2.5", 2},  // ties to even
            {"3.5", 4},
            {"-2.5", -2},
            {"true", 1},
            {"false", 0},
            {"\"12\"", 12},
            {"\" +7 \"", 7},
            {"\"-2147483648\"", kMin},
            {"2147483648", std::nullopt},
            {"3e9", std::nullopt},
            {"-2147483649", std::nullopt},
            {"\"3000000000\"", std::nullopt},
            {"\"1.5\"", std::nullopt},
            {"\"abc\"", std::nullopt},
            {"\"\"", std::nullopt},
            {"\"12abc\"", std::nullopt},
            {"\"+-5\"", std::nullopt},
            {"null", std::nullopt},
            {"{}", std::nullopt},
            {"[1]", std::nullopt},
        },
        [](const Json& v) { return pj::toInt(v); });
}

TEST(JsonConvertTest, ToLong) {
    constexpr auto kMax = std::numeric_limits<int64_t>::max();
    constexpr auto kMin = std::numeric_limits<int64_t>::min();
    runTable<int64_t>(
        {
            {"3000000000", 3000000000LL},
            {"3e9", 3000000000LL},
            {"9007199254740993", 9007199254740993LL},
            {"9223372036854775807", kMax},
            {"-9223372036854775808", kMin},
            {"\"9223372036854775807\"", kMax},
            {"true", 1},
            {"9223372036854775808", std::nullopt},
            {"1e19", std::nullopt},
            {"\"9223372036854775808\"", std::nullopt},
            {"\"1e3\"", std::nullopt},
            {"null", std::nullopt},
            {"{\"a\":1}", std::nullopt},
        },
        [](const Json& v) { return pj::toLong(v); });
}

TEST(JsonConvertTest, ToFloat) {
    runTable<float>(
        {
            {"1.5", 1.5f},
            {"12", 12.0f},
            {"-3", -3.0f},
            {"0.1", 0.1f},
            {"true", 1.0f},
            {"\"1.5\"", 1.5f},
            {"\" 2.25 \"", 2.25f},
            {"\"+.5\"", 0.5f},
            {"\"1e3\"", 1000.0f},
            {"\"1e-50\"", 0.0f},
            {"1e39", std::nullopt},
            {"\"1e39\"", std::nullopt},
            {"\"abc\"", std::nullopt},
            {"\"nan\"", std::nullopt},
            {"\"inf\"", std::nullopt},
            {"null", std::nullopt},
            {"[]", std::nullopt},
        },
        [](const Json& v) { return pj::toFloat(v); });
}

TEST(JsonConvertTest, ToDouble) {
    runTable<double>(
        {
            {"1e300", 1e300},
            {"0.1", 0.1},
            {"-9223372036854775808", -9223372036854775808.0},
            {"\"2.5e-3\"", 2.5e-3},
            {"\"1e400\"", std::nullopt},
            {"\"1,5\"", std::nullopt},
            {"null", std::nullopt},
            {"{}", std::nullopt},
        },
        [](const Json& v) { return pj::toDouble(v); });
}

TEST(JsonConvertTest, ToBool) {
    runTable<bool>(
        {
            {"true", true},
            {"false", false},
            {"1", true},
            {"0", false},
            {"2", true},
            {"0.0", false},
            {"\"true\"", true},
            {"\"False\"", false},
            {"\"TRUE\"", true},
            {"\" true \"", true},
            {"\"yes\"", std::nullopt},
            {"\"1\"", std::nullopt},
            {"\"\"", std::nullopt},
            {"null", std::nullopt},
            {"{}", std::nullopt},
            {"[true]", std::nullopt},
        },
        [](const Json& v) { return pj::toBool(v); });
}

TEST(JsonConvertTest, ToText) {
    struct TextCase {
        const char* json;
        std::optional<std::string> expected;
    };
    const std::vector<TextCase> table = {
        {"\"abc\"", "abc"},
        {"\"\"", ""},
        {"null", std::nullopt},
        {"12", "12"},
        {"-3", "-3"},
        {"18446744073709551615", "18446744073709551615"},
        {"1.5", "1.5"},
        {"1.0", "1"},
        {"true", "True"},
        {"false", "False"},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(pj::toText(Json::parse(c.json)), c.expected);
    }
    EXPECT_THROW(pj::toText(Json::object()), JsonError);
    EXPECT_THROW(pj::toText(Json::array({"a"})), JsonError);
}

TEST(JsonConvertTest, FailureNamesTheKey) {
    try {
        pj::toInt(Json("abc"), "pass_season_id");
        FAIL() << "no failure";
    } catch (const JsonError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("\"pass_season_id\""));
        EXPECT_THAT(e.what(), testing::HasSubstr("Int"));
    }
    // Invalid UTF-8 in the shown value does not turn into another exception.
    EXPECT_THROW(pj::toInt(Json(std::string("\xff\xfe"))), JsonError);
}

TEST(JsonParseTest, ParsesOrGivesNothing) {
    const auto doc = pj::parse(R"({"a": [1, 2], "b": null})");
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ((*doc)["a"].size(), 2u);
    EXPECT_TRUE((*doc)["b"].is_null());

    for (const char* bad : {"", "{", "{} x", "[1,]", "{'a': 1}", "\"\xff\""}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(pj::parse(bad), std::nullopt);
    }
}

// Same value, same kinds all the way down (unsigned, signed and float numbers compare equal across
// kinds in nlohmann), and the sign of a zero.
bool sameDocument(const Json& a, const Json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_number_float()) {
        const double x = a.get<double>(), y = b.get<double>();
        return x == y && std::signbit(x) == std::signbit(y);
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!sameDocument(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(), jt = b.begin(); it != a.end(); ++it, ++jt)
            if (it.key() != jt.key() || !sameDocument(it.value(), jt.value())) return false;
        return true;
    }
    return a == b;
}

// The parse takes a faster reader where it can; what it accepts and builds must not change.
TEST(JsonParseTest, ReadsEveryTextAsNlohmannDoes) {
    const std::string deep = std::string(512, '[') + std::string(512, ']');
    const std::string texts[] = {
        "0", "5", "-5", "-0", "[-0]", "{\"a\":-0}", "-0.0", "-0e0", "\"x-0\"", "\"2024-01-05\"", "[-0 ]",
        "1e2", "1E+2", "1.5", "0.1", "1e-400", "-1e-400", "1e400", "1.7976931348623157e308",
        "2.2250738585072011e-308", "4.9e-324", "9223372036854775807", "9223372036854775808",
        "18446744073709551615", "18446744073709551616", "-9223372036854775808", "-9223372036854775809",
        "12345678901234567890123", "01", "1.", "-", "+1", ".5", "NaN", "Infinity",
        "\"\\u00e9\\n\\t\\\"\\/\"", "\"\\ud83d\\ude00\"", "\"\\ud800\"", "\"\\udc00\"", "\"\\u0000\"",
        "\"caf\xc3\xa9\"", "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "\"\xc0\xaf\"", "\"a\tb\"", "\"\\x\"",
        "\xef\xbb\xbf{\"a\": 1}", "{\"a\": 1, \"a\": [2, {\"b\": null}]}", "{\"z\": true, \"a\": false}",
        " \n\t{ } \r\n", "[]", "[[],{}]", "", "  ", "{} x", "1 2", "[1,]", "nul", "tru", "{\"a\" 1}",
        std::string("\"a\0b\"", 5), deep,
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        const Json expected = Json::parse(text, nullptr, false);
        const auto doc = pj::parse(text);
        if (expected.is_discarded()) {
            EXPECT_EQ(doc, std::nullopt);
        } else {
            ASSERT_TRUE(doc.has_value());
            EXPECT_TRUE(sameDocument(*doc, expected)) << doc->dump();
        }
    }
}

// Small texts reuse one reader per thread, which grows with them; large ones take their own.
TEST(JsonParseTest, TextsOfEverySizeInTurnReadWhole) {
    std::string big = "[";  // about 110 KB
    for (int i = 0; i < 20000; ++i) big += (i ? "," : "") + std::to_string(i);
    big += "]";
    const std::string grown = "{\"s\":\"" + std::string(5000, 'x') + "\"}";  // past the first buffer

    const auto small = pj::parse(R"({"a":1})");
    ASSERT_TRUE(small);
    EXPECT_EQ((*small)["a"], 1);
    const auto large = pj::parse(big);
    ASSERT_TRUE(large);
    ASSERT_EQ(large->size(), 20000u);
    EXPECT_EQ((*large)[19999], 19999);
    const auto wide = pj::parse(grown);
    ASSERT_TRUE(wide);
    EXPECT_EQ((*wide)["s"].get<std::string>().size(), 5000u);
    EXPECT_EQ(pj::parse(R"({"b":[true,)"), std::nullopt);
    const auto after = pj::parse(R"({"b":[true]})");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->dump(), R"({"b":[true]})");
    const auto again = pj::parse(big);
    ASSERT_TRUE(again);
    EXPECT_EQ((*again)[0], 0);
}

// Arrays or objects nested `levels` deep; `prefix` routes the text to one reader or the other.
std::string nested(int levels, bool objects, const std::string& prefix = "") {
    std::string text = prefix;
    for (int i = 0; i < levels; ++i) text += objects ? "{\"a\":" : "[";
    text += "1";
    for (int i = 0; i < levels; ++i) text += objects ? "}" : "]";
    return text;
}

// An object of about 70 KB holding `levels` nested objects under "x" (levels + 1 in all).
std::string paddedNested(int levels) {
    return "{\"pad\": \"" + std::string(70000, 'x') + "\", \"x\": " + nested(levels, true) + "}";
}

TEST(JsonParseTest, RefusesTextsNestedDeeperThanTheBound) {
    struct Case {
        int levels;
        bool objects;
        bool readable;
    };
    const Case cases[] = {
        {511, false, true}, {512, false, true}, {513, false, false}, {514, false, false}, {100000, false, false},
        {511, true, true},  {512, true, true},  {513, true, false},  {514, true, false},  {100000, true, false},
    };
    // Plain text takes the fast reader; a byte order mark or an integer -0 the fallback.
    for (const std::string prefix : {"", "\xef\xbb\xbf", "[-0,"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.levels) + (c.objects ? " objects" : " arrays") +
                         (prefix.empty() ? ", fast" : ", fallback"));
            std::string text = nested(c.levels - (prefix == "[-0," ? 1 : 0), c.objects, prefix);
            if (prefix == "[-0,") text += "]";
            const auto doc = pj::parse(text);
            EXPECT_EQ(doc.has_value(), c.readable);
        }
    }
    // Deep inside a wide document too.
    const std::string wide = "{\"rows\": [" + nested(10, false) + ", {\"x\": " + nested(600, true) + "}]}";
    EXPECT_EQ(pj::parse(wide), std::nullopt);
    // And in a text too large for the reader a thread keeps.
    EXPECT_TRUE(pj::parse(paddedNested(511)));
    EXPECT_EQ(pj::parse(paddedNested(512)), std::nullopt);
}

TEST(JsonExcerptTest, GivesTheWholeSmallValueAndCutsALargeOne) {
    const Json small = Json::parse(R"({"a":[1,"x",null,true],"b":{"c":1.5}})");
    EXPECT_EQ(pj::excerpt(small), R"({"a":[1,"x",null,true],"b":{"c":1.5}})");
    EXPECT_EQ(pj::excerpt(Json::parse(R"({"name":"abcdefghij"})"), 12), R"({"name":"abc...)");
    EXPECT_EQ(pj::excerpt(Json::parse("[1,2,3,4,5,6,7,8]"), 5), "[1,2,...");

    Json big = Json::array();
    for (int i = 0; i < 200000; ++i) big.push_back({{"key", "value"}, {"n", i}});
    const std::string cut = pj::excerpt(big, 100);
    EXPECT_EQ(cut.size(), 103u);
    EXPECT_EQ(cut.substr(0, 22), R"([{"key":"value","n":0})");
    EXPECT_EQ(cut.substr(100), "...");
    EXPECT_EQ(pj::excerpt(Json(std::string(1000000, 'x')), 10), "\"xxxxxxxxx...");

    EXPECT_EQ(pj::clip("short"), "short");
    EXPECT_EQ(pj::clip(std::string(5000, 'y'), 4), "yyyy...");
}

TEST(JsonLookupTest, FindGivesNullWhenAbsent) {
    const Json obj = {{"a", 1}};
    ASSERT_NE(pj::find(obj, "a"), nullptr);
    EXPECT_EQ(*pj::find(obj, "a"), 1);
    EXPECT_EQ(pj::find(obj, "b"), nullptr);
    EXPECT_EQ(pj::find(Json::array({1}), "a"), nullptr);
    EXPECT_EQ(pj::find(Json(), "a"), nullptr);
}

TEST(JsonLookupTest, GettersFallBackWithoutThrowing) {
    const Json obj = Json::parse(R"({"n": "12", "f": 1.5, "b": "False", "t": 7, "nul": null, "o": {}, "big": 3e9})");
    EXPECT_EQ(pj::getInt(obj, "n", -1), 12);
    EXPECT_EQ(pj::getInt(obj, "missing", -1), -1);
    EXPECT_EQ(pj::getInt(obj, "o", -1), -1);
    EXPECT_EQ(pj::getInt(obj, "nul", -1), -1);
    EXPECT_EQ(pj::getInt(obj, "big", -1), -1);
    EXPECT_EQ(pj::getLong(obj, "big", -1), 3000000000LL);
    EXPECT_FLOAT_EQ(pj::getFloat(obj, "f", 0), 1.5f);
    EXPECT_FLOAT_EQ(pj::getFloat(obj, "o", 9), 9.0f);
    EXPECT_DOUBLE_EQ(pj::getDouble(obj, "n", 0), 12.0);
    EXPECT_FALSE(pj::getBool(obj, "b", true));
    EXPECT_TRUE(pj::getBool(obj, "o", true));
    EXPECT_EQ(pj::getText(obj, "t", "d"), "7");
    EXPECT_EQ(pj::getText(obj, "nul", "d"), std::nullopt);
    EXPECT_EQ(pj::getText(obj, "o", "d"), "d");
    EXPECT_EQ(pj::getText(obj, "missing"), std::nullopt);
    // Not an object at all.
    EXPECT_EQ(pj::getInt(Json::array({1}), "n", 5), 5);
    EXPECT_EQ(pj::getText(Json(), "n", "d"), "d");
}

}  // namespace

namespace {

// What every conversion gives for one value: its result, or its failure's message.
std::vector<std::string> conversionsOf(pj::Value v) {
    std::vector<std::string> out;
    auto add = [&out](auto read) {
        try {
            out.push_back(read());
        } catch (const JsonError& e) {
            out.push_back(std::string("fails: ") + e.what());
        }
    };
    add([&] { return std::to_string(v.toInt("k")); });
    add([&] { return std::to_string(v.toLong("k")); });
    add([&] { return Json(v.toFloat("k")).dump(); });
    add([&] { return Json(v.toDouble("k")).dump(); });
    add([&] { return std::string(v.toBool("k") ? "true" : "false"); });
    add([&] { return v.toText("k").value_or("(none)"); });
    return out;
}

// Walks a tree and a view of the same text side by side, comparing shapes and every conversion;
// counts the values compared.
void expectSameValue(const Json& tree, pj::Value view, const std::string& at, size_t& compared) {
    SCOPED_TRACE(at);
    ASSERT_TRUE(view.present());
    ASSERT_EQ(view.isObject(), tree.is_object());
    ASSERT_EQ(view.isArray(), tree.is_array());
    EXPECT_EQ(view.isNull(), tree.is_null());
    EXPECT_EQ(view.toJson(), tree);
    ++compared;
    if (tree.is_object()) {
        EXPECT_EQ(view.size(), 0u);
        for (const auto& [key, value] : tree.items())
            expectSameValue(value, view.find(key), at + "." + key, compared);
        EXPECT_FALSE(view.find("no such key").present());
    } else if (tree.is_array()) {
        EXPECT_EQ(view.size(), tree.size());
        size_t i = 0;
        view.forEach([&](pj::Value item) {
            ASSERT_LT(i, tree.size());
            expectSameValue(tree[i], item, at + "[" + std::to_string(i) + "]", compared);
            ++i;
        });
        EXPECT_EQ(i, tree.size());
    } else {
        EXPECT_EQ(conversionsOf(view), conversionsOf(pj::Value(tree)));
    }
}

}  // namespace

TEST(JsonDocumentTest, ReadsEveryTextAsParseDoes) {
    const std::string deep = std::string(512, '[') + std::string(512, ']');
    const std::string tooDeep = std::string(513, '[') + std::string(513, ']');
    const std::string texts[] = {
        "0",
        "-0",
        "[-0]",
        "{\"a\":-0}",
        "-0.0",
        "1e400",
        "9223372036854775808",
        "18446744073709551616",
        "12345678901234567890123",
        "\"\\ud800\"",
        "\xef\xbb\xbf{\"a\": 1}",
        "{\"a\": 1, \"a\": [2, {\"b\": null}]}",
        "[1.5, \" 12 \", \"+3\", \"1e3\", \"TRUE\", \"false \", true, null, 2.5, 3.5, -2.5, 4e9, -1]",
        "{\"n\": 18446744073709551615, \"m\": -9223372036854775808, \"s\": \"x\", \"o\": {}, \"l\": []}",
        "",
        "{} x",
        "[1,]",
        deep,
        tooDeep,
        nested(512, true),
        nested(513, true),
        "{\"rows\": [" + nested(10, false) + ", {\"x\": " + nested(510, true) + "}]}",
        "{\"rows\": [" + nested(10, false) + ", {\"x\": " + nested(511, true) + "}]}",
        paddedNested(511),
        paddedNested(512),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        const auto tree = pj::parse(text);
        const pj::Document doc(text);
        ASSERT_EQ(doc.ok(), tree.has_value());
        if (!tree) continue;
        size_t compared = 0;
        expectSameValue(*tree, doc.root(), "", compared);
    }
    EXPECT_FALSE(pj::Document().ok());
    EXPECT_FALSE(pj::Document(tooDeep).root().present());
}

// A text and what a longer one left past its end, which would make the text read otherwise (longer,
// closed, valid) were it read past its end.
struct TextWithLeftover {
    std::string text;
    std::string leftover;  // the bytes past the text's end
};

std::vector<TextWithLeftover> textsWithLeftovers() {
    return {
        {"12", "345"},
        {"tru", "e"},
        {"1e", "5"},
        {"-", "1"},
        {"\"ab", "\""},
        {"{\"a\": [1, 2", "]}"},
        {"[\"abc", "\"]"},
        {"{\"a\": tru", "e}"},
        {"{\"a\": 1.5, \"b\": \"x\"}", ", \"c\": 2}"},
        {"{\"a\": 1}", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
        {"{\"a\": -0}", "0"},
        {"[1, 2, 3]", "\\u0000"},
        {"\xef\xbb\xbf{\"a\": 1}", ""},
        {"", "{}"},
        {paddedNested(511), "}"},
        {paddedNested(512), ""},
        {std::string(513, '[') + std::string(513, ']'), "]"},
        {"{\"rows\": [" + nested(200, false) + "], \"n\": 7", "}"},
        {"{\"rows\": [" + nested(200, false) + "]}  \n", "\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\""},
        {"[7, \"x\"]", "999999999999999999999999999999999999999999999999999999999999999999999999999"},
    };
}

// The text in a string of `room` bytes past its end (none: exactly its size), holding the leftover there.
std::string withRoom(const TextWithLeftover& c, size_t room) {
    std::string given;
    if (room == 0) {
        given = c.text;
        given.shrink_to_fit();
    } else {
        given.reserve(c.text.size() + std::max(room, c.leftover.size()));
        given.assign(c.text).append(c.leftover);
        given.resize(c.text.size());
    }
    return given;
}

// A text given by move is kept as given and reads as parse reads it: with no room past its end, with
// the reader's room, and with more, whatever the room holds.
TEST(JsonDocumentTest, ATextGivenByMoveReadsAsParseDoes) {
    for (const TextWithLeftover& c : textsWithLeftovers()) {
        const auto tree = pj::parse(c.text);
        for (const size_t room : {size_t{0}, pj::kReadAhead, size_t{4096}}) {
            SCOPED_TRACE(c.text.substr(0, 40) + " with room " + std::to_string(room));
            std::string given = withRoom(c, room);
            const pj::Document doc(std::move(given));
            EXPECT_EQ(doc.text(), c.text);
            ASSERT_EQ(doc.ok(), tree.has_value());
            if (!tree) continue;
            size_t compared = 0;
            expectSameValue(*tree, doc.root(), "", compared);
        }
    }
}

// A string read where it stands (when it has the reader's room past its end) reads as parse reads it
// and is left as it was, whatever the room holds, inside a scratch or not.
TEST(JsonDocumentTest, AStringReadWhereItStandsReadsAsParseDoes) {
    std::vector<TextWithLeftover> cases = textsWithLeftovers();
    // Past the size read inside a scratch.
    cases.push_back({"{\"rows\": [" + nested(3, false) + std::string(70000, ' ') + "]}", "]}]}]}]}]}]}"});
    cases.push_back({"[" + std::string(70000, ' ') + "12", "3]"});
    for (const TextWithLeftover& c : cases) {
        const auto tree = pj::parse(c.text);
        for (const bool inScratch : {false, true}) {
            for (const size_t room : {size_t{0}, pj::kReadAhead, size_t{4096}}) {
                SCOPED_TRACE(c.text.substr(0, 40) + " with room " + std::to_string(room) +
                             (inScratch ? " inside a scratch" : ""));
                std::optional<pj::LargeTextScratch> scratch;
                if (inScratch) scratch.emplace();
                const std::string given = withRoom(c, room);
                const pj::Document doc(given);
                EXPECT_EQ(given, c.text);
                EXPECT_EQ(doc.text(), "");
                ASSERT_EQ(doc.ok(), tree.has_value());
                if (!tree) continue;
                size_t compared = 0;
                expectSameValue(*tree, doc.root(), "", compared);
            }
        }
    }
    // A number ending a text is not read on into a room of digits to the string's end (which a sanitized
    // build would report); a text closed before white space is read where it stands.
    std::string ended(300, '9');
    ended.replace(0, 4, "[7, ");
    ended.resize(6);
    EXPECT_FALSE(pj::Document(ended).ok());
    ended = "[7, 12]   ";
    EXPECT_EQ(pj::Document(ended).root().at(1).toInt(), 12);
    EXPECT_EQ(pj::Document(ended).root().size(), 2u);
}

// A kept text is handed back whole, leaving the document empty; a text read from a view is not kept.
TEST(JsonDocumentTest, AKeptTextIsHandedBackWhole) {
    std::string given;
    given.reserve(100);
    given = "[1, 2]";
    pj::Document doc(std::move(given));
    ASSERT_TRUE(doc.ok());
    EXPECT_EQ(doc.root().size(), 2u);
    EXPECT_EQ(doc.takeText(), "[1, 2]");
    EXPECT_FALSE(doc.ok());
    EXPECT_EQ(doc.text(), "");
    const std::string text = "[3]";
    const pj::Document viewed{std::string_view(text)};
    EXPECT_EQ(viewed.text(), "");
    EXPECT_EQ(viewed.root().at(0).toInt(), 3);
}

// Large texts read one after another over one kept scratch (larger, then smaller, then refused or left
// to the tree) each stay whole while the later ones are read, inside nested scopes and after them.
TEST(JsonDocumentTest, LargeTextsReadOverAKeptScratchStayWhole) {
    auto rows = [](int count, const std::string& name) {
        std::string text = "{\"" + name + "\": [";
        for (int i = 0; i < count; ++i)
            text += (i ? "," : "") + std::string("{\"id\": ") + std::to_string(i) + ", \"name\": \"" + name +
                    std::to_string(i) + "\", \"rate\": 0.5}";
        return text + "]}";
    };
    const std::string texts[] = {
        rows(4000, "a"),                            // about 170 KB
        rows(12000, "b"),                           // larger: the scratch grows
        rows(2500, "c"),                            // smaller, over the grown scratch
        "[-0, " + rows(3000, "d").substr(1) + "]",  // not JSON: refused
        "[-0, " + rows(3000, "e") + "]",            // an integer -0: left to the tree
        paddedNested(512),                          // too deep
        paddedNested(511),                          // read again by a deeper reader
        rows(3000, "f"),
    };
    std::vector<std::optional<Json>> trees;
    for (const std::string& text : texts) trees.push_back(pj::parse(text));
    ASSERT_TRUE(trees[0] && trees[1] && trees[2] && trees[4] && trees[6] && trees[7]);
    EXPECT_FALSE(trees[3]);
    EXPECT_FALSE(trees[5]);

    std::vector<pj::Document> docs;
    {
        const pj::LargeTextScratch outer;
        for (size_t i = 0; i < std::size(texts); ++i) {
            if (i == 4) {
                const pj::LargeTextScratch inner;  // a nested scope leaves the outer one's scratch
                docs.emplace_back(texts[i]);
                EXPECT_EQ(pj::parse(texts[0]), trees[0]);  // the tree reader shares the scratch
                continue;
            }
            docs.emplace_back(texts[i]);
        }
        docs.emplace_back(texts[1]);  // after the nested scope, still inside the outer one
    }
    docs.emplace_back(texts[2]);  // no scope at all
    ASSERT_EQ(docs.size(), std::size(texts) + 2);
    for (size_t i = 0; i < docs.size(); ++i) {
        const size_t t = i < std::size(texts) ? i : (i == std::size(texts) ? 1 : 2);
        SCOPED_TRACE("document " + std::to_string(i));
        ASSERT_EQ(docs[i].ok(), trees[t].has_value());
        if (!trees[t]) continue;
        EXPECT_EQ(docs[i].root().tree() != nullptr, t == 4);
        EXPECT_EQ(docs[i].root().toJson(), *trees[t]);
    }
    // Spot checks written out: the last row of the largest text and the first of the smaller one.
    EXPECT_EQ(docs[1].root().find("b").at(11999).find("name").toText(), "b11999");
    EXPECT_EQ(docs[2].root().find("c").at(0).find("id").toInt(), 0);
    EXPECT_EQ(docs[2].root().find("c").size(), 2500u);
}

// Inside a scratch's scope, documents made and freed one after another read into the buffers the last
// freed one left: each reads whole, whether it follows a larger or a smaller one, lives beside another,
// replaces another, is refused or left to the tree; after the scope documents read on their own.
TEST(JsonDocumentTest, DocumentsFreedInsideAScratchLeaveTheirBuffersToTheNext) {
    auto rows = [](int count, const std::string& name) {
        std::string text = "{\"" + name + "\": [";
        for (int i = 0; i < count; ++i)
            text += (i ? "," : "") + std::string("{\"id\": ") + std::to_string(i) + ", \"name\": \"" + name +
                    std::to_string(i) + "\", \"on\": " + (i % 2 ? "true" : "false") + "}";
        return text + "]}";
    };
    const std::string large = rows(12000, "b"), small = rows(2500, "c"), middle = rows(4000, "a"),
                      larger = rows(20000, "g"), last = rows(3000, "f");
    auto expectWhole = [](const pj::Document& doc, const std::string& text) {
        ASSERT_TRUE(doc.ok());
        EXPECT_EQ(doc.root().tree(), nullptr);
        EXPECT_EQ(doc.root().toJson(), *pj::parse(text));
    };
    std::optional<pj::Document> kept;
    {
        const pj::LargeTextScratch scratch;
        std::optional<pj::Document> doc(std::in_place, large);
        expectWhole(*doc, large);
        doc.reset();
        doc.emplace(small);  // over the larger one's buffers
        expectWhole(*doc, small);
        EXPECT_EQ(doc->root().find("c").at(2499).find("name").toText(), "c2499");
        EXPECT_EQ(doc->root().find("c").size(), 2500u);
        {
            const pj::Document beside(middle);  // the buffers are taken: its own
            expectWhole(beside, middle);
            expectWhole(*doc, small);
        }
        const pj::Document third(larger);  // larger than what the last one left
        expectWhole(third, larger);
        *doc = pj::Document(last);  // the replaced one's buffers are left
        expectWhole(*doc, last);
        const pj::Document refused("[-0, " + small.substr(1) + "]");
        EXPECT_FALSE(refused.ok());
        const pj::Document tree("[-0, " + small + "]");
        ASSERT_TRUE(tree.ok());
        EXPECT_NE(tree.root().tree(), nullptr);
        kept.emplace(middle);
        expectWhole(third, larger);
        expectWhole(*doc, last);
    }
    expectWhole(*kept, middle);
    kept.emplace(large);  // no scope: read on its own
    expectWhole(*kept, large);
    EXPECT_EQ(kept->root().find("b").at(11999).find("on").toBool(), true);
}

// Inside a scratch, documents of a table of sizes read one after another, each freed before the next or
// kept beside the later ones, from a view, a string or a string given by move: smaller after larger,
// larger after smaller, one past the size whose buffers the scratch keeps and smaller ones after it.
// Each reads whole, and the kept ones stay whole to the scratch's end and after it.
TEST(JsonDocumentTest, DocumentsOfATableOfSizesReadWholeOneAfterAnotherInsideAScratch) {
    auto rows = [](int count) {
        std::string text = "{\"r\": [";
        for (int i = 0; i < count; ++i)
            text += (i ? "," : "") + std::string("{\"id\": ") + std::to_string(i) + ", \"name\": \"r" +
                    std::to_string(i) + "\", \"on\": " + (i % 2 ? "true" : "false") + "}";
        return text + "]}";
    };
    enum class Given { view, string, moved };
    struct Step {
        int rows;
        Given given;
        bool kept;
    };
    const Step steps[] = {
        {3000, Given::string, false},   {12000, Given::view, false},    {2000, Given::moved, false},
        {12000, Given::string, true},   {130000, Given::view, false},   {4000, Given::string, false},
        {130000, Given::moved, true},   {150000, Given::string, false}, {2500, Given::view, true},
        {2500, Given::string, false},
    };
    auto expectRows = [](const pj::Document& doc, int count) {
        ASSERT_TRUE(doc.ok());
        EXPECT_EQ(doc.root().tree(), nullptr);
        const pj::Value list = doc.root().find("r");
        ASSERT_EQ(list.size(), static_cast<size_t>(count));
        EXPECT_EQ(list.at(0).find("name").toText(), "r0");
        EXPECT_EQ(list.at(count - 1).find("id").toInt(), count - 1);
        EXPECT_EQ(list.at(count - 1).find("name").toText(), "r" + std::to_string(count - 1));
        EXPECT_EQ(list.at(count - 1).find("on").toBool(), (count - 1) % 2 == 1);
    };
    std::vector<std::pair<pj::Document, int>> kept;
    {
        const pj::LargeTextScratch scratch;
        for (const Step& step : steps) {
            SCOPED_TRACE(std::to_string(step.rows) + " rows");
            std::string text = rows(step.rows);
            std::optional<pj::Document> doc;
            switch (step.given) {
                case Given::view: doc.emplace(std::string_view(text)); break;
                case Given::string: doc.emplace(text); break;
                case Given::moved: doc.emplace(std::move(text)); break;
            }
            expectRows(*doc, step.rows);
            if (step.kept) kept.emplace_back(std::move(*doc), step.rows);
        }
        for (const auto& [doc, count] : kept) expectRows(doc, count);
    }
    for (const auto& [doc, count] : kept) expectRows(doc, count);
    EXPECT_EQ(kept.size(), 3u);
}

// An integer -0 leaves the text to the tree wherever it stands in a short or a long text, and a
// -0 with a fraction or an exponent does not; the last value of a long text is read whole.
TEST(JsonDocumentTest, AnIntegerMinusZeroAnywhereLeavesTheTextToTheTree) {
    struct Case {
        const char* number;
        bool tree;
        const char* text;  // toText of the value
    };
    const Case cases[] = {{"-0", true, "0"}, {"-0.5", false, "-0.5"}, {"-0e1", false, "-0"}, {"-01", false, ""}};
    for (const size_t at : {size_t{1}, size_t{100}, size_t{4095}, size_t{4096}, size_t{16382}, size_t{16383},
                            size_t{16384}, size_t{16385}, size_t{65535}, size_t{65536}, size_t{81919},
                            size_t{81920}, size_t{200000}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.number) + " at " + std::to_string(at));
            // The sign stands at `at`; a long tail of numbers follows.
            std::string text = "[" + std::string(at - 1, ' ') + c.number;
            for (int i = 0; i < 20; ++i) text += ", " + std::to_string(i);
            text += "]";
            const pj::Document doc(text);
            if (c.text[0] == '\0') {  // not JSON
                EXPECT_FALSE(doc.ok());
                continue;
            }
            ASSERT_TRUE(doc.ok());
            EXPECT_EQ(doc.root().tree() != nullptr, c.tree);
            EXPECT_EQ(doc.root().at(0).toText(), c.text);
            EXPECT_EQ(doc.root().size(), 21u);
            EXPECT_EQ(doc.root().at(20).toInt(), 19);
        }
    }
}

TEST(JsonDocumentTest, AnEmptyViewReadsAsMissing) {
    const pj::Value none;
    EXPECT_FALSE(none.present());
    EXPECT_FALSE(none.isObject() || none.isArray() || none.isNull());
    EXPECT_EQ(none.size(), 0u);
    EXPECT_FALSE(none.find("a").present());
    EXPECT_EQ(none.toJson(), Json());
    EXPECT_EQ(none.toText(), std::nullopt);
    try {
        none.toInt("level");
        ADD_FAILURE() << "no failure";
    } catch (const JsonError& e) {
        EXPECT_STREQ(e.what(), "\"level\": cannot read null as Int");
    }
}

// The fields of an object stored by kind into the members of a plain struct, in place and from the tree:
// what each stores, the bits of the names whose last value is not null, a repeated key, a name the
// object lacks and one it holds as null.
TEST(JsonDocumentTest, FillFieldsStoresEachNamedFieldIntoItsMember) {
    struct Row {
        int32_t level = -1;
        int64_t exp = -1;
        float rate = -1;
        bool active = false;
        std::string title = "t";
        std::optional<std::string> name = "init";
        int32_t unread = -1;
    };
    using Kind = pj::Value::FieldSlot::Kind;
    const std::vector<std::string> names = {"level", "exp", "rate", "active", "title", "name", "unread"};
    const std::vector<pj::Value::FieldSlot> slots = {
        {Kind::Int, offsetof(Row, level)},   {Kind::Long, offsetof(Row, exp)},
        {Kind::Float, offsetof(Row, rate)},  {Kind::Bool, offsetof(Row, active)},
        {Kind::Text, offsetof(Row, title)},  {Kind::OptionalText, offsetof(Row, name)},
        {Kind::Int, offsetof(Row, unread)},
    };
    const std::string text =
        R"([{"x": [1, {"level": 9}], "level": "12", "exp": 5000000000, "rate": 0.5, "active": "true",
             "title": null, "name": "a name longer than a small text", "level": 13, "y": null},
            {"name": null, "title": 7, "rate": 2, "active": 1, "exp": -1.5, "level": 2.5},
            {"unread": 1, "unread": null}])";
    const pj::Document doc(text);
    ASSERT_EQ(doc.root().tree(), nullptr);
    const Json tree = Json::parse(text);
    for (const bool inPlace : {true, false}) {
        SCOPED_TRACE(inPlace ? "in place" : "tree");
        const pj::Value rows = inPlace ? doc.root() : pj::Value(tree);
        pj::Value::KeyOrder order;
        std::vector<Row> read(2);
        std::vector<uint64_t> held;
        for (size_t i = 0; i < 2; ++i)
            held.push_back(rows.at(i).fillFields(names, order, slots, &read[i]));
        EXPECT_EQ(held, (std::vector<uint64_t>{0b0101111, 0b0011111}));
        EXPECT_EQ(read[0].level, 13);
        EXPECT_EQ(read[0].exp, 5000000000);
        EXPECT_FLOAT_EQ(read[0].rate, 0.5f);
        EXPECT_TRUE(read[0].active);
        EXPECT_EQ(read[0].title, "");
        EXPECT_EQ(read[0].name, "a name longer than a small text");
        EXPECT_EQ(read[0].unread, -1);
        EXPECT_EQ(read[1].level, 2);
        EXPECT_EQ(read[1].exp, -2);
        EXPECT_FLOAT_EQ(read[1].rate, 2.0f);
        EXPECT_TRUE(read[1].active);
        EXPECT_EQ(read[1].title, "7");
        EXPECT_EQ(read[1].name, std::nullopt);
        // A null is no integer: in place the repeated key's second value fails after the first was
        // stored; the tree holds only the last.
        Row failing;
        try {
            rows.at(2).fillFields(names, order, slots, &failing);
            ADD_FAILURE() << "no failure";
        } catch (const JsonError& e) {
            EXPECT_STREQ(e.what(), "\"unread\": cannot read null as Int");
        }
        EXPECT_EQ(failing.unread, inPlace ? 1 : -1);
        Row untouched;
        EXPECT_EQ(rows.fillFields(names, order, slots, &untouched), 0u);
        EXPECT_EQ(untouched.level, -1);
    }
}

// The fields stored in the order of the names, each from its last value, in place and from the tree:
// a failure names the first name in that order and leaves the later ones as they were.
TEST(JsonDocumentTest, FillFieldsInOrderStoresTheLastValueOfEachNameInNameOrder) {
    struct Row {
        int32_t level = -1;
        int64_t exp = -1;
        std::string title = "t";
        std::optional<std::string> name = "init";
    };
    using Kind = pj::Value::FieldSlot::Kind;
    const std::vector<std::string> names = {"level", "exp", "title", "name"};
    const std::vector<pj::Value::FieldSlot> slots = {
        {Kind::Int, offsetof(Row, level)},
        {Kind::Long, offsetof(Row, exp)},
        {Kind::Text, offsetof(Row, title)},
        {Kind::OptionalText, offsetof(Row, name)},
    };
    struct Case {
        const char* name;
        const char* row;
        uint64_t held;
        const char* stored;   // "level|exp|title|name" after the call
        const char* failure;  // empty: none
    };
    const Case cases[] = {
        {"every name in order", R"({"level": 3, "exp": 4, "title": "a", "name": "b"})", 0b1111, "3|4|a|b", ""},
        {"keys in another order, others among them",
         R"({"name": "a name longer than a small text", "x": {"level": 9}, "exp": "12", "level": 2.5})", 0b1011,
         "2|12|t|a name longer than a small text", ""},
        {"a repeated key whose first value does not convert", R"({"level": "x", "level": 7})", 0b0001,
         "7|-1|t|init", ""},
        {"a repeated key whose last value is null", R"({"level": 1, "level": null})", 0b0000, "-1|-1|t|init",
         "\"level\": cannot read null as Int"},
        {"the first failing name in name order", R"({"title": {}, "name": null, "exp": "no", "level": 5})",
         0b0111, "5|-1|t|init", "\"exp\": cannot read \"no\" as Long"},
        {"nulls into texts", R"({"title": null, "name": null})", 0b0000, "-1|-1||(none)", ""},
    };
    pj::Value::KeyOrder order;  // learnt over the rows, in place and from the tree alike
    for (const Case& c : cases) {
        const pj::Document doc(c.row);
        ASSERT_EQ(doc.root().tree(), nullptr);
        const Json tree = Json::parse(c.row);
        for (const bool inPlace : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (inPlace ? " (in place)" : " (tree)"));
            const pj::Value row = inPlace ? doc.root() : pj::Value(tree);
            Row read;
            std::string failure;
            try {
                EXPECT_EQ(row.fillFieldsInOrder(names, order, slots, &read), c.held);
            } catch (const JsonError& e) {
                failure = e.what();
            }
            EXPECT_EQ(failure, c.failure);
            EXPECT_EQ(std::to_string(read.level) + "|" + std::to_string(read.exp) + "|" + read.title + "|" +
                          read.name.value_or("(none)"),
                      c.stored);
        }
    }
    Row untouched;
    EXPECT_EQ(pj::Document("[1]").root().fillFieldsInOrder(names, order, slots, &untouched), 0u);
    EXPECT_EQ(pj::Value(Json(5)).fillFieldsInOrder(names, order, slots, &untouched), 0u);
    EXPECT_EQ(untouched.level, -1);
}

TEST(JsonDocumentTest, AFailureInPlaceNamesTheValueAsTheTreeDoes) {
    const pj::Document doc(R"({"a": {"b": [1, 2.5, "x"]}, "t": "nine"})");
    try {
        doc.root().find("a").toInt("a");
        ADD_FAILURE() << "no failure";
    } catch (const JsonError& e) {
        EXPECT_STREQ(e.what(), "\"a\": cannot read {\"b\":[1,2.5,\"x\"]} as Int");
    }
    try {
        doc.root().find("t").toDouble("t");
        ADD_FAILURE() << "no failure";
    } catch (const JsonError& e) {
        EXPECT_STREQ(e.what(), "\"t\": cannot read \"nine\" as Double");
    }
}

// Integers at and past the ends of the 64-bit kinds, read from a tree and in place: the integer kinds
// refuse what they cannot hold (and the lookups give their default), a double and a text give the value.
TEST(JsonDocumentTest, IntegersPastTheSignedRangeConvertAsOtherOutOfRangeNumbers) {
    struct Case {
        const char* json;
        bool inPlace;  // the fast reader takes the text (else the view is of parse's tree)
        std::optional<int64_t> asLong;
        double asDouble;
        const char* asText;
    };
    const Case cases[] = {
        {"9223372036854775807", true, std::numeric_limits<int64_t>::max(), 9223372036854775808.0,
         "9223372036854775807"},
        {"9223372036854775808", true, std::nullopt, 9223372036854775808.0, "9223372036854775808"},
        {"18446744073709551615", true, std::nullopt, 18446744073709551616.0, "18446744073709551615"},
        {"-9223372036854775808", true, std::numeric_limits<int64_t>::min(), -9223372036854775808.0,
         "-9223372036854775808"},
        {"18446744073709551616", false, std::nullopt, 18446744073709551616.0, "18446744073709551616"},
        {"\"18446744073709551616\"", true, std::nullopt, 18446744073709551616.0, "18446744073709551616"},
        {"\"9223372036854775808\"", true, std::nullopt, 9223372036854775808.0, "9223372036854775808"},
    };
    for (const Case& c : cases) {
        const std::string object = std::string("{\"n\": ") + c.json + "}";
        const Json tree = Json::parse(object);
        const pj::Document doc(object);
        ASSERT_TRUE(doc.ok());
        EXPECT_EQ(doc.root().tree() == nullptr, c.inPlace) << c.json;
        for (const pj::Value obj : {pj::Value(tree), doc.root()}) {
            SCOPED_TRACE(std::string(c.json) + (obj.tree() ? " from the tree" : " in place"));
            const pj::Value n = obj.find("n");
            EXPECT_THROW(n.toInt("n"), JsonError);
            EXPECT_EQ(pj::getInt(obj, "n", -1), -1);
            if (c.asLong) {
                EXPECT_EQ(n.toLong("n"), *c.asLong);
                EXPECT_EQ(pj::getLong(obj, "n", -1), *c.asLong);
            } else {
                EXPECT_THROW(n.toLong("n"), JsonError);
                EXPECT_EQ(pj::getLong(obj, "n", -1), -1);
            }
            EXPECT_EQ(n.toDouble("n"), c.asDouble);
            EXPECT_EQ(pj::getDouble(obj, "n", -1), c.asDouble);
            EXPECT_EQ(n.toText("n"), c.asText);
            EXPECT_EQ(pj::getText(obj, "n", "d"), c.asText);
        }
        // The tree's own conversions.
        const Json& n = tree["n"];
        SCOPED_TRACE(std::string(c.json) + " by the tree's conversions");
        EXPECT_THROW(pj::toInt(n), JsonError);
        if (c.asLong)
            EXPECT_EQ(pj::toLong(n), *c.asLong);
        else
            EXPECT_THROW(pj::toLong(n), JsonError);
        EXPECT_EQ(pj::toDouble(n), c.asDouble);
        EXPECT_EQ(pj::toText(n), c.asText);
    }
}

// A whole number past int64's range wraps as the tree's get<int64_t>() wraps it, read both ways;
// anything that is no whole number gives 0.
TEST(JsonDocumentTest, WrappedIntegerWrapsOnlyPastTheSignedRange) {
    const std::pair<const char*, int64_t> cases[] = {
        {"42", 42},
        {"-7", -7},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"9223372036854775813", std::numeric_limits<int64_t>::min() + 5},
        {"18446744073709551615", -1},
        {"1.5", 0},
        {"\"12\"", 0},
        {"true", 0},
        {"null", 0},
    };
    for (const auto& [json, expected] : cases) {
        const std::string object = std::string("{\"n\": ") + json + "}";
        const Json tree = Json::parse(object);
        const pj::Document doc(object);
        ASSERT_TRUE(doc.ok());
        for (const pj::Value obj : {pj::Value(tree), doc.root()}) {
            SCOPED_TRACE(std::string(json) + (obj.tree() ? " from the tree" : " in place"));
            EXPECT_EQ(pj::wrappedInteger(obj.find("n")), expected);
        }
    }
    EXPECT_EQ(pj::wrappedInteger(pj::Value()), 0);
}

// Every value of every sample table set reads the same in place as from the parsed tree.
TEST(JsonDocumentTest, SampleTableSetsReadTheSameInPlace) {
    namespace fs = std::filesystem;
    size_t sets = 0, compared = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(GAME_SERVER_DATA_DIR) / "model" / "tables")) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const auto table = testing_support::BothWays::sampleTable(entry.path().stem().string());
        ASSERT_TRUE(table.ok());  // read in place, not through a tree
        expectSameValue(table.json(), table.inPlace(), "", compared);
        ++sets;
    }
    EXPECT_GE(sets, 24u);
    EXPECT_GT(compared, 10000u);
}

// A scratch that keeps any spare keeps a freed document of several megabytes, with room past its text, and
// hands it to a slightly larger text read after it, whose strings then stand where the first one's stood;
// its reader let go, documents stay whole and later texts read. Once the last such scratch ends, a spare
// of that size is dropped although a plain scratch lives on, which keeps none of it. Each text reads whole.
TEST(JsonDocumentTest, AScratchKeepingAnySpareReadsASlightlyLargerTextIntoTheBuffersLeft) {
    auto rows = [](int count) {
        std::string text = "{\"r\": [";
        for (int i = 0; i < count; ++i)
            text += (i ? "," : "") + std::string("{\"id\": ") + std::to_string(i) + ", \"name\": \"r" +
                    std::to_string(i) + "\"}";
        return text + "]}";
    };
    const std::string first = rows(130000), second = rows(140000);  // some 5 MB, then 7% more
    ASSERT_GT(first.size(), size_t{4} << 20);
    auto firstName = [](const pj::Document& doc) {
        return doc.root().find("r").at(0).find("name").string().value_or(std::string_view());
    };
    const pj::LargeTextScratch plain;
    EXPECT_EQ(pj::keptSpareCapacity(), 0u);
    {
        const pj::LargeTextScratch scratch(pj::LargeTextScratch::Spare::any);
        std::optional<pj::Document> doc(std::in_place, first);
        ASSERT_TRUE(doc->ok());
        const char* const stood = firstName(*doc).data();
        EXPECT_EQ(doc->root().find("r").size(), 130000u);
        doc.reset();
        EXPECT_GE(pj::keptSpareCapacity(), second.size());
        doc.emplace(second);
        EXPECT_EQ(pj::keptSpareCapacity(), 0u);
        ASSERT_TRUE(doc->ok());
        EXPECT_EQ(firstName(*doc), "r0");
        EXPECT_EQ(firstName(*doc).data(), stood);
        EXPECT_EQ(doc->root().find("r").size(), 140000u);
        EXPECT_EQ(doc->root().find("r").at(139999).find("name").toText(), "r139999");
        EXPECT_EQ(doc->root().find("r").at(139999).find("id").toInt(), 139999);
        // The reader let go, the document stays whole and a later text is read by a fresh one.
        pj::releaseLargeTextReader();
        EXPECT_EQ(doc->root().find("r").at(139998).find("name").toText(), "r139998");
        const pj::Document later(first);
        ASSERT_TRUE(later.ok());
        EXPECT_EQ(later.root().find("r").at(129999).find("id").toInt(), 129999);
        doc.reset();
        EXPECT_GE(pj::keptSpareCapacity(), second.size());
    }
    EXPECT_EQ(pj::keptSpareCapacity(), 0u);
    std::optional<pj::Document> doc(std::in_place, first);
    ASSERT_TRUE(doc->ok());
    EXPECT_EQ(doc->root().find("r").at(129999).find("name").toText(), "r129999");
    doc.reset();
    EXPECT_EQ(pj::keptSpareCapacity(), 0u);
}
