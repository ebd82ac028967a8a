#include "console/console.hpp"

#include <cmath>
#include <cstdio>

namespace bluedot {

std::string format_number(double value) {
    // Every number the game prints is whole; anything else is rounded rather
    // than shown with a decimal point.
    const double rounded = std::nearbyint(value);
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", std::fabs(rounded));
    std::string text = (rounded < 0) ? "-" : " ";
    text += digits;
    text += ' ';
    return text;
}

std::string trim_blanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::string();
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace bluedot
