// Number formatting for display.
#pragma once

#include <string>

namespace game {

class Util {
public:
    // Digit grouping, no decimals ("#,##0"), with the device culture's separators.
    static std::string digit(int value);
    // Digit grouping, at most two decimals ("#,##0.##"), with the device culture's separators. The
    // float's shortest decimal digits are rounded half away from zero (0.125f is 0.13).
    static std::string digit(float value);
};

}  // namespace game
