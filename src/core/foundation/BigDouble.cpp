// Big-number arithmetic, comparison, rounding and the text and JSON forms.
#include "core/foundation/BigDouble.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "core/config/Setting.h"
#include "platform/Json.h"

namespace game {

namespace {

// Whole powers beyond this range have left what a double can hold (about 1e-324 to 1e308), so the
// tables cover every useful shift. It also bounds the search for k in operator-.
constexpr int kPowRange = 350;

// 0.1^k and 10^k for whole k in [-kPowRange, kPowRange], made by std::pow so they match it bit for bit.
struct PowTables {
    std::array<double, 2 * kPowRange + 1> tenth;
    std::array<double, 2 * kPowRange + 1> ten;
};

// Built on the first call, so a BigDouble made by a namespace-scope initialiser elsewhere finds
// the tables ready whatever the order of initialisation.
const PowTables& powTables() {
    static const PowTables tables = [] {
        PowTables t{};
        for (int k = -kPowRange; k <= kPowRange; ++k) {
            // The offset turns k into an index: -350 goes to 0, 0 to 350 and 350 to 700.
            t.tenth[k + kPowRange] = std::pow(0.1, k);
            t.ten[k + kPowRange] = std::pow(10.0, k);
        }
        return t;
    }();
    return tables;
}

// NaN and the infinities fail the range test, so the casts to int in tenthPow and tenPow only see
// small whole numbers.
bool inTable(double k) {
    return k >= -kPowRange && k <= kPowRange && k == std::floor(k);
}

// 0.1^k
double tenthPow(double k) {
    // Not interchangeable with tenPow(-k): 0.1 has no exact binary form, so the two can differ in
    // the last bits and change a stored significand.
    return inTable(k) ? powTables().tenth[static_cast<std::size_t>(static_cast<int>(k) + kPowRange)]
                      : std::pow(0.1, k);
}

// 10^k
double tenPow(double k) {
    return inTable(k) ? powTables().ten[static_cast<std::size_t>(static_cast<int>(k) + kPowRange)]
                      : std::pow(10.0, k);
}

// Each of these powers is exact in a double. The index is the number of decimals, so callers must
// stay within 0 to 15.
constexpr double kBigDoublePow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Rounds to digits decimals (0 to 15); magnitudes of 1e16 and more are returned as they are.
double roundTo(double value, int digits, MidpointRounding mode) {
    // The negated test also returns NaN and the infinities. From 1e16 up a double has no fraction
    // left to round.
    if (!(std::fabs(value) < 1e16)) return value;
    const double p = kBigDoublePow10[digits];
    const double scaled = value * p;
    // With 0 digits, 2.5 becomes 3 under AwayFromZero; nearbyint follows the floating-point
    // environment, whose default rounds ties to even and gives 2.
    return (mode == MidpointRounding::AwayFromZero ? std::round(scaled) : std::nearbyint(scaled)) / p;
}

double round8(double value) {
    return roundTo(value, BigDouble::ROUND_SIG_DIGITS, BigDouble::ROUND_MODE);
}

// Significand 10^frac(L) with the given sign and exponent floor(L).
BigDouble fromLog(double L, bool negative) {
    // floor, not truncation, keeps L - e in [0, 1) and so the significand in [1, 10): L = 2.5
    // gives about 3.162 and exponent 2, L = -0.3 gives about 5.01 and exponent -1.
    const double e = std::floor(L);
    const double s = std::pow(10.0, L - e);
    BigDouble r;
    r.significand = negative ? -s : s;
    r.exponent = e;
    return r;
}

// Ordinary exponents need only the test for a zero significand; the costlier comparison with
// Epsilon is left to exponents of -323 and below. It uses the magnitude, so tiny negative values
// count as well.
bool belowZeroThreshold(const BigDouble& v) {
    if (v.exponent > -323.0) return v.significand == 0.0;
    return BigDouble::Abs(v).CompareTo(BigDouble::Epsilon) < 0;
}

BigDouble withZeroThreshold(const BigDouble& v) {
    return belowZeroThreshold(v) ? BigDouble::Zero : v;
}

// Stores the pair as given. Keeping 1 <= |s| < 10 is up to the caller.
BigDouble makePair(double s, double e) {
    BigDouble r;
    r.significand = s;
    r.exponent = e;
    return r;
}

// One step back towards 1 <= |s| < 10 after a product or quotient, then the zero threshold.
BigDouble stepNormalise(double s, double e) {
    // One step is enough for normal operands: a product of two significands lies in [1, 100) and a
    // quotient in (0.1, 10). For 5e3 x 4e2 the pair (20, 5) becomes (2, 6).
    const double a = std::fabs(s);
    if (a >= 10.0) {
        s *= 0.1;
        e += 1.0;
    } else if (a < 1.0) {
        s *= 10.0;
        e -= 1.0;
    }
    return withZeroThreshold(makePair(s, e));
}

// A fixed set, so parsing does not depend on the C locale as std::isspace does.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Reads a number written with the given decimal separator (no grouping): optional sign, digits,
// optional lower-case exponent; surrounding white space is allowed.
std::optional<double> readNumber(std::string_view piece, char decimalSeparator) {
    while (!piece.empty() && isSpace(piece.front())) piece.remove_prefix(1);
    while (!piece.empty() && isSpace(piece.back())) piece.remove_suffix(1);
    // from_chars takes no leading plus, so it is removed here. Without the second check "+-5"
    // would then be read as -5.
    if (!piece.empty() && piece.front() == '+') {
        piece.remove_prefix(1);
        if (!piece.empty() && piece.front() == '-') return std::nullopt;
    }
    if (piece.empty()) return std::nullopt;

    char buf[128];
    if (decimalSeparator != '.') {
        // from_chars knows only the point, so the separator is rewritten into a copy. A point
        // already in the text is refused, not taken as grouping, and so is a piece longer than the
        // buffer.
        if (piece.size() > sizeof buf || piece.find('.') != std::string_view::npos) return std::nullopt;
        for (std::size_t i = 0; i < piece.size(); ++i) buf[i] = piece[i] == decimalSeparator ? '.' : piece[i];
        piece = std::string_view(buf, piece.size());
    }
    const char* first = piece.data();
    const char* last = first + piece.size();
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // The whole piece has to be consumed: "12abc" is refused, not read as 12.
    if (ec == std::errc::invalid_argument || ptr != last) return std::nullopt;
    // from_chars leaves value untouched when the result is out of range, so the direction has to
    // be worked out from the text.
    if (ec == std::errc::result_out_of_range) {
        // Overflow gives infinity and underflow zero, both with the text's sign.
        const std::size_t e = piece.find_first_of("eE");
        double mantissa = 0.0;
        long long exp10 = 0;
        std::from_chars(first, first + std::min(e, piece.size()), mantissa);
        if (e != std::string_view::npos) {
            const char* p = first + e + 1;
            // The integer form of from_chars takes no plus sign either.
            if (p < last && *p == '+') ++p;
            std::from_chars(p, last, exp10);
        }
        const bool negative = piece.front() == '-';
        // The sign of the decimal logarithm tells overflow from underflow: "1e400" gives 0 + 400
        // and becomes infinity, "-1e-400" gives -400 and becomes minus zero.
        const bool huge =
            mantissa == 0.0 ? exp10 > 0 : std::log10(std::fabs(mantissa)) + static_cast<double>(exp10) > 0;
        value = huge ? std::numeric_limits<double>::infinity() : 0.0;
        if (negative) value = -value;
    }
    return value;
}

constexpr const char* kReaderMessage = "Input string was not in a correct format.";

// The text form; on failure, the failure message.
std::optional<BigDouble> parseText(std::string_view text, std::string* error) {
    std::string owned;
    char buf[128];
    std::string_view t;
    // Commas become points before any reading, so "1,5E3" equals "1.5E3" and "1,234" means 1.234,
    // not a grouped thousand. Short texts are handled on the stack; t points into buf or owned, so
    // both must live as long as the pieces cut from it.
    if (text.size() <= sizeof buf) {
        for (std::size_t i = 0; i < text.size(); ++i) buf[i] = text[i] == ',' ? '.' : text[i];
        t = std::string_view(buf, text.size());
    } else {
        owned.assign(text);
        for (char& c : owned)
            if (c == ',') c = '.';
        t = owned;
    }
    // Only a capital E separates the two parts. A lower-case exponent stays with the significand:
    // "1.5e3E2" is 1500 with exponent 2.
    const std::size_t split = t.find('E');
    const std::string_view cPiece = t.substr(0, split);
    std::string_view bPiece;
    if (split != std::string_view::npos) {
        bPiece = t.substr(split + 1);
        // Anything from a second E on is ignored: "1.5E3E9" reads as 1.5E3.
        bPiece = bPiece.substr(0, bPiece.find('E'));
    }
    auto readBoth = [&](char sep, double& c, double& b) {
        const auto cv = readNumber(cPiece, sep);
        if (!cv) return false;
        c = *cv;
        b = 0.0;
        // No exponent, or nothing after the E, counts as exponent 0.
        if (bPiece.empty()) return true;
        const auto bv = readNumber(bPiece, sep);
        if (!bv) return false;
        b = *bv;
        return true;
    };
    double c = 0.0;
    double b = 0.0;
    // Both parts must read under one and the same separator. The current culture is tried only
    // when the standard one fails, and then overwrites whatever the first attempt left in c and b.
    if (!readBoth(Setting::standardCultureInfo.decimalSeparator, c, b) &&
        !readBoth(Setting::cultureInfo.decimalSeparator, c, b)) {
        // tryParse passes no string, so a failed attempt costs no message. The text quoted is the
        // one with commas already replaced.
        if (error) {
            error->assign("BigDouble String parsing failed : ");
            error->append(kReaderMessage).append("  value : ").append(t);
        }
        return std::nullopt;
    }
    // Zero has no logarithm, so it leaves before fromLog.
    if (c == 0.0) return BigDouble::Zero;
    // Working in logarithms normalises any input, a fractional exponent included: "1500E2" gives
    // 3.176 + 2 = 5.176, hence about 1.5 and exponent 5. The sign is set aside and put back after
    // rounding.
    BigDouble r = fromLog(std::log10(std::fabs(c)) + b, false);
    // Removes the noise of the trip through log10 and pow, so that a typed 1.5 is stored as 1.5
    // and not as a close neighbour.
    r.significand = roundTo(r.significand, 13, MidpointRounding::ToEven);
    if (c < 0) r.significand = -r.significand;
    return withZeroThreshold(r);
}

// Text output into a fixed buffer; non-finite doubles are written as the platform writes them.
class Writer {
public:
    void put(char c) {
        // Characters past the end of the buffer are dropped. The longest putFixed output fits
        // easily: a sign, 309 digits, 102 separators, a point and 99 decimals make 512.
        if (len_ < sizeof buf_) buf_[len_++] = c;
    }
    void put(std::string_view s) {
        for (char c : s) put(c);
    }
    // "NaN", "Infinity" or "-Infinity"; false for a finite value.
    bool putNonFinite(double v) {
        if (std::isnan(v)) {
            put("NaN");
        } else if (std::isinf(v)) {
            put(v > 0 ? "Infinity" : "-Infinity");
        } else {
            return false;
        }
        return true;
    }
    // The value with the given decimals, rounded half away from zero as .NET number formats round, grouped
    // when a group separator is given. A result that rounds to zero carries no minus sign.
    void putFixed(double v, int decimals, char decimalSeparator,
                  std::optional<char> groupSeparator = std::nullopt) {
        // Must come first: the code below casts to an integer and expects plain digits.
        if (putNonFinite(v)) return;
        char digits[512];  // without sign and point; a double has at most 309 integer digits
        std::size_t n = 0;
        const double a = std::fabs(v);
        // Zero marks more decimals than the table holds and sends the value to the general branch.
        const double p = decimals <= 15 ? kBigDoublePow10[decimals] : 0.0;
        const double scaled = a * p;
        // fma yields the exact error of the product. 0.125 with 2 decimals scales to exactly 12.5,
        // a real tie, and prints 0.13. 2.675 is stored slightly low, yet its product rounds to
        // 267.5; the error is not zero, so the other branch prints 2.67.
        if (p != 0.0 && scaled < 4503599627370496.0 && std::fma(a, p, -scaled) == 0.0) {
            // The scaled value is exact, so a tie seen here is a real tie.
            auto [ptr, ec] =
                std::to_chars(digits, digits + sizeof digits, static_cast<long long>(std::round(scaled)));
            n = static_cast<std::size_t>(ptr - digits);
            const std::size_t need = static_cast<std::size_t>(decimals) + 1;
            // Leading zeros are added so that at least one digit stands before the point: 0.0625
            // with 4 decimals gives "625", padded to "00625" and printed as 0.0625.
            if (n < need) {
                std::memmove(digits + (need - n), digits, n);
                std::memset(digits, '0', need - n);
                n = need;
            }
        } else {
            // No exact tie is possible here, so exact rounding to nearest agrees.
            auto [ptr, ec] =
                std::to_chars(digits, digits + sizeof digits, a, std::chars_format::fixed, decimals);
            if (ec != std::errc()) return;
            // The point is taken out in place, so both branches leave bare digits whose last ones
            // are the decimals.
            char* w = digits;
            for (char* r = digits; r != ptr; ++r)
                if (*r != '.') *w++ = *r;
            n = static_cast<std::size_t>(w - digits);
        }
        const std::size_t intDigits = n - static_cast<std::size_t>(decimals);
        // Decided on the rounded digits, not on v: -0.001 with 2 decimals prints 0.00.
        if (v < 0 && !std::all_of(digits, digits + n, [](char c) { return c == '0'; })) put('-');
        for (std::size_t i = 0; i < intDigits; ++i) {
            // Counts the digits still to come: 1234567 gets a separator before index 1 (6 left)
            // and index 4 (3 left), and i > 0 prevents one at the very start.
            if (groupSeparator && i > 0 && (intDigits - i) % 3 == 0) put(*groupSeparator);
            put(digits[i]);
        }
        if (decimals > 0) {
            put(decimalSeparator);
            put(std::string_view(digits + intDigits, n - intDigits));
        }
    }
    // A whole number with at least minDigits digits.
    void putWhole(double v, int minDigits) {
        if (putNonFinite(v)) return;
        const double a = std::fabs(std::round(v));
        if (v < 0 && a != 0.0) put('-');
        char digits[400];
        std::size_t n = 0;
        // Below 1e18 the value fits a long long. Larger ones are written from the double, at most
        // 309 digits, which the buffer holds.
        if (a < 1e18) {
            auto [ptr, ec] = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(a));
            n = static_cast<std::size_t>(ptr - digits);
        } else {
            auto [ptr, ec] = std::to_chars(digits, digits + sizeof digits, a, std::chars_format::fixed, 0);
            n = static_cast<std::size_t>(ptr - digits);
        }
        // The sign is already out and does not count towards minDigits: -7 with 3 digits prints
        // -007.
        for (int pad = minDigits - static_cast<int>(n); pad > 0; --pad) put('0');
        put(std::string_view(digits, n));
    }
    std::string str() const { return std::string(buf_, len_); }

private:
    char buf_[1024];
    std::size_t len_ = 0;
};

// Decimals of a format made of 1 or 2 digits (0 to 99).
std::optional<int> formatDigits(std::string_view digits) {
    // An empty result is not an error here: ToString goes on to try its other formats.
    if (digits.empty() || digits.size() > 2) return std::nullopt;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

BigDouble::BigDouble(double s, double e) {
    // A zero significand ignores e and keeps the members' initial values, since log10(0) is not
    // finite.
    if (s == 0.0) return;
    *this = withZeroThreshold(fromLog(std::log10(std::fabs(s)) + e, s < 0));
}

BigDouble::BigDouble(double value) {
    if (value == 0.0) return;
    // 1234 gives exponent 3 and then a significand of about 1.234. Scaling directly, without a
    // logarithm of the fraction, keeps more digits than the two-argument constructor.
    exponent = std::floor(std::log10(std::fabs(value)));
    significand = tenthPow(exponent) * value;
}

BigDouble::BigDouble(std::string_view text) {
    std::string error;
    const auto parsed = parseText(text, &error);
    if (!parsed) throw BigDoubleError(error);
    *this = *parsed;
}

std::optional<BigDouble> BigDouble::tryParse(std::string_view text) {
    return parseText(text, nullptr);
}

BigDouble BigDouble::fromJson(const nlohmann::json& json) {
    double s = 0.0;
    double e = 0.0;
    // A missing key, a value that is not a number or a json that is not an object surfaces as
    // BigDoubleError, so callers need not know the JSON library's exceptions.
    try {
        s = json.at("significand").get<double>();
        e = json.at("exponent").get<double>();
    } catch (const nlohmann::json::exception& ex) {
        throw BigDoubleError(ex.what());
    }
    return fromWire(s, e);
}

BigDouble BigDouble::fromJson(const platform::json::Value& json) {
    // A view over a tree uses the tree reading; otherwise the two numbers are read in place,
    // without building a tree.
    if (const nlohmann::json* tree = json.tree()) return fromJson(*tree);
    const platform::json::Value s = json.find("significand");
    const platform::json::Value e = json.find("exponent");
    // Anything but two numbers fails as the tree does, with its message.
    if (!json.isObject() || !s.isNumber() || !e.isNumber()) return fromJson(json.toJson());
    return fromWire(s.toDouble(), e.toDouble());
}

BigDouble BigDouble::fromWire(double s, double e) {
    // Values sent in normal form are kept exactly; others are renormalised.
    const double a = std::fabs(s);
    // Going through logarithms would disturb the last bits of a value that needs no change. (15,
    // 2) fails the test and becomes about (1.5, 3); a zero significand fails it too and is settled
    // by the constructor.
    if (a >= 1.0 && a < 10.0 && e == std::floor(e)) return withZeroThreshold(raw(s, e));
    return BigDouble(s, e);
}

std::optional<BigDouble> BigDouble::tryFromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    const auto s = json.find("significand");
    const auto e = json.find("exponent");
    // Everything fromJson would throw for is ruled out here, and a non-finite number, which
    // fromJson does not check, is refused as well.
    if (s == json.end() || e == json.end() || !s->is_number() || !e->is_number()) return std::nullopt;
    if (!std::isfinite(s->get<double>()) || !std::isfinite(e->get<double>())) return std::nullopt;
    return fromJson(json);
}

std::optional<BigDouble> BigDouble::tryFromJson(const platform::json::Value& json) {
    if (const nlohmann::json* tree = json.tree()) return tryFromJson(*tree);
    const platform::json::Value s = json.find("significand");
    const platform::json::Value e = json.find("exponent");
    if (!json.isObject() || !s.isNumber() || !e.isNumber()) return std::nullopt;
    const double significand = s.toDouble();
    const double exponent = e.toDouble();
    if (!std::isfinite(significand) || !std::isfinite(exponent)) return std::nullopt;
    return fromWire(significand, exponent);
}

BigDouble BigDouble::fromFloat(float value) {
    BigDouble r(static_cast<double>(value));
    // A float carries about 7 significant digits and widening exposes the rest: 0.1f becomes
    // 0.10000000149, and rounding brings its significand back to 1.
    r.significand = roundTo(r.significand, 7, MidpointRounding::ToEven);
    return r;
}

BigDouble::operator int() const {
    // Tested before the comparisons, because casting NaN to an integer is undefined.
    if (IsNaN(*this)) return 0;
    if (*this >= MAX_INT) return std::numeric_limits<int>::max();
    if (*this <= MIN_INT) return std::numeric_limits<int>::min();
    const double v = significand * tenPow(exponent);
    // The cast drops the fraction, so 2.9 gives 2. The clamp keeps its argument within int, as a
    // cast from outside that range is undefined.
    return static_cast<int>(std::clamp(v, -2147483648.0, 2147483647.0));
}

BigDouble::operator std::int64_t() const {
    if (IsNaN(*this)) return 0;
    if (*this >= MAX_LONG) return std::numeric_limits<std::int64_t>::max();
    if (*this <= MIN_LONG) return std::numeric_limits<std::int64_t>::min();
    // A double holds 53 bits, so results beyond 2^53 are approximate.
    const double v = significand * tenPow(exponent);
    // The 64-bit range as doubles; 2^63 itself lies outside it.
    return static_cast<std::int64_t>(std::clamp(v, -9223372036854775808.0, 9223372036854774784.0));
}

BigDouble::operator float() const {
    constexpr float kMax = std::numeric_limits<float>::max();
    if (IsNaN(*this)) return std::numeric_limits<float>::quiet_NaN();
    if (*this >= MAX_FLOAT) return kMax;
    if (*this <= MIN_FLOAT) return -kMax;
    const double v = significand * tenPow(exponent);
    return static_cast<float>(std::clamp(v, -static_cast<double>(kMax), static_cast<double>(kMax)));
}

BigDouble::operator double() const {
    constexpr double kMax = std::numeric_limits<double>::max();
    if (IsNaN(*this)) return std::numeric_limits<double>::quiet_NaN();
    if (*this >= MAX_DOUBLE) return kMax;
    if (*this <= MIN_DOUBLE) return -kMax;
    return significand * tenPow(exponent);
}

BigDouble operator+(const BigDouble& x, const BigDouble& y) {
    if (BigDouble::IsZero(x)) return y;
    if (BigDouble::IsZero(y)) return x;
    double xs = x.significand;
    double ys = y.significand;
    double e;
    if (x.exponent >= y.exponent) {
        e = x.exponent;
        // The operand with the smaller exponent is scaled to the larger: for 5e3 + 7e2, 7 becomes
        // 0.7 and the sum is 5.7e3. With a gap of about 17 or more it no longer changes the sum.
        if (y.exponent != e) ys *= tenthPow(e - y.exponent);
    } else {
        e = y.exponent;
        xs *= tenthPow(e - x.exponent);
    }
    const double s = xs + ys;
    // Opposite values cancel exactly; log10 below needs a value other than zero.
    if (s == 0.0) return BigDouble::Zero;
    // k goes either way: 9.5 + 0.8 = 10.3 gives k = 1 and 1.03, while 5.25 + -5 = 0.25 gives k =
    // -1 and 2.5.
    const double k = std::floor(std::log10(std::fabs(s)));
    return withZeroThreshold(makePair(s * tenthPow(k), e + k));
}

BigDouble operator-(const BigDouble& x, const BigDouble& y) {
    if (BigDouble::IsZero(y)) return x;
    if (BigDouble::IsZero(x)) return -y;
    double xs = x.significand;
    double ys = y.significand;
    double e;
    if (x.exponent >= y.exponent) {
        e = x.exponent;
        if (y.exponent != e) ys *= tenthPow(e - y.exponent);
    } else {
        e = y.exponent;
        xs *= tenthPow(e - x.exponent);
    }
    double d = xs - ys;
    const double a = std::fabs(d);
    // Two normal significands differ by less than 20, so a single step down is enough.
    if (a >= 10.0) {
        d *= 0.1;
        e += 1.0;
    } else if (d != 0.0 && a < 1.0) {
        // The smallest k with |d| x 10^k >= 1.
        int k = 1;
        while (k < kPowRange && a * tenPow(k) < 1.0) ++k;
        // Close operands can cancel many digits, hence the search: 0.25 needs k = 1 and becomes
        // 2.5 with the exponent one lower.
        d *= tenPow(k);
        e -= k;
    }
    const BigDouble r = makePair(d, e);
    // Unlike addition, a NaN difference, such as infinity minus infinity, ends as Zero.
    if (std::isnan(d) || std::isnan(e) || belowZeroThreshold(r)) return BigDouble::Zero;
    return r;
}

BigDouble operator*(const BigDouble& x, const BigDouble& y) {
    if (BigDouble::IsZero(x) || BigDouble::IsZero(y)) return BigDouble::Zero;
    return stepNormalise(x.significand * y.significand, x.exponent + y.exponent);
}

BigDouble operator/(const BigDouble& x, const BigDouble& y) {
    // Division by zero gives Zero, neither infinity nor an error; a caller to whom that matters
    // must test the divisor first.
    if (BigDouble::IsZero(y)) return BigDouble::Zero;
    // Dividing by one or minus one skips normalisation and keeps the digits of x.
    if (y == BigDouble::One) return x;
    if (y == BigDouble::MinusOne) return -x;
    return stepNormalise(x.significand / y.significand, x.exponent - y.exponent);
}

BigDouble BigDouble::Pow(const BigDouble& value, double power) {
    // The order settles two cases: 0 to the power 0 is One, and Zero to any other power, negative
    // ones included, is Zero.
    if (power == 0.0) return One;
    if (IsZero(value)) return Zero;
    bool negative = false;
    if (value.significand < 0) {
        // A negative base: a whole power keeps the sign when odd; any other power has no real result.
        if (power != std::floor(power)) {
            constexpr double nan = std::numeric_limits<double>::quiet_NaN();
            return raw(nan, nan);
        }
        // fmod keeps the sign of its first argument, so an odd negative power gives -1, which also
        // counts as odd.
        negative = std::fmod(power, 2.0) != 0.0;
    }
    // For 2e3 squared: (3 + 0.301) x 2 = 6.602, which fromLog turns into about 4 with exponent 6.
    const double L = (value.exponent + std::log10(std::fabs(value.significand))) * power;
    return withZeroThreshold(fromLog(L, negative));
}

BigDouble BigDouble::Log10(const BigDouble& value) {
    // The exponent is added separately, so values far beyond a double, such as 1e1000, still work.
    // A negative value gives NaN.
    return BigDouble(std::log10(value.significand) + value.exponent);
}

BigDouble BigDouble::Log(const BigDouble& log_base, const BigDouble& value) {
    // The base comes first. Base 1 has logarithm zero, so the division returns Zero.
    return Log10(value) / Log10(log_base);
}

int BigDouble::CompareTo(const BigDouble& other) const {
    // Zeros are settled by sign alone, because the exponent of a zero says nothing about its size.
    if (IsZero(*this)) {
        if (IsZero(other)) return 0;
        return other.significand > 0 ? -1 : 1;
    }
    if (IsZero(other)) return significand < 0 ? -1 : 1;
    if (significand > 0 && other.significand < 0) return 1;
    if (significand < 0 && other.significand > 0) return -1;
    // Both parts are compared after round8, so values that differ only by calculation noise count
    // as equal; the operators' range checks inherit this tolerance.
    if (round8(exponent) != round8(other.exponent)) {
        if (significand > 0) return exponent < other.exponent ? -1 : 1;
        // Between negatives the larger exponent is the smaller number: -1e5 is below -1e2.
        return exponent > other.exponent ? -1 : 1;
    }
    if (round8(significand) == round8(other.significand)) return 0;
    return significand < other.significand ? -1 : 1;
}

void BigDouble::throwNotBigDouble() {
    throw BigDoubleError("OBJECT_NOT_BIGDOUBLE");
}

BigDouble BigDouble::Clamp(const BigDouble& targetValue, const BigDouble& min, const BigDouble& max) {
    // The upper bound is applied last, so it wins if min is greater than max.
    const BigDouble t = targetValue < min ? min : targetValue;
    return t <= max ? t : max;
}

bool BigDouble::IsNaN(const BigDouble& value) {
    return std::isnan(value.significand) || std::isnan(value.exponent);
}

bool BigDouble::IsInfinity(const BigDouble& value) {
    return std::isinf(value.significand) || std::isinf(value.exponent);
}

BigDouble BigDouble::Round(const BigDouble& val, int digits) {
    // Digits count decimals of the significand, not of the value: 1234.5 at 2 digits becomes
    // 1.23e3. The clamp keeps roundTo within its table of powers.
    return raw(roundTo(val.significand, std::clamp(digits, 0, 15), ROUND_MODE), val.exponent);
}

BigDouble BigDouble::Ceiling(const BigDouble& val) {
    // Values this large are returned unchanged and skip the conversion to double, which would
    // saturate for huge ones.
    if (val.exponent > ROUND_SIG_DIGITS) return val;
    // Rounding first stops noise just above a whole number from lifting the result to the next
    // one.
    return BigDouble(std::ceil(round8(static_cast<double>(val))));
}

BigDouble BigDouble::Floor(const BigDouble& val) {
    if (val.exponent > ROUND_SIG_DIGITS) return val;
    // Rounding first stops noise just below a whole number from dropping the result by one.
    return BigDouble(std::floor(round8(static_cast<double>(val))));
}

BigDouble BigDouble::Rebalance(const BigDouble& val) {
    // Folds a pair out of normal form, such as (10, 2), into (1, 3). A negative significand fails
    // this test and is rebuilt through the constructor too.
    if (val.significand >= 1.0 && val.significand < 10.0) return val;
    return BigDouble(val.significand, val.exponent);
}

void BigDouble::gameRounding() {
    // The decimals kept grow with the exponent, so values from 1 to below 1000 become whole: 3.7
    // gives 4, 25.7 gives 26, 234.56 gives 235. Below 1 a single significant digit stays, and from
    // exponent 3 up nothing changes.
    if (exponent < 1) {
        significand = roundTo(significand, 0, ROUND_MODE);
    } else if (exponent < 2) {
        significand = roundTo(significand, 1, ROUND_MODE);
    } else if (exponent < 3) {
        significand = roundTo(significand, 2, ROUND_MODE);
    }
}

std::string BigDouble::ToString() const {
    if (IsNaN(*this)) return "NaN";
    if (IsInfinity(*this)) return significand > 0 ? "Infinity" : "-Infinity";
    // Six decimals of the significand: 1500 prints as 1.500000E+003 when the separator is a point.
    return ToString("6");
}

std::string BigDouble::ToString(std::string_view format) const {
    // The standard culture keeps the text independent of the interface language, and parseText
    // tries that same culture first.
    return ToString(format, Setting::standardCultureInfo);
}

std::string BigDouble::ToString(std::string_view format, const CultureInfo& provider) const {
    if (const auto n = formatDigits(format)) {
        Writer out;
        out.putFixed(significand, *n, provider.decimalSeparator);
        out.put('E');
        // Only the plus is written here; putWhole writes the minus. With format "2", 1.5e-7 gives
        // 1.50E-007.
        if (exponent >= 0) out.put('+');
        out.putWhole(exponent, 3);
        return out.str();
    }
    const bool fixed = !format.empty() && (format.front() == 'f' || format.front() == 'F');
    // "F" alone means 2 decimals and "F3" means 3. A suffix that is not one or two digits leaves
    // this empty and ends in the exception below.
    const auto decimals = format == "N0"       ? std::optional<int>(0)
                          : !fixed             ? std::nullopt
                          : format.size() == 1 ? std::optional<int>(2)
                                               : formatDigits(format.substr(1));
    if (decimals) {
        Writer out;
        // Passes through double, so a value beyond its range prints as the largest double. Only
        // "N0" groups its digits.
        out.putFixed(static_cast<double>(*this), *decimals, provider.decimalSeparator,
                     fixed ? std::nullopt : std::optional<char>(provider.groupSeparator));
        return out.str();
    }
    throw BigDoubleError("FORMAT_NOT_SUPPORTED");
}

}  // namespace game
