#pragma once
// An 80-column screen that replays what the game wrote to the terminal, the
// way an xterm-like terminal shows it: printable characters (a UTF-8
// character in one cell), the pending wrap after the last column, CR, LF,
// cursor moves, erase to the end of the screen, clear and home. Colours are
// passed over. Anything else is counted as unknown, so a test notices
// sequences the game should not send.

#include <string>
#include <string_view>
#include <vector>

namespace pty_test {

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

private:
    void put(const std::string& character);
    void line_feed();
    void control(char final_byte, int count, bool has_count);

    int columns_;
    int height_;
    std::vector<std::vector<std::string>> cells_;
    int row_ = 0;
    int column_ = 0;
    bool pending_wrap_ = false;
    int unknown_ = 0;
};

}  // namespace pty_test
