#include "terminal/terminal_console.hpp"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <unistd.h>

#include "screen/escapes.hpp"
#include "terminal/terminal_signals.hpp"

namespace bluedot {
namespace {

constexpr std::size_t kReadChunk = 4096;
constexpr std::int64_t kNanosPerSecond = FrontEnd::kNanosPerSecond;
constexpr std::int64_t kNanosPerMicro = 1000;
// A wait the kernel is asked for may end late: Linux allows a thousandth of
// its length (5 ms on a pause 5) on top of the timer slack of 50 µs, and
// other kernels coalesce timers in the same spirit. A wait longer than a
// millisecond therefore ends that much early, and what is left is waited
// again; the last short wait is late by the slack alone.
constexpr std::int64_t kTimerSlackNs = 100000;
constexpr std::int64_t kWaitWholeNs = 1000000;

std::int64_t now_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kNanosPerSecond + now.tv_nsec;
}

// How much of the `left` nanoseconds before a deadline to wait in one go.
std::int64_t wait_short_of(std::int64_t left) {
    if (left <= kWaitWholeNs) return left;
    return left - left / 1000 - kTimerSlackNs;
}

// Waits until fd (-1: none) can be read or written without blocking, or
// until `limit_ns` nanoseconds have passed (-1: no limit). select(), not
// poll(): macOS's poll() does not work on terminals. The result is select's:
// 1 ready, 0 the time is up, -1 an error in errno.
int wait_ready(int fd, bool writing, std::int64_t limit_ns) {
    if (fd >= FD_SETSIZE) {
        errno = EBADF;
        return -1;
    }
    fd_set watched;
    FD_ZERO(&watched);
    if (fd >= 0) FD_SET(fd, &watched);
    fd_set* const set = fd >= 0 ? &watched : nullptr;
    timeval limit{};
    if (limit_ns >= 0) {
        // Rounded up to whole microseconds, so it never ends early.
        const std::int64_t micros = (limit_ns + kNanosPerMicro - 1) / kNanosPerMicro;
        limit.tv_sec = static_cast<time_t>(micros / 1000000);
        limit.tv_usec = static_cast<suseconds_t>(micros % 1000000);
    }
    return ::select(fd + 1, writing ? nullptr : set, writing ? set : nullptr, nullptr, limit_ns >= 0 ? &limit : nullptr);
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

// The terminal's own line editing, as a shell leaves it for a program that
// reads lines: Enter sends the line, typed keys are echoed and Backspace
// takes one back; signals stay on, and a line end goes out as CR LF.
termios line_modes(termios modes) {
    modes.c_iflag |= ICRNL;
    modes.c_oflag |= OPOST | ONLCR;
    modes.c_lflag |= ICANON | ECHO | ECHOE | ISIG;
    return modes;
}

}  // namespace

TerminalFrontEnd::TerminalFrontEnd(int input_fd, int output_fd, bool colours, bool plain)
    : in_(input_fd), out_(output_fd) {
    tty_output_ = isatty(out_) == 1;
    modes_held_ = tty_output_ && isatty(in_) == 1 && tcgetattr(in_, &original_) == 0;
    const termios own = plain ? line_modes(original_) : raw_modes(original_);
    // Plain mode writes no escape byte, not even the colours' reset.
    const int reset_fd = tty_output_ && colours && !plain ? out_ : -1;
    if (modes_held_ || tty_output_) terminal_signals::hold(in_, reset_fd, &original_, modes_held_ ? &own : nullptr);
    // TCSANOW, not TCSAFLUSH: keys typed before the game took the terminal
    // stay queued, like every other key.
    if (modes_held_ && tcsetattr(in_, TCSANOW, &own) != 0) {
        modes_held_ = false;
        terminal_signals::release();
        if (tty_output_) terminal_signals::hold(in_, reset_fd, &original_, nullptr);
    }
    setup_.keyboard = modes_held_ && !plain;
    setup_.lines_echoed = modes_held_ && plain;
    setup_.plain = plain;
    setup_.style.control_sequences = tty_output_;
    setup_.style.colours = tty_output_ && colours;
    // While the game holds the terminal in raw mode its output processing is
    // off, so a line end is written as carriage return and line feed.
    setup_.style.line_end = setup_.keyboard ? escapes::kLineEnd : escapes::kLineFeed;
}

TerminalFrontEnd::~TerminalFrontEnd() { restore(); }

void TerminalFrontEnd::restore() {
    if (restored_) return;
    restored_ = true;
    if (modes_held_ || tty_output_) terminal_signals::release();
    if (modes_held_) tcsetattr(in_, TCSANOW, &original_);
    modes_held_ = false;
    tty_output_ = false;
}

int TerminalFrontEnd::width() {
    winsize size{};
    if (!tty_output_ || ioctl(out_, TIOCGWINSZ, &size) != 0) return 0;
    return size.ws_col;
}

bool TerminalFrontEnd::write(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(out_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            // A stop and continue behind it is seen at the next wait.
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            wait_ready(out_, true, -1);
        } else {
            // Nobody is there to read it (a hung-up terminal, a closed pipe).
            return false;
        }
    }
    return true;
}

bool TerminalFrontEnd::took_continue() { return terminal_signals::took_continue(); }

// ---- Waiting ----------------------------------------------------------------

TerminalFrontEnd::Nanos TerminalFrontEnd::now() { return now_ns(); }

// Every wait is one select() for the time left to it, computed afresh, so
// that a signal or a wake-up before the end only waits again for what is
// left, and a change of the time of day changes nothing.
TerminalFrontEnd::Woke TerminalFrontEnd::wait_until(bool input, std::optional<Nanos> until) {
    for (;;) {
        const std::int64_t left = until ? std::max<std::int64_t>(*until - now_ns(), 0) : -1;
        const int ready = wait_ready(input ? in_ : -1, false, until ? wait_short_of(left) : -1);
        if (ready < 0) return errno == EINTR ? Woke::Signal : Woke::Failed;
        if (ready > 0) return Woke::Input;
        if (left == 0) return Woke::Time;
    }
}

// A read of nothing (a hang-up, the end of a file) or an error other than an
// interruption ends the input.
TerminalFrontEnd::Read TerminalFrontEnd::read(std::string& bytes) {
    char chunk[kReadChunk];
    const ssize_t n = ::read(in_, chunk, sizeof chunk);
    if (n > 0) {
        bytes.append(chunk, static_cast<std::size_t>(n));
        return Read::Bytes;
    }
    if (n < 0 && errno == EINTR) return Read::Interrupted;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Read::Nothing;
    return Read::Ended;
}

}  // namespace bluedot
