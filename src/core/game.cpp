#include "core/say.hpp"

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

}  // namespace bluedot
