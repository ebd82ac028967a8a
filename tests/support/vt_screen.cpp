/*
 * Replays terminal output on a grid of cells, so that tests can ask what a player would see. write
 * cuts the bytes into line controls, escape sequences and characters, and passes them to
 * line_feed, control and put, which share the cursor, the colour and the pending wrap. Cells and
 * their colours lie in two flat arrays, row by row, and must be moved together. A sequence or
 * character has to arrive whole in one write, since no part of it is carried over to the next.
 */
#include "vt_screen.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vt {

namespace {

// The game's colour for an SGR foreground code, -1 for none of them.
int game_colour(int code) {
    // The place in the table is the game's number: 31 stands at 4, and its bright form 91 at 12.
    static constexpr int kCodes[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
    for (int c = 0; c < 16; ++c)
        if (kCodes[c] == code) return c;
    return -1;
}

}  // namespace

Screen::Screen(int columns, int rows)
    : columns_(columns), height_(rows), cells_(static_cast<std::size_t>(rows * columns), kBlank),
      colours_(static_cast<std::size_t>(rows * columns), '7') {}

// The view points into the cell or into long_cells_, so it holds only until either is changed. The
// place is copied out with memcpy because the cell's bytes need not be aligned for an integer.
std::string_view Screen::text_of(const Cell& cell) const {
    if (cell.size != Cell::kLong) return {cell.bytes, cell.size};
    std::uint32_t place = 0;
    std::memcpy(&place, cell.bytes, sizeof place);
    return long_cells_[place];
}

std::string Screen::row_text(int row) const {
    std::string text;
    const auto first = cells_.begin() + row * columns_;
    for (auto at = first; at != first + columns_; ++at) text += text_of(*at);
    // For a row of blanks the search gives npos, and adding 1 wraps it to 0, so the whole text
    // goes.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Blanks the cells of a row from one column up to another; their colours
// stay, as a terminal keeps the colours of an erased cell here.
void Screen::erase(int row, int from_column, int to_column) {
    const auto first = cells_.begin() + row * columns_;
    std::fill(first + from_column, first + to_column, kBlank);
}

void Screen::line_feed() {
    pending_wrap_ = false;
    if (row_ + 1 < height_) {
        ++row_;
        return;
    }
    // The screen scrolls: every row moves up one, a blank one comes in below.
    std::copy(cells_.begin() + columns_, cells_.end(), cells_.begin());
    std::copy(colours_.begin() + columns_, colours_.end(), colours_.begin());
    std::fill(cells_.end() - columns_, cells_.end(), kBlank);
    std::fill(colours_.end() - columns_, colours_.end(), '7');
    // The inked rows moved up with the rest, so their bound drops by one; left as it was, it would
    // only cost needless erasing.
    inked_rows_ = std::max(0, inked_rows_ - 1);
}

void Screen::put(std::string_view character) {
    // The wrap waits for the next character: after 80 characters in 80 columns, CR LF moves down
    // one row, not two.
    if (pending_wrap_) {
        column_ = 0;
        line_feed();
    }
    Cell& here = cell(row_, column_);
    if (character.size() == 1) {
        here.bytes[0] = character[0];
        here.size = 1;
    } else if (character.size() <= Cell::kInline) {
        std::copy(character.begin(), character.end(), here.bytes);
        here.size = static_cast<unsigned char>(character.size());
    } else {
        // Only the place fits in the cell. Entries are not removed when a cell is overwritten, so
        // earlier places stay valid.
        const auto place = static_cast<std::uint32_t>(long_cells_.size());
        long_cells_.emplace_back(character);
        std::memcpy(here.bytes, &place, sizeof place);
        here.size = Cell::kLong;
    }
    inked_rows_ = std::max(inked_rows_, row_ + 1);
    colours_[static_cast<std::size_t>(row_ * columns_ + column_)] = "0123456789abcdef"[colour_];
    if (column_ + 1 < columns_) {
        ++column_;
    } else {
        pending_wrap_ = true;
    }
}

void Screen::control(char final_byte) {
    const std::vector<int>& parameters = parameters_;
    const bool has_count = !parameters.empty();
    // The last parameter serves as the count for moves; a missing one and 0 both move by one.
    const int count = has_count ? parameters.back() : 0;
    const int n = has_count && count > 0 ? count : 1;
    pending_wrap_ = false;
    switch (final_byte) {
    case 'A':
        row_ = std::max(0, row_ - n);
        break;
    case 'B':
        row_ = std::min(height_ - 1, row_ + n);
        break;
    case 'C':
        column_ = std::min(columns_ - 1, column_ + n);
        break;
    case 'D':
        column_ = std::max(0, column_ - n);
        break;
    case 'H':
        row_ = 0;
        column_ = 0;
        break;
    case 'J':
        if (has_count && count == 2) {
            for (int r = 0; r < inked_rows_; ++r) erase(r, 0, columns_);
            inked_rows_ = 0;
            break;
        }
        // Other forms of J erase from the cursor on. With ten inked rows and the cursor in row 3,
        // rows 4 to 9 are blanked and the bound becomes 4; a cursor below the ink leaves the bound
        // alone.
        erase(row_, column_, columns_);
        for (int r = row_ + 1; r < inked_rows_; ++r) erase(r, 0, columns_);
        inked_rows_ = std::min(inked_rows_, row_ + 1);
        break;
    case 'K':
        erase(row_, column_, columns_);
        break;
    case 'm':
        // Counts sequences, not codes: "0;91" is one change, which resets to 7 and then sets 12.
        // Codes without a game colour leave the colour as it is.
        ++colour_changes_;
        for (int code : parameters) {
            if (code == 0) colour_ = 7;
            if (const int c = game_colour(code); c >= 0) colour_ = c;
        }
        if (parameters.empty()) colour_ = 7;
        break;
    default:
        ++unknown_;
    }
}

void Screen::write(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '\r') {
            column_ = 0;
            pending_wrap_ = false;
            ++i;
        } else if (byte == '\n') {
            line_feed();
            ++i;
        } else if (byte == 0x1b && i + 1 < bytes.size() && bytes[i + 1] == '[') {
            std::size_t j = i + 2;
            std::vector<int>& parameters = parameters_;
            parameters.clear();
            bool in_number = false;
            while (j < bytes.size() && ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';')) {
                // A semicolon with no digits before it stands for 0, so ";5" gives 0 and 5, while
                // the digits of "91" build up a single number.
                if (bytes[j] == ';') {
                    if (!in_number) parameters.push_back(0);
                    in_number = false;
                } else {
                    if (!in_number) parameters.push_back(0);
                    parameters.back() = parameters.back() * 10 + (bytes[j] - '0');
                    in_number = true;
                }
                ++j;
            }
            if (j < bytes.size()) control(bytes[j]);
            // Steps over the final byte. If the bytes ended inside the sequence, this goes past
            // the end and the loop stops.
            i = j + 1;
        } else if (byte < 0x20 || byte == 0x7f) {
            ++unknown_;
            ++i;
        } else {
            // Bytes of the form 10xxxxxx continue a character, so a three-byte one such as E2 94
            // 80 goes to put as one piece and fills one cell.
            std::size_t length = 1;
            while (i + length < bytes.size() && (static_cast<unsigned char>(bytes[i + length]) & 0xC0) == 0x80) ++length;
            put(std::string_view(bytes.data() + i, length));
            i += length;
        }
    }
}

std::vector<std::string> Screen::rows() const {
    std::vector<std::string> lines(static_cast<std::size_t>(height_));
    for (int r = 0; r < inked_rows_; ++r) lines[static_cast<std::size_t>(r)] = row_text(r);
    return lines;
}

std::string Screen::colours(int row) const {
    const std::string text_row = row < inked_rows_ ? row_text(row) : std::string();
    std::size_t cells = 0;
    // Counts characters, not bytes, by leaving out continuation bytes; one character is one cell,
    // and so one colour.
    for (char c : text_row) cells += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return std::string(colours_.begin() + row * columns_, colours_.begin() + row * columns_ + static_cast<std::ptrdiff_t>(cells));
}

// inked_rows_ is only an upper bound, as a row within it may have been erased since, so empty rows
// at the end are dropped here.
std::vector<std::string> Screen::used_rows() const {
    std::vector<std::string> lines(static_cast<std::size_t>(inked_rows_));
    for (int r = 0; r < inked_rows_; ++r) lines[static_cast<std::size_t>(r)] = row_text(r);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace vt
