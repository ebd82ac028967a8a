// The terminal's bytes cut into keys, and what the prompt's editing keys do
// to a line. No terminal needed: these are the rules the console keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/key_decoder.hpp"
#include "screen/line_editor.hpp"

namespace bluedot {
namespace {

// Feeds all the bytes in one go. settle then tells the decoder that nothing follows for now: an
// Escape held back comes out as a key, while half a UTF-8 character is dropped. Without it such
// bytes stay inside the decoder and are missing from the result.
std::vector<std::string> decode(std::string_view bytes, bool settle = true) {
    KeyDecoder decoder;
    KeyQueue queue;
    decoder.feed(bytes, queue);
    if (settle) decoder.settle(queue);
    return {queue.begin(), queue.end()};
}

// The keys are what the decoder hands on, which is not always what came in: LF is expected as \r,
// and BS as \x7f.
struct DecodeCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> keys;
};

TEST(KeyDecoder, CutsBytesIntoKeys) {
    // The refused characters show how much is dropped: of E0 80 80 q only the q is left, so the
    // continuation bytes go with their lead byte. An unfinished escape sequence is treated
    // otherwise: ESC [ 1 before a CR comes out as a key of its own, and the CR still counts as
    // Enter. One literal is written in two parts because a hex escape takes in every hex digit
    // after it, and b is one.
    const DecodeCase cases[] = {
        {"letters one by one", "ab", {"a", "b"}},
        {"CR and LF are both Enter", "\r\n", {"\r", "\r"}},
        {"DEL and BS are both Backspace", "\x7f\x08", {"\x7f", "\x7f"}},
        {"an arrow is one key", "\x1b[Dx", {"\x1b[D", "x"}},
        {"SS3 arrow", "\x1bOAx", {"\x1bOA", "x"}},
        {"Delete with its tilde", "\x1b[3~", {"\x1b[3~"}},
        {"a modified arrow", "\x1b[1;5C", {"\x1b[1;5C"}},
        {"Linux console F1", "\x1b[[Ax", {"\x1b[[A", "x"}},
        {"Alt and a letter", "\x1bxy", {"\x1bx", "y"}},
        {"a lone Escape once nothing follows", "\x1b", {"\x1b"}},
        {"Escape Escape is two keys", "\x1b\x1b", {"\x1b", "\x1b"}},
        {"two-byte UTF-8", "\xc3\xa9", {"\xc3\xa9"}},
        {"three-byte UTF-8", "\xe2\x82\xac!", {"\xe2\x82\xac", "!"}},
        {"four-byte UTF-8", "\xf0\x9f\x98\x80", {"\xf0\x9f\x98\x80"}},
        {"a stray continuation byte is dropped", "a\x80" "b", {"a", "b"}},
        {"bytes that start nothing are dropped", "\xff\xc0\xc1\xf5z", {"z"}},
        {"a broken character is dropped, the breaker kept", "\xc3z", {"z"}},
        {"an overlong form is refused", "\xe0\x80\x80q", {"q"}},
        {"a surrogate is refused", "\xed\xa0\x80q", {"q"}},
        {"half a character at the end is dropped", "a\xe2\x82", {"a"}},
        {"a control key is a key", "\x01\x17", {"\x01", "\x17"}},
        {"a sequence broken by a control byte", "\x1b[1\rx", {"\x1b[1", "\r", "x"}},
    };
    for (const DecodeCase& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.what;
}

TEST(KeyDecoder, WaitsForTheRestOfASequence) {
    KeyDecoder decoder;
    KeyQueue queue;
    decoder.feed("\x1b", queue);
    // An Escape alone may be the key itself or the start of an arrow, so the decoder holds it and
    // says so. No settle is called in this test, which is why the queue stays empty until the B
    // ends the sequence.
    EXPECT_TRUE(decoder.pending());
    EXPECT_TRUE(queue.empty());
    decoder.feed("[", queue);
    decoder.feed("B", queue);
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.front(), "\x1b[B");
    EXPECT_FALSE(decoder.pending());
    // A character split over two reads comes out whole.
    decoder.feed("\xe2", queue);
    // The arrow from above was never taken out, so the finished character is looked for at the
    // back of the queue and not at the front.
    decoder.feed("\x82\xac", queue);
    EXPECT_EQ(queue.back(), "\xe2\x82\xac");
}

TEST(KeyDecoder, AnEndlessSequenceIsCutOff) {
    // The sequence is 203 bytes long, ESC and [ with 200 digits and the x that would end it,
    // against a limit of 32 bytes a key. As the decoder has given up on the sequence long before
    // the x, that letter must arrive as an ordinary key. How the digits between are cut is left
    // open.
    const std::string garbage = "\x1b[" + std::string(200, '1') + "x";
    const std::vector<std::string> keys = decode(garbage);
    ASSERT_GE(keys.size(), 2u);
    for (const std::string& key : keys) EXPECT_LE(key.size(), 32u);
    EXPECT_EQ(keys.back(), "x");
}

// The whole key decides, not its first byte alone: C3 A9 is a letter, while C2 9B is just as valid
// as UTF-8 but stands for U+009B, which a terminal may take as the start of a control sequence.
TEST(KeyDecoder, TextKeysAreCharacters) {
    EXPECT_TRUE(is_text_key("a"));
    EXPECT_TRUE(is_text_key(" "));
    EXPECT_TRUE(is_text_key("\xc3\xa9"));
    EXPECT_FALSE(is_text_key("\x7f"));
    EXPECT_FALSE(is_text_key("\r"));
    EXPECT_FALSE(is_text_key("\x1b[A"));
    EXPECT_FALSE(is_text_key("\xc2\x9b"));  // a C1 control
}

// The keyboard's queue is taken from the front while keys keep arriving at
// the back, and its newest keys are dropped past the console's limit: the
// keys that stay come out in the order they came, however the taking and the
// arriving interleave and however long the queue never empties.
TEST(KeyQueue, KeysComeOutInTheOrderTheyCame) {
    // Three rounds take at most 3 + 1 + 1 = 5 keys. One arriving a round brings 3 in that time, so
    // the queue keeps running empty; two bring 6, so it slowly grows; three and seven make it grow
    // quickly.
    for (std::size_t arriving : {1u, 2u, 3u, 7u}) {
        KeyQueue queue;
        std::vector<std::string> taken;
        // Numbers the keys through all the rounds, so that a key's text is also its place in the
        // order of arrival.
        int next = 0;
        for (int round = 0; round < 200; ++round) {
            for (std::size_t i = 0; i < arriving; ++i) queue.push_back(std::to_string(next++));
            // One key taken a round, and two more every third: the queue
            // never empties when more arrive than that.
            for (int k = 0; k < (round % 3 == 0 ? 3 : 1) && !queue.empty(); ++k) {
                // The key is copied out before the pop, which removes it from the queue.
                taken.push_back(queue.front());
                queue.pop_front();
            }
        }
        // Walking from begin to end must show only the keys not yet taken, however many have left
        // the front before.
        const std::vector<std::string> left(queue.begin(), queue.end());
        // Taken and left together make up all that arrived, so no key was lost or doubled. The
        // loops below then check the order: the first key left carries the number that follows the
        // last one taken.
        ASSERT_EQ(taken.size() + left.size(), static_cast<std::size_t>(next)) << arriving;
        EXPECT_EQ(queue.size(), left.size());
        for (std::size_t i = 0; i < taken.size(); ++i) ASSERT_EQ(taken[i], std::to_string(i)) << arriving;
        for (std::size_t i = 0; i < left.size(); ++i) ASSERT_EQ(left[i], std::to_string(taken.size() + i)) << arriving;
        if (!left.empty()) {
            EXPECT_EQ(queue.back(), std::to_string(next - 1));
        }
    }
}

TEST(KeyQueue, TheNewestKeysAreDroppedFromTheBack) {
    KeyQueue queue;
    // Of a, b and c the front pop takes a and the back pop takes c, so b remains. Taking b from
    // the back as well empties a queue that has been shortened at both ends, and d must then be
    // its front.
    for (const char* key : {"a", "b", "c"}) queue.push_back(std::string(key));
    queue.pop_front();
    queue.pop_back();
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.front(), "b");
    queue.pop_back();
    EXPECT_TRUE(queue.empty());
    // Emptied from the back, it fills again from nothing.
    queue.push_back(std::string("d"));
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.front(), "d");
}

// ---- The editor ----

const std::string kLeft = "\x1b[D", kRight = "\x1b[C", kUp = "\x1b[A", kDown = "\x1b[B";
// Home is given in its ESC [ form and End in its ESC O form, so the editor is seen to accept both
// kinds.
const std::string kHome = "\x1b[H", kEnd = "\x1bOF", kDelete = "\x1b[3~";

// One run of keys on an empty line, with the text and the cursor it must leave. A cursor of 0 is
// before the first character.
struct EditCase {
    const char* what;
    std::vector<std::string> keys;
    std::string text;
    std::size_t cursor;
};

// Makes one key of each byte, so it is for ASCII text only. A longer UTF-8 character would be torn
// into keys the decoder never sends, and the cases that need one list it as a whole key.
std::vector<std::string> typing(std::string_view text) {
    std::vector<std::string> keys;
    for (char c : text) keys.emplace_back(1, c);
    return keys;
}

// Joins two runs of keys, which the standard library has no operator for. The right side must name
// its vector type at the call, since a bare braced list cannot be an operand.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(LineEditor, EditingKeys) {
    // Two cases traced: "get big gun" has 11 characters, three Lefts put the cursor at 8, and
    // Ctrl-W takes "big " to leave "get gun" with the cursor at 4. In the UTF-8 case Left passes
    // all three bytes of the euro sign, Backspace takes both bytes of the letter before it, and x
    // goes in at the start.
    const EditCase cases[] = {
        {"typing", typing("look"), "look", 4},
        {"Backspace takes the last character", typing("lokk") + std::vector<std::string>{"\x7f", "\x7f", "o", "k"}, "look", 4},
        {"Backspace on an empty line", {"\x7f", "a"}, "a", 1},
        {"insert after Left", typing("lok") + std::vector<std::string>{kLeft, "o"}, "look", 3},
        {"Delete under the cursor", typing("loxok") + std::vector<std::string>{kLeft, kLeft, kLeft, kDelete}, "look", 2},
        {"Delete at the end does nothing", typing("ab") + std::vector<std::string>{kDelete}, "ab", 2},
        {"Home and End", typing("bc") + std::vector<std::string>{kHome, "a", kEnd, "d"}, "abcd", 4},
        {"Ctrl-A and Ctrl-E", typing("bc") + std::vector<std::string>{"\x01", "a", "\x05", "d"}, "abcd", 4},
        {"Left stops at the start", typing("b") + std::vector<std::string>{kLeft, kLeft, kLeft, "a"}, "ab", 1},
        {"Right stops at the end", typing("a") + std::vector<std::string>{kRight, kRight, "b"}, "ab", 2},
        {"Ctrl-U clears the line", typing("get gun") + std::vector<std::string>{kLeft, "\x15", "x"}, "x", 1},
        {"Ctrl-W takes the word before the cursor", typing("get the gun") + std::vector<std::string>{"\x17"}, "get the ", 8},
        {"Ctrl-W takes blanks and the word", typing("get gun  ") + std::vector<std::string>{"\x17"}, "get ", 4},
        {"Ctrl-W in the middle", typing("get big gun") + std::vector<std::string>{kLeft, kLeft, kLeft, "\x17"}, "get gun", 4},
        {"Ctrl-D mid-line deletes under the cursor", typing("abc") + std::vector<std::string>{kLeft, kLeft, "\x04"}, "ac", 1},
        {"Ctrl-D at the end of a line is ignored", typing("ab") + std::vector<std::string>{"\x04"}, "ab", 2},
        {"keys that mean nothing are ignored",
         typing("a") + std::vector<std::string>{"\x1bOP", "\x1bx", "\x07", "\t", "\x1b", "\x1b[15~", "\xc2\x9b"} + typing("b"), "ab", 2},
        {"Up and Down without a history do nothing", typing("ab") + std::vector<std::string>{kUp, kDown}, "ab", 2},
        {"UTF-8 characters are one each", std::vector<std::string>{"\xc3\xa9", "\xe2\x82\xac", kLeft, "\x7f", "x"}, "x\xe2\x82\xac", 1},
    };
    for (const EditCase& c : cases) {
        // Each case has its own editor, made without a history, which the case for Up and Down
        // depends on.
        LineEditor editor;
        // No key in the table may submit or end the line, so Ctrl-D behind "ab" has to answer
        // Editing even though it changes nothing.
        for (const std::string& key : c.keys) EXPECT_EQ(editor.press(key), LineEditor::Outcome::Editing) << c.what;
        EXPECT_EQ(editor.text(), c.text) << c.what;
        EXPECT_EQ(editor.cursor(), c.cursor) << c.what;
    }
}

TEST(LineEditor, EnterSubmitsAndCtrlDOnAnEmptyLineEnds) {
    LineEditor editor;
    // The same key has two meanings, chosen by whether the line is empty. The editor can still be
    // used after Ended, and after Submitted the text stays in place for the caller to read.
    EXPECT_EQ(editor.press("\x04"), LineEditor::Outcome::Ended);
    editor.press("a");
    EXPECT_EQ(editor.press("\x04"), LineEditor::Outcome::Editing);
    EXPECT_EQ(editor.press("\r"), LineEditor::Outcome::Submitted);
    EXPECT_EQ(editor.text(), "a");
}

TEST(LineEditor, TakesNoMoreThanTheLongestLine) {
    LineEditor editor;
    // The last 50 presses find the line full and are dropped. Inserting at the start must not push
    // the last character out either.
    for (std::size_t i = 0; i < kLongestLine + 50; ++i) editor.press("x");
    EXPECT_EQ(editor.size(), kLongestLine);
    editor.press(kHome);
    editor.press("y");  // a full line takes no insert either
    EXPECT_EQ(editor.text(), std::string(kLongestLine, 'x'));
}

TEST(LineEditor, ReportsWhereTheLineChanged) {
    LineEditor editor;
    for (const std::string& key : typing("abcd")) editor.press(key);
    // Gives the leftmost place changed since the last call and forgets it, so a second call at
    // once reports no change.
    EXPECT_EQ(editor.take_change(), 0u);
    EXPECT_EQ(editor.take_change(), LineEditor::kUnchanged);
    editor.press(kLeft);
    editor.press(kLeft);
    EXPECT_EQ(editor.take_change(), LineEditor::kUnchanged);  // the cursor moved, no character
    // Two Lefts moved the cursor from 4 to 2, so Backspace removes the b at place 1 and leaves
    // "acd".
    editor.press("\x7f");
    EXPECT_EQ(editor.take_change(), 1u);
    // The x goes in at 1 and makes "axcd", the y at 4. One call covers both changes, so it must
    // give the smaller place and not the latest.
    editor.press("x");
    editor.press(kEnd);
    editor.press("y");
    EXPECT_EQ(editor.take_change(), 1u);
}

TEST(LineEditor, HistoryRecallsEarlierLines) {
    History history;
    history.add("look");
    // An empty line is not kept, so Up never stops at a blank.
    history.add("");
    history.add("get gun");
    EXPECT_EQ(history.lines(), (std::vector<std::string>{"look", "get gun"}));

    LineEditor editor(&history);
    editor.press("n");
    // Up puts the newest line in place of the "n", which the editor sets aside to bring back
    // later. Neither stored line begins with n, so what was typed does not limit what is recalled.
    editor.press(kUp);
    EXPECT_EQ(editor.text(), "get gun");
    // The cursor goes behind the recalled line, whose length is 7, ready for more typing.
    EXPECT_EQ(editor.cursor(), 7u);
    editor.press(kUp);
    EXPECT_EQ(editor.text(), "look");
    editor.press(kUp);  // the oldest stays
    EXPECT_EQ(editor.text(), "look");
    editor.press(kDown);
    EXPECT_EQ(editor.text(), "get gun");
    editor.press(kDown);  // back to what was being typed
    EXPECT_EQ(editor.text(), "n");
    editor.press(kDown);
    EXPECT_EQ(editor.text(), "n");
    // A recalled line is edited like a typed one, and the history keeps its
    // own copy.
    editor.press(kUp);
    editor.press("\x7f");
    editor.press("s");
    EXPECT_EQ(editor.text(), "get gus");
    EXPECT_EQ(history.lines().back(), "get gun");
}

}  // namespace
}  // namespace bluedot
