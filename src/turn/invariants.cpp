/*
 * Tests a game state against its rules and gives the first broken one as text, or empty; the fight
 * limit for stored games builds on the one for play.
 */
#include "turn/invariants.hpp"

#include "combat/combat.hpp"
#include "ending/ending.hpp"

#include <algorithm>
#include <type_traits>

namespace bluedot {

std::optional<std::string> broken_invariant(const GameState& s) {
    if (!Room::is_room(s.room)) return "room is " + std::to_string(s.room);
    if (s.turn_count < 0 || s.turn_count >= kCommandsPerHour) return "turn_count is " + std::to_string(s.turn_count);
    std::optional<std::string> broken_flag;
    // The walk goes over every field, so only the first bad flag is kept; fields that are not
    // numbers are compiled out.
    for_each_field(s, [&](std::string_view name, const auto& value, FieldKind kind) {
        if constexpr (std::is_arithmetic_v<std::decay_t<decltype(value)>>)
            if (kind == FieldKind::Flag && !broken_flag && value != 0 && value != 1)
                broken_flag = std::string(name) + " is " + std::to_string(value);
    });
    if (broken_flag) return broken_flag;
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
    // Negative points count as 0, so the limit never falls below that of play. Only whole heals
    // count: 100 hit points and 12 magic points give 10000 + 100 + 25 * 2 = 10150.
    const long hit_points = std::max<long>(s.hit_points, 0);
    const long heals = std::max<long>(s.magic_points, 0) / kHealCost;
    return fight_limit_of_play(s) + hit_points + kHealed * heals;
}

}  // namespace bluedot
