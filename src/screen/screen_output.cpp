#include "screen/screen_output.hpp"

#include <algorithm>

#include "console/console.hpp"
#include "screen/escapes.hpp"
#include "screen/transcript.hpp"

namespace bluedot {

void ScreenOutput::set_colours(Colour foreground, Colour background) {
    colour_ = colour_number(foreground);
    background_ = colour_number(background) & 7;
}

// Colours go out only when a character is written in colours other than the
// last ones sent, so a colour set and changed again before any text costs
// nothing.
void ScreenOutput::show_colour() {
    if (!style_.colours) return;
    const int colours = background_ * 16 + colour_;
    if (colours == shown_colours_) return;
    bytes_ += escapes::colour(colour_, background_);
    shown_colours_ = colours;
}

void ScreenOutput::remove_listener(ShownLines* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void ScreenOutput::clear() {
    if (style_.control_sequences) {
        show_colour();
        bytes_ += escapes::kClearScreen;
        if (column_ > 0)
            for (ShownLines* listener : listeners_) listener->line_end(false);
    } else if (column_ > 0) {
        end_line();
    }
    for (ShownLines* listener : listeners_) listener->cleared();
    column_ = 0;
    row_.clear();
    row_colours_ = shown_colours_;
}

// The hard wrap: after the 80th character the next one starts a new line, on
// any screen at least that wide. A UTF-8 character takes one column.
void ScreenOutput::write_text(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            end_line();
            continue;
        }
        if (byte < 0x20 || byte == 0x7f) continue;  // no control character reaches the screen
        if ((byte & 0xC0) != 0x80) {
            if (column_ >= kScreenColumns) {
                wrapping_ = true;
                end_line();
                wrapping_ = false;
            }
            ++column_;
        }
        const std::size_t mark = bytes_.size();
        show_colour();
        bytes_ += c;
        row_.append(bytes_, mark, std::string::npos);
        for (ShownLines* listener : listeners_) listener->put(text.substr(i, 1), colour_, false);
    }
}

void ScreenOutput::end_line() {
    bytes_ += style_.line_end;
    note_line_end();
}

void ScreenOutput::note_line_end() {
    column_ = 0;
    row_.clear();
    row_colours_ = shown_colours_;
    for (ShownLines* listener : listeners_) listener->line_end(wrapping_);
}

void ScreenOutput::interject(std::string_view line, Colour colour) {
    const std::string row = row_;
    const int row_colours = row_colours_;
    const int shown = shown_colours_;
    const int column = column_;
    const int game_colour = colour_;
    if (column_ > 0 && style_.control_sequences) {
        // The prompt is taken back and shown again under the line.
        bytes_ += escapes::kCarriageReturn;
        bytes_ += escapes::kEraseLine;
        column_ = 0;
    } else if (column_ > 0) {
        end_line();
    }
    colour_ = colour_number(colour);
    write_text(line);
    end_line();
    colour_ = game_colour;
    if (row.empty()) return;
    if (row_colours >= 0 && style_.colours) bytes_ += escapes::colour(row_colours % 16, row_colours / 16);
    bytes_ += row;
    row_ = row;
    row_colours_ = row_colours;
    shown_colours_ = shown;
    column_ = column;
}

void ScreenOutput::close() {
    if (column_ > 0) end_line();
    if (style_.colours) bytes_ += escapes::kReset;
}

// ---- The line being typed ------------------------------------------------------

void ScreenOutput::begin_edit() {
    if (column_ >= kScreenColumns) end_line();
    view_ = EditView{};
    view_.start = view_.column = column_;
    prompt_ = row_;
    prompt_colours_ = row_colours_;
    prompt_shown_ = shown_colours_;
}

void ScreenOutput::show_edit(LineEditor& editor) {
    const std::size_t size = editor.size();
    std::size_t from = editor.take_change();
    if (view_.redraw_all) from = 0;
    view_.redraw_all = false;
    if (from != LineEditor::kUnchanged) {
        const int at = view_.start + static_cast<int>(from);
        move_to(at / kScreenColumns, at % kScreenColumns);
        if (view_.shown > from) bytes_ += escapes::kEraseBelow;
        show_colour();
        // As far as the screen's line goes in one write; the next character
        // after the 80th column starts a new line.
        const std::string& text = editor.text();
        const bool one_byte_each = text.size() == size;
        std::size_t byte = editor.byte_of(from);
        for (std::size_t i = from; i < size;) {
            if (view_.column == kScreenColumns) {
                bytes_ += style_.line_end;
                ++view_.row;
                view_.column = 0;
            }
            const std::size_t run = std::min(size - i, static_cast<std::size_t>(kScreenColumns - view_.column));
            std::size_t bytes = run;
            if (!one_byte_each) {
                bytes = 0;
                for (std::size_t k = i; k < i + run; ++k) bytes += editor.lengths()[k];
            }
            bytes_.append(text, byte, bytes);
            byte += bytes;
            view_.column += static_cast<int>(run);
            i += run;
        }
        view_.shown = size;
    }
    const int at = view_.start + static_cast<int>(editor.cursor());
    if (editor.cursor() == size) {
        move_after(at);
    } else {
        move_to(at / kScreenColumns, at % kScreenColumns);
    }
}

// The cursor after the character that ends at `characters` from the start
// of the input's first line: after a last character in column 80 it stays on
// that line, as it does after any text that fills it.
void ScreenOutput::move_after(int characters) {
    if (characters > 0 && characters % kScreenColumns == 0) {
        move_to(characters / kScreenColumns - 1, kScreenColumns);
    } else {
        move_to(characters / kScreenColumns, characters % kScreenColumns);
    }
}

// Cursor moves relative to where it is: to the line's start, up or down, then
// right or left.
void ScreenOutput::move_to(int row, int column) {
    if (row == view_.row && column == view_.column) return;
    if (column == kScreenColumns) {
        // An 80-column screen keeps the cursor on the last cell, a wider one
        // moves it past: either way the next character is written only after
        // a line end.
        move_to(row, kScreenColumns - 1);
        bytes_ += escapes::cursor_right(1);
        view_.column = kScreenColumns;
        return;
    }
    if (row != view_.row) {
        bytes_ += escapes::kCarriageReturn;
        view_.column = 0;
        if (row < view_.row) bytes_ += escapes::cursor_up(view_.row - row);
        for (int down = view_.row; down < row; ++down) bytes_ += escapes::kLineFeed;
        view_.row = row;
    }
    if (column == view_.column) return;
    if (view_.column == kScreenColumns || column == 0) {
        bytes_ += escapes::kCarriageReturn;
        view_.column = 0;
    }
    if (column > view_.column) bytes_ += escapes::cursor_right(column - view_.column);
    if (column < view_.column) bytes_ += escapes::cursor_left(view_.column - column);
    view_.column = column;
}

void ScreenOutput::finish_edit(LineEditor& editor) {
    show_edit(editor);
    move_after(view_.start + static_cast<int>(editor.size()));
    note_typed(editor.text());
    end_line();
}

void ScreenOutput::note_typed(std::string_view typed) {
    if (listeners_.empty()) return;
    int column = view_.start;
    for (std::size_t at = 0; at < typed.size();) {
        // A UTF-8 character whole: its continuation bytes join its first.
        std::size_t length = 1;
        while (at + length < typed.size() && (static_cast<unsigned char>(typed[at + length]) & 0xC0) == 0x80) ++length;
        if (column == kScreenColumns) {
            for (ShownLines* listener : listeners_) listener->line_end(true);
            column = 0;
        }
        for (ShownLines* listener : listeners_) listener->put(typed.substr(at, length), colour_, true);
        ++column;
        at += length;
    }
}

void ScreenOutput::echoed_line(std::string_view line) {
    view_ = EditView{};
    view_.start = column_;
    note_typed(line);
    note_line_end();
}

void ScreenOutput::reshow_edit() {
    bytes_ += escapes::kCarriageReturn;
    if (!prompt_.empty()) {
        if (prompt_colours_ >= 0) bytes_ += escapes::colour(prompt_colours_ % 16, prompt_colours_ / 16);
        bytes_ += prompt_;
        shown_colours_ = prompt_shown_;
    }
    const int prompt_width = view_.start;
    view_ = EditView{};
    view_.start = view_.column = prompt_.empty() ? 0 : prompt_width;
    view_.redraw_all = true;
}

}  // namespace bluedot
