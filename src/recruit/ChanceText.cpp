// Chance value texts.
#include "recruit/ChanceText.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/foundation/Util.h"

namespace game {
namespace {

// Drops trailing zeros of a fraction and a lone decimal point.
std::string trimChanceZeros(std::string s) {
    // Without a decimal point the zeros are part of the number: "100" has to stay "100", not
    // shrink to "1".
    if (s.find('.') == std::string::npos) return s;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

std::string ChanceText::general(double value, int precision) {
    if (precision < 1) precision = 1;
    if (value == 0 || !std::isfinite(value)) {
        if (std::isnan(value)) return "NaN";
        if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
        return "0";
    }
    char buf[64];
    // The exponent is read from the rounded text, so a carry counts: 9.9999999 at 7 digits prints
    // as 1.000000e+01, exponent 1 and not 0.
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, value);
    const char* e = std::strchr(buf, 'e');
    const int exponent = e ? std::atoi(e + 1) : 0;
    // At 7 digits 12345678 has exponent 7 and becomes "1.234568E+07".
    if (exponent < -5 || exponent >= precision) {
        std::string mantissa = trimChanceZeros(std::string(buf, e ? static_cast<size_t>(e - buf) : 0));
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return mantissa + exp;
    }
    // The digits left after the integer part become decimals: 12.5 at precision 7 has exponent 1,
    // so 5 decimals, "12.50000", trimmed to "12.5".
    std::snprintf(buf, sizeof buf, "%.*f", precision - 1 - exponent, value);
    std::string out = trimChanceZeros(buf);
    return out == "-0" ? "0" : out;
}

double ChanceText::roundEven(double value, int digits) {
    // Doubles this large hold no fraction, so there is nothing to round.
    if (!std::isfinite(value) || std::fabs(value) >= 1e16) return value;
    const double power = std::pow(10.0, digits);
    const int mode = std::fegetround();
    // nearbyint follows the thread's rounding mode, so it is set here and restored below. 0.125 at
    // 2 digits becomes 12.5, then 12, then 0.12.
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value * power) / power;
    std::fesetround(mode);
    return r;
}

std::string ChanceText::gradeCell(float value) { return general(value, 7) + "%"; }

std::string ChanceText::eventCell(float value) { return general(roundEven(value, 2), 15) + "%"; }

std::string ChanceText::row(float value) { return general(roundEven(value, 5), 15) + "%"; }

std::string ChanceText::clothesGrade(float value) { return Util::digit(value * 100.0f) + "%"; }

}  // namespace game
