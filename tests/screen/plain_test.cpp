// Plain mode on the screen layer: the game's text alone, each line written
// once, whole, when it ends (or, still open, when the game waits after it);
// the screen's wrap joined with one blank; a clear as an empty line and a
// line of dashes; and lines typed at the terminal's own line editing, which
// shows them itself and whose Enter cuts a pause short.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fake_front_end.hpp"
#include "files/memory_files.hpp"
#include "screen/transcript.hpp"

namespace {

using bluedot::Colour;
using screen_test::FakeFrontEnd;

const std::string kClear = "\n--------------------\n";

FakeFrontEnd::Options plain_on(bool lines_echoed) {
    // The front end would have a screen and colours: plain mode drops both.
    return {.keyboard = false, .control_sequences = true, .colours = true, .lines_echoed = lines_echoed, .plain = true};
}

struct OutputCase {
    const char* what;
    std::function<void(FakeFrontEnd&)> calls;
    std::string sent;
};

TEST(PlainText, EachLineOnceAndTheTextAlone) {
    const std::string a80(80, 'a');
    const OutputCase cases[] = {
        {"pieces of a line go out as one, in no colour",
         [](FakeFrontEnd& c) {
             c.set_colour(Colour::LightRed);
             c.print_inline("Blue ");
             c.set_colours(Colour::Yellow, Colour::DarkGrey);
             c.print_line("Dot");
         },
         "Blue Dot\n"},
        {"a clear is an empty line and twenty dashes, the text after it follows",
         [](FakeFrontEnd& c) {
             c.clear_screen();
             c.print_line("Blue Dot Markdown");
         },
         kClear + "Blue Dot Markdown\n"},
        {"a clear ends an unfinished line first",
         [](FakeFrontEnd& c) {
             c.print_inline("ab");
             c.clear_screen();
         },
         "ab\n" + kClear},
        {"blanks that end a line are dropped",
         [](FakeFrontEnd& c) { c.print_line(" 150 points  "); },
         " 150 points\n"},
        {"a room text's filling blanks before the wrap become one blank",
         [](FakeFrontEnd& c) { c.print_line("many people here" + std::string(64, ' ') + "enjoying lunch."); },
         "many people here enjoying lunch.\n"},
        {"words that touch across the wrap are parted by one blank",
         [&](FakeFrontEnd& c) { c.print_line(std::string(76, '.') + "Somepay phones"); },
         std::string(76, '.') + "Some pay phones\n"},
        {"a blank right after the wrap is not doubled",
         [&](FakeFrontEnd& c) { c.print_line(a80 + " b"); },
         a80 + " b\n"},
        {"a line of 80 characters ends once",
         [&](FakeFrontEnd& c) {
             c.print_line(a80);
             c.print_line("x");
         },
         a80 + "\nx\n"},
        {"control characters in the text never go out",
         [](FakeFrontEnd& c) { c.print_line("a\x1b[2Jb\x07"); },
         "a[2Jb\n"},
    };
    for (const OutputCase& c : cases) {
        SCOPED_TRACE(c.what);
        FakeFrontEnd console(plain_on(false));
        c.calls(console);
        EXPECT_EQ(console.sent(), c.sent);
    }
}

TEST(PlainText, WhatALineShowsBeforeAWaitGoesOutAtTheWaitAndTheRestWhenItEnds) {
    FakeFrontEnd console(plain_on(false));
    console.arrive(0, "");
    console.print_line("The Jock attacks you!");
    console.print_inline("You are fighting Jock");
    console.pause(1);
    EXPECT_EQ(console.sent(), "The Jock attacks you!\nYou are fighting Jock");
    console.print_inline(".");
    console.pause(1);
    console.print_inline(".  ");
    console.print_line("");
    EXPECT_EQ(console.sent(), "The Jock attacks you!\nYou are fighting Jock..\n");
}

// At the terminal's own line editing the terminal shows the typed line and
// its Enter; the game writes neither. From a pipe the game writes the line
// after its prompt, as NO_COLOR does.
TEST(PlainText, APromptThenThePlayersLine) {
    struct Case {
        const char* what;
        bool echoed;
        std::int64_t typed_at_ms;  // after the prompt went out at 0, or with it
        std::string sent;
    };
    const Case cases[] = {
        {"from a pipe the game writes the line", false, 0, "Alright, what is your name, man?Sam\nAnd what\n"},
        {"typed at the prompt the terminal has shown it", true, 500, "Alright, what is your name, man?And what\n"},
        {"typed ahead, before the prompt, it is shown again after it", true, 0,
         "Alright, what is your name, man?Sam\nAnd what\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeFrontEnd console(plain_on(c.echoed));
        console.arrive(c.typed_at_ms, "Sam\n");
        console.print_inline("Alright, what is your name, man?");
        EXPECT_EQ(console.read_line("", false), "Sam");
        console.print_line("And what");
        EXPECT_EQ(console.sent(), c.sent);
    }
}

TEST(PlainText, AKeyWaitTakesTheLineThatEnterSends) {
    FakeFrontEnd console(plain_on(true));
    console.arrive(100, "\n");
    console.arrive(200, "x\n");
    console.print_line("*** Press any key ***");
    EXPECT_EQ(console.wait_key(), "\r");
    EXPECT_EQ(console.wait_key(), "x");
    console.print_line("next page");
    EXPECT_EQ(console.sent(), "*** Press any key ***\nnext page\n");
}

// The line typed is in the transcript after its prompt, as the terminal
// shows it, though the game never wrote it.
TEST(PlainText, ALineTheTerminalShowedIsInTheTranscript) {
    bluedot::MemoryFiles files;
    bluedot::Transcript transcript(files, "game.txt");
    FakeFrontEnd console(plain_on(true));
    console.set_transcript(&transcript);
    console.arrive(100, std::string(78, 'w') + "go\n");
    console.arrive(200, "look\n");
    console.print_inline("?");
    console.read_line("", false);
    console.print_inline(">");
    console.read_command_line();
    console.print_line("Outside");
    console.close();
    EXPECT_EQ(files.files["game.txt"], "?" + std::string(78, 'w') + "g\no\n>look\nOutside\n");
    EXPECT_EQ(console.sent(), "?>Outside\n");
}

TEST(PlainText, TheEnterThatEndsATypedLineCutsAPauseShort) {
    struct Case {
        const char* what;
        bool echoed;
        std::int64_t typed_at_ms;
        std::string typed;
        std::int64_t pause_ends_ms;
    };
    const Case cases[] = {
        {"a line typed during the pause ends it", true, 1200, "look\n", 1200},
        {"a line typed before the pause does not", true, 0, "look\n", 3000},
        {"a line half typed is no key yet", true, 1200, "lo", 3000},
        {"a piped line never ends a pause", false, 1200, "look\n", 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeFrontEnd console(plain_on(c.echoed));
        console.arrive(c.typed_at_ms, c.typed);
        console.arrive(9000, "\n");
        console.pause(3);
        EXPECT_EQ(console.now(), c.pause_ends_ms);
    }
    // The line that ended the pause is the next one read.
    FakeFrontEnd console(plain_on(true));
    console.arrive(1200, "look\n");
    console.pause(3);
    console.print_inline(">");
    EXPECT_EQ(console.read_command_line(), "look");
    EXPECT_EQ(console.now(), 1200);
}

}  // namespace
