// The four ways a chance value is written in the chance popups.
#pragma once

#include <string>

namespace game {

struct ChanceText {
    // Shortest general form with at most `precision` significant digits ("G" style: fixed unless the
    // exponent is below -5 or at least the precision).
    static std::string general(double value, int precision);
    // Recruit grade cells: the float as is, seven significant digits, then "%" (2.5 gives "2.5%").
    static std::string gradeCell(float value);
    // Recruit event cells: rounded to 2 decimals, halves to even, then "%" (33.3333 gives "33.33%").
    static std::string eventCell(float value);
    // Chance rows: rounded to 5 decimals, halves to even, then "%" (0.1234567 gives "0.12346%").
    static std::string row(float value);
    // Clothes grade rows: a fraction of 1 times 100 with digit grouping and at most two decimals, then "%".
    static std::string clothesGrade(float value);
    // value rounded to `digits` decimals, halves to even.
    static double roundEven(double value, int digits);
};

}  // namespace game
