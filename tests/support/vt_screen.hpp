#pragma once
// An 80-column screen that replays what the game wrote to the terminal, the
// way an xterm-like terminal shows it: printable characters (a UTF-8
// character in one cell), the pending wrap after the last column, CR, LF,
// cursor moves, erase to the end of the line or the screen, clear and home, and the
// foreground colours of SGR (as the game's numbers 0..15). Anything else is
// counted as unknown, so a test notices sequences the game should not send.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class Screen {
public:
    explicit Screen(int columns = 80, int rows = 25);
    void write(std::string_view bytes);
    // The rows, blanks at the end of each dropped.
    std::vector<std::string> rows() const;
    // The rows from the first to the last that is not blank.
    std::vector<std::string> used_rows() const;
    int cursor_row() const { return row_; }
    int cursor_column() const { return column_; }
    int unknown() const { return unknown_; }
    // The colour of each character of a row ("c7" for a light red character
    // then a light grey one), as far as the row's text goes.
    std::string colours(int row) const;
    // How many SGR sequences came.
    int colour_changes() const { return colour_changes_; }

private:
    // One cell: the bytes of the character shown there. A character of up to
    // kInline bytes (every UTF-8 one) is kept in the cell itself, so that
    // writing and erasing cells costs no allocation; a longer run of bytes
    // (a lead byte and too many continuations) is kept aside, by its place
    // in long_cells_.
    struct Cell {
        static constexpr std::size_t kInline = 7;
        char bytes[kInline];
        unsigned char size;  // kLong: bytes holds the place in long_cells_
        static constexpr unsigned char kLong = 0xFF;
    };
    static constexpr Cell kBlank = {{' '}, 1};

    Cell& cell(int row, int column) { return cells_[static_cast<std::size_t>(row * columns_ + column)]; }
    std::string_view text_of(const Cell& cell) const;
    // A row's text, blanks at its end dropped.
    std::string row_text(int row) const;
    void erase(int row, int from_column, int to_column);
    void put(std::string_view character);
    void line_feed();
    void control(char final_byte);

    int columns_;
    int height_;
    std::vector<Cell> cells_;        // row by row
    std::vector<char> colours_;      // one a cell, as cells_
    std::vector<std::string> long_cells_;
    std::vector<int> parameters_;    // of the sequence being read
    int row_ = 0;
    int column_ = 0;
    bool pending_wrap_ = false;
    // Rows from this one down are blank, so an erase need not go further: a
    // line editor erases below the line at nearly every key.
    int inked_rows_ = 0;
    int unknown_ = 0;
    int colour_ = 7;
    int colour_changes_ = 0;
};

}  // namespace vt
