#include "turn/play.hpp"

#include "startup/startup.hpp"
#include "turn/turn_loop.hpp"

namespace bluedot {

std::optional<std::string> run_from(Game& game, Next next, CommandCheck check, long* commands) {
    long played = 0;
    std::optional<std::string> broken;
    while (next != Next::GameOver && !broken) {
        const bool is_command = next == Next::NextCommand;
        next = is_command ? next_command(game) : show_room(game);
        if (!is_command) continue;
        ++played;
        if (check && (broken = check(game.state)))
            broken = "after command " + std::to_string(played) + " (\"" + game.state.command.line + "\"): " + *broken;
    }
    if (commands) *commands = played;
    return broken;
}

void play(Game& game) { run_from(game, start_up(game)); }

}  // namespace bluedot
