// Grouped number texts in the device culture.
#include "core/foundation/Util.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/config/Setting.h"

namespace game {

namespace {

// Inserts the culture's group separator every three digits of a run of digits.
std::string grouped(const std::string& digits) {
    const char sep = Setting::cultureInfo.groupSeparator;
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(sep);
        out.push_back(digits[i]);
    }
    return out;
}

// Rounds the decimal digits `d` (value 0.d x 10^point) half away from zero, keeping `keep` digits.
void roundDigits(std::string& d, int& point, int keep) {
    if (keep < 0) {
        d.clear();
        return;
    }
    if (keep >= static_cast<int>(d.size())) return;
    const bool up = d[keep] >= '5';
    d.resize(keep);
    if (!up) return;
    int i = keep - 1;
    while (i >= 0 && d[i] == '9') d[i--] = '0';
    if (i >= 0) {
        ++d[i];
    } else {
        d.insert(d.begin(), '1');
        ++point;
    }
}

}  // namespace

std::string Util::digit(int value) {
    const long long v = value;
    std::string text = grouped(std::to_string(std::llabs(v)));
    return v < 0 ? "-" + text : text;
}

std::string Util::digit(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

    // The shortest digits that read back as this float: "d.ddde+XX" -> "dddd", value 0.dddd x 10^point.
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific).ptr;
    *end = '\0';
    const char* e = std::strchr(buf, 'e');
    std::string d;
    for (const char* c = buf; c != e; ++c) {
        if (*c != '.') d.push_back(*c);
    }
    int point = std::atoi(e + 1) + 1;
    roundDigits(d, point, point + 2);

    auto digitAt = [&](int i) { return i >= 0 && i < static_cast<int>(d.size()) ? d[i] : '0'; };
    std::string whole;
    for (int i = 0; i < point; ++i) whole.push_back(digitAt(i));
    std::string fraction{digitAt(point), digitAt(point + 1)};
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();

    if (d.empty() || (whole.find_first_not_of('0') == std::string::npos && fraction.empty())) return "0";
    std::string text = grouped(whole.empty() ? "0" : whole);
    if (!fraction.empty()) text += Setting::cultureInfo.decimalSeparator + fraction;
    return value < 0 ? "-" + text : text;
}

}  // namespace game
