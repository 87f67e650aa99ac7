// Tests of the big-number type: construction, arithmetic, tolerant comparison, rounding, text and JSON forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/config/Setting.h"
#include "core/foundation/BigDouble.h"
#include "core/foundation/Param.h"
#include "platform/Json.h"

namespace game {

// Gtest finds this through argument-dependent lookup, which does not look into an unnamed
// namespace, so it stays outside the one below. Twelve decimals show in a failure message a
// difference that the default six would hide.
static void PrintTo(const BigDouble& v, std::ostream* os) {
    *os << v.ToString("12");
}

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Exact values: the text form rounds the significand to 13 decimals.
BigDouble B(const char* text) {
    // Names the text overload outright instead of leaving a const char* to overload resolution.
    // Unreadable text throws BigDoubleError, so the tests of bad input call this kind of
    // construction inside errorOf.
    return BigDouble(std::string_view(text));
}

// Goes through the JSON constructor, which normalises what it reads: wire(25, 0) comes back as
// (2.5, 1). For a value built from a bare pair, use the two-number constructor.
BigDouble wire(double s, double e) {
    return BigDouble(nlohmann::json{{"significand", s}, {"exponent", e}});
}

// Checks the two stored fields instead of using the type's own ==, which is tolerant. A result of
// the right size in the wrong form, such as (10, 0) where (1, 1) is due, therefore fails.
// EXPECT_DOUBLE_EQ still allows a few units in the last place.
void expectFields(const BigDouble& v, double s, double e, const std::string& label) {
    EXPECT_DOUBLE_EQ(v.significand, s) << label;
    EXPECT_DOUBLE_EQ(v.exponent, e) << label;
}

// Turns the outcome into text, so that a test can compare success and failure alike. Only
// BigDoubleError is caught; an exception of another type, such as one from the JSON library,
// passes through and fails the test.
template <class F>
std::string errorOf(F&& f) {
    try {
        f();
    } catch (const BigDoubleError& e) {
        return e.what();
    }
    return "no error";
}

TEST(BigDoubleTest, DoubleConversionAndConstants) {
    const BigDouble v(1234);
    EXPECT_EQ(v.exponent, 3);
    // The significand comes from floating-point scaling of 1234 by 10^3, so it is compared with a
    // margin and not exactly.
    EXPECT_NEAR(v.significand, 1.234, 1e-12);
    EXPECT_EQ(v.ToString(), "1.234000E+003");
    EXPECT_EQ(v, B("1.234E3"));
    EXPECT_EQ(BigDouble(-0.5).exponent, -1);
    expectFields(BigDouble(0), 0, 0, "zero");

    // The smallest positive double ends up with an infinite significand. TolerantComparison and
    // WritesText build on this: they expect Epsilon to count as infinite and to print as Infinity.
    const BigDouble eps(4.9406564584124654e-324);
    EXPECT_EQ(eps.exponent, BigDouble::Epsilon.exponent);
    EXPECT_EQ(eps.significand, BigDouble::Epsilon.significand);
    EXPECT_TRUE(std::isinf(BigDouble::Epsilon.significand));
    EXPECT_EQ(BigDouble::MAX_INT.exponent, 9);
    EXPECT_EQ(BigDouble::MIN_LONG.exponent, 18);
    EXPECT_LT(BigDouble::MIN_LONG.significand, 0);

    // The explicit float construction rounds to 7 decimals; the implicit one keeps the float's noise.
    EXPECT_EQ(BigDouble::fromFloat(0.1f).significand, 1.0);
    // 0.1f widened to double is about 0.1000000015, so its significand is about 1.000000015. That
    // excess of 1.5E-8 lies beyond the comparison tolerance, hence the strict > on the next line.
    EXPECT_NE(BigDouble(0.1f).significand, 1.0);
    EXPECT_GT(BigDouble(0.1f), BigDouble::fromFloat(0.1f));
}

// The cases fix the lower limit of the text form: 1E-323 is kept, while 1E-324 and 5E-400 become
// the zero pair (0, 0). At the upper end 1E400 is kept, though no double could hold it. An
// exponent mark with nothing after it, as in "1.5E", reads as exponent 0.
TEST(BigDoubleTest, ReadsTextForms) {
    struct Case {
        const char* text;
        double s, e;
    } cases[] = {
        {"1.5E3", 1.5, 3},     {"1,5E3", 1.5, 3},         {"15E2", 1.5, 3}, {"7", 7, 0},
        {"1.5E", 1.5, 0},      {"-2.5E-4", -2.5, -4},     {"0E9", 0, 0},    {"1.5e3", 1.5, 3},
        {" +2.5E+3 ", 2.5, 3}, {"1.500000E+003", 1.5, 3}, {"1E-324", 0, 0}, {"5E-400", 0, 0},
        {"1E-323", 1, -323},   {"1E400", 1, 400},
    };
    for (const auto& c : cases) expectFields(B(c.text), c.s, c.e, c.text);
}

TEST(BigDoubleTest, UnreadableTextFails) {
    for (const char* text : {"", "abc", "E5", "1.5Ex", "1..5", "+-1", "1,5,E3", "0x10"}) {
        std::string shown = text;
        // The message quotes the text after commas have become points, so the expected text gets
        // the same change: "1,5,E3" is reported as "1.5.E3".
        std::replace(shown.begin(), shown.end(), ',', '.');
        EXPECT_EQ(
            errorOf([&] { BigDouble{std::string_view(text)}; }),
            "BigDouble String parsing failed : Input string was not in a correct format.  value : " + shown);
        // tryParse must refuse the same texts by an empty result and not by an exception.
        EXPECT_FALSE(BigDouble::tryParse(text).has_value()) << text;
    }
    EXPECT_EQ(BigDouble::tryParse("2E2"), BigDouble(200));
}

TEST(BigDoubleTest, TextFallsBackToDeviceCulture) {
    // The culture is shared state, read during parsing. It is put back two lines below, both for
    // the tests that run later and to show that '/' was accepted only because of this setting.
    Setting::cultureInfo.decimalSeparator = '/';
    EXPECT_EQ(B("1/5E3"), BigDouble(1500));
    Setting::cultureInfo = CultureInfo{};
    EXPECT_FALSE(BigDouble::tryParse("1/5E3").has_value());
}

TEST(BigDoubleTest, WireFormIsNormalisedOnReading) {
    expectFields(wire(1.5, 3), 1.5, 3, "normal form kept exactly");
    // expectFields lets the last bits differ, so this exact check is what proves that a pair
    // already in normal form passes through without any arithmetic.
    EXPECT_EQ(wire(1.5, 3).significand, 1.5);
    expectFields(wire(25, 0), 2.5, 1, "(25, 0)");
    // 25 against 20. Were the wire pair kept as received, its exponent 0 would stand against
    // exponent 1 and the comparison could come out the wrong way round.
    EXPECT_GT(wire(25, 0), wire(2, 1));
    expectFields(wire(0.05, 2), 5, 0, "(0.05, 2)");
    expectFields(wire(-250, 1), -2.5, 3, "(-250, 1)");
    expectFields(wire(0, 7), 0, 0, "zero");
    expectFields(wire(1, -400), 0, 0, "below the threshold");
    // (5, -330) needs no shifting, so this covers the threshold check on the path where
    // normalising has nothing to do.
    expectFields(wire(5, -330), 0, 0, "normal form below the threshold");
    expectFields(BigDouble(nlohmann::json::parse(R"({"significand":2,"exponent":4})")), 2, 4, "integers");

    // A missing field, a null and a number sent as text must all surface as BigDoubleError, since
    // errorOf lets other exception types through.
    for (const char* text :
         {R"({"significand":1.5})", R"({"exponent":3})", "null", R"({"significand":"1.5","exponent":3})"}) {
        const auto j = nlohmann::json::parse(text);
        EXPECT_NE(errorOf([&] { BigDouble{j}; }), "no error") << text;
    }
    EXPECT_NE(errorOf([] {
                  BigDouble{nlohmann::json{{"exponent", 1}}};
              }).find("significand"),
              std::string::npos);
}

// The wire object read in place gives the tree's value, or fails with the tree's message.
TEST(BigDoubleTest, WireFormReadInPlaceMatchesTheTree) {
    // The list includes a repeated key: in {"significand":-250, "exponent":1, "significand":4} the
    // last one wins, giving (4, 1), and both readers have to agree on that. A boolean is not taken
    // for a number.
    struct Case {
        const char* text;
        double s, e;  // the fields; unused where the reading fails
        bool fails;
    };
    const Case cases[] = {
        {R"({"significand":1.5,"exponent":3})", 1.5, 3, false},
        {R"({"exponent":0,"significand":25})", 2.5, 1, false},
        {R"({"significand":true,"exponent":2})", 0, 0, true},
        {R"({"significand":-250,"exponent":1,"significand":4})", 4, 1, false},
        {R"({"significand":1.5})", 0, 0, true},
        {R"({"significand":"1.5","exponent":3})", 0, 0, true},
        {R"({"significand":null,"exponent":3})", 0, 0, true},
        {R"([1.5,3])", 0, 0, true},
        {"null", 0, 0, true},
    };
    for (const Case& c : cases) {
        const platform::json::Document doc(c.text);
        ASSERT_TRUE(doc.ok()) << c.text;
        // A null tree() shows that the value is read straight from the text. Without this check
        // the document might hold a parsed tree, and the comparison below would test one path
        // against itself.
        ASSERT_EQ(doc.root().tree(), nullptr) << c.text;
        const auto tree = nlohmann::json::parse(c.text);
        const std::string inPlaceError = errorOf([&] { BigDouble{doc.root()}; });
        // Covers both outcomes at once, since a successful reading gives "no error" on either
        // side.
        EXPECT_EQ(inPlaceError, errorOf([&] { BigDouble{tree}; })) << c.text;
        if (c.fails) {
            EXPECT_NE(inPlaceError, "no error") << c.text;
            // A failing case has no fields to compare, and building the value once more outside
            // errorOf would throw out of the test.
            continue;
        }
        expectFields(BigDouble(doc.root()), c.s, c.e, c.text);
    }
}

// The wire object read in place without throwing gives what the tree gives.
TEST(BigDoubleTest, WireFormTriedInPlaceMatchesTheTree) {
    struct Case {
        const char* text;
        bool read;
        double s, e;  // the fields where it is read
    };
    const Case cases[] = {
        {R"({"significand":1.5,"exponent":3})", true, 1.5, 3},
        {R"({"exponent":0,"significand":25})", true, 2.5, 1},
        {R"({"significand":-250,"exponent":1,"significand":4})", true, 4, 1},
        {R"({"significand":7,"exponent":-2})", true, 7, -2},
        {R"({"significand":true,"exponent":2})", false, 0, 0},
        {R"({"significand":1.5})", false, 0, 0},
        {R"({"significand":"1.5","exponent":3})", false, 0, 0},
        {R"({"significand":1.5,"exponent":null})", false, 0, 0},
        {R"([1.5,3])", false, 0, 0},
        {"null", false, 0, 0},
    };
    for (const Case& c : cases) {
        const platform::json::Document doc(c.text);
        ASSERT_TRUE(doc.ok()) << c.text;
        ASSERT_EQ(doc.root().tree(), nullptr) << c.text;
        // Both overloads report unreadable input by an empty optional, so no errorOf is needed.
        // The two has_value checks are ASSERTs because the results are dereferenced further down.
        const auto inPlace = BigDouble::tryFromJson(doc.root());
        const auto fromTree = BigDouble::tryFromJson(nlohmann::json::parse(c.text));
        ASSERT_EQ(inPlace.has_value(), c.read) << c.text;
        ASSERT_EQ(fromTree.has_value(), c.read) << c.text;
        if (!c.read) continue;
        expectFields(*inPlace, c.s, c.e, c.text);
        expectFields(*fromTree, c.s, c.e, c.text);
    }
}

TEST(BigDoubleTest, Arithmetic) {
    // The results are computed while the array is built. Division by zero and NaN - 1 both give
    // zero here. In "threshold text" 9E-324 is already zero when read, so 1E-323 stays whole; in
    // "threshold -" both operands survive reading and their difference, 1E-324, drops to zero.
    struct Case {
        const char* label;
        BigDouble result;
        double s, e;
    } cases[] = {
        {"1.5E3 + 2.5E2", B("1.5E3") + B("2.5E2"), 1.75, 3},
        {"9 + 2", BigDouble(9) + BigDouble(2), 1.1, 1},
        {"1E20 + 1", B("1E20") + 1, 1, 20},
        {"x + -x", B("3.7E12") + -B("3.7E12"), 0, 0},
        {"1E3 - 1E2", B("1E3") - B("1E2"), 9, 2},
        {"5 - 7", BigDouble(5) - BigDouble(7), -2, 0},
        {"9E5 - -9E5", B("9E5") - B("-9E5"), 1.8, 6},
        {"x - x", B("3.7E12") - B("3.7E12"), 0, 0},
        {"0 - x", BigDouble::Zero - B("4E2"), -4, 2},
        {"NaN - 1", BigDouble(kNaN) - 1, 0, 0},
        {"5 * 4", BigDouble(5) * 4, 2, 1},
        {"0.5 * 0.5", B("5E-1") * B("5E-1"), 2.5, -1},
        {"x * 0", B("3E5") * 0, 0, 0},
        {"0 * x", BigDouble::Zero * B("3E5"), 0, 0},
        {"1 / 4", BigDouble(1) / 4, 2.5, -1},
        {"6E10 / 2E3", B("6E10") / B("2E3"), 3, 7},
        {"0 / x", BigDouble::Zero / B("3E5"), 0, 0},
        {"x / 0", B("3E5") / 0, 0, 0},
        {"threshold *", B("1E-200") * B("1E-200"), 0, 0},
        {"threshold /", B("1E-320") / B("1E10"), 0, 0},
        {"threshold -", B("1.5E-323") - B("1.4E-323"), 0, 0},
        {"threshold text", B("1E-323") - B("9E-324"), 1, -323},
        {"threshold pair", BigDouble(1, -324), 0, 0},
        {"pair", BigDouble(25, 2), 2.5, 3},
        {"negative pair", BigDouble(-0.04, 1), -4, -1},
    };
    for (const auto& c : cases) expectFields(c.result, c.s, c.e, c.label);

    // Shortcuts return their operand as it is, unnormalised or not.
    const BigDouble ten = BigDouble::Round(B("9.996E0"), 2);
    expectFields(ten, 10, 0, "Round keeps the significand");
    EXPECT_EQ((ten + 0).significand, 10);
    EXPECT_EQ((BigDouble::Zero + ten).significand, 10);
    EXPECT_EQ((ten - 0).significand, 10);
    EXPECT_EQ((ten / BigDouble::One).significand, 10);
    EXPECT_EQ((ten / BigDouble::MinusOne).significand, -10);
    EXPECT_EQ((-ten).exponent, 0);
    EXPECT_EQ(BigDouble::Abs(-ten).significand, 10);

    BigDouble gold = 100;
    gold += 50;
    gold *= 2;
    EXPECT_EQ(gold, BigDouble(300));
}

TEST(BigDoubleTest, TolerantComparison) {
    // Two rules stand out in the cases. The sign decides before the exponent, so (2, -100) is
    // above (-5, 100). Among negatives the larger exponent is the smaller value, so -9900 is above
    // -10000. A relative difference of 1E-9 counts as equal, one of 2E-8 does not.
    struct Case {
        BigDouble a, b;
        int expected;
    } cases[] = {
        {BigDouble(1.000000001, 5), BigDouble(1, 5), 0},
        {BigDouble(1.00000002, 5), BigDouble(1, 5), 1},
        {BigDouble(9.9, 3), BigDouble(1.0, 4), -1},
        {BigDouble(-9.9, 3), BigDouble(-1.0, 4), 1},
        {BigDouble(-2, 3), BigDouble(-3, 3), 1},
        {BigDouble::Zero, BigDouble::Zero, 0},
        {BigDouble::Zero, BigDouble(2), -1},
        {BigDouble::Zero, BigDouble(-2), 1},
        {BigDouble(-2), BigDouble::Zero, -1},
        {BigDouble(2), BigDouble::Zero, 1},
        {BigDouble(2, -100), BigDouble(-5, 100), 1},
        {BigDouble(-5, 100), BigDouble(2, -100), -1},
    };
    // The operators and Equals are each checked against the one expected sign, so none of them can
    // drift away from CompareTo.
    for (const auto& c : cases) {
        const std::string label = c.a.ToString() + " vs " + c.b.ToString();
        EXPECT_EQ(c.a.CompareTo(c.b), c.expected) << label;
        EXPECT_EQ(c.a == c.b, c.expected == 0) << label;
        EXPECT_EQ(c.a != c.b, c.expected != 0) << label;
        EXPECT_EQ(c.a < c.b, c.expected < 0) << label;
        EXPECT_EQ(c.a <= c.b, c.expected <= 0) << label;
        EXPECT_EQ(c.a > c.b, c.expected > 0) << label;
        EXPECT_EQ(c.a >= c.b, c.expected >= 0) << label;
        EXPECT_EQ(c.a.Equals(c.b), c.expected == 0) << label;
    }

    // Ties: Max keeps the first, Min the second.
    const BigDouble a(1.000000001, 5), b(1, 5);
    // The two values are equal under the tolerance, so only the raw significands tell which
    // operand was returned.
    EXPECT_EQ(BigDouble::Max(a, b).significand, a.significand);
    EXPECT_EQ(BigDouble::Min(a, b).significand, b.significand);
    EXPECT_EQ(BigDouble::Max(1, 2), BigDouble(2));
    EXPECT_EQ(BigDouble::Min(1, 2), BigDouble(1));
    EXPECT_EQ(BigDouble::Clamp(5, 2, 8), BigDouble(5));
    EXPECT_EQ(BigDouble::Clamp(1, 2, 8), BigDouble(2));
    EXPECT_EQ(BigDouble::Clamp(9, 2, 8), BigDouble(8));
    // With the bounds reversed the upper one wins: 5 is raised to 10 and then cut to 3. No error
    // is raised.
    EXPECT_EQ(BigDouble::Clamp(5, 10, 3), BigDouble(3));

    EXPECT_TRUE(BigDouble::IsNaN(BigDouble(kNaN)));
    EXPECT_TRUE(BigDouble::IsInfinity(BigDouble::Epsilon));
    EXPECT_FALSE(BigDouble::IsNaN(BigDouble(3)) || BigDouble::IsInfinity(BigDouble(3)));
}

TEST(BigDoubleTest, ComparesWithGeneralObjects) {
    const BigDouble two(2);
    // An empty object sorts below any number. Another type makes CompareTo throw, even a plain
    // 2.0, whereas Equals just answers false.
    EXPECT_EQ(two.CompareTo(std::any()), 1);
    EXPECT_EQ(two.CompareTo(std::any(BigDouble(3))), -1);
    EXPECT_EQ(errorOf([&] { two.CompareTo(std::any(2.0)); }), "OBJECT_NOT_BIGDOUBLE");
    EXPECT_TRUE(two.Equals(std::any(BigDouble(2))));
    EXPECT_FALSE(two.Equals(std::any(2)));
    EXPECT_FALSE(two.Equals(std::any()));
}

TEST(BigDoubleTest, PowersAndLogarithms) {
    EXPECT_EQ(BigDouble::Pow(B("3.3E7"), 0), BigDouble::One);
    // Zero to the power 0 is One, so the zero exponent takes precedence over the zero base; with
    // exponent 3 the base decides.
    EXPECT_EQ(BigDouble::Pow(BigDouble::Zero, 0), BigDouble::One);
    EXPECT_TRUE(BigDouble::IsZero(BigDouble::Pow(BigDouble::Zero, 3)));
    const BigDouble p = BigDouble::Pow(BigDouble(2, 0), 10);
    EXPECT_NEAR(p.significand, 1.024, 1e-12);
    EXPECT_EQ(p.exponent, 3);
    EXPECT_EQ(BigDouble::Pow(B("1.05E0"), 1000), B("1.546318920731E21"));
    // The true result, 1E-400, lies below the smallest kept exponent and so becomes zero, as in
    // multiplication.
    EXPECT_TRUE(BigDouble::IsZero(BigDouble::Pow(B("1E-200"), 2)));
    EXPECT_EQ(BigDouble::Pow(-2, 3), BigDouble(-8));
    EXPECT_EQ(BigDouble::Pow(-2, 2), BigDouble(4));
    // A negative base works with whole exponents, where the sign follows from odd or even; a
    // fractional exponent gives NaN.
    EXPECT_TRUE(BigDouble::IsNaN(BigDouble::Pow(-2, 0.5)));

    EXPECT_EQ(BigDouble::Log10(B("1E300")), BigDouble(300));
    EXPECT_EQ(BigDouble::Log10(1000), BigDouble(3));
    // The base comes first: 2 to the power 10 is 1024. Base 1 has no usable logarithm and gives
    // zero on the next line.
    EXPECT_EQ(BigDouble::Log(2, 1024), BigDouble(10));
    EXPECT_TRUE(BigDouble::IsZero(BigDouble::Log(1, 8)));
}

TEST(BigDoubleTest, SaturatingConversions) {
    // 3E9 exceeds int but fits in 64 bits, so the two columns saturate separately. Fractions are
    // cut towards zero, 2.9 to 2 and -2.9 to -2, and NaN converts to 0.
    struct Case {
        BigDouble v;
        int i;
        std::int64_t l;
    } cases[] = {
        {B("3E9"), std::numeric_limits<int>::max(), 3000000000},
        {B("-3E9"), std::numeric_limits<int>::min(), -3000000000},
        {B("2.9E0"), 2, 2},
        {B("-2.9E0"), -2, -2},
        {B("1E19"), std::numeric_limits<int>::max(), std::numeric_limits<std::int64_t>::max()},
        {B("-1E300"), std::numeric_limits<int>::min(), std::numeric_limits<std::int64_t>::min()},
        {BigDouble(kNaN), 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(c.v), c.i) << c.v.ToString();
        EXPECT_EQ(static_cast<std::int64_t>(c.v), c.l) << c.v.ToString();
    }
    // Out of range stops at the largest finite value and does not become infinity.
    EXPECT_EQ(static_cast<float>(B("1E39")), std::numeric_limits<float>::max());
    EXPECT_EQ(static_cast<float>(B("-1E39")), -std::numeric_limits<float>::max());
    EXPECT_EQ(static_cast<double>(B("1E400")), std::numeric_limits<double>::max());
    EXPECT_EQ(static_cast<double>(B("-1E400")), -std::numeric_limits<double>::max());
    EXPECT_DOUBLE_EQ(static_cast<double>(B("1.25E-3")), 0.00125);
}

TEST(BigDoubleTest, Rounding) {
    const BigDouble big(1.5, 9);
    EXPECT_EQ(BigDouble::Ceiling(big).significand, big.significand);
    EXPECT_EQ(BigDouble::Ceiling(B("1.2E0")), BigDouble(2));
    EXPECT_EQ(BigDouble::Floor(2.0000000001), BigDouble(2));
    EXPECT_EQ(BigDouble::Ceiling(1.99999999999), BigDouble(2));
    EXPECT_EQ(BigDouble::Floor(B("-1.5E0")), BigDouble(-2));

    expectFields(BigDouble::Rebalance(BigDouble::Round(B("9.996E0"), 2)), 1, 1, "rebalanced");
    const BigDouble normal(1.234, 5);
    EXPECT_EQ(BigDouble::Rebalance(normal).significand, normal.significand);
    expectFields(BigDouble::Rebalance(B("-2.5E3")), -2.5, 3, "negative");

    // Above exponent 0 the exponent sets how many decimals of the significand stay: 1.234E2 is
    // 123.4, rounded to 123, so (1.23, 2). At or below 0 the significand becomes whole. Halves go
    // away from zero, and the result is not normalised: 9.6 ends as (10, 0).
    struct Case {
        const char* text;
        double s, e;
    } cases[] = {
        {"9.6E0", 10, 0},   {"1.234E2", 1.23, 2}, {"1.234E3", 1.234, 3},
        {"1.25E1", 1.3, 1}, {"5.5E-1", 6, -1},    {"-9.5E0", -10, 0},
    };
    for (const auto& c : cases) {
        BigDouble v = B(c.text);
        v.gameRounding();
        expectFields(v, c.s, c.e, c.text);
    }
}

TEST(BigDoubleTest, WritesText) {
    const CultureInfo german{"de-DE", ',', '.'};
    // A bare number as format is the count of decimals in the scientific form, whose exponent has
    // a sign and at least three digits. Halves round away from zero, so 2.5E3 with "0" prints
    // 3E+003. A negative value that rounds to zero loses its minus sign.
    struct Case {
        BigDouble v;
        const char* format;
        const char* text;
    } cases[] = {
        {B("1.5E3"), "6", "1.500000E+003"},
        {B("1.5E-4"), "6", "1.500000E-004"},
        {BigDouble::Zero, "6", "0.000000E+000"},
        {-BigDouble::Zero, "6", "0.000000E+000"},
        {B("1E1234"), "6", "1.000000E+1234"},
        {B("-1E1234"), "6", "-1.000000E+1234"},
        {B("-1.25E-123"), "6", "-1.250000E-123"},
        {B("1.5E3"), "2", "1.50E+003"},
        {B("2.5E3"), "0", "3E+003"},
        {B("1.2345678912E7"), "10", "1.2345678912E+007"},
        {B("1234567E0"), "N0", "1,234,567"},
        {B("-9876543E0"), "N0", "-9,876,543"},
        {B("2.5E0"), "N0", "3"},
        {B("1.5E0"), "F", "1.50"},
        {B("1.25E-1"), "F2", "0.13"},
        {B("-1E-3"), "f2", "0.00"},
        {B("2.5E0"), "F0", "3"},
        {B("1.2345E4"), "f1", "12345.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.v.ToString(c.format), c.text) << c.format;

    // 1E400 is written as the largest double, which has 309 digits; (309 - 1) / 3 gives the 102
    // separators counted below.
    const std::string largest = B("1E400").ToString("N0");
    EXPECT_EQ(largest.substr(0, 24), "179,769,313,486,231,570,");
    EXPECT_EQ(largest.size(), 309u + 102u);

    EXPECT_EQ(B("1.5E3").ToString("2", german), "1,50E+003");
    EXPECT_EQ(B("1234567E0").ToString("N0", german), "1.234.567");
    EXPECT_EQ(B("1.5E0").ToString("F", german), "1,50");
    // Text written with a decimal comma can be read back, since the reader takes the comma as a
    // decimal point.
    EXPECT_EQ(B(B("1.5E3").ToString("2", german).c_str()), B("1.5E3"));

    EXPECT_EQ(BigDouble(kNaN).ToString(), "NaN");
    EXPECT_EQ(BigDouble::Epsilon.ToString(), "Infinity");
    // The product adds the exponents, and 1E308 + 1E308 overflows the double that holds them. The
    // text form shows that as Infinity, with the sign taken from the significand.
    const BigDouble huge(1, 1e308);
    EXPECT_EQ((huge * huge).ToString(), "Infinity");
    EXPECT_EQ((-huge * huge).ToString(), "-Infinity");

    for (const char* format : {"x", "", "N1", "N", "F100", "Fx", "-1", "123"})
        EXPECT_EQ(errorOf([&] { B("1.5E3").ToString(format); }), "FORMAT_NOT_SUPPORTED") << format;

    // Round trips through the stored form.
    for (double v : {1234.5678, -0.000123, 9.999999999e250, 42.0}) {
        const BigDouble x(v);
        // Ten decimals carry enough of the significand for the tolerant == to see the same value
        // again; the bits may differ.
        EXPECT_EQ(B(x.ToString("10").c_str()), x) << v;
    }
    EXPECT_EQ(Param(B("1.5E3")).str(), "1.500000E+003");
}

}  // namespace
}  // namespace game
