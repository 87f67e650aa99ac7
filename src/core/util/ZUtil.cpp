// Shared display formatting and rules: big-number and clock texts, colours, entry limits, names.
#include "core/util/ZUtil.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "core/config/Setting.h"
#include "core/config/Texts.h"
#include "core/foundation/Log.h"
#include "core/foundation/Util.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"

namespace game {
namespace {

using platform::ui::Color;

// Each power up to 1e15 is exactly representable in a double, so looking one up adds no rounding
// error. The index must stay within 0 to 15: fixedDigits uses its decimals argument unchecked, and
// getSimplifiedBigDouble uses a remainder modulo 3.
constexpr double kZUtilPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// v with the given decimals (0 to 15), rounded half away from zero; exact ties of the binary value
// are the only ties.
std::string fixedDigits(double v, int decimals) {
    // Room for the longest fixed text: the largest double has 309 digits before the point,
    // followed by the point and up to 15 decimals.
    char buf[400];
    const double a = std::fabs(v);
    const double p = kZUtilPow10[decimals];
    const double scaled = a * p;
    std::string text;
    // The bound is 2^52, below which a double can still hold a half. The fused multiply-add yields
    // the rounding error of a * p, so zero means the product is exact. For 0.125 with 2 decimals,
    // scaled is exactly 12.5, rounds to 13, is padded to "013" and becomes "0.13".
    if (scaled < 4503599627370496.0 && std::fma(a, p, -scaled) == 0.0) {
        // The scaled value is exact, so a half seen here is a real tie.
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(std::round(scaled)));
        text.assign(buf, r.ptr);
        if (text.size() < static_cast<size_t>(decimals) + 1) text.insert(0, decimals + 1 - text.size(), '0');
        if (decimals > 0) text.insert(text.size() - decimals, 1, '.');
    } else {
        // Here to_chars rounds from the stored binary value itself, as a product that was already
        // rounded could show a false tie. 1.005 is stored slightly below its decimal reading and
        // so gives "1.00" with 2 decimals.
        const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, decimals);
        text.assign(buf, r.ptr);
    }
    // The work above is done on the magnitude, so the sign is added last, and not when the digits
    // shown are zeros: -0.25 with 0 decimals gives "0", not "-0".
    if (v < 0 && text.find_first_not_of("0.") != std::string::npos) text.insert(0, 1, '-');
    return text;
}

// "0.##": up to two decimals, trailing zeros and a trailing point dropped.
std::string upToTwoDecimals(double v) {
    std::string text = fixedDigits(v, 2);
    const size_t point = text.find('.');
    // The point stops the stripping of zeros, so "100.00" becomes "100" and keeps its whole
    // digits. The device's separator is put in only after the stripping, which looks for ".": 12.5
    // goes from "12.50" to "12.5" and then, with a comma as separator, to "12,5".
    if (point != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
        else text[point] = Setting::cultureInfo.decimalSeparator;
    }
    return text;
}

// The letters of unit index 5 and above, n = index - 5, built right to left in base 26.
std::string convertIndexToSymbol(int64_t n) {
    // Taken from the starting n, because a one-letter name has no leading letter to add. n = 0
    // gives "a" and 25 gives "z"; n = 26 writes "a", finds q = 1 and puts another "a" in front,
    // giving "aa".
    const bool isLong = n >= 26;
    std::string text;
    while (true) {
        text.insert(text.begin(), static_cast<char>('a' + n % 26));
        const int64_t q = n / 26;
        // A quotient of 26 still fits one letter, since the leading letter counts from 1: n = 701
        // writes "z", has q = 26 and ends as "zz".
        if (q > 26) {
            n = q;
            continue;
        }
        if (isLong) text.insert(text.begin(), static_cast<char>('a' + q - 1));
        return text;
    }
}

// The index counts factors of a thousand, so 5 stands for 10^15 and is the first to use letters.
// Zero or a negative index gives no unit.
std::string getCalculatedUnit(int64_t unitIndex) {
    switch (unitIndex) {
        case 1: return "K";
        case 2: return "M";
        case 3: return "B";
        case 4: return "T";
        default: return unitIndex >= 5 ? convertIndexToSymbol(unitIndex - 5) : std::string();
    }
}

// Both getColorMsg and getColor read this table, which keeps the markup and the Color of a type
// the same. white and etc share the default.
std::string hexOf(ZUtil::StrColorType type) {
    switch (type) {
        case ZUtil::StrColorType::red: return "F35967";
        case ZUtil::StrColorType::yellow: return "FAD725";
        case ZUtil::StrColorType::gray: return "476F72";
        default: return "FFFFFF";
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// After an erase the rest of the text has moved to pos, so the search resumes there rather than
// after it. what must not be empty: an empty text would be found at the same place forever.
void eraseAll(std::string& s, std::string_view what) {
    for (size_t pos = s.find(what); pos != std::string::npos; pos = s.find(what, pos)) s.erase(pos, what.size());
}

// stringToEnum searches this table for names and numbers alike, so a value left out here cannot be
// read in either form. Keep the array size equal to the number of rows: a spare row would have an
// empty name, which matches empty text.
constexpr std::array<EnumName<ZUtil::StrColorType>, 5> kStrColorTypeNames{{
    {"red", ZUtil::StrColorType::red},
    {"yellow", ZUtil::StrColorType::yellow},
    {"gray", ZUtil::StrColorType::gray},
    {"white", ZUtil::StrColorType::white},
    {"etc", ZUtil::StrColorType::etc},
}};

constexpr std::array<EnumName<ZUtil::EntryLimitType>, 11> kEntryLimitTypeNames{{
    {"none", ZUtil::EntryLimitType::none},
    {"patch", ZUtil::EntryLimitType::patch},
    {"publi", ZUtil::EntryLimitType::publi},
    {"cheat", ZUtil::EntryLimitType::cheat},
    {"star3", ZUtil::EntryLimitType::star3},
    {"star4", ZUtil::EntryLimitType::star4},
    {"star5", ZUtil::EntryLimitType::star5},
    {"a", ZUtil::EntryLimitType::a},
    {"p", ZUtil::EntryLimitType::p},
    {"melee", ZUtil::EntryLimitType::melee},
    {"range", ZUtil::EntryLimitType::range},
}};

}  // namespace

// The argument's value is ignored; its type selects the overload. The span stays valid after the
// return because the table has static storage.
std::span<const EnumName<ZUtil::StrColorType>> enumNames(ZUtil::StrColorType) {
    return kStrColorTypeNames;
}

std::span<const EnumName<ZUtil::EntryLimitType>> enumNames(ZUtil::EntryLimitType) {
    return kEntryLimitTypeNames;
}

// These colours are computed by hexToColor during static initialisation, so a static initialiser
// in another source file cannot count on them being set yet.
const Color ZUtil::hilightColor = ZUtil::hexToColor("FDFCB7");
const Color ZUtil::noselectColor = ZUtil::hexToColor("8B6B63");
const Color ZUtil::tourselectColor = ZUtil::hexToColor("C49F8C");
const Color ZUtil::tourNoselectColor = ZUtil::hexToColor("FFFFFF");

std::string ZUtil::getSimplifiedBigDouble(const BigDouble& value, int underThousandDigit, int underFloat) {
    const std::string fixedFormat = "f" + std::to_string(std::clamp(underThousandDigit, 0, 99));
    if (BigDouble::IsNaN(value) || BigDouble::IsInfinity(value) || std::ceil(value.exponent) < 3)
        return value.ToString(fixedFormat);
    // Rebalancing can change the exponent, so the limit of 3 is tested again on the result before
    // a unit is chosen.
    const BigDouble normal = BigDouble::Rebalance(value);
    const double E = std::ceil(normal.exponent);
    if (E < 3) return value.ToString(fixedFormat);
    // Exponents beyond every unit the letters can name are written in the plain text form.
    if (E > 1e15) return value.ToString();
    const auto e = static_cast<int64_t>(E);
    // The remainder of the exponent moves the point within the unit and the quotient picks the
    // unit: significand 1.25 with exponent 4 gives 12.5 and index 1, so "12.5K". Rounding does not
    // carry into the next unit, so 999.999 thousand reads "1000K".
    const double shown = normal.significand * kZUtilPow10[e % 3];
    const std::string unit = getCalculatedUnit(e / 3);
    if (underFloat == 2) return upToTwoDecimals(shown) + unit;
    if (underFloat == 0) return fixedDigits(shown, 0) + unit;
    return unit;
}

std::string ZUtil::commaInt(int64_t num) {
    if (num == 0) return "0";
    const bool negative = num < 0;
    // Through the unsigned magnitude, so that the smallest value has one too.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(num) : static_cast<uint64_t>(num);
    const std::string digits = std::to_string(magnitude);
    std::string text = negative ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: for 1234567,
        // before the 2 (six left) and before the 5 (three left). The sign is written beforehand
        // and does not take part in the count.
        if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back(',');
        text.push_back(digits[i]);
    }
    return text;
}

std::string ZUtil::checkCountEnableText(int curCount, int reqCount) {
    std::string text = getColorMsg(curCount < reqCount ? StrColorType::red : StrColorType::white, Util::digit(curCount));
    text.append(" / ").append(std::to_string(reqCount));
    return text;
}

// Expects zero or more, since the "0" is put in front of whatever is 9 or less, a minus sign
// included. Numbers above 99 keep their full length.
std::string ZUtil::TwoDigitInt(int64_t num) {
    if (num > 9) return std::to_string(num);
    return "0" + std::to_string(num);
}

std::string ZUtil::toTimeStr(int64_t count) {
    int64_t hours = count / 3600;
    int64_t minutes = count % 3600 / 60;
    int64_t seconds = count % 60;
    return TwoDigitInt(hours) + ":" + TwoDigitInt(minutes) + ":" + TwoDigitInt(seconds);
}

// Whole hours are dropped, so 3600 reads "00:00"; toTimeStr is the form that shows them.
std::string ZUtil::toTimeStrMin(int64_t count) {
    return TwoDigitInt(count % 3600 / 60) + ":" + TwoDigitInt(count % 60);
}

// msg is inserted as it stands, so markup in it takes effect; text supplied by players needs
// RichText::escape first.
std::string ZUtil::getColorMsg(StrColorType type, const std::string& msg) {
    return "<color='#" + hexOf(type) + "'>" + msg + "</color>";
}

Color ZUtil::getColor(StrColorType type) {
    return hexToColor(hexOf(type));
}

Color ZUtil::hexToColor(std::string_view hex) {
    std::string digits(hex);
    eraseAll(digits, "0x");
    eraseAll(digits, "#");
    // Gives -1 when either character is not a hex digit. It reads two characters without a bounds
    // check, which relies on the length tests around its calls.
    auto byteAt = [&](size_t pos) {
        const int hi = hexDigit(digits[pos]);
        const int lo = hexDigit(digits[pos + 1]);
        return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
    };
    if (digits.size() >= 6) {
        const int r = byteAt(0);
        const int g = byteAt(2);
        const int b = byteAt(4);
        // Only a length of exactly 8 carries alpha; with 6, 7 or more than 8 digits the colour is
        // opaque and the surplus is ignored. "8B6B63" gives 139, 107, 99 and alpha 255.
        const int a = digits.size() == 8 ? byteAt(6) : 255;
        if (r >= 0 && g >= 0 && b >= 0 && a >= 0) return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    Log::e("ZUtil.hexToColor", "not a colour", hex);
    return Color{};
}

Color ZUtil::getGradeColor(int grade) {
    switch (grade) {
        case 1: return hexToColor("998277");
        case 2: return hexToColor("F587A2");
        case 3: return hexToColor("A7B4D3");
        case 4: return hexToColor("6ED963");
        case 5: return hexToColor("FAD519");
        case 6: return hexToColor("DC41FF");
        case 7: return hexToColor("FFEDA2");
        default: return Color{};
    }
}

Color ZUtil::getWarLeagueColor(int league) {
    switch (league) {
        case 2: return hexToColor("55c5ce");
        case 3: return hexToColor("f6a51a");
        case 4: return hexToColor("cb9efb");
        default: return hexToColor("a18663");
    }
}

// Just the two listed spellings of each group match, so "PATCH" gives None.
UnitGroup ZUtil::getGroupType(const std::optional<std::string>& groupName) {
    if (!groupName) return UnitGroup::None;
    const std::string& g = *groupName;
    if (g == "Patch" || g == "patch") return UnitGroup::Patch;
    if (g == "Publi" || g == "publi") return UnitGroup::Publi;
    if (g == "Cheat" || g == "cheat") return UnitGroup::Cheat;
    return UnitGroup::None;
}

ZUtil::EntryLimitType ZUtil::groupTypeToLimitType(const std::optional<std::string>& group) {
    switch (getGroupType(group)) {
        case UnitGroup::Patch: return EntryLimitType::patch;
        case UnitGroup::Publi: return EntryLimitType::publi;
        case UnitGroup::Cheat: return EntryLimitType::cheat;
        default: return EntryLimitType::none;
    }
}

// The relation has a direction: Patch against Publi is true, Publi against Patch is false. Equal
// groups, or None on either side, give false.
bool ZUtil::checkCounter(UnitGroup thisType, UnitGroup otherType) {
    return (thisType == UnitGroup::Patch && otherType == UnitGroup::Publi) ||
           (thisType == UnitGroup::Publi && otherType == UnitGroup::Cheat) ||
           (thisType == UnitGroup::Cheat && otherType == UnitGroup::Patch);
}

RewardType ZUtil::getResourceType(const std::optional<std::string>& resourceType) {
    static const std::pair<std::string_view, RewardType> kTable[] = {
        {"Flask", RewardType::flask},
        {"Diamond", RewardType::cash},
        {"Feather", RewardType::feather},
        {"Glove", RewardType::glove},
        {"Name Tag", RewardType::name_tag},
        {"Slime", RewardType::slime},
        {"Crystal", RewardType::crystal},
        {"Yellow Gem", RewardType::yellow_gem},
        {"HonorCoin", RewardType::honor_coin},
        {"RecruitTicket", RewardType::interview_ticket},
        {"RecruitTicket_4", RewardType::four_star_recruit},
        {"RecruitTicket_4_5", RewardType::four_five_star_recruit},
        {"RecruitTicket_5", RewardType::five_star_recruit},
        {"PromotionTicket", RewardType::promotion_ticket},
        {"Gotcha", RewardType::random_box},
    };
    if (resourceType) {
        for (const auto& [name, type] : kTable)
            if (name == *resourceType) return type;
    }
    // Reached both for an absent name and for one not in the table; names are compared whole and
    // with case.
    platform::writeLog(platform::LogKind::Message, "No resource type!! Type is " + resourceType.value_or(""));
    return RewardType::feather;
}

std::string ZUtil::getTournyGroupName(std::string_view value) {
    if (value.size() == 1 && value[0] >= 'A' && value[0] <= 'D')
        return Texts::get("TOURNAMENT_MATCH_GROUP" + std::to_string(value[0] - 'A' + 1));
    return "";
}

std::string ZUtil::getTournyRoundName(int value) {
    if (value >= 1 && value <= 7) return Texts::get("TOURNAMENT_SCHEDULE_DESC" + std::to_string(value));
    return "";
}

std::string ZUtil::getTournyNextRoundName(int value) {
    if (value >= 1 && value <= 6) return Texts::get("TOURNAMENT_SEASON_ROUND" + std::to_string(value));
    // The final; round 7's text is the title of the whole tournament.
    if (value == 7) return Texts::get("TOURNAMENT_SEASON_ROUND8");
    return "";
}

std::optional<std::string> ZUtil::replacecrnl(const std::optional<std::string>& data) {
    if (!data || data->empty()) return data;
    std::string s = *data;
    // The first pair is a backslash followed by the letter n, two characters in the data, and not
    // a line break. The search goes on behind each inserted break.
    for (const auto& [from, to] : {std::pair<std::string_view, std::string_view>{"\\n", "\n"}, {"^", "\n"}}) {
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
            s.replace(at, from.size(), to);
    }
    return s;
}

std::string ZUtil::getDot(int count) {
    // The test keeps a negative count from turning into a huge size in the cast.
    return count > 0 ? std::string(static_cast<size_t>(count), '.') : std::string();
}

bool ZUtil::isHitProb(float prob) {
    // The comparison is strict, so a probability of 0 does not hit even on a draw of 0.
    return platform::Random::value() < prob;
}

bool ZUtil::equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, which a plain char can
        // hold for bytes above 127, hence the unsigned conversion.
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (std::tolower(x) != std::tolower(y)) return false;
    }
    return true;
}

std::optional<long long> ZUtil::parseInteger(std::string_view s) {
    // from_chars does not accept a leading plus, so it is removed here.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    long long value = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text has to be consumed: "12a" stops early and gives none, as do a lone "+" and a
    // number too large for long long.
    if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace game
