// A first, plain terminal console: colours and the 80-column wrap, lines read
// as the terminal's own line discipline gives them.
#include "terminal/terminal_console.hpp"

#include <poll.h>
#include <unistd.h>

#include "console/scripted_console.hpp"

namespace bluedot {
namespace {
constexpr int kSgr[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
}

TerminalConsole::TerminalConsole(int input_fd, int output_fd) : in_(input_fd), out_(output_fd) {}
TerminalConsole::~TerminalConsole() { restore(); }

void TerminalConsole::restore() {
    buffer_ += "\x1b[0m";
    flush();
}

void TerminalConsole::flush() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t n = ::write(out_, buffer_.data() + done, buffer_.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    buffer_.clear();
}

void TerminalConsole::set_text_mode() {}
void TerminalConsole::set_colour(int foreground) {
    colour_ = foreground;
    buffer_ += "\x1b[" + std::to_string(kSgr[foreground & 15]) + ";40m";
}
void TerminalConsole::set_colours(int foreground, int) { set_colour(foreground); }
void TerminalConsole::clear_screen() {
    buffer_ += "\x1b[2J\x1b[H";
    column_ = 0;
}
void TerminalConsole::write_text(std::string_view text) {
    for (char c : text) {
        if (column_ == kScreenColumns) {
            buffer_ += "\r\n";
            column_ = 0;
        }
        buffer_ += c;
        ++column_;
    }
}
void TerminalConsole::print_line(std::string_view text) {
    write_text(text);
    buffer_ += "\r\n";
    column_ = 0;
}
void TerminalConsole::print_inline(std::string_view text) { write_text(text); }

std::optional<std::string> TerminalConsole::read_line(std::string_view prompt, bool question_mark) {
    print_inline(prompt);
    if (question_mark) print_inline("? ");
    flush();
    if (ended_) return std::nullopt;
    std::string line;
    char c;
    for (;;) {
        const ssize_t n = ::read(in_, &c, 1);
        if (n <= 0) {
            ended_ = true;
            if (line.empty()) return std::nullopt;
            break;
        }
        if (c == '\n') break;
        line += c;
    }
    column_ = 0;
    return trim_blanks(line);
}

void TerminalConsole::pause(int seconds) {
    flush();
    if (ended_) return;
    ::poll(nullptr, 0, seconds * 1000);
}

std::string TerminalConsole::poll_key() { return std::string(); }

std::optional<std::string> TerminalConsole::wait_key() {
    flush();
    if (ended_) return std::nullopt;
    char c;
    if (::read(in_, &c, 1) <= 0) {
        ended_ = true;
        return std::nullopt;
    }
    return std::string(1, c);
}

}  // namespace bluedot
