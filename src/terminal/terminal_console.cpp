#include "terminal/terminal_console.hpp"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/timerfd.h>
#endif

#include "console/scripted_console.hpp"
#include "terminal/escapes.hpp"
#include "terminal/terminal_signals.hpp"

namespace bluedot {
namespace {

// How long the bytes after an Escape may take to arrive before the Escape is
// taken as a key of its own: a terminal sends a sequence in one go, a person
// cannot type the next key this fast.
constexpr int kEscapeWaitMs = 30;
constexpr std::size_t kReadChunk = 4096;
// A long text is sent on its way in pieces of about this size.
constexpr std::size_t kOutputChunk = 1 << 16;
// More keys than this waiting unread is no player: later ones are dropped.
constexpr std::size_t kQueueLimit = 1 << 20;
// Reading what the terminal holds stops after this many reads, so a stream
// that never ends cannot keep the game from going on.
constexpr int kDrainReads = 64;
// A piped line keeps at most this many bytes (the prompt takes
// kLongestLine characters of at most four bytes).
constexpr std::size_t kPipedLineBytes = 4 * kLongestLine;
// During a pause piped lines are read ahead (to notice the end of input) up
// to this many.
constexpr std::size_t kPipedLinesAhead = 4096;
constexpr std::int64_t kNanosPerSecond = 1000000000;

std::int64_t now_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kNanosPerSecond + now.tv_nsec;
}

// Raw mode: every key as it is pressed, nothing echoed or translated. ISIG
// stays on, so Ctrl-C and Ctrl-Z do what they always do.
termios raw_modes(termios modes) {
    modes.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON | PARMRK);
    modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    return modes;
}

// A piped line passes through the same decoding as typed keys: control
// characters, escape sequences and broken UTF-8 never reach the game.
std::string typed_characters(std::string_view bytes) {
    KeyDecoder decoder;
    std::deque<std::string> keys;
    decoder.feed(bytes, keys);
    decoder.settle(keys);
    std::string line;
    std::size_t characters = 0;
    for (const std::string& key : keys) {
        if (!is_text_key(key) || characters == kLongestLine) continue;
        line += key;
        ++characters;
    }
    return line;
}

}  // namespace

TerminalConsole::TerminalConsole(int input_fd, int output_fd) : in_(input_fd), out_(output_fd) {
    tty_output_ = isatty(out_) == 1;
    keyboard_ = tty_output_ && isatty(in_) == 1 && tcgetattr(in_, &original_) == 0;
    const termios raw = raw_modes(original_);
    if (keyboard_ || tty_output_)
        terminal_signals::hold(in_, tty_output_ ? out_ : -1, &original_, keyboard_ ? &raw : nullptr);
    // TCSANOW, not TCSAFLUSH: keys typed before the game took the terminal
    // stay queued, like every other key.
    if (keyboard_ && tcsetattr(in_, TCSANOW, &raw) != 0) {
        keyboard_ = false;
        terminal_signals::release();
        if (tty_output_) terminal_signals::hold(in_, out_, &original_, nullptr);
    }
#ifdef __linux__
    timer_fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
#endif
}

TerminalConsole::~TerminalConsole() { restore(); }

void TerminalConsole::restore() {
    if (restored_) return;
    restored_ = true;
    // The shell's prompt starts on a line of its own, in its own colours.
    if (column_ > 0) end_line();
    if (tty_output_) buffer_ += escapes::kReset;
    flush();
    if (keyboard_ || tty_output_) terminal_signals::release();
    if (keyboard_) tcsetattr(in_, TCSANOW, &original_);
    keyboard_ = false;
    tty_output_ = false;
    if (timer_fd_ >= 0) close(timer_fd_);
    timer_fd_ = -1;
}

void TerminalConsole::warn_if_narrow() {
    if (!tty_output_) return;
    winsize size{};
    if (ioctl(out_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_col >= kScreenColumns) return;
    print_line("Laid out for 80 columns; this terminal is " + std::to_string(size.ws_col) +
               " wide. Press a key to play on.");
    wait_key();
}

// ---- Output -----------------------------------------------------------------

void TerminalConsole::set_text_mode() {}

void TerminalConsole::set_colour(int foreground) { colour_ = foreground & 15; }

void TerminalConsole::set_colours(int foreground, int background) {
    colour_ = foreground & 15;
    background_ = background & 7;
}

// Colours go out only when a character is written in colours other than the
// last ones sent, so a colour set and changed again before any text costs
// nothing.
void TerminalConsole::show_colour() {
    if (!tty_output_) return;
    const int colours = background_ * 16 + colour_;
    if (colours == shown_colour_) return;
    buffer_ += escapes::colour(colour_, background_);
    shown_colour_ = colours;
}

void TerminalConsole::clear_screen() {
    if (tty_output_) {
        show_colour();
        buffer_ += escapes::kClearScreen;
    } else if (column_ > 0) {
        end_line();
    }
    column_ = 0;
    row_.clear();
    row_colour_ = shown_colour_;
}

// The hard wrap: after the 80th character the next one starts a new line, in
// any terminal at least that wide. A UTF-8 character takes one column.
void TerminalConsole::write_text(std::string_view text) {
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            end_line();
            continue;
        }
        if (byte < 0x20 || byte == 0x7f) continue;  // no control character reaches the screen
        if ((byte & 0xC0) != 0x80) {
            if (column_ >= kScreenColumns) end_line();
            ++column_;
        }
        const std::size_t mark = buffer_.size();
        show_colour();
        buffer_ += c;
        row_.append(buffer_, mark, std::string::npos);
    }
    if (buffer_.size() >= kOutputChunk) flush();
}

// While the game holds the terminal its output processing is off, so a line
// end is written as carriage return and line feed.
void TerminalConsole::end_line() {
    buffer_ += keyboard_ ? escapes::kLineEnd : escapes::kLineFeed;
    column_ = 0;
    row_.clear();
    row_colour_ = shown_colour_;
}

void TerminalConsole::print_line(std::string_view text) {
    write_text(text);
    end_line();
}

void TerminalConsole::print_inline(std::string_view text) { write_text(text); }

void TerminalConsole::flush() {
    std::size_t done = 0;
    while (!output_broken_ && done < buffer_.size()) {
        const ssize_t n = ::write(out_, buffer_.data() + done, buffer_.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            after_signal();
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd writable{out_, POLLOUT, 0};
            ::poll(&writable, 1, -1);
        } else {
            // Nobody is there to read it (a hung-up terminal, a closed pipe).
            output_broken_ = true;
        }
    }
    buffer_.clear();
}

// ---- Waiting ----------------------------------------------------------------

void TerminalConsole::arm_timer(int seconds) {
    deadline_ns_ = now_ns() + static_cast<std::int64_t>(seconds) * kNanosPerSecond;
#ifdef __linux__
    if (timer_fd_ < 0) return;
    itimerspec when{};
    when.it_value.tv_sec = static_cast<time_t>(deadline_ns_ / kNanosPerSecond);
    when.it_value.tv_nsec = static_cast<long>(deadline_ns_ % kNanosPerSecond);
    timerfd_settime(timer_fd_, TFD_TIMER_ABSTIME, &when, nullptr);
#endif
}

void TerminalConsole::disarm_timer() {
#ifdef __linux__
    if (timer_fd_ < 0) return;
    itimerspec never{};
    timerfd_settime(timer_fd_, 0, &never, nullptr);
    std::uint64_t expirations = 0;
    const ssize_t n = ::read(timer_fd_, &expirations, sizeof expirations);
    static_cast<void>(n);
#endif
}

TerminalConsole::Ready TerminalConsole::wait_for(bool input, bool clock, int moment_ms) {
    pollfd fds[2]{};
    nfds_t count = 0;
    int input_at = -1;
    int clock_at = -1;
    if (input) {
        fds[count] = pollfd{in_, POLLIN, 0};
        input_at = static_cast<int>(count++);
    }
    int timeout = moment_ms;
    if (clock && timer_fd_ >= 0) {
        fds[count] = pollfd{timer_fd_, POLLIN, 0};
        clock_at = static_cast<int>(count++);
    } else if (clock) {
        // Without a timer descriptor poll's own timeout measures the pause,
        // rounded up so it never ends early.
        const std::int64_t left = deadline_ns_ - now_ns();
        if (left <= 0) return Ready::Clock;
        const int left_ms = static_cast<int>((left + 999999) / 1000000);
        timeout = timeout < 0 ? left_ms : std::min(timeout, left_ms);
    }
    const int ready = ::poll(fds, count, timeout);
    if (ready < 0) {
        if (errno == EINTR) {
            after_signal();
        } else {
            ended_ = true;
        }
        return Ready::Signal;
    }
    if (input_at >= 0 && fds[input_at].revents != 0) return Ready::Input;
    if (clock_at >= 0 && fds[clock_at].revents != 0) return Ready::Clock;
    if (clock && timer_fd_ < 0 && now_ns() >= deadline_ns_) return Ready::Clock;
    return Ready::Moment;
}

void TerminalConsole::after_signal() {
    if (!terminal_signals::took_continue()) return;
    // Back from a stop: the shell may have changed the colours.
    continued_ = true;
    shown_colour_ = -1;
}

// ---- Keys -------------------------------------------------------------------

void TerminalConsole::push_keys(std::string_view bytes) {
    const std::size_t before = keys_.size();
    decoder_.feed(bytes, keys_);
    while (keys_.size() > kQueueLimit) keys_.pop_back();
    keys_arrived_ += keys_.size() > before ? keys_.size() - before : 0;
}

void TerminalConsole::settle_keys() {
    const std::size_t before = keys_.size();
    decoder_.settle(keys_);
    keys_arrived_ += keys_.size() - before;
}

// One read of what the terminal holds. A read of nothing (a hang-up) or an
// error other than an interruption ends the input.
void TerminalConsole::read_keys() {
    char bytes[kReadChunk];
    for (;;) {
        const ssize_t n = ::read(in_, bytes, sizeof bytes);
        if (n > 0) return push_keys(std::string_view(bytes, static_cast<std::size_t>(n)));
        if (n < 0 && errno == EINTR) {
            after_signal();
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        ended_ = true;
        return settle_keys();
    }
}

// Everything the terminal holds joins the queue; an Escape at the end gets
// its moment to show whether a sequence follows (unless told not to wait).
void TerminalConsole::drain(bool settle) {
    for (int reads = 0; reads < kDrainReads && !ended_;) {
        const Ready ready = wait_for(true, false, settle && decoder_.pending() ? kEscapeWaitMs : 0);
        if (ready == Ready::Input) {
            read_keys();
            ++reads;
        } else if (ready == Ready::Moment) {
            if (settle) settle_keys();
            break;
        }
    }
}

// Waits until a key arrives that was not there before, the pause's clock
// runs out (when timed), the input ends, or (when asked) the game is
// continued after a stop.
TerminalConsole::Wake TerminalConsole::wait_for_key(bool timed, bool until_continued) {
    const std::uint64_t before = keys_arrived_;
    for (;;) {
        if (keys_arrived_ > before) return Wake::Key;
        if (ended_) return Wake::Ended;
        switch (wait_for(true, timed, decoder_.pending() ? kEscapeWaitMs : -1)) {
        case Ready::Input:
            read_keys();
            break;
        case Ready::Clock:
            return Wake::Time;
        case Ready::Moment:
            settle_keys();
            break;
        case Ready::Signal:
            if (until_continued && continued_) return Wake::Continued;
            break;
        }
    }
}

void TerminalConsole::pause(int seconds) {
    flush();
    if (!keyboard_) return pause_piped(seconds);
    // Keys already waiting are queued first, so that only a new one ends the
    // pause.
    drain(true);
    if (ended_ || seconds <= 0) return;
    arm_timer(seconds);
    wait_for_key(true);
    disarm_timer();
}

std::string TerminalConsole::poll_key() {
    if (keyboard_) drain(false);
    if (keys_.empty()) return std::string();
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

std::optional<std::string> TerminalConsole::wait_key() {
    flush();
    if (!keyboard_) {
        // From a pipe every line stands for one key.
        std::optional<std::string> line = next_piped_line();
        if (line && line->empty()) return std::string(keys::kEnter);
        return line;
    }
    drain(true);
    while (keys_.empty()) {
        if (wait_for_key(false) == Wake::Ended && keys_.empty()) return std::nullopt;
    }
    return poll_key();
}

// ---- Line input ---------------------------------------------------------------

std::optional<std::string> TerminalConsole::read_line(std::string_view prompt, bool question_mark) {
    print_inline(prompt);
    if (question_mark) print_inline("? ");
    if (keyboard_) return edit_line(nullptr);
    std::optional<std::string> line = next_piped_line();
    if (!line) return std::nullopt;
    // Echoed as if typed, so a piped game reads like a session.
    print_line(*line);
    return trim_blanks(*line);
}

std::optional<std::string> TerminalConsole::read_command_line() {
    if (!keyboard_) return read_line("", false);
    std::optional<std::string> line = edit_line(&history_);
    if (line) history_.add(*line);
    return line;
}

std::optional<std::string> TerminalConsole::edit_line(const History* history) {
    // A prompt that filled its line leaves the input to start the next one.
    if (column_ >= kScreenColumns) end_line();
    LineEditor editor(history);
    EditView view;
    view.start = view.column = column_;
    const std::string prompt = row_;
    const int prompt_colour = row_colour_;
    const int prompt_shown = shown_colour_;
    continued_ = false;
    for (;;) {
        if (keys_.empty()) {
            redraw(editor, view);
            flush();
            drain(true);
            if (keys_.empty() && wait_for_key(false, true) == Wake::Ended && keys_.empty()) {
                finish_line(editor, view);
                return std::nullopt;
            }
            if (continued_) {
                // Back from a stop, on whatever line the shell left: the
                // prompt and the line so far are shown again from the left.
                continued_ = false;
                buffer_ += escapes::kCarriageReturn;
                if (!prompt.empty()) {
                    if (prompt_colour >= 0) buffer_ += escapes::colour(prompt_colour % 16, prompt_colour / 16);
                    buffer_ += prompt;
                    shown_colour_ = prompt_shown;
                }
                const int prompt_width = view.start;
                view = EditView{};
                view.start = view.column = prompt.empty() ? 0 : prompt_width;
                view.redraw_all = true;
            }
            continue;
        }
        const std::string key = std::move(keys_.front());
        keys_.pop_front();
        const LineEditor::Outcome outcome = editor.press(key);
        if (outcome == LineEditor::Outcome::Submitted) {
            finish_line(editor, view);
            return trim_blanks(editor.text());
        }
        if (outcome == LineEditor::Outcome::Ended) {
            ended_ = true;
            finish_line(editor, view);
            return std::nullopt;
        }
    }
}

// Brings the screen up to date with the line: from the first changed
// character on, everything is written again, the rest of the old line
// erased, and the cursor put where the editor has it.
void TerminalConsole::redraw(LineEditor& editor, EditView& view) {
    const std::vector<std::string>& characters = editor.characters();
    std::size_t from = editor.take_change();
    if (view.redraw_all) from = 0;
    view.redraw_all = false;
    if (from != LineEditor::kUnchanged) {
        const int at = view.start + static_cast<int>(from);
        move_to(view, at / kScreenColumns, at % kScreenColumns);
        if (view.shown > from) buffer_ += escapes::kEraseBelow;
        show_colour();
        for (std::size_t i = from; i < characters.size(); ++i) {
            if (view.column == kScreenColumns) {
                buffer_ += escapes::kLineEnd;
                ++view.row;
                view.column = 0;
            }
            buffer_ += characters[i];
            ++view.column;
        }
        view.shown = characters.size();
    }
    const int at = view.start + static_cast<int>(editor.cursor());
    // The cursor after a last character in column 80 stays on that line, as
    // it does after any text that fills it.
    if (editor.cursor() == characters.size() && at > 0 && at % kScreenColumns == 0) {
        move_to(view, at / kScreenColumns - 1, kScreenColumns);
    } else {
        move_to(view, at / kScreenColumns, at % kScreenColumns);
    }
}

// Cursor moves relative to where it is: to the line's start, up or down, then
// right or left.
void TerminalConsole::move_to(EditView& view, int row, int column) {
    if (row == view.row && column == view.column) return;
    if (column == kScreenColumns) {
        // An 80-column terminal keeps the cursor on the last cell, a wider
        // one moves it past: either way the next character is written only
        // after a line end.
        move_to(view, row, kScreenColumns - 1);
        buffer_ += escapes::cursor_right(1);
        view.column = kScreenColumns;
        return;
    }
    if (row != view.row) {
        buffer_ += escapes::kCarriageReturn;
        view.column = 0;
        if (row < view.row) buffer_ += escapes::cursor_up(view.row - row);
        for (int down = view.row; down < row; ++down) buffer_ += escapes::kLineFeed;
        view.row = row;
    }
    if (column == view.column) return;
    if (view.column == kScreenColumns || column == 0) {
        buffer_ += escapes::kCarriageReturn;
        view.column = 0;
    }
    if (column > view.column) buffer_ += escapes::cursor_right(column - view.column);
    if (column < view.column) buffer_ += escapes::cursor_left(view.column - column);
    view.column = column;
}

// Enter (or the end of input): the whole line shown, the cursor after it,
// then the line ends.
void TerminalConsole::finish_line(LineEditor& editor, EditView& view) {
    redraw(editor, view);
    const int end = view.start + static_cast<int>(editor.characters().size());
    if (end > 0 && end % kScreenColumns == 0) {
        move_to(view, end / kScreenColumns - 1, kScreenColumns);
    } else {
        move_to(view, end / kScreenColumns, end % kScreenColumns);
    }
    end_line();
}

// ---- Input from a pipe or a file ----------------------------------------------

// One read from the input, split into lines; false when nothing was there
// (only when not asked to wait).
bool TerminalConsole::read_piped(bool wait) {
    if (!wait && wait_for(true, false, 0) != Ready::Input) return false;
    char bytes[kReadChunk];
    const ssize_t n = ::read(in_, bytes, sizeof bytes);
    if (n < 0 && errno == EINTR) {
        after_signal();
        return true;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        if (wait) wait_for(true, false, -1);
        return false;
    }
    if (n <= 0) {
        // The last line may lack its line end.
        ended_ = true;
        if (!piped_partial_.empty()) piped_lines_.push_back(std::move(piped_partial_));
        piped_partial_.clear();
        return true;
    }
    for (char c : std::string_view(bytes, static_cast<std::size_t>(n))) {
        if (c == '\n') {
            if (!piped_partial_.empty() && piped_partial_.back() == '\r') piped_partial_.pop_back();
            piped_lines_.push_back(std::move(piped_partial_));
            piped_partial_.clear();
        } else if (piped_partial_.size() < kPipedLineBytes) {
            piped_partial_ += c;
        }
    }
    return true;
}

std::optional<std::string> TerminalConsole::next_piped_line() {
    flush();
    while (piped_lines_.empty() && !ended_) read_piped(true);
    if (piped_lines_.empty()) return std::nullopt;
    std::string line = typed_characters(piped_lines_.front());
    piped_lines_.pop_front();
    return line;
}

// Nobody presses keys into a pipe, so the pause runs its full length; but the
// input is read ahead meanwhile, and once it has ended there is no one to
// pace the game for.
void TerminalConsole::pause_piped(int seconds) {
    if (ended_ || seconds <= 0) return;
    arm_timer(seconds);
    for (;;) {
        const bool read_ahead = piped_lines_.size() < kPipedLinesAhead;
        const Ready ready = wait_for(read_ahead, true, -1);
        if (ready == Ready::Clock || ended_) break;
        if (ready == Ready::Input) read_piped(false);
        if (ended_) break;
    }
    disarm_timer();
}

}  // namespace bluedot
