// The mall's deadline in command lines: a new game allows 539 complete
// commands; the closing comes before the prompt of the 540th.
#include <gtest/gtest.h>

#include "scripted_console.hpp"
#include "scripted_random.hpp"
#include "files/memory_files.hpp"
#include "startup/startup.hpp"
#include "turn/play.hpp"

namespace bluedot {
namespace {

std::size_t count(const std::string& text, const std::string& piece) {
    std::size_t found = 0;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++found;
    return found;
}

TEST(MallClock, ANewGameClosesBeforeThePromptOfThe540thLine) {
    ScriptedConsole console;
    ScriptedRandom random;
    MemoryFiles files;
    Game game(console, random, files);
    ASSERT_EQ(load_world(game), std::nullopt);
    set_program_start_values(game.state, game.world);
    set_new_game_values(game.state);
    for (int line = 0; line < 600; ++line) console.type_line("score");
    run_from(game, Next::ShowRoom);

    const std::string& record = console.record();
    EXPECT_EQ(count(record, "{6}>"), 539u);
    EXPECT_EQ(count(record, "The mall has closed..."), 1u);
    EXPECT_EQ(count(record, "Shit! Only 1 more hour until the mall closes!"), 1u);
    EXPECT_LT(record.rfind("{6}>"), record.find("The mall has closed..."));
    EXPECT_EQ(game.state.hour, 6);
    EXPECT_TRUE(console.input_left());  // the lines after the closing are never read
}

}  // namespace
}  // namespace bluedot
