/*
 * Pins down the helpers that other tests compare whole screens against: the text form of numbers,
 * the wrapping of printed text into rows, the answers to queued input and the colour marks in the
 * record. Each console test builds its own console, prints or types into it, then reads the result
 * through screen() for rows, record() for text with {n} marks, or read_line().
 */
#include <gtest/gtest.h>

#include "scripted_console.hpp"
#include "scripted_random.hpp"
#include "files/memory_files.hpp"
#include "turn/funky.hpp"

namespace bluedot {
namespace {

TEST(FormatNumber, BlankOrMinusThenDigitsThenOneBlank) {
    // Negative zero gets the blank, not the minus, and five million keeps all its digits rather
    // than turning into an exponent.
    const std::pair<double, const char*> cases[] = {
        {-5, "-5 "}, {0, " 0 "}, {150, " 150 "}, {-32768, "-32768 "}, {5000000, " 5000000 "}, {-0.0, " 0 "},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(format_number(value), text) << value;
}

TEST(ScriptedConsole, WrapsAfterTheEightiethColumn) {
    ScriptedConsole console;
    console.print_line(std::string(150, 'x'));
    console.print_inline("next");
    ASSERT_EQ(console.screen().size(), 3u);
    EXPECT_EQ(console.screen()[0], std::string(80, 'x'));
    EXPECT_EQ(console.screen()[1], std::string(70, 'x'));
    EXPECT_EQ(console.screen()[2], "next");
}

TEST(ScriptedConsole, ALineEndAfterAFullLineAddsNoEmptyLine) {
    ScriptedConsole console;
    console.print_line(std::string(80, 'x'));
    console.print_inline("y");
    // Filling column 80 and then ending the line moves down once, not twice; otherwise "y" would
    // land on a third row.
    ASSERT_EQ(console.screen().size(), 2u);
    EXPECT_EQ(console.screen()[1], "y");
}

TEST(ScriptedConsole, ReadLineDropsBlanksAtBothEndsAndTakesQueuedKeysFirst) {
    ScriptedConsole console;
    // The waiting key is joined to the line typed after it: "l" and "ook   " make the first
    // "look".
    console.press_key("l");
    console.type_line("ook   ");
    console.type_line("   look   ");
    EXPECT_EQ(console.read_line("", false), "look");
    EXPECT_EQ(console.read_line("", false), "look");
    EXPECT_EQ(console.read_line("", false), std::nullopt);
}

TEST(ScriptedConsole, MarksOnlyColourChangesThatShow) {
    ScriptedConsole console;
    // Red is replaced before anything prints, so it leaves no mark. White's mark waits for the
    // first visible text, after the empty line.
    console.set_colour(Colour::LightRed);
    console.set_colour(Colour::LightGrey);
    console.print_line("grey");
    console.set_colour(Colour::White);
    console.print_line("");
    console.print_inline("white {x}");
    EXPECT_EQ(console.record(), "grey\n\n{15}white {{x}");
}

TEST(FunkyDisplay, RampsDarkGreyLightGreyWhiteFromARandomStart) {
    ScriptedConsole console;
    // The draws 3, 2 and 1 select 15, 8 and 7, and each letter then steps 8, 7, 15 and round
    // again. Four calls share three draws, so the empty text must take none.
    ScriptedRandom random({3, 2, 1});
    MemoryFiles files;
    Game game(console, random, files);
    print_funky(game, "abc");   // first colour 15
    print_funky(game, "defg");  // first colour 8
    print_funky(game, "hi");    // first colour 7
    print_funky(game, "");      // draws nothing
    EXPECT_EQ(console.record(), "{15}a{8}b{7}c{8}d{7}e{15}f{8}g{7}h{15}i");
    EXPECT_EQ(random.left(), 0u);
}

}  // namespace
}  // namespace bluedot
