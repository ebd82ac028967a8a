#include "core/game.hpp"

#include "startup/startup.hpp"
#include "turn/turn_loop.hpp"

namespace bluedot {

std::optional<std::string> load_world(Game& game) {
    if (auto error = parse_world(world_text, game.world)) return error;
    game.state.object_location = game.world.initial_locations;
    return std::nullopt;
}

Next fatal_stop(Game& game, std::string_view error) {
    print(game, error);
    print(game, "Hit any key to return to system");
    game.console.wait_key();
    return Next::GameOver;
}

void run_from(Game& game, Next next) {
    while (next != Next::GameOver) next = (next == Next::ShowRoom) ? show_room(game) : next_command(game);
}

void play(Game& game) { run_from(game, start_up(game)); }

}  // namespace bluedot
