#pragma once
// The game's screen bytes (text in UTF-8 and the few ECMA-48 sequences of
// screen/escapes.hpp) shown through the console's own calls: colours as text
// attributes, cursor moves and erasing on the screen buffer, text written at
// the cursor. The console's virtual-terminal processing is not used: wine's
// loses count of the columns with it (colour sequences count as characters
// where a line ends), and older consoles have none.
//
// The bytes are read by the screen layer's SequenceReader, which knows no
// platform; this class only makes the console's calls for what it reads.
//
// On a console at least as wide as the game, the console's wrap at the end
// of a line is off, so after the last column the cursor stays on it, and the
// next line begins only with the game's own line end. On a narrower one the
// console's own wrap is on, so that nothing the game shows is lost (words
// may split, as on a narrow terminal); a line end right after a write that
// filled the last row then adds no empty row, as on a terminal.

#include <windows.h>

#include <string_view>
#include <vector>

#include "screen/sequence_reader.hpp"

namespace bluedot::windows {

class ConsoleScreen : private SequenceScreen {
public:
    // The console's colours when the game began, for SGR 0.
    ConsoleScreen(HANDLE output, WORD original_attributes) : out_(output), original_(original_attributes) {}

    // Shows the bytes; false when the console takes no more.
    bool show(std::string_view bytes) { return reader_.read(bytes, *this); }
    // Text alone, with its line ends, as the console shows it (its own wrap
    // and modes untouched).
    bool write_text(std::string_view utf8);

private:
    bool text(std::string_view utf8) override;
    // The console's own wrap on when it is narrower than the game, else off.
    void fit_wrap(SHORT width);
    void colours(const std::vector<Sgr>& codes) override;
    bool move(int rows, int columns) override;
    void erase(bool below) override;
    void clear() override;
    bool home() override;
    WORD blank(WORD attributes) const;

    HANDLE out_;
    WORD original_;
    SequenceReader reader_;
    bool wraps_ = false;   // the console breaks lines after its last column itself
    bool wrapped_ = false; // it just did, and the cursor is on the row below
};

}  // namespace bluedot::windows
