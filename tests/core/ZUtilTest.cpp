// Shared formatting and rules: big-number and clock texts, colours, entry limits, names and enum reading.
#include "core/util/ZUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/config/Setting.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "player/Reward.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

using Limit = ZUtil::EntryLimitType;
using platform::ui::Color;

// Hours are not wrapped at a day and are padded to at least two digits: 90061 seconds is 25 * 3600
// + 61, giving "25:01:01", and 360000 gives a three-digit "100:00:00".
TEST(ZUtilTest, ClockTexts) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "00:00:00"}, {9, "00:00:09"}, {10, "00:00:10"}, {3909, "01:05:09"}, {86399, "23:59:59"}, {90061, "25:01:01"},
        {360000, "100:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(ZUtil::toTimeStr(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(ZUtil::TwoDigitInt(9), "09");
    EXPECT_EQ(ZUtil::TwoDigitInt(10), "10");
}

// Whole hours are dropped instead of being carried into the minutes, so 3600 reads "00:00" like
// zero, and 3725 (1 h 2 min 5 s) reads "02:05".
TEST(ZUtilTest, ClockTextsWithoutHours) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "00:00"}, {59, "00:59"}, {60, "01:00"}, {3599, "59:59"}, {3600, "00:00"}, {3725, "02:05"}, {90061, "01:01"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(ZUtil::toTimeStrMin(seconds), text) << seconds;
}

// One row of the table below. underThousandDigit is the fixed number of decimals for values under
// a thousand, zeros kept (12.5 with 2 gives "12.50"); underFloat caps the decimals once a unit is
// used.
struct BigCase {
    BigDouble value;
    int underThousandDigit;
    int underFloat;
    const char* text;
};

TEST(ZUtilTest, ShortTextsOfBigNumbers) {
    // The two-argument BigDouble takes a significand and a power of ten. After K, M, B and T, the
    // letter units start at 10^15, one step per three powers: 10^15 is index 0 ("a"), 10^90 is 90
    // / 3 - 5 = 25 ("z"), and 10^93 is 26 ("aa"). Rounding works on the scaled value, so 12345678
    // becomes 12.345678 and then "12.35M".
    const BigCase cases[] = {
        // Below a thousand: the fixed-point form.
        {BigDouble(0.0), 0, 2, "0"},
        {BigDouble(999.0), 0, 2, "999"},
        {BigDouble(12.5), 2, 2, "12.50"},
        {BigDouble(12.5), 1, 2, "12.5"},
        {BigDouble(-42.0), 0, 2, "-42"},
        // From a thousand: units, two decimals at most, trailing zeros dropped.
        {BigDouble(1000.0), 0, 2, "1K"},
        {BigDouble(1234.0), 0, 2, "1.23K"},
        {BigDouble(1500.0), 0, 2, "1.5K"},
        {BigDouble(12345678.0), 0, 2, "12.35M"},
        {BigDouble(123456789.0), 0, 2, "123.46M"},
        {BigDouble(-1234.0), 0, 2, "-1.23K"},
        {BigDouble(999999.0), 0, 2, "1000K"},  // rounded after the unit is chosen
        {BigDouble(1000000.0), 0, 2, "1M"},
        {BigDouble(1.0, 9), 0, 2, "1B"},
        {BigDouble(4.56, 12), 0, 2, "4.56T"},
        {BigDouble(1.5, 15), 0, 2, "1.5a"},
        {BigDouble(1.0, 18), 0, 2, "1b"},
        {BigDouble(1.0, 90), 0, 2, "1z"},
        {BigDouble(2.0, 93), 0, 2, "2aa"},
        {BigDouble(2.0, 96), 0, 2, "2ab"},
        {BigDouble(3.0, 171), 0, 2, "3ba"},    // letters index 52
        {BigDouble(1.0, 2118), 0, 2, "1zz"},   // 701
        {BigDouble(1.0, 2121), 0, 2, "1aba"},  // 702
        // Whole numbers for underFloat 0.
        {BigDouble(1234.0), 0, 0, "1K"},
        {BigDouble(1500.0), 0, 0, "2K"},
        {BigDouble(12345678.0), 0, 0, "12M"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZUtil::getSimplifiedBigDouble(c.value, c.underThousandDigit, c.underFloat), c.text)
            << c.value.ToString() << " " << c.underThousandDigit << " " << c.underFloat;
}

TEST(ZUtilTest, ShortTextOfAnUnnormalisedBigNumberBelowAThousand) {
    // The fields are written directly so that the significand stays below 1, which makes the
    // exponent alone misleading. Exponent 4 suggests tens of thousands, yet 0.05 * 10^4 is 500 and
    // must take the form without a unit, while 0.5 * 10^4 is 5000 and must take K.
    BigDouble raw;
    raw.significand = 0.05;
    raw.exponent = 4;  // 500
    EXPECT_EQ(ZUtil::getSimplifiedBigDouble(raw, 0, 2), "500");
    raw.significand = 0.5;
    raw.exponent = 4;  // 5,000
    EXPECT_EQ(ZUtil::getSimplifiedBigDouble(raw, 0, 2), "5K");
}

TEST(ZUtilTest, GroupedIntegers) {
    // The two int64_t limits guard the sign handling: the minimum has no positive counterpart in
    // the type, so negating it before grouping would overflow. -1234 checks that the minus sign is
    // not counted as a digit when commas are placed.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {-1234, "-1,234"},
        {1234567, "1,234,567"},
        {3000000000, "3,000,000,000"},
        {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& [num, text] : cases) EXPECT_EQ(ZUtil::commaInt(num), text) << num;
    // 3000000000 is above the 32-bit signed maximum of 2147483647, so this also fails if the value
    // is narrowed to int on the way.
    EXPECT_EQ(ZUtil::getRaidBossHp(3000000000), "3,000,000,000");
}

// The colour depends on whether the first number reaches the second, and equality counts as
// enough: 999 of 1000 is red, 1000 of 1000 is white. Commas go into the owned count, while the
// needed count stays plain, as in "1,000" against "1000".
TEST(ZUtilTest, CountAgainstNeed) {
    EXPECT_EQ(ZUtil::checkCountEnableText(999, 1000), "<color='#F35967'>999</color> / 1000");
    EXPECT_EQ(ZUtil::checkCountEnableText(1000, 1000), "<color='#FFFFFF'>1,000</color> / 1000");
    EXPECT_EQ(ZUtil::checkCountEnableText(12345, 10), "<color='#FFFFFF'>12,345</color> / 10");
}

// Channels are given as 0 to 255 and compared with the stored 0 to 1 floats after division by 255.
// The checks are non-fatal, so one wrong colour reports all its differing channels, labelled with
// the text in what.
void expectColor(const Color& actual, int r, int g, int b, int a, const std::string& what) {
    EXPECT_FLOAT_EQ(actual.r, r / 255.0f) << what;
    EXPECT_FLOAT_EQ(actual.g, g / 255.0f) << what;
    EXPECT_FLOAT_EQ(actual.b, b / 255.0f) << what;
    EXPECT_FLOAT_EQ(actual.a, a / 255.0f) << what;
}

TEST(ZUtilTest, ColoursFromHex) {
    struct Case {
        const char* hex;
        int r, g, b, a;
    };
    // Six digits give an opaque colour; eight digits take the last pair as alpha, so 80 becomes
    // 128. The prefixes "#", "0x" and "#0x" are skipped, and digits are accepted in either case.
    const Case cases[] = {
        {"#FF000080", 255, 0, 0, 128}, {"0x00FF00", 0, 255, 0, 255}, {"FDFCB7", 253, 252, 183, 255},
        {"55c5ce", 85, 197, 206, 255}, {"#0x102030", 16, 32, 48, 255},
    };
    for (const auto& c : cases) expectColor(ZUtil::hexToColor(c.hex), c.r, c.g, c.b, c.a, c.hex);

    // Text of the wrong length or with non-hex digits falls back to opaque white. White is also a
    // valid colour, so the log message is what tells a failure from a real result.
    platform::LogCapture log;
    expectColor(ZUtil::hexToColor("#FFF"), 255, 255, 255, 255, "short");
    expectColor(ZUtil::hexToColor("GG0000"), 255, 255, 255, 255, "not hex");
    EXPECT_TRUE(log.contains("not a colour"));

    expectColor(ZUtil::hilightColor, 0xFD, 0xFC, 0xB7, 255, "hilightColor");
    expectColor(ZUtil::noselectColor, 0x8B, 0x6B, 0x63, 255, "noselectColor");
    expectColor(ZUtil::tourselectColor, 0xC4, 0x9F, 0x8C, 255, "tourselectColor");
    expectColor(ZUtil::tourNoselectColor, 255, 255, 255, 255, "tourNoselectColor");
}

TEST(ZUtilTest, ColourTagsAndColoursByType) {
    using T = ZUtil::StrColorType;
    const std::pair<T, const char*> cases[] = {
        {T::red, "F35967"}, {T::yellow, "FAD725"}, {T::gray, "476F72"}, {T::white, "FFFFFF"}, {T::etc, "FFFFFF"},
    };
    // The expected colour comes from hexToColor, so this loop checks the choice of code per type
    // and leaves the parsing itself to ColoursFromHex. The type etc shares white with the type
    // white.
    for (const auto& [type, hex] : cases) {
        EXPECT_EQ(ZUtil::getColorMsg(type, "x"), std::string("<color='#") + hex + "'>x</color>");
        EXPECT_EQ(ZUtil::getColor(type), ZUtil::hexToColor(hex)) << hex;
    }
}

TEST(ZUtilTest, GradeAndLeagueColours) {
    // Grades 1 to 7 have their own colours; 0 and 8 sit just outside that range and check the
    // white fallback on both sides.
    const std::pair<int, const char*> grades[] = {
        {1, "998277"}, {2, "F587A2"}, {3, "A7B4D3"}, {4, "6ED963"}, {5, "FAD519"},
        {6, "DC41FF"}, {7, "FFEDA2"}, {0, "FFFFFF"}, {8, "FFFFFF"},
    };
    for (const auto& [grade, hex] : grades) EXPECT_EQ(ZUtil::getGradeColor(grade), ZUtil::hexToColor(hex)) << grade;
    // Leagues 2, 3 and 4 have their own colours. League 1 shares its colour with the out-of-range
    // 5, so here the fallback is a18663 and not white.
    const std::pair<int, const char*> leagues[] = {
        {2, "55c5ce"}, {3, "f6a51a"}, {4, "cb9efb"}, {1, "a18663"}, {5, "a18663"},
    };
    for (const auto& [league, hex] : leagues)
        EXPECT_EQ(ZUtil::getWarLeagueColor(league), ZUtil::hexToColor(hex)) << league;
}

TEST(ZUtilTest, GroupNames) {
    // Two spellings of a name are accepted, capitalised and all lower case. This is not a general
    // case-insensitive match, since "PATCH" gives None, as do an empty and a missing name.
    const std::pair<std::optional<std::string>, UnitGroup> cases[] = {
        {"Patch", UnitGroup::Patch}, {"patch", UnitGroup::Patch}, {"Publi", UnitGroup::Publi},
        {"publi", UnitGroup::Publi}, {"Cheat", UnitGroup::Cheat}, {"cheat", UnitGroup::Cheat},
        {"PATCH", UnitGroup::None},  {"", UnitGroup::None},       {std::nullopt, UnitGroup::None},
    };
    for (const auto& [name, group] : cases) EXPECT_EQ(ZUtil::getGroupType(name), group) << name.value_or("(none)");

    // The limit type follows the same two spellings, and an unknown or missing name ends as none,
    // which the entry rules below treat as matching no guardian.
    EXPECT_EQ(ZUtil::groupTypeToLimitType("Patch"), Limit::patch);
    EXPECT_EQ(ZUtil::groupTypeToLimitType("publi"), Limit::publi);
    EXPECT_EQ(ZUtil::groupTypeToLimitType("Cheat"), Limit::cheat);
    EXPECT_EQ(ZUtil::groupTypeToLimitType("Other"), Limit::none);
    EXPECT_EQ(ZUtil::groupTypeToLimitType(std::nullopt), Limit::none);
}

TEST(ZUtilTest, FactionCounters) {
    // All sixteen ordered pairs are tried. The relation is a one-way cycle, Patch over Publi over
    // Cheat over Patch: Patch against Publi is true but the reverse is false, and None or equal
    // groups give no counter.
    const UnitGroup groups[] = {UnitGroup::None, UnitGroup::Patch, UnitGroup::Publi, UnitGroup::Cheat};
    for (UnitGroup a : groups) {
        for (UnitGroup b : groups) {
            const bool expected = (a == UnitGroup::Patch && b == UnitGroup::Publi) ||
                                  (a == UnitGroup::Publi && b == UnitGroup::Cheat) ||
                                  (a == UnitGroup::Cheat && b == UnitGroup::Patch);
            EXPECT_EQ(ZUtil::checkCounter(a, b), expected) << static_cast<int>(a) << " vs " << static_cast<int>(b);
        }
    }
}

// Guardians of known definitions, for the entry-limit rules.
class EntryLimitTest : public testing::Test {
protected:
    // Builds a guardian in two parts: the definition goes into the shared GuardianDataSet
    // dictionary under its type, and the returned object carries just that type as the key to it.
    // The fixture does not remove the definition afterwards, so a type reused by another test
    // replaces the earlier entry, and "Unknown" must stay unregistered for the last test of this
    // fixture.
    std::shared_ptr<Guardian> guardian(const std::string& type, const std::string& group, int grade,
                                       const std::string& attribute, bool melee) {
        auto model = std::make_shared<GuardianModel>();
        model->guardian_type = type;
        model->group = group;
        model->grade = grade;
        model->attack_attribute = attribute;
        // The attack range is expressed through the shot list: left at its default the guardian
        // counts as melee, filled it counts as range.
        if (!melee) model->shot_list = {0, 12};
        GuardianDataSet::guardian_model_dict[type] = model;
        auto g = std::make_shared<Guardian>();
        g->guardian_type = type;
        return g;
    }
};

TEST_F(EntryLimitTest, EachEntryMatchesItsProperty) {
    // The three are chosen so that each entry except none matches at least one guardian and misses
    // at least one. The third uses the lower-case "cheat" to show that limits accept that spelling
    // too.
    const auto fivePatchMeleeA = guardian("G1", "Patch", 5, "A", true);
    const auto threePubliRangeP = guardian("G2", "Publi", 3, "P", false);
    const auto fourCheatRangeA = guardian("G3", "cheat", 4, "A", false);
    struct Case {
        Limit entry;
        bool g1, g2, g3;
    };
    const Case cases[] = {
        {Limit::none, false, false, false},  {Limit::patch, true, false, false}, {Limit::publi, false, true, false},
        {Limit::cheat, false, false, true},  {Limit::star3, false, true, false}, {Limit::star4, false, false, true},
        {Limit::star5, true, false, false},  {Limit::a, true, false, true},      {Limit::p, false, true, false},
        {Limit::melee, true, false, false},  {Limit::range, false, true, true},
    };
    for (const auto& c : cases) {
        // With a single entry, "any matches" and "all match" mean the same, so the ban check and
        // the admission check share the expected values.
        const ZUtil::EntryLimit limit = std::vector<Limit>{c.entry};
        const int i = static_cast<int>(c.entry);
        EXPECT_EQ(ZUtil::checkBannedGuardian(*fivePatchMeleeA, limit), c.g1) << i;
        EXPECT_EQ(ZUtil::checkBannedGuardian(*threePubliRangeP, limit), c.g2) << i;
        EXPECT_EQ(ZUtil::checkBannedGuardian(*fourCheatRangeA, limit), c.g3) << i;
        EXPECT_EQ(ZUtil::checkEntryGuardian(*fivePatchMeleeA, limit), c.g1) << i;
    }
}

TEST_F(EntryLimitTest, BannedNeedsOneEntryAdmittedNeedsAll) {
    const auto fiveStarPatch = guardian("G5", "Patch", 5, "P", true);
    const auto fourStarPatch = guardian("G4", "Patch", 4, "P", true);
    // Two entries separate the rules. The four-star Patch guardian matches patch but not star5:
    // one match is enough to ban it, and one miss is enough to refuse it.
    const ZUtil::EntryLimit patchFive = std::vector<Limit>{Limit::patch, Limit::star5};
    EXPECT_TRUE(ZUtil::checkEntryGuardian(*fiveStarPatch, patchFive));
    EXPECT_FALSE(ZUtil::checkEntryGuardian(*fourStarPatch, patchFive));
    EXPECT_TRUE(ZUtil::checkBannedGuardian(*fiveStarPatch, patchFive));
    EXPECT_TRUE(ZUtil::checkBannedGuardian(*fourStarPatch, patchFive));

    // An empty list and a missing list both mean no restriction: nobody is banned and everybody is
    // admitted.
    const ZUtil::EntryLimit empty = std::vector<Limit>{};
    EXPECT_TRUE(ZUtil::checkEntryGuardian(*fourStarPatch, empty));
    EXPECT_FALSE(ZUtil::checkBannedGuardian(*fourStarPatch, empty));
    EXPECT_TRUE(ZUtil::checkEntryGuardian(*fourStarPatch, std::nullopt));
    EXPECT_FALSE(ZUtil::checkBannedGuardian(*fourStarPatch, std::nullopt));
    // Since none matches no guardian, adding it to an admission list refuses even one that meets
    // all the other entries.
    EXPECT_FALSE(ZUtil::checkEntryGuardian(*fourStarPatch, std::vector<Limit>{Limit::patch, Limit::none}));
}

TEST_F(EntryLimitTest, AGuardianWithoutDefinitionIsNeitherBannedNorAdmitted) {
    // No definition is registered for this type, so its properties cannot be looked up. It then
    // fails both checks under a real limit, but without a limit it is still admitted, so the
    // absent limit must be handled before the missing definition.
    auto unknown = std::make_shared<Guardian>();
    unknown->guardian_type = "Unknown";
    const ZUtil::EntryLimit limit = std::vector<Limit>{Limit::patch};
    EXPECT_FALSE(ZUtil::checkBannedGuardian(*unknown, limit));
    EXPECT_FALSE(ZUtil::checkEntryGuardian(*unknown, limit));
    EXPECT_TRUE(ZUtil::checkEntryGuardian(*unknown, std::nullopt));
}

TEST(ZUtilTest, ResourceNames) {
    const std::pair<const char*, Reward::Type> cases[] = {
        {"Flask", Reward::Type::flask},
        {"Diamond", Reward::Type::cash},
        {"Feather", Reward::Type::feather},
        {"Glove", Reward::Type::glove},
        {"Name Tag", Reward::Type::name_tag},
        {"Slime", Reward::Type::slime},
        {"Crystal", Reward::Type::crystal},
        {"Yellow Gem", Reward::Type::yellow_gem},
        {"HonorCoin", Reward::Type::honor_coin},
        {"RecruitTicket", Reward::Type::interview_ticket},
        {"RecruitTicket_4", Reward::Type::four_star_recruit},
        {"RecruitTicket_4_5", Reward::Type::four_five_star_recruit},
        {"RecruitTicket_5", Reward::Type::five_star_recruit},
        {"PromotionTicket", Reward::Type::promotion_ticket},
        {"Gotcha", Reward::Type::random_box},
    };
    // The silence check has to stay ahead of the unknown names below, because those write to the
    // same captured log.
    platform::LogCapture log;
    for (const auto& [name, type] : cases) EXPECT_EQ(ZUtil::getResourceType(name), type) << name;
    EXPECT_TRUE(log.lines().empty());

    // Names are matched with exact case. An unknown or missing one yields feather, which is also
    // the proper result for "Feather", so the logged line is the sign that the fallback was taken.
    EXPECT_EQ(ZUtil::getResourceType("flask"), Reward::Type::feather);
    EXPECT_TRUE(log.contains("No resource type!! Type is flask"));
    EXPECT_EQ(ZUtil::getResourceType(std::nullopt), Reward::Type::feather);
    EXPECT_TRUE(log.contains("No resource type!! Type is "));
}

TEST(ZUtilTest, TournamentTexts) {
    // Every text carries its own key family and number, so a result shows which entry was read.
    // All three families are filled up to 8, beyond what some lookups accept: the empty results
    // for group "E" and round 8 therefore come from the range rules and not from a missing text.
    for (int i = 1; i <= 8; ++i) {
        Locale::codeDict["TOURNAMENT_SEASON_ROUND" + std::to_string(i)] = "round " + std::to_string(i);
        Locale::codeDict["TOURNAMENT_SCHEDULE_DESC" + std::to_string(i)] = "desc " + std::to_string(i);
        Locale::codeDict["TOURNAMENT_MATCH_GROUP" + std::to_string(i)] = "group " + std::to_string(i);
    }
    EXPECT_EQ(ZUtil::getTournyGroupName("A"), "group 1");
    EXPECT_EQ(ZUtil::getTournyGroupName("D"), "group 4");
    EXPECT_EQ(ZUtil::getTournyGroupName("E"), "");
    EXPECT_EQ(ZUtil::getTournyGroupName("AB"), "");
    EXPECT_EQ(ZUtil::getTournyRoundName(1), "desc 1");
    EXPECT_EQ(ZUtil::getTournyRoundName(7), "desc 7");
    EXPECT_EQ(ZUtil::getTournyRoundName(0), "");
    EXPECT_EQ(ZUtil::getTournyRoundName(8), "");
    EXPECT_EQ(ZUtil::getTournyNextRoundName(1), "round 1");
    EXPECT_EQ(ZUtil::getTournyNextRoundName(6), "round 6");
    // The next-round text follows the round number up to 6, but 7 jumps to entry 8. Both ends, 0
    // and 8, give an empty text.
    EXPECT_EQ(ZUtil::getTournyNextRoundName(7), "round 8");
    EXPECT_EQ(ZUtil::getTournyNextRoundName(8), "");
    EXPECT_EQ(ZUtil::getTournyNextRoundName(0), "");
}

TEST(ZUtilTest, LineBreaksAndDots) {
    // Two marks become a line break: the caret, and a backslash followed by the letter n, which
    // the literal spells as "\\n". A missing text stays missing and does not turn into an empty
    // one.
    EXPECT_EQ(ZUtil::replacecrnl(std::string("a^b\\n")), "a\nb\n");
    EXPECT_EQ(ZUtil::replacecrnl(std::string("")), "");
    EXPECT_EQ(ZUtil::replacecrnl(std::nullopt), std::nullopt);
    EXPECT_EQ(ZUtil::getDot(3), "...");
    EXPECT_EQ(ZUtil::getDot(0), "");
    EXPECT_EQ(ZUtil::getDot(-2), "");
}

TEST(ZUtilTest, HitProbability) {
    // The fixed seed makes the run repeatable. Out of 10000 draws at 0.25 about 2500 hits are
    // expected, with a standard deviation near 43, so the tolerance of 200 is wide enough for
    // chance but catches a wrong probability. The calls with 0 and 1.01 must give the same answer
    // whatever is drawn.
    platform::Random::seed(7);
    int hits = 0;
    constexpr int kDraws = 10000;
    for (int i = 0; i < kDraws; ++i) {
        EXPECT_FALSE(ZUtil::isHitProb(0.0f));
        EXPECT_TRUE(ZUtil::isHitProb(1.01f));
        if (ZUtil::isHitProb(0.25f)) ++hits;
    }
    EXPECT_NEAR(hits, kDraws / 4, kDraws / 50);
}

TEST(ZUtilTest, EnumerationsFromText) {
    struct Case {
        const char* text;
        Limit expected;
    };
    // Names match in any case with surrounding spaces ignored, and a whole number, with or without
    // a sign, selects the enumerator of that value: "10" is range and "+4" is star3. Reordering
    // the enumeration would therefore break these rows. Values outside it, such as 11 and -1, and
    // partial text such as "star" or "4x" return the fallback, cheat, which no successful row
    // expects.
    const Case cases[] = {
        {"patch", Limit::patch}, {"PATCH", Limit::patch}, {"Star5", Limit::star5}, {" melee ", Limit::melee},
        {"A", Limit::a},         {"10", Limit::range},    {"+4", Limit::star3},    {"11", Limit::cheat},
        {"-1", Limit::cheat},    {"", Limit::cheat},      {"star", Limit::cheat},  {"4x", Limit::cheat},
    };
    for (const auto& c : cases) EXPECT_EQ(ZUtil::stringToEnum(c.text, Limit::cheat), c.expected) << c.text;
    // The same function serves another enumeration; the fallback etc differs from yellow, so a
    // failed match would show.
    EXPECT_EQ(ZUtil::stringToEnum("Yellow", ZUtil::StrColorType::etc), ZUtil::StrColorType::yellow);
}

}  // namespace
}  // namespace game
