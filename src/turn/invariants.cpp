#include "turn/invariants.hpp"

namespace bluedot {

std::optional<std::string> broken_invariant(const GameState& s) {
    if (!Room::is_room(s.room)) return "room is " + std::to_string(s.room);
    if (s.turn_count < 0 || s.turn_count >= 60) return "turn_count is " + std::to_string(s.turn_count);
    const std::pair<const char*, double> flags[] = {
        {"gun_lesson", s.gun_lesson},     {"dog_follows", s.dog_follows},
        {"sign_egged", s.sign_egged},     {"stoned", s.stoned},
        {"funky_display", s.funky_display}, {"drugie_deal_done", s.drugie_deal_done},
        {"player_died", s.player_died},   {"wielding", s.wielding},
    };
    for (const auto& [name, value] : flags)
        if (value != 0 && value != 1) return std::string(name) + " is " + std::to_string(value);
    if (s.armor != worn_armor(s))
        return "armor is " + std::to_string(s.armor) + ", what is worn gives " + std::to_string(worn_armor(s));
    return std::nullopt;
}

std::optional<std::string> broken_room(const GameState& s) {
    if (!Room::is_room(s.room)) return "room is " + std::to_string(s.room);
    return std::nullopt;
}

}  // namespace bluedot
