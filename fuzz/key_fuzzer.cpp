// Arbitrary bytes from the keyboard, through the key decoder, the line
// editor with recall, and the screen layer's redraw. After every key the
// line being typed must be whole characters of text, within the longest
// line, with the cursor inside it; after every Enter the screen must show
// the prompt and exactly the line the game was given, and nothing else may
// have been sent but text and the sequences the screen knows.
//
// The first byte of the input says how the rest arrives: in pieces of
// 1 to 16 bytes, so sequences and characters are also cut in the middle.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console.hpp"
#include "fake_front_end.hpp"
#include "screen/key_decoder.hpp"
#include "screen/line_editor.hpp"

namespace {

using namespace bluedot;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

// The game's own test of a character, asked once per single byte for the
// whole run (the answer never changes): a long line is looked at again and
// again, and nearly all of it is single bytes.
class TextCharacters {
public:
    bool operator()(std::string_view character) {
        if (character.size() != 1) return is_text_key(character);
        signed char& known = single_[static_cast<unsigned char>(character[0])];
        if (known < 0) known = is_text_key(character) ? 1 : 0;
        return known == 1;
    }

private:
    std::array<signed char, 256> single_ = filled(-1);
    static std::array<signed char, 256> filled(signed char value) {
        std::array<signed char, 256> bytes;
        bytes.fill(value);
        return bytes;
    }
};

// The editor on its own: its invariants after every key. Only the characters
// from the first one the editor reports changed are looked at again (those
// before it were looked at after an earlier key), so that a long line costs
// what its edits cost and not its length at every key. A wrong report would
// leave the screen wrong as well, which type_at_prompts catches.
void edit_key_by_key(const KeyQueue& keys) {
    History history;
    LineEditor editor(&history);
    static TextCharacters is_text;
    for (const std::string& key : keys) {
        const LineEditor::Outcome outcome = editor.press(key);
        if (editor.size() > kLongestLine) fail("the line grew past its limit");
        if (editor.cursor() > editor.size()) fail("the cursor left the line");
        const std::size_t from = editor.take_change();
        if (from != LineEditor::kUnchanged) {
            const std::string& text = editor.text();
            const std::vector<unsigned char>& lengths = editor.lengths();
            std::size_t byte = editor.byte_of(from);
            for (std::size_t i = from; i < lengths.size(); byte += lengths[i++]) {
                if (byte + lengths[i] > text.size()) fail("a character past the end of the line");
                if (!is_text(std::string_view(text.data() + byte, lengths[i]))) fail("a character that is no text");
            }
            if (byte != text.size()) fail("the characters are not the whole line");
        }
        if (outcome != LineEditor::Outcome::Editing) {
            history.add(editor.text());
            editor = LineEditor(&history);
        }
    }
}

// The screen's rows from the top as one text: every row but the last is a
// whole 80 columns.
std::string shown(const vt::Screen& screen) {
    std::string text;
    const std::vector<std::string> rows = screen.used_rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        text += rows[i];
        if (i + 1 < rows.size()) {
            std::size_t columns = 0;
            for (char c : rows[i]) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            text.append(kScreenColumns - columns, ' ');
        }
    }
    return text;
}

// The whole console: each line is typed at a prompt on a cleared screen. One
// screen takes every byte as it is sent, as a terminal would; it is read at
// every Enter, and at the end it must have known every byte sent after the
// last.
void type_at_prompts(const uint8_t* data, std::size_t size) {
    screen_test::FakeFrontEnd console;
    const std::size_t piece = data[0] % 16 + 1;
    std::int64_t at = 0;
    for (std::size_t i = 1; i < size; i += piece, at += 10)
        console.arrive(at, std::string(reinterpret_cast<const char*>(data) + i, std::min(piece, size - i)));
    console.end_input();
    // Made blank again for every input by copying, not made anew: its
    // 2,000 cells are then written over in place instead of allocated.
    static const vt::Screen blank(kScreenColumns, 25);
    static vt::Screen screen = blank;
    screen = blank;
    console.show_on(&screen);
    auto show_what_was_sent = [&] {
        console.flush();
        if (screen.unknown() != 0) fail("a sequence the screen does not know");
    };
    for (int prompt = 0; prompt < 64; ++prompt) {
        console.clear_screen();
        console.set_colour(Colour::Brown);
        console.print_inline(">");
        console.set_colour(Colour::LightGrey);
        const std::optional<std::string> line =
            prompt % 3 == 2 ? console.read_line("", false) : console.read_command_line();
        if (!line) break;
        std::size_t characters = 0;
        for (char c : *line) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (characters > kLongestLine) fail("a line past the limit reached the game");
        if (*line != trim_blanks(*line)) fail("blanks at the ends of a line");
        show_what_was_sent();
        const std::string text = shown(screen);
        if (text.empty() || text[0] != '>' || trim_blanks(text.substr(1)) != *line)
            fail("the screen does not show the line the game got");
    }
    show_what_was_sent();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    KeyDecoder decoder;
    static KeyQueue keys;  // its room kept from input to input
    keys.clear();
    decoder.feed(std::string_view(reinterpret_cast<const char*>(data), size), keys);
    decoder.settle(keys);
    edit_key_by_key(keys);
    type_at_prompts(data, size);
    return 0;
}
