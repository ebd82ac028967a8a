// Keys on a real terminal: pauses that a new key ends, keys queued before a
// pause, line input with its editing keys and recall, odd bytes, and the end
// of input.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "pty_session.hpp"
#include "vt_screen.hpp"
#include "terminal/terminal_console.hpp"

namespace {

using bluedot::TerminalConsole;
using pty_test::Link;
using pty_test::PtySession;
using Clock = std::chrono::steady_clock;

// The byte sequences a terminal sends for these keys. Each is sent as one string, and the console
// must take it as one key rather than as Escape followed by loose characters.
const std::string kLeft = "\x1b[D", kRight = "\x1b[C", kUp = "\x1b[A", kHome = "\x1b[H", kEnd = "\x1b[F";
const std::string kDelete = "\x1b[3~", kBackspace = "\x7f";

std::string repeat(const std::string& key, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i) keys += key;
    return keys;
}

// The cast truncates, so a wait of 999.9 ms is reported as "999" and cannot slip past a lower
// bound of 1000.
std::string milliseconds_since(Clock::time_point start) {
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// The prefix keeps an empty line apart from the end of input: an empty line gives "line:", no line
// at all gives "ended".
std::string told(const std::optional<std::string>& line) { return line ? "line:" + *line : "ended"; }

// A key as readable text for a report: its bytes in hex.
std::string hex(const std::string& key) {
    std::string text;
    // Room for two hex digits and the closing null, with one byte to spare.
    char byte[4];
    // The bytes must be taken as unsigned. Where char is signed, 0xc3 would be widened to a
    // negative int and print as ffffffc3, cut to "fff" by the buffer size, instead of "c3".
    for (unsigned char c : key) {
        std::snprintf(byte, sizeof byte, "%02x", c);
        text += byte;
    }
    return text;
}

// A report that never came becomes -1, which fails every lower bound on a wait. Text that is not a
// number makes std::stoi throw.
int number(const std::optional<std::string>& report) { return report ? std::stoi(*report) : -1; }

// A pause in the child, its length reported in milliseconds.
void timed_pause(TerminalConsole& console, const Link& link, int seconds) {
    // The steady clock does not jump when the system time is set, so the difference is true
    // elapsed time.
    const auto start = Clock::now();
    console.pause(seconds);
    link.report(milliseconds_since(start));
}

// ---- Pauses ----

struct PauseCase {
    const char* what;
    std::string key;
};

TEST(TerminalPause, ANewKeyEndsItAndStaysQueued) {
    // One key of a single byte and several of more bytes: a multi-byte key must come back whole
    // from one poll_key, so Up is reported as "1b5b41".
    const PauseCase cases[] = {
        {"a letter", "l"}, {"Enter", "\r"}, {"an arrow", "\x1b[A"}, {"a function key", "\x1bOP"}, {"Delete", "\x1b[3~"}};
    for (const PauseCase& c : cases) {
        // Each case gets its own session and console, so a key left over from one case cannot end
        // the pause of the next.
        PtySession session([](const Link& link) {
            TerminalConsole console(STDIN_FILENO, STDOUT_FILENO);
            link.report("pausing");
            const auto start = Clock::now();
            console.pause(3);
            link.report(milliseconds_since(start));
            link.report(hex(console.poll_key()));
            // With nothing queued, poll_key must give an empty string, which hex turns into an
            // empty report. The parent compares an optional with "", so a report that never
            // arrived fails instead of passing as empty.
            link.report(hex(console.poll_key()));
        });
        ASSERT_EQ(session.report(5.0), "pausing") << c.what;
        // The key has to arrive while the pause is running, not before it. The child starts its
        // clock just after reporting, perhaps a little later than the parent starts counting, so
        // the lower bound below is 250 and not 300. The upper bound of 1000 lies far from the full
        // 3000.
        session.collect(0.3);
        session.type(c.key);
        const int waited = number(session.report(5.0));
        EXPECT_GE(waited, 250) << c.what;
        EXPECT_LT(waited, 1000) << c.what;
        EXPECT_EQ(session.report(2.0), hex(c.key)) << c.what << ": the key that ended the pause is queued";
        EXPECT_EQ(session.report(2.0), "") << c.what << ": and only that key";
    }
}

TEST(TerminalPause, AKeyDuringPause3IsTheFirstCharacterOfTheNextLine) {
    PtySession session([](const Link& link) {
        TerminalConsole console(STDIN_FILENO, STDOUT_FILENO);
        link.report("pausing");
        timed_pause(console, link, 3);
        link.report(told(console.read_command_line()));
    });
    ASSERT_EQ(session.report(5.0), "pausing");
    session.collect(0.3);
    session.type("l");
    EXPECT_LT(number(session.report(5.0)), 1000);
    // The "l" that ended the pause is still queued, so the line read next becomes "l" + "ook". The
    // echo must show the whole word in one piece too, although its first letter was typed before
    // the read began.
    session.type("ook\r");
    EXPECT_EQ(session.report(5.0), "line:look");
    EXPECT_TRUE(session.expect("look\r\n", 2.0));
}

TEST(TerminalPause, KeysQueuedBeforeItDoNotShortenIt) {
    PtySession session([](const Link& link) {
        TerminalConsole console(STDIN_FILENO, STDOUT_FILENO);
        link.report("ready");
        // Holds the child until the parent has typed "ab" and given it time to arrive, so both
        // keys are surely waiting when the pause begins. The pause must run its full second and
        // still leave them for the read, which then gives "abc".
        link.wait_go();
        timed_pause(console, link, 1);
        link.report(told(console.read_line("", false)));
    });
    ASSERT_EQ(session.report(5.0), "ready");
    session.type("ab");
    session.collect(0.2);
    session.go();
    const int waited = number(session.report(5.0));
    EXPECT_GE(waited, 1000);
    EXPECT_LT(waited, 1150);
    session.type("c\r");
    EXPECT_EQ(session.report(5.0), "line:abc");
}

TEST(TerminalPause, LastsItsLengthAndNoMore) {
    PtySession session([](const Link& link) {
        TerminalConsole console(STDIN_FILENO, STDOUT_FILENO);
        for (int i = 0; i < 3; ++i) {
            const auto start = Clock::now();
            console.pause(1);
            // Microseconds for a finer figure than the other tests use. The largest value
            // accepted, 1150000, is far within the range of the int that number returns.
            link.report(std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count()));
        }
    });
    for (int i = 0; i < 3; ++i) {
        const int waited = number(session.report(5.0));
        EXPECT_GE(waited, 1000000);
        EXPECT_LT(waited, 1150000);
        // Printed even when the test passes. The 1 is the length asked for, not the round, so it
        // is the same on all three lines.
        std::printf("pause 1 took %d microseconds\n", waited);
    }
}

// Every signal the game takes interrupts its wait: the pause must go on to
// the same deadline, neither ending at the signal nor starting over. Four
// continues (a "kill -CONT", a shell's "fg" of a running job) land in one
// pause 1; starting over at each would stretch it by most of a second.
TEST(TerminalPause, SignalsDuringItNeitherEndNorStretchIt) {
    PtySession session([](const Link& link) {
        TerminalConsole console(STDIN_FILENO, STDOUT_FILENO);
        link.report("pausing");
        timed_pause(console, link, 1);
    });
    ASSERT_EQ(session.report(5.0), "pausing");
    // The signals go out at about 0.22, 0.44, 0.66 and 0.88 seconds, all inside the one-second
    // pause. Ending at the first would report about 220 ms, and starting over at the last about
    // 1880 ms; both fall outside the bounds below.
    for (int i = 0; i < 4; ++i) {
        session.collect(0.22);
        session.send_signal(SIGCONT);
    }
    const int waited = number(session.report(5.0));
    EXPECT_GE(waited, 1000);
    EXPECT_LT(waited, 1150);
}

TEST(TerminalKeys, AKeyWaitEndsAtEveryKeyAndConsumesIt) {
    PtySession session([](const Link& link) {
        TerminalConsole console(STDIN_FILENO, STDOUT_FILENO);
        link.report("waiting");
        // Five waits: four for the keys in the parent's array and one for the lone Escape. The
        // poll after them shows that no byte of a longer key was left behind.
        for (int i = 0; i < 5; ++i) {
            const auto key = console.wait_key();
            link.report(key ? hex(*key) : "ended");
        }
        link.report(hex(console.poll_key()));
    });
    ASSERT_EQ(session.report(5.0), "waiting");
    const std::string keys[] = {"x", "\x1b[B", "\x1b[15~", "\xc3\xa9"};
    // The next key is typed only after the last one was reported, so two keys never arrive run
    // together.
    for (const std::string& key : keys) {
        session.type(key);
        EXPECT_EQ(session.report(5.0), hex(key));
    }
    // A lone Escape is a key of its own once nothing follows it.
    session.type("\x1b");
    EXPECT_EQ(session.report(5.0), "1b");
    EXPECT_EQ(session.report(5.0), "");
}

TEST(TerminalKeys, KeysTypedBeforeTheGameTookTheTerminalStayQueued) {
    PtySession session([](const Link& link) {
        // The console is made only after "lo" has been typed, so these keys wait in the terminal
        // while it is being taken over. If taking it over threw pending input away, the line would
        // be "ok" and not "look".
        link.wait_go();
        TerminalConsole console(STDIN_FILENO, STDOUT_FILENO);
        link.report(told(console.read_line("", false)));
    });
    session.type("lo");
    session.collect(0.2);
    session.go();
    // Gives the child time to make its console, so that "lo" comes before the takeover and "ok"
    // after it.
    session.collect(0.2);
    session.type("ok\r");
    EXPECT_EQ(session.report(5.0), "line:look");
}

// ---- Line input ----

enum class Read { Line, Command };

struct LineCase {
    const char* what;
    // One read per entry, made in this order. The results need one string for each, since only as
    // many reports are checked as there are results. The typed keys must also answer every read,
    // or the child never exits.
    std::vector<Read> reads;
    std::vector<std::string> typed;    // typed one after another, a moment apart
    std::vector<std::string> results;  // what each read gives
    std::vector<std::string> screen;   // the screen's rows afterwards (empty: not checked)
};

// Each read is prompted by ">" and followed by a line "=", so the screen shows
// where the echo and the line end went.
void run_line_case(const LineCase& c) {
    PtySession session([&](const Link& link) {
        TerminalConsole console(STDIN_FILENO, STDOUT_FILENO);
        link.report("ready");
        for (Read read : c.reads) {
            console.print_inline(">");
            const auto line = read == Read::Command ? console.read_command_line() : console.read_line("", false);
            console.print_line("=");
            console.pause(0);
            link.report(told(line));
        }
    });
    ASSERT_EQ(session.report(5.0), "ready") << c.what;
    for (std::size_t i = 0; i < c.typed.size(); ++i) {
        // The gap matters where a piece ends in a lone Escape: followed at once by "c", it would
        // look like the pair Escape and "c", and the letter would be lost from the line.
        if (i > 0) session.collect(0.1);
        session.type(c.typed[i]);
    }
    for (const std::string& result : c.results) EXPECT_EQ(session.report(10.0), result) << c.what;
    // The child must have finished before its output is judged, so that the last "=" is included.
    const auto ending = session.wait_exit(5.0);
    EXPECT_TRUE(ending && ending->exited && ending->status == 0) << c.what;
    if (c.screen.empty()) return;
    // The output is replayed on a model of the screen, so a case states the rows finally seen and
    // not the exact bytes the line editor used to draw them.
    vt::Screen screen;
    screen.write(session.output());
    EXPECT_EQ(screen.used_rows(), c.screen) << c.what;
    EXPECT_EQ(screen.unknown(), 0) << c.what;
}

// Gives letters, not digits: a to z over and over, so digits(28) ends in "zab". Neighbouring
// characters differ, which makes a character lost or shifted at the wrap show up.
std::string digits(std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
    return text;
}

// ">" and the text as they fall on 80-column rows.
std::vector<std::string> rows_of(const std::string& text) {
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < text.size(); i += 80) rows.push_back(text.substr(i, 80));
    return rows;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(TerminalLineInput, TypingAndEditing) {
    // In the case with Left and Delete, three Lefts from the end of "gt gxun" put the cursor on
    // the "x". Delete leaves "gt gun", and Home and Right lead to just after the "g", where "e"
    // goes in. Some literals are split before a "b" because it is a hex digit, which the escape in
    // front would otherwise swallow.
    const LineCase cases[] = {
        {"blanks at both ends are dropped", {Read::Line}, {"   look   \r"}, {"line:look"}, {">   look", "="}},
        {"Backspace edits", {Read::Line}, {"lokk" + kBackspace + kBackspace + "ok\r"}, {"line:look"}, {">look", "="}},
        {"Left, insert and Delete in the middle",
         {Read::Line},
         {"gt gxun" + repeat(kLeft, 3) + kDelete + kHome + kRight + "e\r"},
         {"line:get gun"},
         {">get gun", "="}},
        {"Ctrl-U and Ctrl-W", {Read::Line}, {"get the" + std::string("\x15") + "get the gun\x17gun\r"}, {"line:get the gun"}, {">get the gun", "="}},
        {"a recalled command runs again",
         {Read::Command, Read::Command},
         {"look\r" + kUp + "\r"},
         {"line:look", "line:look"},
         {">look", "=", ">look", "="}},
        {"recall goes back line by line", {Read::Command, Read::Command, Read::Command}, {"n\rs\r" + kUp + kUp + "\r"}, {"line:n", "line:s", "line:n"}, {}},
        {"no recall at a plain question",
         {Read::Command, Read::Line},
         {"look\r" + kUp + "Sam\r"},
         {"line:look", "line:Sam"},
         {">look", "=", ">Sam", "="}},
        {"empty lines are not recalled", {Read::Command, Read::Command, Read::Command}, {"look\r\r" + kUp + "\r"}, {"line:look", "line:", "line:look"}, {}},
        {"UTF-8 characters typed, echoed and erased",
         {Read::Line, Read::Line},
         {"caf\xc3\xa9\r", "\xe2\x82\xac\xc3\xa9" + kBackspace + "x\r"},
         {"line:caf\xc3\xa9", "line:\xe2\x82\xacx"},
         {">caf\xc3\xa9", "=", ">\xe2\x82\xacx", "="}},
        {"odd bytes never reach the line", {Read::Line}, {"a\xff\xc3" "b\x80\xed\xa0\x80" "c\r"}, {"line:abc"}, {">abc", "="}},
        {"keys that mean nothing at a prompt are ignored",
         {Read::Line},
         {"a\x1bOP\x1bx\x07\t\x1b[15~\x1b[1;5D\xc2\x9b" "b", "\x1b", "c\r"},
         {"line:abc"},
         {">abc", "="}},
        {"Ctrl-D mid-line deletes under the cursor", {Read::Line}, {"ab" + kLeft + "\x04\r"}, {"line:a"}, {}},
        {"Ctrl-D on an empty line ends the input", {Read::Line, Read::Line}, {"\x04"}, {"ended", "ended"}, {">", "=", ">", "="}},
    };
    for (const LineCase& c : cases) run_line_case(c);
}

TEST(TerminalLineInput, LinesAcrossThe80ColumnWrap) {
    const std::string long_text = digits(100);
    // The expected text is built by the same edits the keys make: 100 characters, 101 with the
    // "X", 98 after the Backspaces and 97 after Delete.
    std::string edited = long_text;
    edited.insert(78, "X");       // in column 80 of the first row
    edited.erase(edited.size() - 3);  // three Backspaces at the end
    edited.erase(60, 1);          // Delete well back on the first row
    const std::string filling = digits(79);  // with ">" it fills column 80 exactly
    // In the first case the cursor stands at 98 after the Backspaces and must reach index 60,
    // which takes 38 Lefts. edited.size() is already 97, being taken after the Delete, hence the +
    // 1. In the third case the Backspaces remove "z", "y" and the last letter of the filling,
    // crossing the wrap backwards, and "!" fills column 80 again.
    const LineCase cases[] = {
        {"a line longer than 80 columns edited across its wrap",
         {Read::Line},
         {long_text + kHome + repeat(kRight, 78) + "X" + kEnd + repeat(kBackspace, 3) + repeat(kLeft, static_cast<int>(edited.size()) - 60 + 1) +
          kDelete + "\r"},
         {"line:" + edited},
         rows_of(">" + edited) + std::vector<std::string>{"="}},
        {"a line that fills column 80 ends without an empty line",
         {Read::Line},
         {filling + "\r"},
         {"line:" + filling},
         {">" + filling, "="}},
        {"typing on past column 80 and back",
         {Read::Line},
         {filling + "yz" + kBackspace + kBackspace + kBackspace + "!\r"},
         {"line:" + filling.substr(0, 78) + "!"},
         {">" + filling.substr(0, 78) + "!", "="}},
        {"a character inserted before the wrap pushes the next row on",
         {Read::Line},
         {filling + kHome + "#\r"},
         {"line:#" + filling},
         {">#" + filling.substr(0, 78), filling.substr(78), "="}},
    };
    for (const LineCase& c : cases) run_line_case(c);
}

TEST(TerminalLineInput, AHundredThousandCharactersNeitherCrashNorHang) {
    PtySession session([](const Link& link) {
        TerminalConsole console(STDIN_FILENO, STDOUT_FILENO);
        link.report("ready");
        const auto line = console.read_line("", false);
        // Only the length is reported. It must equal kLongestLine: characters beyond it are
        // dropped, and they must not spill into the next read, which has to give just "look".
        link.report(line ? std::to_string(line->size()) : "ended");
        link.report(told(console.read_line("", false)));
    });
    ASSERT_EQ(session.report(5.0), "ready");
    // Started before the typing, so the limit of 15 seconds covers sending the keys and both reads
    // together.
    const auto start = Clock::now();
    session.type(std::string(100000, 'x') + "\rlook\r");
    EXPECT_EQ(session.report(20.0), std::to_string(bluedot::kLongestLine));
    EXPECT_EQ(session.report(5.0), "line:look");
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 15.0);
}

// ---- The end of input ----

TEST(TerminalEndOfInput, AfterCtrlDPausesAndKeyWaitsReturnAtOnce) {
    PtySession session([](const Link& link) {
        TerminalConsole console(STDIN_FILENO, STDOUT_FILENO);
        link.report("ready");
        link.report(told(console.read_command_line()));
        // Once the input has ended no key can come, so the pause of 3 seconds must return in under
        // 100 ms, and the key wait and the line read after it must report the end instead of
        // blocking.
        timed_pause(console, link, 3);
        link.report(console.wait_key() ? "key" : "ended");
        link.report(told(console.read_line("", false)));
    });
    ASSERT_EQ(session.report(5.0), "ready");
    session.type("\x04");
    EXPECT_EQ(session.report(5.0), "ended");
    EXPECT_LT(number(session.report(5.0)), 100);
    EXPECT_EQ(session.report(5.0), "ended");
    EXPECT_EQ(session.report(5.0), "ended");
}

TEST(TerminalEndOfInput, AHangUpEndsTheInput) {
    PtySession session([](const Link& link) {
        // The hang-up signal is ignored here, so that what the console makes
        // of the dead terminal can be seen.
        signal(SIGHUP, SIG_IGN);
        TerminalConsole console(STDIN_FILENO, STDOUT_FILENO);
        link.report("reading");
        link.report(told(console.read_line("", false)));
        timed_pause(console, link, 3);
        link.report(told(console.read_line("", false)));
    });
    ASSERT_EQ(session.report(5.0), "reading");
    // No Enter follows, so the line is unfinished when the terminal goes away. The read must give
    // "ended" and not hand over the half line.
    session.type("half a li");
    session.collect(0.1);
    session.hang_up();
    EXPECT_EQ(session.report(5.0), "ended");
    EXPECT_LT(number(session.report(5.0)), 100);
    EXPECT_EQ(session.report(5.0), "ended");
    // The child must leave by itself with status 0: with the terminal gone, its reads and its
    // pause return, and nothing keeps it waiting.
    const auto ending = session.wait_exit(5.0);
    EXPECT_TRUE(ending && ending->exited && ending->status == 0);
}

}  // namespace
