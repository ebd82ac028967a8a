/*
 * Feeds scripted keys to the game and keeps what the game shows. type_line and press_key queue
 * keys, and read_line, poll_key and wait_key take them from the front. Shown text goes through
 * write_text, which adds it to the record and the screen together. A colour setter only stores the
 * colour; its marker is written when a character appears in a colour other than the last marked
 * one. After keep_nothing, output is dropped but keys are still used up.
 */
#include "scripted_console.hpp"

namespace bluedot {

ScriptedConsole::ScriptedConsole(Colour starting_colour)
    : colour_(starting_colour), marked_colour_(starting_colour) {}

// Each byte becomes one key, so a letter beyond ASCII is queued in pieces that read_line joins
// again.
void ScriptedConsole::type_line(std::string_view line) {
    for (char c : line) keys_.emplace_back(1, c);
    keys_.emplace_back("\n");
}

void ScriptedConsole::press_key(std::string key) { keys_.push_back(std::move(key)); }

void ScriptedConsole::set_text_mode() {}

void ScriptedConsole::set_colour(Colour foreground) { colour_ = foreground; }

void ScriptedConsole::set_colours(Colour foreground, Colour /*background*/) { colour_ = foreground; }

void ScriptedConsole::clear_screen() {
    if (!keeping_) return;
    record_ += "{clear}";
    // One empty line must remain, since write_text adds to screen_.back().
    screen_.assign(1, std::string());
    column_ = 0;
}

void ScriptedConsole::write_text(std::string_view text) {
    if (!keeping_) return;
    for (char c : text) {
        if (colour_ != marked_colour_) {
            record_ += '{' + std::to_string(colour_number(colour_)) + '}';
            marked_colour_ = colour_;
        }
        record_ += c;
        if (c == '{') record_ += '{';
        // UTF-8 continuation bytes take no column of their own.
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) {
            screen_.back() += c;
            continue;
        }
        // The wrap waits for the next character: a line of exactly 80 stays the last one, and a
        // line end after it leaves no blank line between.
        if (column_ == kScreenColumns) {
            screen_.emplace_back();
            column_ = 0;
        }
        screen_.back() += c;
        ++column_;
    }
}

void ScriptedConsole::end_line() {
    if (!keeping_) return;
    record_ += '\n';
    screen_.emplace_back();
    column_ = 0;
}

void ScriptedConsole::print_line(std::string_view text) {
    write_text(text);
    end_line();
}

void ScriptedConsole::print_inline(std::string_view text) { write_text(text); }

std::optional<std::string> ScriptedConsole::read_line(std::string_view prompt, bool question_mark) {
    print_inline(prompt);
    if (question_mark) print_inline("? ");
    if (keys_.empty()) return std::nullopt;
    std::string typed;
    while (!keys_.empty()) {
        std::string key = std::move(keys_.front());
        keys_.pop_front();
        if (key == "\n" || key == "\r") {
            print_line(typed);
            return trim_blanks(typed);
        }
        if (key == "\b" || key == "\x7f") {
            // Backspace takes the whole last character, UTF-8 included.
            while (!typed.empty() && (static_cast<unsigned char>(typed.back()) & 0xC0) == 0x80)
                typed.pop_back();
            if (!typed.empty()) typed.pop_back();
            continue;
        }
        // An empty key is skipped here too, as its key[0] is the zero byte.
        if (static_cast<unsigned char>(key[0]) < 0x20) continue;  // keys that type nothing
        typed += key;
    }
    // The input ended in the middle of a line: that line still counts.
    print_line(typed);
    return trim_blanks(typed);
}

void ScriptedConsole::pause(int seconds) {
    if (keeping_) record_ += "{pause " + std::to_string(seconds) + '}';
}

std::string ScriptedConsole::poll_key() {
    if (keys_.empty()) return std::string();
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

std::optional<std::string> ScriptedConsole::wait_key() {
    // With no key left there is no marker either, so {key} stands for a key really taken.
    if (keys_.empty()) return std::nullopt;
    if (keeping_) record_ += "{key}";
    return poll_key();
}

}  // namespace bluedot
