#include "core/random.hpp"

namespace bluedot {

// A whole number from 0 to kLargestSeed in decimal digits, nothing else.
std::optional<std::uint32_t> parse_seed(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::uint64_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + static_cast<std::uint64_t>(c - '0');
        if (number > kLargestSeed) return std::nullopt;
    }
    return static_cast<std::uint32_t>(number);
}

}  // namespace bluedot
