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

#include "screen/escapes.hpp"
#include "terminal/terminal_signals.hpp"

namespace bluedot {
namespace {

constexpr std::size_t kReadChunk = 4096;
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

}  // namespace

TerminalConsole::TerminalConsole(int input_fd, int output_fd, bool colours) : in_(input_fd), out_(output_fd) {
    tty_output_ = isatty(out_) == 1;
    keyboard_ = tty_output_ && isatty(in_) == 1 && tcgetattr(in_, &original_) == 0;
    const termios raw = raw_modes(original_);
    const int reset_fd = tty_output_ && colours ? out_ : -1;
    if (keyboard_ || tty_output_) terminal_signals::hold(in_, reset_fd, &original_, keyboard_ ? &raw : nullptr);
    // TCSANOW, not TCSAFLUSH: keys typed before the game took the terminal
    // stay queued, like every other key.
    if (keyboard_ && tcsetattr(in_, TCSANOW, &raw) != 0) {
        keyboard_ = false;
        terminal_signals::release();
        if (tty_output_) terminal_signals::hold(in_, reset_fd, &original_, nullptr);
    }
#ifdef __linux__
    timer_fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
#endif
    Setup setup;
    setup.keyboard = keyboard_;
    setup.style.control_sequences = tty_output_;
    setup.style.colours = tty_output_ && colours;
    // While the game holds the terminal its output processing is off, so a
    // line end is written as carriage return and line feed.
    setup.style.line_end = keyboard_ ? escapes::kLineEnd : escapes::kLineFeed;
    set_up(setup);
}

TerminalConsole::~TerminalConsole() { restore(); }

void TerminalConsole::restore() {
    if (restored_) return;
    restored_ = true;
    // The shell's prompt starts on a line of its own, in its own colours.
    close_screen();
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
    if (ioctl(out_, TIOCGWINSZ, &size) != 0) return;
    StreamConsole::warn_if_narrow(size.ws_col);
}

bool TerminalConsole::send(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(out_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            after_signal();
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd writable{out_, POLLOUT, 0};
            ::poll(&writable, 1, -1);
        } else {
            // Nobody is there to read it (a hung-up terminal, a closed pipe).
            return false;
        }
    }
    return true;
}

bool TerminalConsole::took_continue() { return terminal_signals::took_continue(); }

// ---- Waiting ----------------------------------------------------------------

void TerminalConsole::arm_clock(int seconds) {
    deadline_ns_ = now_ns() + static_cast<std::int64_t>(seconds) * kNanosPerSecond;
#ifdef __linux__
    if (timer_fd_ < 0) return;
    itimerspec when{};
    when.it_value.tv_sec = static_cast<time_t>(deadline_ns_ / kNanosPerSecond);
    when.it_value.tv_nsec = static_cast<long>(deadline_ns_ % kNanosPerSecond);
    timerfd_settime(timer_fd_, TFD_TIMER_ABSTIME, &when, nullptr);
#endif
}

void TerminalConsole::disarm_clock() {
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
    if (ready < 0) return errno == EINTR ? Ready::Signal : Ready::Failed;
    if (input_at >= 0 && fds[input_at].revents != 0) return Ready::Input;
    if (clock_at >= 0 && fds[clock_at].revents != 0) return Ready::Clock;
    if (clock && timer_fd_ < 0 && now_ns() >= deadline_ns_) return Ready::Clock;
    return Ready::Moment;
}

// A read of nothing (a hang-up, the end of a file) or an error other than an
// interruption ends the input.
TerminalConsole::Read TerminalConsole::read_input(std::string& bytes) {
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
