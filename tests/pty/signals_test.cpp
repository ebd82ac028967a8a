// The terminal is given back as it was found however the game ends, and a
// stopped game gives it back while stopped and takes it again when continued.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <unistd.h>

#include "pty_session.hpp"
#include "terminal/terminal_console.hpp"

namespace {

using bluedot::Colour;
using bluedot::TerminalConsole;
using pty_test::Link;
using pty_test::PtySession;

const std::string kReset = "\x1b[0m";

std::string told(const std::optional<std::string>& line) { return line ? "line:" + *line : "ended"; }

// A console in a colour, waiting at a prompt.
void waiting_at_a_prompt(const Link& link) {
    TerminalConsole console(STDIN_FILENO, STDOUT_FILENO);
    console.set_colour(Colour::LightRed);
    console.print_inline(">");
    link.report("reading");
    link.report(told(console.read_line("", false)));
}

bool ends_with(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

struct EndCase {
    const char* what;
    int signal_number;     // sent to the program, or 0
    std::string typed;     // typed at the prompt instead
    bool exits;            // a normal exit, else death by the signal
    int status;
};

TEST(TerminalRestore, ModesAndColoursComeBackOnEveryEnd) {
    const EndCase cases[] = {
        {"a normal end", 0, "look\r", true, 0},
        {"SIGTERM", SIGTERM, "", false, SIGTERM},
        {"SIGINT", SIGINT, "", false, SIGINT},
        {"SIGHUP", SIGHUP, "", false, SIGHUP},
        {"Ctrl-C typed (signals stay on in raw mode)", 0, "\x03", false, SIGINT},
    };
    for (const EndCase& c : cases) {
        PtySession session(waiting_at_a_prompt);
        ASSERT_EQ(session.report(5.0), "reading") << c.what;
        EXPECT_TRUE(pty_test::raw_modes(session.modes())) << c.what << ": raw mode while the game runs";
        EXPECT_FALSE(pty_test::same_modes(session.modes(), session.initial_modes())) << c.what;
        if (c.signal_number != 0) session.send_signal(c.signal_number);
        session.type(c.typed);
        const auto ending = session.wait_exit(5.0);
        ASSERT_TRUE(ending.has_value()) << c.what;
        EXPECT_EQ(ending->exited, c.exits) << c.what;
        EXPECT_EQ(ending->status, c.status) << c.what;
        EXPECT_TRUE(pty_test::same_modes(session.modes(), session.initial_modes())) << c.what;
        session.collect(0.05);
        EXPECT_TRUE(ends_with(session.output(), kReset)) << c.what;
    }
}

TEST(TerminalRestore, RestoringTwiceIsHarmless) {
    PtySession session([](const Link& link) {
        TerminalConsole console(STDIN_FILENO, STDOUT_FILENO);
        console.print_line("x");
        console.restore();
        console.restore();
        link.report("restored");
        link.wait_go();
    });
    ASSERT_EQ(session.report(5.0), "restored");
    EXPECT_TRUE(pty_test::same_modes(session.modes(), session.initial_modes()));
    session.go();
    const auto ending = session.wait_exit(5.0);
    ASSERT_TRUE(ending && ending->exited);
    session.collect(0.05);
    // One reset, not one per restore (nor one more from the destructor).
    EXPECT_EQ(session.output(), "\x1b[37;40mx\r\n" + kReset);
}

struct StopCase {
    const char* what;
    bool typed;  // Ctrl-Z typed, else SIGTSTP sent
};

TEST(TerminalRestore, AStoppedGameGivesTheTerminalBackAndTakesItAgain) {
    const StopCase cases[] = {{"SIGTSTP", false}, {"Ctrl-Z", true}};
    for (const StopCase& c : cases) {
        PtySession session(waiting_at_a_prompt);
        ASSERT_EQ(session.report(5.0), "reading") << c.what;
        session.type("ab");
        session.collect(0.1);
        if (c.typed) {
            session.type("\x1a");
        } else {
            session.send_signal(SIGTSTP);
        }
        ASSERT_TRUE(session.wait_stopped(5.0)) << c.what;
        EXPECT_TRUE(pty_test::same_modes(session.modes(), session.initial_modes())) << c.what;
        session.collect(0.05);
        EXPECT_TRUE(ends_with(session.output(), kReset)) << c.what;

        session.send_signal(SIGCONT);
        ASSERT_TRUE(session.wait_continued(5.0)) << c.what;
        bool raw = false;
        for (int i = 0; i < 100 && !raw; ++i) {
            session.collect(0.02);
            raw = pty_test::raw_modes(session.modes());
        }
        EXPECT_TRUE(raw) << c.what << ": raw mode again";
        // The prompt and the line so far are shown again, in the game's
        // colour.
        EXPECT_TRUE(session.expect("\r\x1b[91;40m>ab", 2.0)) << c.what;
        session.type("c\r");
        EXPECT_EQ(session.report(5.0), "line:abc") << c.what;
        const auto ending = session.wait_exit(5.0);
        EXPECT_TRUE(ending && ending->exited && ending->status == 0) << c.what;
        EXPECT_TRUE(pty_test::same_modes(session.modes(), session.initial_modes())) << c.what;
    }
}

}  // namespace
