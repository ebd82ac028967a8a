// The real program on a terminal and on pipes: a short game from launch to
// quit, the end of piped input, a piped walkthrough, a narrow terminal.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <string>

#include "first_room.hpp"
#include "pty_session.hpp"
#include "vt_screen.hpp"

namespace {

using pty_test::Options;
using pty_test::PtySession;
using Clock = std::chrono::steady_clock;

const char* const kProgram = BLUEDOT_PROGRAM;
using pty_test::wait_for_prompt;

TEST(Program, AShortGameFromLaunchToQuit) {
    PtySession game(kProgram);
    // The three introduction pages, a key each; the keys are sent only once
    // the page waits for them, so none is left over for a later prompt.
    for (const char* key : {" ", "x", "\r"}) {
        ASSERT_TRUE(game.expect("*** Press any key ***", 5.0));
        game.collect(0.1);
        game.type(key);
    }
    ASSERT_TRUE(game.expect("Are you playing a saved game? ", 5.0));
    ASSERT_TRUE(game.expect(":", 2.0));
    game.type("n\r");
    ASSERT_TRUE(game.expect("Alright, what is your name, man?", 5.0));
    game.type("Sam\r");
    ASSERT_TRUE(game.expect("weird, pimp, cool, etc.):", 5.0));
    game.type("cool\r");
    // Two pauses of 1 and one of 3 seconds, then the first room in white.
    ASSERT_TRUE(game.expect("\x1b[97;40mOutside Speaksville Mall (in a parking lot)", 15.0));
    ASSERT_TRUE(wait_for_prompt(game));
    EXPECT_NE(game.output().find("\x1b[33;40m>"), std::string::npos) << "the prompt in brown";
    game.type("n\r");
    ASSERT_TRUE(game.expect("You move North...", 5.0));
    ASSERT_TRUE(game.expect("In a parking lot (near Speaksville Mall)", 10.0));
    ASSERT_TRUE(wait_for_prompt(game));
    game.type("s\r");
    ASSERT_TRUE(game.expect("You move South...", 5.0));
    ASSERT_TRUE(game.expect("Outside Speaksville Mall (in a parking lot)", 10.0));
    ASSERT_TRUE(wait_for_prompt(game));
    game.type("quit\r");
    ASSERT_TRUE(game.expect("Thanks for playing! :)", 5.0));
    const auto ending = game.wait_exit(10.0);
    ASSERT_TRUE(ending.has_value());
    EXPECT_TRUE(ending->exited);
    EXPECT_EQ(ending->status, 0);
    EXPECT_TRUE(pty_test::same_modes(game.modes(), game.initial_modes()));
    EXPECT_EQ(game.output().find("Laid out for 80 columns"), std::string::npos);
}

TEST(Program, TheEndOfPipedInputEndsTheGameAtOnce) {
    Options piped;
    piped.input_from_pipe = true;
    const auto start = Clock::now();
    PtySession game(kProgram, piped);
    game.close_input();
    const auto ending = game.wait_exit(1.0);
    ASSERT_TRUE(ending.has_value()) << "still running after a second";
    EXPECT_TRUE(ending->exited);
    EXPECT_EQ(ending->status, 0);
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 1.0);
    // The keyboard was a pipe: nothing was done to the terminal.
    EXPECT_TRUE(pty_test::same_modes(game.modes(), game.initial_modes()));
}

TEST(Program, APipedWalkthroughReadsLikeASession) {
    Options piped;
    piped.input_from_pipe = true;
    piped.output_to_pipe = true;
    PtySession game(kProgram, piped);
    // Each line stands for one key at the introduction pages.
    game.type("\n\n\nn\nSam\ncool\nn\nquit\n");
    game.close_input();
    const auto ending = game.wait_exit(10.0);
    ASSERT_TRUE(ending && ending->exited);
    EXPECT_EQ(ending->status, 0);
    game.collect(0.05);
    const std::string& text = game.output();
    EXPECT_EQ(text.find('\x1b'), std::string::npos) << "no control sequence goes into a pipe";
    EXPECT_NE(text.find("Alright, what is your name, man?Sam\n"), std::string::npos);
    EXPECT_NE(text.find("weird, pimp, cool, etc.):cool\n"), std::string::npos);
    EXPECT_NE(text.find(">n\nYou move North..."), std::string::npos);
    EXPECT_NE(text.find("In a parking lot (near Speaksville Mall)"), std::string::npos);
    EXPECT_NE(text.find("Thanks for playing! :)"), std::string::npos);
}

TEST(Program, ANarrowTerminalIsToldBeforeTheTitleInLinesThatFitIt) {
    for (int columns : {60, 40}) {
        SCOPED_TRACE(columns);
        Options narrow;
        narrow.columns = static_cast<unsigned short>(columns);
        PtySession game(kProgram, narrow);
        ASSERT_TRUE(game.expect("play on.", 5.0));
        game.collect(0.2);
        EXPECT_EQ(game.output().find("Blue Dot Markdown"), std::string::npos) << "the notice waits for a key";
        // On the narrow terminal itself every line of the notice ends between
        // two words.
        vt::Screen screen(columns, 25);
        screen.write(game.output());
        std::string joined;
        for (const std::string& row : screen.used_rows()) joined += (joined.empty() ? "" : " ") + row;
        EXPECT_EQ(joined, "Laid out for 80 columns; this terminal is " + std::to_string(columns) +
                              " wide. Press a key to play on.");
        game.type(" ");
        EXPECT_TRUE(game.expect("Blue Dot Markdown", 5.0));
        // The key was the notice's: the first page still waits for its own.
        game.collect(0.2);
        EXPECT_EQ(game.output().find("The only way you can afford"), std::string::npos);
    }
}

}  // namespace

namespace {

bool has_colour_sequence(const std::string& output) {
    for (std::size_t at = output.find("\x1b["); at != std::string::npos; at = output.find("\x1b[", at + 1)) {
        std::size_t end = at + 2;
        while (end < output.size() && (std::isdigit(static_cast<unsigned char>(output[end])) || output[end] == ';'))
            ++end;
        if (end < output.size() && output[end] == 'm') return true;
    }
    return false;
}

TEST(Program, NoColorSetAndNotEmptyMeansNoColourSequencesAtAll) {
    struct Case {
        const char* setting;
        bool colours;
    };
    for (const Case& c : {Case{"NO_COLOR=1", false}, Case{"NO_COLOR=", true}}) {
        SCOPED_TRACE(c.setting);
        Options options;
        options.environment = {c.setting};
        PtySession game(kProgram, options);
        ASSERT_TRUE(pty_test::to_the_first_room(game));
        game.type("look\r");
        ASSERT_TRUE(wait_for_prompt(game));
        game.type("quit\r");
        ASSERT_TRUE(game.wait_exit(10.0).has_value());
        EXPECT_EQ(has_colour_sequence(game.output()), c.colours);
        EXPECT_NE(game.output().find("\x1b[2J"), std::string::npos) << "the screen is still cleared";
        EXPECT_NE(game.output().find("Outside Speaksville Mall (in a parking lot)"), std::string::npos);
        EXPECT_TRUE(pty_test::same_modes(game.modes(), game.initial_modes()));
    }
}

}  // namespace
