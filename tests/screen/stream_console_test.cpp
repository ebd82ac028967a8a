// The screen layer on its own, under a front end whose clock moves only when
// the console waits: what reaches the screen, how pauses and key waits use
// the key queue, and the line editor across the 80-column wrap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_front_end.hpp"
#include "files/memory_files.hpp"
#include "screen/transcript.hpp"

namespace {

using bluedot::Colour;
using screen_test::FakeFrontEnd;

// The byte sequences a terminal sends for the up and left arrow keys; the layer has to take each
// as one key, not as an escape and two letters.
const std::string kUp = "\x1b[A";
const std::string kLeft = "\x1b[D";

// ---- Output -------------------------------------------------------------------

TEST(ScreenLayerOutput, TheHardWrapAfterThe80thColumn) {
    FakeFrontEnd console;
    console.print_line(std::string(150, 'x'));
    // The second x row stops at 70, so this text starts on a new row only because print_line ended
    // that one.
    console.print_line("next");
    // Exactly 80 characters, then a line end: no empty line between.
    console.print_line(std::string(80, 'y'));
    console.print_line("after");
    const std::vector<std::string> rows = console.screen().used_rows();
    const std::vector<std::string> expected = {std::string(80, 'x'), std::string(70, 'x'), "next",
                                               std::string(80, 'y'), "after"};
    EXPECT_EQ(rows, expected);
}

// The line is 82 bytes but 81 columns: 79 letters, the two bytes of one character in column 80,
// and the b that wraps. Counting bytes would push the accented character off the first row.
TEST(ScreenLayerOutput, AUtf8CharacterTakesOneColumn) {
    FakeFrontEnd console;
    console.print_line(std::string(79, 'a') + "\xc3\xa9" + "b");
    const std::vector<std::string> rows = console.screen().used_rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], std::string(79, 'a') + "\xc3\xa9");
    EXPECT_EQ(rows[1], "b");
}

TEST(ScreenLayerOutput, ColoursAreSentOnlyWhenTheyShowAndNeverWithoutColour) {
    FakeFrontEnd console;
    console.set_colour(Colour::LightRed);
    console.set_colour(Colour::Yellow);  // changed again before any text: costs nothing
    console.print_inline("ab");
    console.set_colour(Colour::Yellow);
    console.print_inline("c");
    console.set_colour(Colour::LightGrey);
    console.print_line("d");
    vt::Screen screen = console.screen();
    EXPECT_EQ(screen.rows()[0], "abcd");
    // One hexadecimal digit for each cell: e is 14, yellow, for a, b and c, and 7 is light grey
    // for d.
    EXPECT_EQ(screen.colours(0), "eee7");
    // Four colours are set but two are sent: yellow before "ab" and light grey before "d". The
    // light red was replaced before any text, and the second yellow was already in force.
    EXPECT_EQ(screen.colour_changes(), 2);

    FakeFrontEnd plain({.keyboard = true, .control_sequences = true, .colours = false});
    plain.set_colour(Colour::LightRed);
    plain.print_line("warning");
    plain.clear_screen();
    plain.print_line("top");
    plain.close();
    // Colour sequences end in the letter m, so this search finds them only as long as the texts
    // printed above contain no m themselves.
    EXPECT_EQ(plain.sent().find("m"), std::string::npos) << "no colour sequence at all";
    EXPECT_NE(plain.sent().find("\x1b[2J"), std::string::npos) << "clearing still works";
    EXPECT_EQ(plain.screen().used_rows(), std::vector<std::string>{"top"});
}

TEST(ScreenLayerOutput, WithoutControlSequencesOnlyTextAndLineEndsGoOut) {
    FakeFrontEnd console({.keyboard = false, .control_sequences = false, .colours = false});
    console.set_colour(Colour::White);
    console.print_inline("Title");
    console.clear_screen();
    console.print_line("Room");
    console.close();
    // The clear shows up only as the line end that "Title" still lacked; without it "Room" would
    // run on in the same line.
    EXPECT_EQ(console.sent(), "Title\nRoom\n");
}

TEST(ScreenLayerOutput, ControlCharactersInTheGamesTextNeverReachTheScreen) {
    FakeFrontEnd console;
    // Only the escape and the bell are dropped. The printable rest of the sequence, "[2J", stays
    // as plain text and so clears nothing.
    console.print_line("Sam\x1b[2J\x07the cool");
    EXPECT_EQ(console.screen().used_rows(), std::vector<std::string>{"Sam[2Jthe cool"});
}

// ---- Pauses and key waits ------------------------------------------------------

TEST(ScreenLayerKeys, AKeyDuringAPauseEndsItAndIsTheFirstCharacterOfTheNextLine) {
    FakeFrontEnd console;
    // Arrivals are in milliseconds and pauses in seconds: the l at 1200 falls inside the pause,
    // which would otherwise last until 3000.
    console.arrive(1200, "l");
    console.arrive(5000, "ook\r");
    console.pause(3);
    EXPECT_EQ(console.now(), 1200) << "the key ended the pause";
    EXPECT_EQ(console.read_line("", false), "look");
}

TEST(ScreenLayerKeys, KeysQueuedBeforeAPauseDoNotShortenIt) {
    FakeFrontEnd console;
    // Both keys are in the queue when the pause starts, so it runs its full 2000. They must
    // outlast it too, as the Enter at 2500 completes the line "ab".
    console.arrive(0, "ab");
    console.pause(2);
    EXPECT_EQ(console.now(), 2000);
    console.arrive(2500, "\r");
    EXPECT_EQ(console.read_line("", false), "ab");
}

// The text before a pause reaches the screen only after the keys already
// typed were queued: a key pressed once the player can read it is new, and
// ends the pause, even when the game is slow to reach its wait.
TEST(ScreenLayerKeys, AKeyPressedAsSoonAsTheTextShowsEndsThePause) {
    FakeFrontEnd console;
    console.arrive_when_shown("THE END", " ");
    console.print_line("THE END");
    console.pause(5);
    EXPECT_EQ(console.now(), 0) << "the key pressed at the text did not end the pause";
    EXPECT_EQ(console.poll_key(), " ") << "the key that ended the pause stays queued";
}

TEST(ScreenLayerKeys, APauseLastsItsLengthWhenNoKeyComes) {
    FakeFrontEnd console;
    // This key comes long after both pauses, which end at 5000 and at 5000 + 1000 = 6000.
    console.arrive(60000, "x");
    console.pause(5);
    EXPECT_EQ(console.now(), 5000);
    console.pause(1);
    EXPECT_EQ(console.now(), 6000);
}

TEST(ScreenLayerKeys, AKeyWaitTakesAnyKeyWholeAndPollNeverWaits) {
    FakeFrontEnd console;
    EXPECT_EQ(console.poll_key(), "");
    // Five bytes that make up one key. The wait returns them together at 300, and leaves the two
    // bytes of the next key to the second wait.
    console.arrive(300, "\x1b[15~");  // F5
    console.arrive(400, "\xc3\xa9");
    EXPECT_EQ(console.wait_key(), "\x1b[15~");
    EXPECT_EQ(console.now(), 300);
    EXPECT_EQ(console.wait_key(), "\xc3\xa9");
}

TEST(ScreenLayerKeys, ALoneEscapeIsAKeyAfterAShortWait) {
    FakeFrontEnd console;
    console.arrive(100, "\x1b");
    EXPECT_EQ(console.wait_key(), "\x1b");
    // An escape byte may be the start of a longer sequence, so the layer has to wait briefly for
    // more. The test leaves the length of that wait open, but it must stay under 100 milliseconds.
    EXPECT_GE(console.now(), 100);
    EXPECT_LT(console.now(), 200);
}

TEST(ScreenLayerKeys, TheEndOfInputEndsEveryWait) {
    FakeFrontEnd console;
    // No Enter follows, so with a keyboard the unfinished line is given up and the read reports
    // the end of input. A last line from a pipe is treated differently and still counts.
    console.arrive(0, "go no");
    console.end_input();
    EXPECT_EQ(console.read_line("", false), std::nullopt);
    console.pause(5);
    EXPECT_EQ(console.now(), 0) << "nobody is left to pace the game for";
    EXPECT_EQ(console.wait_key(), std::nullopt);
}

// ---- Line input -----------------------------------------------------------------

TEST(ScreenLayerLineInput, BlanksAtBothEndsAreDroppedAndBackspaceErases) {
    FakeFrontEnd console;
    console.print_inline(">");
    // The byte 7f is Backspace and takes away the x. The blanks are dropped from the returned
    // command only: the three typed before it stay on the screen.
    console.arrive(0, "   lookx\x7f   \r");
    EXPECT_EQ(console.read_command_line(), "look");
    EXPECT_EQ(console.screen().rows()[0], ">   look");
}

TEST(ScreenLayerLineInput, ALineEditedAcrossColumn80) {
    FakeFrontEnd console;
    console.print_inline(std::string(75, '-') + ">");
    // Ten letters run past column 80; seven to the left puts the cursor on
    // the first line again, where one is erased and two are typed.
    console.arrive(0, "abcdefghij" + std::string() + kLeft + kLeft + kLeft + kLeft + kLeft + kLeft + kLeft);
    // The prompt takes 76 columns, so a to d end the first row. Seven steps left from the end put
    // the cursor after c; Backspace removes c, and X and Y go in before d. The text is now one
    // letter longer, so d moves down and both rows have to be drawn again.
    console.arrive(10, "\x7fXY\r");
    EXPECT_EQ(console.read_line("", false), "abXYdefghij");
    const std::vector<std::string> rows = console.screen().used_rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], std::string(75, '-') + ">abXY");
    EXPECT_EQ(rows[1], "defghij");
}

TEST(ScreenLayerLineInput, ALineEndingInColumn80LeavesNoEmptyLine) {
    FakeFrontEnd console;
    console.print_inline(">");
    // With the prompt the 79 letters fill the row exactly, so Enter must not add a line end to the
    // wrap that is already due.
    console.arrive(0, std::string(79, 'z') + "\r");
    console.read_line("", false);
    console.print_line("answer");
    const std::vector<std::string> rows = console.screen().used_rows();
    const std::vector<std::string> expected = {">" + std::string(79, 'z'), "answer"};
    EXPECT_EQ(rows, expected);
}

TEST(ScreenLayerLineInput, EarlierCommandsAreRecalledAtTheCommandPromptOnly) {
    FakeFrontEnd console;
    console.arrive(0, "look\r");
    EXPECT_EQ(console.read_command_line(), "look");
    console.arrive(10, kUp + "Sam\r");
    EXPECT_EQ(console.read_line("", false), "Sam") << "no recall at a question";
    // The recall gives "look" and not "Sam": an answer to a question is not kept among the
    // commands either.
    console.arrive(20, kUp + "\r");
    EXPECT_EQ(console.read_command_line(), "look");
}

TEST(ScreenLayerLineInput, APromptThatFilledItsLineLeavesTheInputToTheNext) {
    FakeFrontEnd console;
    console.print_inline(std::string(80, '='));
    // The prompt has used column 80, so the wrap must be carried out before the typed character is
    // drawn, which puts n in the first column of the next row.
    console.arrive(0, "n\r");
    EXPECT_EQ(console.read_line("", false), "n");
    const std::vector<std::string> rows = console.screen().used_rows();
    const std::vector<std::string> expected = {std::string(80, '='), "n"};
    EXPECT_EQ(rows, expected);
}

// ---- Lines from a pipe -----------------------------------------------------------

TEST(ScreenLayerPipedInput, LinesAreEchoedAndStandForKeys) {
    FakeFrontEnd console({.keyboard = false, .control_sequences = false, .colours = false});
    // In turn: an empty line for the key wait, a line ending in a carriage return that must not
    // become part of the name, a command with blanks around it, and a last line without its end.
    console.arrive(0, "\nSam\r\n  go north  \nquit");
    console.end_input();
    EXPECT_EQ(console.wait_key(), "\r") << "an empty line is Enter";
    console.print_inline("Name?");
    EXPECT_EQ(console.read_line("", false), "Sam");
    console.print_inline(">");
    EXPECT_EQ(console.read_command_line(), "go north");
    console.pause(5);
    EXPECT_EQ(console.read_command_line(), "quit") << "the last line may lack its line end";
    EXPECT_EQ(console.read_command_line(), std::nullopt);
    // The line taken as a key is not echoed, and the pause sends nothing. The command is echoed
    // with its blanks although it is returned without them, and "quit" gets the line end it
    // lacked.
    EXPECT_EQ(console.sent(), "Name?Sam\n>  go north  \nquit\n");
}

TEST(ScreenLayerPipedInput, APauseRunsItsLengthWhileMoreInputMayCome) {
    FakeFrontEnd console({.keyboard = false, .control_sequences = false, .colours = false});
    // A line that is already waiting does not shorten the pause, and the next one comes only at
    // 9000, so the pause runs to 3000.
    console.arrive(0, "look\n");
    console.arrive(9000, "quit\n");
    console.pause(3);
    EXPECT_EQ(console.now(), 3000);
}

// ---- The narrow-screen notice ----------------------------------------------------

TEST(ScreenLayerNarrowNotice, FitsTheScreenItWarnsAboutWithoutBreakingAWord) {
    // 79 is the widest screen that gets the notice; there its 74 characters fit on one row, while
    // at 20 columns they need at least four.
    for (int width : {79, 60, 40, 20}) {
        SCOPED_TRACE(width);
        FakeFrontEnd console;
        console.arrive(0, " ");
        console.set_width(width);
        console.warn_if_narrow();
        const std::string notice =
            "Laid out for 80 columns; this terminal is " + std::to_string(width) + " wide. Press a key to play on.";
        // The rows are joined with one blank between them. A word broken across two rows would
        // gain a blank inside it and no longer match the notice.
        std::string joined;
        for (const std::string& row : console.screen(width).used_rows()) {
            EXPECT_LE(static_cast<int>(row.size()), width);
            ASSERT_FALSE(row.empty());
            EXPECT_NE(row.front(), ' ');
            joined += (joined.empty() ? "" : " ") + row;
        }
        EXPECT_EQ(joined, notice);
        EXPECT_EQ(console.poll_key(), "") << "the notice's key is taken";
    }
    FakeFrontEnd wide;
    wide.set_width(80);
    wide.warn_if_narrow();
    EXPECT_EQ(wide.sent(), "");
}

// ---- The transcript -----------------------------------------------------------------

// The transcript's file in memory, counting the additions to its end;
// `failing` makes them fail as on a full disk.
struct TranscriptFile {
    // The fault handler holds a pointer to this object, so it must stay where it was built: in a
    // copy, the handler would still count and fail on the first object.
    TranscriptFile() {
        files.fault = [this](const std::string& step, const std::string&) -> bluedot::FileError {
            if (step != "append") return std::nullopt;
            ++writes;
            if (failing) return std::string("Disk full");
            return std::nullopt;
        };
    }
    // A file that was never created reads as empty text.
    std::string text() const {
        const auto found = files.files.find("game.txt");
        return found == files.files.end() ? std::string() : found->second;
    }
    bluedot::MemoryFiles files;
    // Counts attempts, so an addition that fails is included.
    int writes = 0;
    // Read at each addition, so a test can switch it on halfway through.
    bool failing = false;
};

TEST(ScreenLayerTranscript, EveryLineShownAndTypedWrappedAsOnTheScreen) {
    TranscriptFile file;
    bluedot::Transcript transcript(file.files, "game.txt");
    FakeFrontEnd console;
    console.set_transcript(&transcript);
    console.set_colour(Colour::White);
    console.print_line("North section of mall");
    console.set_colour(Colour::LightGrey);
    console.print_line(std::string(85, 'd'));
    console.print_line("uncle." + std::string(74, ' ') + "Obvious exits:   ");
    console.set_colour(Colour::Brown);
    console.print_inline(">");
    // The cursor goes back before "go", an x is typed and erased, and 80 w's go in front. That
    // makes 82 characters after the one-column prompt: 79 w's end the first row, and "wgo" goes to
    // the second.
    console.arrive(0, "go" + kLeft + kLeft + "x\x7f" + std::string(80, 'w') + "\r");
    console.read_command_line();
    const std::string before = "North section of mall\n" + std::string(80, 'd') + "\n" + std::string(5, 'd') +
                               "\nuncle.\nObvious exits:\n>";
    EXPECT_EQ(file.text(), before) << "what came before the prompt is in the file, without blanks at line ends";
    console.clear_screen();
    console.print_line("after the clear");
    console.close();
    // The typed line was not yet in the file at the check above. The clear removes nothing from
    // the transcript and leaves no mark in it.
    EXPECT_EQ(file.text(), before + std::string(79, 'w') + "\n" + "wgo\nafter the clear\n");
}

TEST(ScreenLayerTranscript, AFailedWriteStopsItWithOneNoticeAndThePromptComesBack) {
    TranscriptFile file;
    bluedot::Transcript transcript(file.files, "game.txt");
    FakeFrontEnd console;
    console.set_transcript(&transcript);
    console.print_line("You are in a parking lot.");
    // Set only after the first line was printed, yet no addition has succeeded or been tried by
    // then: the single attempt counted below is the one made at the prompt.
    file.failing = true;
    console.set_colour(Colour::Brown);
    console.print_inline(">");
    // The game's colour is no longer the prompt's when the notice comes, so the prompt has to be
    // brought back in its own brown.
    console.set_colour(Colour::LightGrey);
    console.arrive(0, "n\r");
    EXPECT_EQ(console.read_command_line(), "n");
    console.print_line("You move North...");
    console.print_inline(">");
    console.arrive(10, "s\r");
    EXPECT_EQ(console.read_command_line(), "s");
    EXPECT_EQ(file.writes, 1) << "nothing more is tried";
    const vt::Screen screen = console.screen();
    const std::vector<std::string> expected = {
        "You are in a parking lot.", "The transcript could not be written (Disk full); it stops here.", ">n",
        "You move North...", ">s"};
    EXPECT_EQ(screen.used_rows(), expected);
    // The notice is 63 characters long, each in colour 12.
    EXPECT_EQ(screen.colours(1), std::string(63, 'c'));
    EXPECT_EQ(screen.colours(2), "67") << "the prompt in its own colour, the typing in the game's";
}

}  // namespace
