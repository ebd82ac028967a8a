/*
 * Reads and writes game state fields as text, by name. Both set_field and get_field ask find_field
 * for a pointer into the state, held in a variant of text, 16-bit and double pointers, and convert
 * according to which one it is. The pointers are good only while that state lives.
 */
#include "state_fields.hpp"

#include <cstdlib>
#include <string_view>
#include <variant>

namespace bluedot::testing {
namespace {

using FieldRef = std::variant<std::string*, int16_t*, double*>;

std::optional<FieldRef> find_field(GameState& s, const std::string& name) {
    if (name.rfind("location ", 0) == 0) {
        // The number starts after the 9 characters of "location "; atoi gives 0 for text without
        // digits, which the range check refuses.
        const int row = std::atoi(name.c_str() + 9);
        if (row < 1 || row > Row::Last) return std::nullopt;
        return FieldRef(&s.object_location[row]);
    }
    std::optional<FieldRef> found;
    with_field(s, name, [&found](auto& field) { found = FieldRef(&field); });
    return found;
}

bool parse_number(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end && *end == '\0';
}

}  // namespace

bool set_field(GameState& state, const std::string& name, const std::string& value) {
    auto field = find_field(state, name);
    if (!field) return false;
    if (auto* text = std::get_if<std::string*>(&*field)) {
        **text = value;
        return true;
    }
    double number = 0;
    if (!parse_number(value, number)) return false;
    if (auto* small = std::get_if<int16_t*>(&*field))
        **small = saturate16(number);
    else
        *std::get<double*>(*field) = number;
    return true;
}

std::optional<std::string> get_field(const GameState& state, const std::string& name) {
    auto field = find_field(const_cast<GameState&>(state), name);
    if (!field) return std::nullopt;
    if (auto* text = std::get_if<std::string*>(&*field)) return **text;
    if (auto* small = std::get_if<int16_t*>(&*field)) return std::to_string(**small);
    const double number = *std::get<double*>(*field);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", number);
    // A fraction must not be rounded away: 2.5 differs from its whole part 2, so it comes back as
    // "2.500000", not as the buffer's whole number.
    if (number != static_cast<double>(static_cast<long long>(number))) return std::to_string(number);
    return std::string(buffer);
}

}  // namespace bluedot::testing
