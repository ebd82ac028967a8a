#include "turn/invariants.hpp"

#include <algorithm>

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

long fight_limit_of_play(const GameState&) { return 10000; }

long fight_limit_of_stored(const GameState& s) {
    const long hit_points = std::max<long>(s.hit_points, 0);
    const long heals = std::max<long>(s.magic_points, 0) / 5;
    return fight_limit_of_play(s) + hit_points + 25 * heals;
}

}  // namespace bluedot
