/*
 * Drives the game by passing a Next value from step to step: NextCommand runs one turn, GameOver
 * ends the loop, and any other value draws the room first. When a caller hands in checks, a hook
 * counts the exchanges of a fight and the state is tested after the turn, even one that ended the
 * game. The first broken check stops play and becomes the returned text.
 */
#include "turn/play.hpp"

#include "startup/startup.hpp"
#include "turn/turn_loop.hpp"

namespace bluedot {

namespace {

// What stands in a fight, for the report of one that would not end.
std::string fight_figures(const Game& game) {
    const GameState& s = game.state;
    return "the player at " + std::to_string(s.hit_points) + " hit points, " + std::to_string(s.magic_points) +
           " magic points and armor " + std::to_string(static_cast<long>(s.armor)) + ", " +
           object_name(game, s.command.object) + " at " + std::to_string(static_cast<long>(s.opponent_hit_points));
}

}  // namespace

std::optional<std::string> run_from(Game& game, Next next, const Checks& checks, long* commands) {
    long played = 0;
    long exchanges = 0;
    long limit = 0;
    bool stopped = false;
    // However play ends, the count of exchanges goes with it, and the number
    // of commands is told.
    struct Done {
        Game& game;
        bool counted;
        long& from;
        long* to;
        ~Done() {
            // The hook refers to locals of run_from, so it must not outlive the call. This object
            // is declared after them and is therefore destroyed before them.
            if (counted) game.fight_may_go_on = nullptr;
            if (to) *to = from;
        }
    } done{game, checks.longest_fight != nullptr, played, commands};
    if (checks.longest_fight) {
        game.fight_may_go_on = [&] {
            // The limit is taken from the state at the first exchange and kept for the rest of the
            // command. With a limit of 3, three calls answer true and the fourth stops the fight.
            if (exchanges == 0) limit = checks.longest_fight(game.state);
            stopped = exchanges == limit;
            if (!stopped) ++exchanges;
            return !stopped;
        };
    }
    std::optional<std::string> broken;
    while (next != Next::GameOver && !broken) {
        if (next != Next::NextCommand) {
            next = show_room(game);
            continue;
        }
        ++played;
        exchanges = 0;
        next = next_command(game);
        if (stopped)
            broken = "command " + std::to_string(played) + " (\"" + game.state.command.line + "\"): an endless fight, " +
                     std::to_string(exchanges) + " exchanges without an end, " + fight_figures(game);
        else if (checks.between_commands && (broken = checks.between_commands(game.state)))
            broken = "after command " + std::to_string(played) + " (\"" + game.state.command.line + "\"): " + *broken;
    }
    return broken;
}

void play(Game& game) { run_from(game, start_up(game)); }

}  // namespace bluedot
