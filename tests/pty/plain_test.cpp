// The real program in plain mode, on a terminal and on pipes: the same words
// as NO_COLOR's on the same scripts, no escape byte at all, each line written
// once (no redraw: no cursor move, no carriage return of its own, no
// Backspace), a clear as a line of dashes before the title; and the terminal
// kept in its own line editing while the game runs, then given back as it
// was found however the game ends.
#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include "pty_session.hpp"

namespace {

using pty_test::Link;
using pty_test::Options;
using pty_test::PtySession;

const char* const kProgram = BLUEDOT_PROGRAM;
const std::string kClearLine = "--------------------";

struct Script {
    const char* seed;
    std::vector<std::string> commands;  // after the introduction, the name and the title
};

const Script kScripts[] = {
    {"7", {"look", "n", "score", "s", "inventory", "quit"}},
    {"12", {"e", "look", "xyzzy", "take gun", "w", "quit"}},
};

// A line end on the terminal (its output processing makes "\n" CR LF) or
// into a pipe.
std::string unix_lines(const std::string& output) {
    std::string text;
    for (std::size_t i = 0; i < output.size(); ++i)
        if (!(output[i] == '\r' && i + 1 < output.size() && output[i + 1] == '\n')) text += output[i];
    return text;
}

// The words of what was written, every control sequence taken as a blank.
std::vector<std::string> words_of(const std::string& output) {
    std::string text;
    for (std::size_t i = 0; i < output.size(); ++i) {
        if (output[i] == '\x1b' && i + 1 < output.size() && output[i + 1] == '[') {
            i += 2;
            while (i < output.size() && !(output[i] >= 0x40 && output[i] <= 0x7e)) ++i;
            text += ' ';
        } else {
            text += output[i];
        }
    }
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Plain mode's words, its clear lines left out, and how many clears it wrote.
std::vector<std::string> plain_words(const std::string& output, int& clears) {
    std::istringstream in(unix_lines(output));
    std::string kept;
    clears = 0;
    for (std::string line; std::getline(in, line);) {
        if (line == kClearLine) {
            ++clears;
        } else {
            kept += line + "\n";
        }
    }
    return words_of(kept);
}

int count_of(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

Options run_as(const Script& script, bool plain, bool piped) {
    Options options;
    options.arguments = {"--seed", script.seed};
    if (plain) options.arguments.push_back("--plain");
    if (!plain) options.environment = {"NO_COLOR=1"};
    options.input_from_pipe = options.output_to_pipe = piped;
    return options;
}

// The script typed as a player types it: each line once the game waits for
// it, the pages with Enter, on the two terminals side by side.
bool play_on_terminals(const Script& script, PtySession& a, PtySession& b) {
    const auto both = [&](const std::string& typed, const std::string& then, double seconds) {
        a.type(typed);
        b.type(typed);
        const bool seen_a = a.expect(then, seconds);
        const bool seen_b = b.expect(then, seconds);
        EXPECT_TRUE(seen_a && seen_b) << "\"" << then << "\" after \"" << typed << "\"";
        return seen_a && seen_b;
    };
    // Every page is shown before a key is typed for it.
    if (!both("", "*** Press any key ***", 5.0) || !both("\r", "*** Press any key ***", 5.0) ||
        !both("\r", "*** Press any key ***", 5.0) || !both("\r", "(y/n):", 5.0) ||
        !both("n\r", "what is your name, man?", 5.0) || !both("Sam\r", "etc.):", 5.0))
        return false;
    // The first room comes after pauses of 1, 1 and 3 seconds.
    if (!both("cool\r", "\r\n>", 15.0)) return false;
    for (const std::string& command : script.commands) {
        // A move pauses a second before the next room.
        const std::string then = command == "quit" ? "Thanks for playing! :)" : "\r\n>";
        if (!both(command + "\r", then, 10.0)) return false;
    }
    return true;
}

std::string piped_input(const Script& script) {
    std::string input = "\n\n\nn\nSam\ncool\n";
    for (const std::string& command : script.commands) input += command + "\n";
    return input;
}

void expect_ended_well(PtySession& game, const char* what) {
    const auto ending = game.wait_exit(10.0);
    ASSERT_TRUE(ending.has_value()) << what;
    EXPECT_TRUE(ending->exited && ending->status == 0) << what;
    game.collect(0.05);
}

// What holds for everything plain mode writes.
void expect_plain(const std::string& output, const char* what) {
    EXPECT_EQ(output.find('\x1b'), std::string::npos) << what << ": no escape byte";
    EXPECT_EQ(output.find('\b'), std::string::npos) << what << ": no Backspace";
    const std::string text = unix_lines(output);
    EXPECT_EQ(text.find('\r'), std::string::npos) << what << ": no carriage return but in a line end";
    // The game begins with a clear: the title follows a line of dashes, after
    // an empty line.
    EXPECT_EQ(text.rfind("\n" + kClearLine + "\nBlue Dot Markdown\n*** Version ", 0), 0u) << what << ":\n"
                                                                                            << text.substr(0, 200);
    // A room text the screen wraps is one line, as the game wrote it.
    EXPECT_NE(text.find("\nYou are outside in a parking lot near Speaksville Mall. It extends north near Fred's "
                        "Mart, the local quickie mart owned by your uncle.\n"),
              std::string::npos)
        << what;
}

TEST(PlainMode, TheWordsOfNoColorOnATerminalAndOnPipes) {
    for (const Script& script : kScripts) {
        SCOPED_TRACE(std::string("seed ") + script.seed);
        PtySession plain_pipe(kProgram, run_as(script, true, true));
        PtySession no_colour_pipe(kProgram, run_as(script, false, true));
        for (PtySession* piped : {&plain_pipe, &no_colour_pipe}) {
            piped->type(piped_input(script));
            piped->close_input();
        }
        PtySession plain_terminal(kProgram, run_as(script, true, false));
        PtySession no_colour_terminal(kProgram, run_as(script, false, false));
        ASSERT_TRUE(play_on_terminals(script, plain_terminal, no_colour_terminal));
        expect_ended_well(plain_terminal, "plain, on the terminal");
        expect_ended_well(no_colour_terminal, "NO_COLOR, on the terminal");
        expect_ended_well(plain_pipe, "plain, piped");
        expect_ended_well(no_colour_pipe, "NO_COLOR, piped");

        expect_plain(plain_terminal.output(), "plain, on the terminal");
        expect_plain(plain_pipe.output(), "plain, piped");
        int terminal_clears = 0;
        int piped_clears = 0;
        const std::vector<std::string> no_colour = words_of(no_colour_terminal.output());
        EXPECT_EQ(plain_words(plain_terminal.output(), terminal_clears), no_colour) << "on the terminal";
        EXPECT_EQ(plain_words(plain_pipe.output(), piped_clears), words_of(no_colour_pipe.output())) << "piped";
        EXPECT_EQ(words_of(no_colour_pipe.output()), no_colour) << "NO_COLOR itself, piped and not";
        // A clear for every clear of the screen.
        EXPECT_EQ(terminal_clears, count_of(no_colour_terminal.output(), "\x1b[2J"));
        EXPECT_EQ(piped_clears, terminal_clears);
        // Typed at the terminal's own line editing, the commands are shown
        // by the terminal, after the prompt, once.
        EXPECT_EQ(count_of(unix_lines(plain_terminal.output()), "\n>look\n"), 1);
    }
}

// The game on a terminal a shell had left without echo or line editing:
// plain mode takes both while it runs, and gives the terminal back as it was.
struct Ends {
    const char* what;
    int signal_number;  // sent to the game, or 0
    std::string typed;  // typed at the first page instead
    bool exits;         // an exit of status 0, else death by the signal
};

termios bare(termios modes) {
    modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
    return modes;
}

// The game may take the terminal before the test can look at it: the test
// knows the modes it was left in from the terminal's first ones.
void start_plain_on_a_bare_terminal(const Link& link) {
    termios modes{};
    tcgetattr(STDIN_FILENO, &modes);
    modes = bare(modes);
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    link.report("bare");
    execl(kProgram, kProgram, "--plain", static_cast<char*>(nullptr));
    _exit(127);
}

bool line_editing(const termios& modes) {
    const tcflag_t wanted = ICANON | ECHO | ISIG;
    return (modes.c_lflag & wanted) == wanted;
}

TEST(PlainMode, TheTerminalKeepsItsLineEditingAndComesBackAsItWasFound) {
    const Ends cases[] = {
        {"the end of input (Ctrl-D)", 0, "\x04", true},
        {"SIGTERM", SIGTERM, "", false},
        {"SIGINT", SIGINT, "", false},
        {"SIGHUP", SIGHUP, "", false},
        {"Ctrl-C typed", 0, "\x03", false},
    };
    for (const Ends& c : cases) {
        SCOPED_TRACE(c.what);
        PtySession game(start_plain_on_a_bare_terminal);
        ASSERT_EQ(game.report(5.0), "bare");
        const termios found = bare(game.initial_modes());
        ASSERT_TRUE(game.expect("*** Press any key ***", 5.0));
        game.collect(0.1);
        EXPECT_TRUE(line_editing(game.modes())) << "the terminal's own line editing while the game runs";
        if (c.signal_number != 0) game.send_signal(c.signal_number);
        game.type(c.typed);
        const auto ending = game.wait_exit(5.0);
        ASSERT_TRUE(ending.has_value());
        EXPECT_EQ(ending->exited, c.exits);
        EXPECT_EQ(ending->status, c.exits ? 0 : (c.signal_number != 0 ? c.signal_number : SIGINT));
        EXPECT_TRUE(pty_test::same_modes(game.modes(), found)) << "the terminal as it was found";
        game.collect(0.05);
        EXPECT_EQ(game.output().find('\x1b'), std::string::npos) << "no escape byte, not even a colour reset";
    }
}

TEST(PlainMode, AStoppedGameGivesTheTerminalBackAndTakesItAgain) {
    PtySession game(start_plain_on_a_bare_terminal);
    ASSERT_EQ(game.report(5.0), "bare");
    const termios found = bare(game.initial_modes());
    ASSERT_TRUE(game.expect("*** Press any key ***", 5.0));
    game.collect(0.1);
    game.type("\x1a");
    ASSERT_TRUE(game.wait_stopped(5.0));
    EXPECT_TRUE(pty_test::same_modes(game.modes(), found)) << "given back while stopped";
    game.send_signal(SIGCONT);
    ASSERT_TRUE(game.wait_continued(5.0));
    bool taken = false;
    for (int i = 0; i < 100 && !taken; ++i) {
        game.collect(0.02);
        taken = line_editing(game.modes());
    }
    EXPECT_TRUE(taken) << "the line editing again";
    game.type("\r");
    EXPECT_TRUE(game.expect("The only way you can afford a copy", 5.0)) << "play goes on";
    game.type("\x04");
    const auto ending = game.wait_exit(5.0);
    ASSERT_TRUE(ending && ending->exited && ending->status == 0);
    EXPECT_TRUE(pty_test::same_modes(game.modes(), found));
    EXPECT_EQ(game.output().find('\x1b'), std::string::npos);
}

TEST(PlainMode, AHangUpEndsTheGame) {
    Options plain;
    plain.arguments = {"--plain"};
    PtySession game(kProgram, plain);
    ASSERT_TRUE(game.expect("*** Press any key ***", 5.0));
    game.hang_up();
    // Nobody is left to give the terminal back to; the game must not linger.
    const auto ending = game.wait_exit(5.0);
    ASSERT_TRUE(ending.has_value());
    EXPECT_TRUE((ending->exited && ending->status == 0) || (!ending->exited && ending->status == SIGHUP));
}

}  // namespace
