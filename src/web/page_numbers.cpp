// Writes the page's module of what the game and the page agree on
// (page_contract.hpp), run by the build under node: `numbers.js` as an ES
// module for the page, or, with --script, the same as a script that sets
// Module.pageNumbers, for a module run under node without the page.
#include <cstdio>
#include <string>
#include <string_view>

#include "web/page_contract.hpp"

namespace {

namespace page = bluedot::page;

// A JS string literal of any bytes.
std::string quoted(std::string_view text) {
    std::string out = "'";
    for (const char c : text) {
        // A plain char may be signed. Without this cast, a byte from 0x80 up could be negative,
        // pass for a control byte, and print as eight hex digits instead of two.
        const auto byte = static_cast<unsigned char>(c);
        // A quote would end the literal, a backslash would start an escape and a raw line feed is
        // a syntax error. Bytes from 0x80 up pass unchanged, so UTF-8 text stays as it is.
        if (byte < 0x20 || byte == 0x7f || c == '\'' || c == '\\') {
            char escaped[8];
            // JS reads exactly two digits after \x, so a digit that follows in the text is not
            // taken into the escape: ESC and "[A" become '\x1b[A'.
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "'";
}

// An expression with no semicolon, so that module() and script() can each set it behind their own
// assignment. Object.freeze is shallow, which is why the inner objects are frozen as well.
std::string numbers_object() {
    std::string out = "Object.freeze({\n";
    out += "  // What a wait of the game woke on.\n";
    out += "  wake: Object.freeze({ input: " + std::to_string(page::kWokeOnInput) +
           ", time: " + std::to_string(page::kWokeOnTime) + " }),\n";
    out += "  // What a write to the browser's storage came to.\n";
    out += "  storage: Object.freeze({ stored: " + std::to_string(page::kStored) +
           ", full: " + std::to_string(page::kStorageFull) + ", off: " + std::to_string(page::kStorageOff) +
           ", refused: " + std::to_string(page::kStorageRefused) + " }),\n";
    out += "})";
    return out;
}

std::string module() {
    std::string out = "// Made by the build from the game's own header (page_contract.hpp): what the\n"
                      "// game and the page agree on. Not to be edited.\n";
    out += "export const numbers = " + numbers_object() + ";\n\n";
    out += "// What the game waits for, as its console names it.\n";
    out += "export const WAITING = Object.freeze({";
    for (const std::string_view name : page::kWaitingNames) {
        // The name is also the property's key and goes out unquoted, so it must be a valid JS
        // property name. A name "abc" gives abc: 'abc', and JS allows the comma after the last
        // one.
        out += " ";
        out += name;
        out += ": ";
        out += quoted(name);
        out += ",";
    }
    out += " });\n\n";
    out += "// The marker bytes of the log's runs: FIRST_COLOUR_MARKER + c starts text in\n"
           "// colour c; TYPED_RUN and such a byte start text the player typed.\n";
    // Numbers, not strings: WebFrontEnd::log_line hands the page a byte array, whose elements
    // compare with these directly.
    out += "export const FIRST_COLOUR_MARKER = " + std::to_string(page::kFirstColourMarker) + ";\n";
    out += "export const TYPED_RUN = " + std::to_string(page::kTypedRun) + ";\n\n";
    out += "// The bytes a terminal sends for a key the game knows, by the key's name.\n";
    out += "export const KEY_BYTES = Object.freeze({\n";
    for (const page::KeyBytes& key : page::kKeyBytes) out += "  " + std::string(key.key) + ": " + quoted(key.bytes) + ",\n";
    out += "});\n\n";
    out += "// The bytes of the keys the page types itself or drops: the end of the\n"
           "// input (a page has none) and the erase of the line.\n";
    out += "export const END_OF_INPUT = " + quoted(page::kEndOfInput) + ";\n";
    out += "export const ERASE_LINE = " + quoted(page::kEraseLine) + ";\n\n";
    out += "// The colour of the game's text until it sets one.\n";
    out += "export const TEXT_COLOUR = " + std::to_string(page::kTextColour) + ";\n\n";
    out += "// The game's colour for each of the terminal's eight plain colours, in the\n"
           "// terminal's order (red before blue); +8 for the bright ones.\n";
    out += "export const GAME_COLOUR_OF_TERMINAL = Object.freeze([";
    // The index in the array is the terminal's colour number, so the order must stay 0 to 7.
    for (int terminal = 0; terminal < 8; ++terminal)
        out += (terminal == 0 ? "" : ", ") + std::to_string(page::game_colour_of_terminal(terminal));
    out += "]);\n\n";
    out += "// What ends the name of every save file.\n";
    out += "export const SAVE_SUFFIX = " + quoted(page::kSaveSuffix) + ";\n\n";
    out += "// The largest seed the game takes.\n";
    out += "export const LARGEST_SEED = " + std::to_string(page::kLargestSeed) + ";\n\n";
    out += "// The game's screen, which never changes its size.\n";
    out += "export const SCREEN_COLUMNS = " + std::to_string(page::kColumns) + ";\n";
    out += "export const SCREEN_ROWS = " + std::to_string(page::kRows) + ";\n";
    return out;
}

// No export here, which a plain script cannot contain. Module must exist before this runs.
std::string script() { return "Module.pageNumbers = " + numbers_object() + ";\n"; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: page_numbers OUTPUT [--script]\n", stderr);
        return 2;
    }
    const bool as_script = argc > 2 && std::string_view(argv[2]) == "--script";
    const std::string text = as_script ? script() : module();
    // Binary mode keeps each line feed a single byte on every platform.
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) return 1;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // fclose comes first so that the file is closed even after a short write, and a failure to
    // flush at closing also gives exit code 1.
    return std::fclose(out) == 0 && written ? 0 : 1;
}
