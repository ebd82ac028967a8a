// The console's key events as the bytes a terminal sends for the same keys,
// and those bytes through the shared key decoder into the line editor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/key_decoder.hpp"
#include "screen/line_editor.hpp"
#include "windows/console_keys.hpp"

namespace {

using bluedot::windows::ConsoleKeys;

// The defaults make one plain press. Unit 0 is a key that types no character, such as an arrow,
// and code 0 is a character that comes without a key of its own.
KEY_EVENT_RECORD key(WORD code, wchar_t unit, DWORD state = 0, bool down = true, WORD repeats = 1) {
    KEY_EVENT_RECORD record{};
    record.bKeyDown = down ? TRUE : FALSE;
    record.wRepeatCount = repeats;
    record.wVirtualKeyCode = code;
    record.uChar.UnicodeChar = unit;
    record.dwControlKeyState = state;
    return record;
}

// One ConsoleKeys takes all the events in order, because a character can need two of them: the
// halves D83D and DE00 make U+1F600, the four bytes F0 9F 98 80. Each call starts a new one, so no
// half is carried from one case into the next.
std::string bytes_of(const std::vector<KEY_EVENT_RECORD>& events) {
    ConsoleKeys keys;
    std::string bytes;
    for (const KEY_EVENT_RECORD& event : events) keys.take(event, bytes);
    return bytes;
}

struct Case {
    const char* what;
    std::vector<KEY_EVENT_RECORD> events;
    std::string bytes;
};

TEST(ConsoleKeys, EventsGiveTheBytesATerminalSends) {
    // Releases give nothing, except that of Alt when it carries the character composed on the
    // keypad. Alt alone puts an escape before the letter; right Alt with left Ctrl is AltGr, whose
    // character comes bare.
    const std::vector<Case> cases = {
        {"a letter", {key('A', L'a')}, "a"},
        {"its release", {key('A', L'a', 0, false)}, ""},
        {"a key held down", {key('A', L'a', 0, true, 3)}, "aaa"},
        {"Enter", {key(VK_RETURN, L'\r')}, "\r"},
        {"Backspace", {key(VK_BACK, L'\b')}, "\b"},
        {"Ctrl-A", {key(VK_CONTROL, 0, LEFT_CTRL_PRESSED), key('A', L'\x01', LEFT_CTRL_PRESSED)}, "\x01"},
        {"Shift alone", {key(VK_SHIFT, 0, SHIFT_PRESSED)}, ""},
        {"Caps Lock", {key(VK_CAPITAL, 0)}, ""},
        {"the arrows", {key(VK_UP, 0), key(VK_DOWN, 0), key(VK_RIGHT, 0), key(VK_LEFT, 0)}, "\x1b[A\x1b[B\x1b[C\x1b[D"},
        {"an arrow with Ctrl", {key(VK_LEFT, 0, LEFT_CTRL_PRESSED | ENHANCED_KEY)}, "\x1b[D"},
        {"Home, End, Delete", {key(VK_HOME, 0), key(VK_END, 0), key(VK_DELETE, 0)}, "\x1b[H\x1b[F\x1b[3~"},
        {"function keys", {key(VK_F1, 0), key(VK_F5, 0), key(VK_F12, 0)}, "\x1bOP\x1b[15~\x1b[24~"},
        {"Escape, with and without its character", {key(VK_ESCAPE, L'\x1b'), key(VK_ESCAPE, 0)}, "\x1b\x1b"},
        {"Alt and a letter", {key('X', L'x', LEFT_ALT_PRESSED)}, "\x1bx"},
        {"AltGr and its character", {key('Q', L'@', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED)}, "@"},
        {"a letter beyond ASCII", {key(0, L'\u00e9')}, "\xc3\xa9"},
        {"a character in two halves", {key(0, L'\xd83d'), key(0, L'\xde00')}, "\xf0\x9f\x98\x80"},
        {"half a character", {key(0, L'\xde00')}, ""},
        {"a character typed on the keypad with Alt", {key(VK_NUMPAD2, 0, LEFT_ALT_PRESSED), key(VK_MENU, L'\u00e9', 0, false)},
         "\xc3\xa9"},
    };
    for (const Case& c : cases) EXPECT_EQ(bytes_of(c.events), c.bytes) << c.what;
}

// A key the game has no use for still is one key: it ends a pause or a key
// wait, and the line editor passes over it.
TEST(ConsoleKeys, AnyOtherKeyIsOneKeyThatTypesNothing) {
    for (WORD code : {WORD{VK_PAUSE}, WORD{VK_INSERT}, WORD{VK_PRIOR}, WORD{VK_APPS}, WORD{VK_VOLUME_UP}, WORD{0}}) {
        bluedot::KeyQueue queue;
        bluedot::KeyDecoder decoder;
        decoder.feed(bytes_of({key(code, 0)}), queue);
        // An assertion that stops the test, since front() on an empty queue is undefined.
        ASSERT_EQ(queue.size(), 1u) << code;
        EXPECT_FALSE(bluedot::is_text_key(queue.front())) << code;
        bluedot::LineEditor editor;
        EXPECT_EQ(editor.press(queue.front()), bluedot::LineEditor::Outcome::Editing);
        EXPECT_TRUE(editor.text().empty());
        // Bytes left pending would be joined to the next key typed, so the sequence sent must be a
        // complete one.
        EXPECT_FALSE(decoder.pending()) << code;
    }
}

TEST(ConsoleKeys, KeysEditALineAsTheTerminalsDo) {
    std::vector<KEY_EVENT_RECORD> events;
    for (wchar_t c : std::wstring(L"scxre")) {
        events.push_back(key(0, c));
        // Each letter is released too; if a release gave bytes, the letters would be doubled.
        events.push_back(key(0, c, 0, false));
    }
    // The cursor goes from 5 to 2, before the x, and Delete leaves "scre". The o then makes
    // "score", Home and the space " score", and End and Backspace " scor" with the cursor at 5.
    for (int code : {VK_LEFT, VK_LEFT, VK_LEFT, VK_DELETE}) events.push_back(key(static_cast<WORD>(code), 0));
    events.push_back(key('O', L'o'));
    events.push_back(key(VK_HOME, 0));
    events.push_back(key(VK_SPACE, L' '));
    events.push_back(key(VK_END, 0));
    events.push_back(key(VK_BACK, L'\b'));
    bluedot::KeyQueue queue;
    bluedot::KeyDecoder decoder;
    decoder.feed(bytes_of(events), queue);
    bluedot::LineEditor editor;
    for (const std::string& k : queue) editor.press(k);
    EXPECT_EQ(editor.text(), " scor");
    EXPECT_EQ(editor.cursor(), 5u);
}

}  // namespace
