#include "terminal/terminal_signals.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

#include "screen/escapes.hpp"

namespace bluedot::terminal_signals {
namespace {

// Signal handlers cannot reach the console object, so what they need is kept
// here, set before any handler is installed.
struct Held {
    int input_fd = -1;
    int output_fd = -1;
    termios original{};
    termios raw{};
};
Held held;
volatile sig_atomic_t raw_wanted = 0;
volatile sig_atomic_t continued = 0;

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];
struct sigaction previous[kSignalCount];
bool installed[kSignalCount] = {};

void give_terminal_back() {
    if (raw_wanted) tcsetattr(held.input_fd, TCSANOW, &held.original);
    if (held.output_fd >= 0) {
        const ssize_t written = write(held.output_fd, escapes::kReset, std::strlen(escapes::kReset));
        static_cast<void>(written);
    }
}

void set_action(int signal_number, void (*handler)(int)) {
    struct sigaction action{};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
}

// SIGINT, SIGTERM, SIGHUP, SIGQUIT: the terminal back, then the signal again
// with its default action, which ends the program as the sender meant.
void on_ending_signal(int signal_number) {
    give_terminal_back();
    set_action(signal_number, SIG_DFL);
    raise(signal_number);
}

void on_continue(int) {
    const int saved_errno = errno;
    if (raw_wanted) tcsetattr(held.input_fd, TCSANOW, &held.raw);
    continued = 1;
    errno = saved_errno;
}

// Ctrl-Z: the terminal back, then really stop; the game goes on from here
// once continued.
void on_stop(int signal_number) {
    const int saved_errno = errno;
    give_terminal_back();
    set_action(signal_number, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, signal_number);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(signal_number);
    // Continued (or the stop was refused, as it is for an orphaned process
    // group): raw mode again either way.
    set_action(signal_number, on_stop);
    on_continue(SIGCONT);
    errno = saved_errno;
}

void (*handler_for(int signal_number))(int) {
    if (signal_number == SIGTSTP) return on_stop;
    if (signal_number == SIGCONT) return on_continue;
    return on_ending_signal;
}

}  // namespace

void hold(int input_fd, int output_fd, const termios* original, const termios* raw) {
    held.input_fd = input_fd;
    held.output_fd = output_fd;
    if (raw != nullptr) {
        held.original = *original;
        held.raw = *raw;
        raw_wanted = 1;
    }
    for (int i = 0; i < kSignalCount; ++i) {
        if (sigaction(kSignals[i], nullptr, &previous[i]) != 0) continue;
        if (previous[i].sa_handler == SIG_IGN) continue;
        set_action(kSignals[i], handler_for(kSignals[i]));
        installed[i] = true;
    }
}

void release() {
    raw_wanted = 0;
    for (int i = 0; i < kSignalCount; ++i) {
        if (installed[i]) sigaction(kSignals[i], &previous[i], nullptr);
        installed[i] = false;
    }
}

bool took_continue() {
    if (!continued) return false;
    continued = 0;
    return true;
}

}  // namespace bluedot::terminal_signals
