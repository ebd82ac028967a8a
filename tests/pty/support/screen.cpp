/*
 * Replays a program's output onto a grid of cells, so that a test can look at the text a terminal
 * would show. write() cuts the bytes into characters, line controls and escape sequences, and
 * passes them to put(), line_feed() and control(), which share the cursor and pending_wrap_.
 * Colours are ignored, and what isn't understood is counted in unknown_.
 */
#include "screen.hpp"

#include <algorithm>

namespace pty_test {

Screen::Screen(int columns, int rows)
    : columns_(columns), height_(rows), cells_(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(columns), " ")) {}

void Screen::line_feed() {
    pending_wrap_ = false;
    if (row_ + 1 < height_) {
        ++row_;
        return;
    }
    // On the bottom row the cursor stays and the text moves: the top row is lost and a blank one
    // joins below.
    cells_.erase(cells_.begin());
    cells_.emplace_back(static_cast<std::size_t>(columns_), " ");
}

void Screen::put(const std::string& character) {
    // The wrap waits for the next character. With 80 columns the 80th leaves the cursor in column
    // 79, and the 81st starts a new row, so "\r\n" after a full row adds no blank one.
    if (pending_wrap_) {
        column_ = 0;
        line_feed();
    }
    cells_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(column_)] = character;
    if (column_ + 1 < columns_) {
        ++column_;
    } else {
        pending_wrap_ = true;
    }
}

void Screen::control(char final_byte, int count, bool has_count) {
    // A missing or zero count moves by one.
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
        // Clears all cells but leaves the cursor where it is.
        if (has_count && count == 2) {
            for (auto& line : cells_) std::fill(line.begin(), line.end(), " ");
            break;
        }
        for (int c = column_; c < columns_; ++c) cells_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(c)] = " ";
        for (int r = row_ + 1; r < height_; ++r)
            std::fill(cells_[static_cast<std::size_t>(r)].begin(), cells_[static_cast<std::size_t>(r)].end(), " ");
        break;
    case 'm':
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
            int count = 0;
            bool has_count = false;
            while (j < bytes.size() && ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';')) {
                if (bytes[j] == ';') {
                    // Only the last number is kept: "91;40" gives 40.
                    count = 0;
                } else {
                    count = count * 10 + (bytes[j] - '0');
                    has_count = true;
                }
                ++j;
            }
            if (j < bytes.size()) control(bytes[j], count, has_count);
            i = j + 1;
        } else if (byte < 0x20 || byte == 0x7f) {
            ++unknown_;
            ++i;
        } else {
            // UTF-8 continuation bytes (10xxxxxx) join the byte before them, so a three-byte
            // character fills one cell.
            std::size_t length = 1;
            while (i + length < bytes.size() && (static_cast<unsigned char>(bytes[i + length]) & 0xC0) == 0x80) ++length;
            put(std::string(bytes.substr(i, length)));
            i += length;
        }
    }
}

std::vector<std::string> Screen::rows() const {
    std::vector<std::string> lines;
    for (const auto& line : cells_) {
        std::string text;
        for (const auto& cell : line) text += cell;
        // For a blank row the search gives npos, and npos + 1 wraps to 0, so the whole text is
        // erased.
        text.erase(text.find_last_not_of(' ') + 1);
        lines.push_back(text);
    }
    return lines;
}

std::vector<std::string> Screen::used_rows() const {
    std::vector<std::string> lines = rows();
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace pty_test
