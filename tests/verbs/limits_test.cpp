// Things a patient player can repeat without end: hit points stop at the
// 16-bit ceiling, gold stays exact.
#include <gtest/gtest.h>

#include "scripted_console.hpp"
#include "scripted_random.hpp"
#include "files/memory_files.hpp"
#include "verbs/verbs.hpp"

namespace bluedot {
namespace {

struct NewGame {
    NewGame() : game(console, random, files) {
        EXPECT_EQ(load_world(game), std::nullopt);
        set_program_start_values(game.state, game.world);
        set_new_game_values(game.state);
    }
    // Runs one verb handler on a noun, as the parser hands it over.
    void repeat(Next (*handler)(Game&), int row, int times) {
        game.state.command.object = static_cast<int16_t>(row);
        for (int i = 0; i < times; ++i) ASSERT_EQ(handler(game), Next::NextCommand);
    }
    ScriptedConsole console;
    ScriptedRandom random;
    MemoryFiles files;
    Game game;
};

TEST(Limits, TheSandwichHealsUpToTheSixteenBitCeilingAndNoFurther) {
    const std::pair<const char*, Next (*)(Game&)> ways[] = {{"use", use_object}, {"eat", eat}};
    for (const auto& [verb, handler] : ways) {
        NewGame play;
        location(play.game, Row::TurkeySandwich) = Location::Carried;
        play.repeat(handler, Row::TurkeySandwich, 4000);  // 150 + 40,000 would not fit
        EXPECT_EQ(play.game.state.hit_points, 32767) << verb;
        EXPECT_EQ(play.game.state.max_hit_points, 150) << verb;
    }
}

TEST(Limits, TheMetalDetectorPaysExactlyEveryTime) {
    NewGame play;
    play.game.state.room = Room::FredsMart;
    location(play.game, Row::MetalDetector) = Location::Carried;
    play.repeat(use_object, Row::MetalDetector, 100000);
    EXPECT_EQ(play.game.state.gold, 50.0 + 50.0 * 100000);
}

}  // namespace
}  // namespace bluedot
