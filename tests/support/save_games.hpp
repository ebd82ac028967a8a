#pragma once
// Games for the tests of saving and loading, on whatever files a test gives:
// a new game for Sam the cool in the parking lot, ready to save, and a game
// at the loader's name question with the name already typed.

#include <gtest/gtest.h>

#include <string>

#include "scripted_console.hpp"
#include "scripted_random.hpp"
#include "core/game.hpp"
#include "startup/save_format.hpp"
#include "startup/startup.hpp"

namespace bluedot::testing {

struct SavingGame {
    explicit SavingGame(Files& files) : game(console, random, files) {
        EXPECT_EQ(load_world(game), std::nullopt);
        set_program_start_values(game.state, game.world);
        game.state.player_name = "Sam";
        game.state.player_title = "cool";
        set_new_game_values(game.state);
    }
    ScriptedConsole console;
    ScriptedRandom random;
    Game game;
};

struct LoadingGame {
    LoadingGame(Files& files, const std::string& typed_name) : game(console, random, files) {
        EXPECT_EQ(load_world(game), std::nullopt);
        set_program_start_values(game.state, game.world);
        console.type_line(typed_name);
    }
    ScriptedConsole console;
    ScriptedRandom random;
    Game game;
};

// What a save file under the name held before the test saves over it.
inline const std::string kEarlierSave = "an earlier save, whatever it holds\r\n";

// The save file of this state, byte for byte: 69 lines, each ending in CR LF.
inline std::string expected_save_file(const GameState& state) {
    std::string text;
    for (const std::string& line : save_lines(state)) text += line + "\r\n";
    return text;
}

// A back end's own steps of a save, for a test to take one at a time.
template <class SomeFiles>
struct SaveSteps : SomeFiles {
    using SomeFiles::rename;
    using SomeFiles::write_new;
};

// A name longer than any file system's names (300 letters) fails as too
// long, whatever the system calls it: the file made, and a file moved to it.
template <class SomeFiles>
void expect_a_name_too_long_is_file_name_too_long() {
    SaveSteps<SomeFiles> files;
    const std::string too_long(300, 'a');
    EXPECT_EQ(files.write_new(too_long, {"Sam\r\n"}), "File name too long");
    ASSERT_EQ(files.write_new("Sam.sav.tmp", {"Sam\r\n"}), std::nullopt);
    EXPECT_EQ(files.rename("Sam.sav.tmp", too_long), "File name too long");
}

}  // namespace bluedot::testing
