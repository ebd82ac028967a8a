// What the console writes to a real terminal: the colours, the hard wrap
// after column 80, the clear, and plain text when the output is no terminal.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unistd.h>

#include "pty_session.hpp"
#include "terminal/terminal_console.hpp"

namespace {

using bluedot::Colour;
using bluedot::TerminalConsole;
using pty_test::Options;
using pty_test::PtySession;

// It goes out just before the first character that shows it, not when the console starts, so the
// case that prints only an empty line expects no kGrey at all.
const std::string kGrey = "\x1b[37;40m";  // the colour the console starts in
const std::string kReset = "\x1b[0m";

// A text whose every position can be told apart: "0123456789" repeated.
std::string digits(std::size_t length) {
    // The character at index i is i % 10, so a break one column early or late puts a different
    // digit at the start of the next line.
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('0' + i % 10);
    return text;
}

// Runs the console calls in a child on a terminal and gives back everything
// the child wrote, up to its end.
std::string output_of(const std::function<void(TerminalConsole&)>& calls, Options options = {}) {
    PtySession session(
        [&](const pty_test::Link&) {
            // The console must end inside this function: its closing reset is part of the output
            // the cases compare.
            TerminalConsole console(STDIN_FILENO, STDOUT_FILENO);
            calls(console);
        },
        options);
    const auto ending = session.wait_exit(5.0);
    // An EXPECT, since ASSERT macros need a function that returns void; after a failure the output
    // is still returned and compared.
    EXPECT_TRUE(ending && ending->exited && ending->status == 0);
    session.collect(0.05);
    return session.output();
}

struct OutputCase {
    const char* what;
    std::function<void(TerminalConsole&)> calls;
    // Line ends are "\r\n" here, as they arrive from a terminal; the pipe test below expects a
    // bare "\n".
    std::string bytes;  // before the reset the console writes as it ends
};

TEST(TerminalOutput, WritesWhatTheGameShows) {
    const std::string t = digits(150);
    const OutputCase cases[] = {
        {"150 characters fill line 1 and 70 columns of line 2",
         [&](TerminalConsole& c) { c.print_line(t); },
         kGrey + t.substr(0, 80) + "\r\n" + t.substr(80) + "\r\n"},
        {"a line end after a text that filled column 80 adds no empty line",
         [&](TerminalConsole& c) {
             // The break waits for an 81st character. Breaking as soon as column 80 filled would
             // give two line ends before the x.
             c.print_line(t.substr(0, 80));
             c.print_line("x");
         },
         kGrey + t.substr(0, 80) + "\r\nx\r\n"},
        {"inline pieces wrap where their characters reach column 81",
         [&](TerminalConsole& c) {
             c.print_inline(t.substr(0, 50));
             c.print_inline(t.substr(50, 50));
             c.print_line("");
         },
         kGrey + t.substr(0, 80) + "\r\n" + t.substr(80, 20) + "\r\n"},
        {"an empty line at column 1 is only a line end", [](TerminalConsole& c) { c.print_line(""); }, "\r\n"},
        {"colours go out only when a character shows them",
         [](TerminalConsole& c) {
             // Light grey is already the starting colour, so kGrey appears once. Light red is
             // replaced before anything is printed and never goes out, and the second yellow
             // changes nothing.
             c.set_colour(Colour::LightGrey);
             c.print_inline("a");
             c.set_colour(Colour::LightRed);
             c.set_colour(Colour::Yellow);
             c.print_inline("b");
             c.set_colour(Colour::Yellow);
             c.print_line("c");
         },
         kGrey + "a\x1b[93;40mbc\r\n"},
        {"the whole palette",
         [](TerminalConsole& c) {
             // The game's numbers swap red and blue against the terminal's: colour 1 expects 34
             // and colour 4 expects 31. Colours 8 to 15 repeat the order from 90.
             for (int colour = 0; colour < 16; ++colour) {
                 c.set_colour(static_cast<Colour>(colour));
                 c.print_inline("x");
             }
             c.print_line("");
         },
         "\x1b[30;40mx\x1b[34;40mx\x1b[32;40mx\x1b[36;40mx\x1b[31;40mx\x1b[35;40mx\x1b[33;40mx\x1b[37;40mx"
         "\x1b[90;40mx\x1b[94;40mx\x1b[92;40mx\x1b[96;40mx\x1b[91;40mx\x1b[95;40mx\x1b[93;40mx\x1b[97;40mx\r\n"},
        {"background 8 is black, the rest keep their lowest three bits",
         [](TerminalConsole& c) {
             c.set_colours(Colour::White, Colour::DarkGrey);
             c.print_inline("a");
             // The background code is 40 plus the low three bits, here 41, without the red and
             // blue exchange that foregrounds get.
             c.set_colours(Colour::White, Colour::LightBlue);
             c.print_line("b");
         },
         "\x1b[97;40ma\x1b[97;41mb\r\n"},
        {"after a clear the next print starts at column 1",
         [&](TerminalConsole& c) {
             // Were column 79 remembered across the clear, the next text would break after one
             // character instead of after 80.
             c.print_inline(t.substr(0, 79));
             c.clear_screen();
             c.print_line(t.substr(0, 81));
         },
         kGrey + t.substr(0, 79) + "\x1b[2J\x1b[H" + t.substr(0, 80) + "\r\n" + t.substr(80, 1) + "\r\n"},
        {"a UTF-8 character takes one column",
         [](TerminalConsole& c) { c.print_line(std::string(79, 'a') + "\xc3\xa9" "b"); },
         kGrey + std::string(79, 'a') + "\xc3\xa9\r\nb\r\n"},
        {"control characters never reach the terminal",
         [](TerminalConsole& c) { c.print_line("a\x1b[31mb\x07\x7f" "c"); },
         kGrey + "a[31mbc\r\n"},
    };
    // Each case gets its own child and console, so no colour or column leaks into the next.
    for (const OutputCase& c : cases) EXPECT_EQ(output_of(c.calls), c.bytes + kReset) << c.what;
}

TEST(TerminalOutput, PlainTextWhenTheOutputIsNoTerminal) {
    const std::string t = digits(150);
    Options to_pipe;
    to_pipe.output_to_pipe = true;
    PtySession session(
        [&](const pty_test::Link& link) {
            TerminalConsole console(STDIN_FILENO, STDOUT_FILENO);
            console.set_colour(Colour::LightRed);
            console.print_line(t);
            console.clear_screen();
            // No print call ends this line; the "\n" expected after the x comes from the pause or
            // the console's end.
            console.print_inline("x");
            console.pause(0);
            // The child stops here with its console alive, so the parent sees the modes in use,
            // before the console's end could put them back.
            link.report("written");
            link.wait_go();
        },
        to_pipe);
    ASSERT_EQ(session.report(5.0), "written");
    // The keyboard is still a terminal, but nothing was done to it.
    EXPECT_TRUE(pty_test::same_modes(session.modes(), session.initial_modes()));
    session.go();
    const auto ending = session.wait_exit(5.0);
    ASSERT_TRUE(ending && ending->exited);
    session.collect(0.05);
    // The wrap at 80 still holds in a pipe, while the colour, the clear and the closing reset
    // leave no bytes.
    EXPECT_EQ(session.output(), t.substr(0, 80) + "\n" + t.substr(80) + "\n" + "x\n");
}

}  // namespace
