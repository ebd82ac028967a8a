// The program's command line, on a real terminal: help and the version answer
// and end, a line the program cannot follow is refused with status 2, and
// none of them touches the terminal or starts the game. A seed replays the
// same game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/options.hpp"
#include "pty_session.hpp"

namespace {

using pty_test::Options;
using pty_test::PtySession;

const char* const kProgram = BLUEDOT_PROGRAM;

struct Answer {
    int status = -1;
    std::string shown;  // what reached the stream, line ends as "\n"
    bool modes_kept = false;
};

// The program with these arguments on a terminal 60 columns wide (narrow
// enough that a console, once built, would say so first). Its standard error
// is the terminal; its standard output is the terminal too, or a pipe.
Answer run(const std::vector<std::string>& arguments, bool output_to_pipe) {
    Options options;
    options.columns = 60;
    options.arguments = arguments;
    options.output_to_pipe = output_to_pipe;
    PtySession program(kProgram, options);
    Answer answer;
    const auto ending = program.wait_exit(5.0);
    if (!ending || !ending->exited) return answer;
    answer.status = ending->status;
    program.collect(0.1);
    for (char c : program.output())
        if (c != '\r') answer.shown += c;
    answer.modes_kept = pty_test::same_modes(program.modes(), program.initial_modes());
    return answer;
}

struct LineCase {
    std::vector<std::string> arguments;
    int status;
    std::string on_output;  // standard output
    std::string on_error;   // standard error
};

TEST(CommandLine, AnswersOrRefusesBeforeTheGameStarts) {
    const std::string usage = bluedot::usage_text();
    const LineCase cases[] = {
        {{"--help"}, 0, usage, ""},
        {{"-h"}, 0, usage, ""},
        {{"--version"}, 0, bluedot::version_text(), ""},
        {{"--bogus"}, 2, "", "bluedot: unknown option '--bogus'\n" + usage},
        {{"--seed"}, 2, "", "bluedot: option '--seed' needs a value (N)\n" + usage},
        {{"--seed", "x"}, 2, "", "bluedot: invalid value 'x' for '--seed': a whole number from 0 to 4294967295\n" + usage},
        {{"--seed", "7", "Sam"}, 2, "", "bluedot: unexpected argument 'Sam' (the game takes options only)\n" + usage},
        {{"--transcript", "/no-such-folder/game.txt"}, 2, "",
         "bluedot: cannot write the transcript '/no-such-folder/game.txt': No such file or directory\n"},
    };
    for (const LineCase& c : cases) {
        std::string line;
        for (const std::string& argument : c.arguments) line += " " + argument;
        SCOPED_TRACE("bluedot" + line);
        // Both streams on the terminal: the text in their order, nothing else.
        const Answer both = run(c.arguments, false);
        EXPECT_EQ(both.status, c.status);
        EXPECT_EQ(both.shown, c.on_output + c.on_error);
        EXPECT_TRUE(both.modes_kept) << "the terminal's modes were changed";
        // Standard output alone, in a pipe.
        const Answer output = run(c.arguments, true);
        EXPECT_EQ(output.status, c.status);
        EXPECT_EQ(output.shown, c.on_output);
    }
}

// A game from a pipe: three keys for the pages, a new game, three moves east
// to Center Court and a bare-fisted fight with the Jock, which only chance
// decides (and nothing a fist does can fell him).
std::string fight_with_seed(const std::string& seed) {
    Options options;
    options.input_from_pipe = true;
    options.output_to_pipe = true;
    options.arguments = {"--seed", seed};
    PtySession game(kProgram, options);
    game.type("\n\n\nn\nSam\ncool\ne\ne\ne\nkill jock\n");
    game.close_input();
    const auto ending = game.wait_exit(20.0);
    if (!ending || !ending->exited || ending->status != 0) return "(the game did not end well)";
    game.collect(0.05);
    return game.output();
}

TEST(CommandLine, ASeedReplaysTheSameGame) {
    const std::string first = fight_with_seed("7");
    ASSERT_NE(first.find("You are fighting Jock..."), std::string::npos) << first;
    ASSERT_NE(first.find("Your final stats were:"), std::string::npos) << "the fight did not end the game";
    EXPECT_EQ(fight_with_seed("7"), first);
    EXPECT_NE(fight_with_seed("8"), first);
}

}  // namespace
