#include "core/say.hpp"

namespace bluedot {

namespace {

// The built-in text as read once: every game of the program gets the same
// world, so a program that plays many games (the soak, the fuzzers) reads it
// once and copies the tables, and it is never changed after.
struct BuiltInWorld {
    WorldData world;
    std::optional<std::string> error;
};

const BuiltInWorld& built_in_world() {
    static const BuiltInWorld read = [] {
        BuiltInWorld built;
        built.error = parse_world(world_text, built.world);
        return built;
    }();
    return read;
}

}  // namespace

std::optional<std::string> load_world(Game& game) {
    const BuiltInWorld& built = built_in_world();
    if (built.error) return built.error;
    game.world = built.world;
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
