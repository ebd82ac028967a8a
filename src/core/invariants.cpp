/*
 * Drives a game command by command and checks it as it goes. After each command the chosen state
 * check runs, while a hook on the Game counts fight exchanges and refuses more once the limit is
 * reached. The first failure stops play and comes back as text; an empty result means play reached
 * GameOver.
 */
#include "core/invariants.hpp"

#include <algorithm>

#include "turn/turn_loop.hpp"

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
    // Whole heals only: 14 magic points give 2 heals, so 50 more exchanges. The 5 here and the 25
    // below repeat kHealCost and kHealed and must change with them. Negative points count as none.
    const long heals = std::max<long>(s.magic_points, 0) / 5;
    return fight_limit_of_play(s) + hit_points + 25 * heals;
}

namespace {

// What stands in a fight, for the report of one that would not end.
std::string fight_figures(const Game& game) {
    const GameState& s = game.state;
    return "the player at " + std::to_string(s.hit_points) + " hit points, " + std::to_string(s.magic_points) +
           " magic points and armor " + std::to_string(static_cast<long>(s.armor)) + ", " +
           object_name(game, s.command.object) + " at " + std::to_string(static_cast<long>(s.opponent_hit_points));
}

}  // namespace

std::optional<std::string> play_checked(Game& game, Next next, const Checks& checks, long* commands) {
    long command = 0;
    long exchanges = 0;
    long limit = 0;
    bool stopped = false;
    struct Done {
        Game& game;
        long& from;
        long* to;
        // Runs on every way out. The hook refers to this function's local variables, so it must be
        // cleared before they go.
        ~Done() {
            game.fight_may_go_on = nullptr;
            if (to) *to = from;
        }
    } done{game, command, commands};
    game.fight_may_go_on = [&] {
        // The limit is fixed from the state at the command's first exchange, so healing during the
        // fight can't move it. With a limit of 10000, the 10001st request is refused.
        if (exchanges == 0) limit = checks.longest_fight(game.state);
        stopped = exchanges == limit;
        if (!stopped) ++exchanges;
        return !stopped;
    };
    while (next != Next::GameOver) {
        const bool is_command = next == Next::NextCommand;
        if (!is_command) {
            next = show_room(game);
            continue;
        }
        ++command;
        exchanges = 0;
        next = next_command(game);
        // Tested before the state check, so a fight cut short is reported as endless, whatever
        // state it left.
        if (stopped)
            return "command " + std::to_string(command) + " (\"" + game.state.command.line + "\"): an endless fight, " +
                   std::to_string(exchanges) + " exchanges without an end, " + fight_figures(game);
        if (auto broken = checks.between_commands(game.state))
            return "after command " + std::to_string(command) + " (\"" + game.state.command.line + "\"): " + *broken;
    }
    return std::nullopt;
}

}  // namespace bluedot
