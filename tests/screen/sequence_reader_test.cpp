/*
 * Checks how SequenceReader turns the bytes of terminal output into calls on a screen.
 * RecordingScreen stands in for that screen and writes each call down as one string, so a test
 * compares the order and the arguments as a plain list. Through read_all the first two tests feed
 * a reader from a table of byte strings and from the sequences that the escapes functions build.
 * The last test lets the screen refuse after a set number of answers and expects read to return
 * false with no further call.
 */
#include "screen/sequence_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/escapes.hpp"

namespace bluedot {
namespace {

// A screen that writes down every call, one word each, and can be told to
// take no more after a number of answers.
class RecordingScreen : public SequenceScreen {
public:
    std::vector<std::string> calls;
    // How many more calls are answered with true before one is refused. Only text, move and home
    // give an answer; colours, erase and clear return nothing, so they neither use up this count
    // nor stop the reader.
    int answers_left = -1;  // -1: never refuses

    bool text(std::string_view utf8) override { return note("text " + std::string(utf8)); }
    // Puts all the codes of one sequence into one entry, in their order: ESC [ 93;40 m gives
    // "colours fg3+ bg0", where the plus marks a bright foreground.
    void colours(const std::vector<Sgr>& codes) override {
        std::string call = "colours";
        for (const Sgr& code : codes) {
            if (code.kind == Sgr::Kind::Reset) call += " reset";
            if (code.kind == Sgr::Kind::Foreground) call += " fg" + std::to_string(code.colour) + (code.bright ? "+" : "");
            if (code.kind == Sgr::Kind::Background) call += " bg" + std::to_string(code.colour);
        }
        calls.push_back(call);
    }
    // The signs carry the direction: negative rows go up and negative columns go left.
    bool move(int rows, int columns) override {
        return note("move " + std::to_string(rows) + " " + std::to_string(columns));
    }
    void erase(bool below) override { calls.push_back(below ? "erase below" : "erase line"); }
    void clear() override { calls.push_back("clear"); }
    bool home() override { return note("home"); }

private:
    // The call is written down before it is answered, so a refused call is still the last entry of
    // the list.
    bool note(std::string call) {
        calls.push_back(std::move(call));
        if (answers_left < 0) return true;
        // With 1 left, the first call gets true and leaves 0, the second gets false and leaves -1.
        // From then on calls are accepted again, so a reader that went on after the refusal would
        // show up by its extra entries.
        return answers_left-- > 0;
    }
};

using Calls = std::vector<std::string>;

Calls read_all(const std::vector<std::string>& pieces) {
    // One reader takes all the pieces, since it has to remember a sequence cut off at the end of
    // one until the next completes it.
    SequenceReader reader;
    RecordingScreen screen;
    for (const std::string& piece : pieces) EXPECT_TRUE(reader.read(piece, screen));
    return screen.calls;
}

TEST(SequenceReader, TextLineEndsAndEverySequenceTheGameSends) {
    struct Case {
        const char* what;
        std::vector<std::string> pieces;
        Calls calls;
    };
    // In the cut colour sequence "ab" goes out with the first piece, while the 9 waits and joins
    // the 3 of the second piece to make 93, a bright 3. A move without a count goes one step.
    const Case cases[] = {
        {"text runs, with CR and LF one at a time", {"ab\r\ncd"}, {"text ab", "text \r", "text \n", "text cd"}},
        {"UTF-8 text passes whole", {"caf\xc3\xa9!"}, {"text caf\xc3\xa9!"}},
        {"a bright foreground on black, then text", {"\x1b[93;40mx"}, {"colours fg3+ bg0", "text x"}},
        {"plain and bright ends of the palette", {"\x1b[30m\x1b[37m\x1b[90m\x1b[97m\x1b[47m"},
         {"colours fg0", "colours fg7", "colours fg0+", "colours fg7+", "colours bg7"}},
        {"SGR 0 and an empty SGR both reset", {"\x1b[0m\x1b[m"}, {"colours reset", "colours reset"}},
        {"a code the game never sends is left out", {"\x1b[1;31m"}, {"colours fg1"}},
        {"moves with and without a count", {"\x1b[3A\x1b[12C\x1b[D\x1b[C"},
         {"move -3 0", "move 0 12", "move 0 -1", "move 0 1"}},
        {"a count past any screen stops at 9999", {"\x1b[123456789D"}, {"move 0 -9999"}},
        {"the erases and the clear", {"\x1b[K\x1b[J\x1b[2J\x1b[H"}, {"erase line", "erase below", "clear", "home"}},
        {"a sequence the game never sends does nothing", {"a\x1b[6nb"}, {"text a", "text b"}},
        {"a sequence cut after its parameters", {"ab\x1b[9", "3mc"}, {"text ab", "colours fg3+", "text c"}},
        {"a sequence cut right after the escape", {"\x1b", "[Kx"}, {"erase line", "text x"}},
        {"a sequence cut after ESC [", {"\x1b[", "2J"}, {"clear"}},
    };
    for (const Case& c : cases) EXPECT_EQ(read_all(c.pieces), c.calls) << c.what;
}

// What the screen layer writes comes back as what it means.
TEST(SequenceReader, ReadsTheScreenLayersOwnSequences) {
    const std::string bytes = std::string(escapes::kClearScreen) + escapes::colour(14, 0) + "Hi" +
                              escapes::kLineEnd + escapes::cursor_up(2) + escapes::cursor_right(5) +
                              escapes::cursor_left(1) + escapes::kEraseLine + escapes::kEraseBelow +
                              escapes::colour(8, 8) + escapes::kReset;
    // The clear comes back as two calls, clear and then home. The colour numbers are not those of
    // the sequences: 14 is read as a bright 3, and 8 as a bright 0.
    EXPECT_EQ(read_all({bytes}), (Calls{"clear", "home", "colours fg3+ bg0", "text Hi", "text \r", "text \n",
                                        "move -2 0", "move 0 5", "move 0 -1", "erase line", "erase below",
                                        "colours fg0+ bg0", "colours reset"}));
}

// A screen that takes no more stops the reading at once.
TEST(SequenceReader, StopsWhenTheScreenTakesNoMore) {
    struct Case {
        const char* what;
        int answers;
        Calls calls;
    };
    const Case cases[] = {
        {"the first text", 0, {"text ab"}},
        {"the line end", 1, {"text ab", "text \r"}},
        {"a move", 3, {"text ab", "text \r", "text \n", "move -1 0"}},
        {"going home", 5, {"text ab", "text \r", "text \n", "move -1 0", "text cd", "home"}},
    };
    for (const Case& c : cases) {
        SequenceReader reader;
        RecordingScreen screen;
        screen.answers_left = c.answers;
        // With three answers the text, the CR and the LF are accepted and the move is refused, so
        // "cd" never reaches the screen. With five, the move and "cd" pass as well, home is
        // refused and "ef" is left unread.
        EXPECT_FALSE(reader.read("ab\r\n\x1b[Acd\x1b[Hef", screen)) << c.what;
        EXPECT_EQ(screen.calls, c.calls) << c.what;
    }
}

}  // namespace
}  // namespace bluedot
