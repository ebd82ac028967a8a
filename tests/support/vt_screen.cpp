#include "vt_screen.hpp"

#include <algorithm>

namespace vt {

namespace {

// The game's colour for an SGR foreground code, -1 for none of them.
int game_colour(int code) {
    static constexpr int kCodes[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
    for (int c = 0; c < 16; ++c)
        if (kCodes[c] == code) return c;
    return -1;
}

}  // namespace

Screen::Screen(int columns, int rows)
    : columns_(columns), height_(rows), cells_(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(columns), " ")),
      colours_(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(columns), '7')) {}

void Screen::line_feed() {
    pending_wrap_ = false;
    if (row_ + 1 < height_) {
        ++row_;
        return;
    }
    cells_.erase(cells_.begin());
    cells_.emplace_back(static_cast<std::size_t>(columns_), " ");
    inked_rows_ = std::max(0, inked_rows_ - 1);
    colours_.erase(colours_.begin());
    colours_.emplace_back(static_cast<std::size_t>(columns_), '7');
}

void Screen::put(const std::string& character) {
    if (pending_wrap_) {
        column_ = 0;
        line_feed();
    }
    cells_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(column_)] = character;
    inked_rows_ = std::max(inked_rows_, row_ + 1);
    colours_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(column_)] = "0123456789abcdef"[colour_];
    if (column_ + 1 < columns_) {
        ++column_;
    } else {
        pending_wrap_ = true;
    }
}

void Screen::control(char final_byte, const std::vector<int>& parameters) {
    const bool has_count = !parameters.empty();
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
            for (int r = 0; r < inked_rows_; ++r)
                std::fill(cells_[static_cast<std::size_t>(r)].begin(), cells_[static_cast<std::size_t>(r)].end(), " ");
            inked_rows_ = 0;
            break;
        }
        for (int c = column_; c < columns_; ++c) cells_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(c)] = " ";
        for (int r = row_ + 1; r < inked_rows_; ++r)
            std::fill(cells_[static_cast<std::size_t>(r)].begin(), cells_[static_cast<std::size_t>(r)].end(), " ");
        inked_rows_ = std::min(inked_rows_, row_ + 1);
        break;
    case 'K':
        for (int c = column_; c < columns_; ++c) cells_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(c)] = " ";
        break;
    case 'm':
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
            std::vector<int> parameters;
            bool in_number = false;
            while (j < bytes.size() && ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';')) {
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
            if (j < bytes.size()) control(bytes[j], parameters);
            i = j + 1;
        } else if (byte < 0x20 || byte == 0x7f) {
            ++unknown_;
            ++i;
        } else {
            std::size_t length = 1;
            while (i + length < bytes.size() && (static_cast<unsigned char>(bytes[i + length]) & 0xC0) == 0x80) ++length;
            put(std::string(bytes.substr(i, length)));
            i += length;
        }
    }
}

std::vector<std::string> Screen::rows() const {
    std::vector<std::string> lines(cells_.size());
    for (std::size_t r = 0; r < static_cast<std::size_t>(inked_rows_); ++r) {
        const std::vector<std::string>& line = cells_[r];
        std::string& text = lines[r];
        for (const auto& cell : line) text += cell;
        text.erase(text.find_last_not_of(' ') + 1);
    }
    return lines;
}

std::string Screen::colours(int row) const {
    const std::string text_row = rows()[static_cast<std::size_t>(row)];
    std::size_t cells = 0;
    for (char c : text_row) cells += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return colours_[static_cast<std::size_t>(row)].substr(0, cells);
}

std::vector<std::string> Screen::used_rows() const {
    std::vector<std::string> lines = rows();
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace vt
