#pragma once
// A new game on the test seams, for unit tests that drive handlers directly:
// the world loaded, the new-game values set, nobody typing yet.

#include <gtest/gtest.h>

#include "scripted_console.hpp"
#include "scripted_random.hpp"
#include "core/game.hpp"
#include "files/memory_files.hpp"

namespace bluedot::testing {

struct NewGame {
    NewGame() : game(console, random, files) {
        EXPECT_EQ(load_world(game), std::nullopt);
        set_program_start_values(game.state, game.world);
        set_new_game_values(game.state);
    }
    ScriptedConsole console;
    ScriptedRandom random;
    MemoryFiles files;
    Game game;
};

}  // namespace bluedot::testing
