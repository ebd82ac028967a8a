/*
 * Forks twice for each session: a session process takes the new terminal as its controlling one,
 * and its child becomes the foreground job that runs the given function or program. What the test
 * learns comes over up to three descriptors: the program's output, lines sent through Link, and
 * status lines from the session process. pump() moves their bytes into three strings, and
 * wait_until() repeats pump() until a condition on those strings or on ending_ holds or time runs
 * out. The first status line must be the process id, since start() takes it before any later wait
 * looks for stops and endings.
 */
#include "pty_session.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>
// openpty() is BSD's, not POSIX's: every system has it, in a header of its own.
#if defined(__APPLE__) || defined(__NetBSD__) || defined(__OpenBSD__)
#include <util.h>
#elif defined(__FreeBSD__) || defined(__DragonFly__)
#include <libutil.h>
#else
#include <pty.h>
#endif

namespace pty_test {
namespace {

using Clock = std::chrono::steady_clock;

// At a wait's end, how many more reads take what had already arrived (a
// game that writes without end still lets the wait end).
constexpr int kLastReads = 64;

// A write may take part of the bytes or be interrupted, so it loops until all are gone. On any
// other failure the rest is dropped without a word to the caller.
void write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Waits until one of the descriptors (-1: none) can be read, or written, or
// until timeout_ms passes; false when none can. select(), not poll(): macOS's
// poll() does not work on a pseudo-terminal.
bool wait_ready(std::initializer_list<int> fds, bool writing, int timeout_ms, fd_set& ready) {
    FD_ZERO(&ready);
    int highest = -1;
    for (int fd : fds) {
        if (fd < 0) continue;
        FD_SET(fd, &ready);
        highest = std::max(highest, fd);
    }
    // 1500 ms becomes 1 s and 500000 µs. With no descriptor to watch, select() simply sleeps this
    // long, so callers that loop don't spin. The set means something only when the result is true.
    timeval limit{timeout_ms / 1000, (timeout_ms % 1000) * 1000};
    return select(highest + 1, writing ? nullptr : &ready, writing ? &ready : nullptr, nullptr, &limit) > 0;
}

// Takes the variable by reference and leaves -1 in it, so a second call does nothing and the waits
// skip it.
void close_fd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// The session process: it owns the terminal like a shell, runs the program
// as its foreground job and tells the test what becomes of it.
[[noreturn]] void run_session(const std::function<void()>& run, int slave, int status, int input, int output) {
    // TIOCSCTTY works only for a session leader that has no terminal yet, so setsid() must come
    // first.
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        sigset_t quiet;
        // The child's new group is still in the background, where tcsetpgrp() raises SIGTTOU and
        // would stop it. With the signal blocked the call goes through.
        sigemptyset(&quiet);
        sigaddset(&quiet, SIGTTOU);
        sigprocmask(SIG_BLOCK, &quiet, nullptr);
        tcsetpgrp(slave, getpid());
        sigprocmask(SIG_UNBLOCK, &quiet, nullptr);
        // The copies dup2() makes don't carry the close-on-exec flag, so they stay open across
        // execv() while the originals close.
        dup2(input >= 0 ? input : slave, STDIN_FILENO);
        dup2(output >= 0 ? output : slave, STDOUT_FILENO);
        dup2(slave, STDERR_FILENO);
        close(status);
        run();
        // _exit() skips the exit handlers and buffered output inherited from the test process.
        _exit(0);
    }
    // Parent and child both set the group, so it exists whichever of them runs first.
    setpgid(child, child);
    // The hang-up of the terminal is the program's to handle, not ours.
    signal(SIGHUP, SIG_IGN);
    char line[64];
    std::snprintf(line, sizeof line, "pid %d\n", static_cast<int>(child));
    write_all(status, line);
    for (;;) {
        int how = 0;
        // Without WUNTRACED and WCONTINUED, waitpid() would return only at the program's end, and
        // stops and continues would go untold.
        if (waitpid(child, &how, WUNTRACED | WCONTINUED) < 0) {
            if (errno == EINTR) continue;
            _exit(1);
        }
        if (WIFSTOPPED(how)) {
            write_all(status, "stopped\n");
        } else if (WIFCONTINUED(how)) {
            write_all(status, "continued\n");
        } else {
            std::snprintf(line, sizeof line, "%s %d\n", WIFEXITED(how) ? "exit" : "signal",
                          WIFEXITED(how) ? WEXITSTATUS(how) : WTERMSIG(how));
            write_all(status, line);
            _exit(0);
        }
    }
}

}  // namespace

bool pipe_closed_on_exec(int fds[2]) {
    if (pipe(fds) != 0) return false;
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    fcntl(fds[1], F_SETFD, FD_CLOEXEC);
    return true;
}

void Link::report(const std::string& line) const { write_all(report_fd_, line + "\n"); }

// The byte's value doesn't matter. Only an interrupted read is tried again; end of file or another
// error ends the wait too.
void Link::wait_go() const {
    char byte = 0;
    while (read(go_fd_, &byte, 1) < 0 && errno == EINTR) {
    }
}

PtySession::PtySession(std::function<void(const Link&)> body, Options options) {
    int report[2] = {-1, -1};
    int go[2] = {-1, -1};
    if (!pipe_closed_on_exec(report) || !pipe_closed_on_exec(go)) return;
    start(
        [&] {
            close(report[0]);
            close(go[1]);
            try {
                body(Link(report[1], go[0]));
            } catch (...) {
                // Keeps an exception from unwinding into the forked copy of the test, and gives a
                // status that differs from the 0 of a normal return.
                _exit(3);
            }
        },
        options);
    // The test drops its copies of the child's ends; report_ reaches end of file only once no
    // process holds the write end.
    close(report[1]);
    close(go[0]);
    report_ = report[0];
    go_ = go[1];
}

PtySession::PtySession(const char* program, Options options) {
    std::vector<std::string> words = options.arguments;
    words.insert(words.begin(), program);
    start(
        [&words, &options] {
            for (const std::string& setting : options.environment) {
                // Splits at the first equals sign: "A=b=c" sets A to "b=c". A setting without one
                // gets an empty value, and a variable already there is replaced.
                const std::size_t equals = setting.find('=');
                setenv(setting.substr(0, equals).c_str(), equals == std::string::npos ? "" : setting.c_str() + equals + 1, 1);
            }
            std::vector<char*> argv;
            for (std::string& word : words) argv.push_back(word.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv() fails, so a program that can't be started shows up as exit
            // status 127.
            _exit(127);
        },
        options);
}

void PtySession::start(const std::function<void()>& run, Options options) {
    winsize size{};
    size.ws_col = options.columns;
    size.ws_row = options.rows;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(slave_, F_SETFD, FD_CLOEXEC);
    // Read before the fork, so no program has had a chance to change the modes. slave_ stays open
    // in the test, which lets modes() ask again after the program has ended.
    tcgetattr(slave_, &initial_);
    int status[2] = {-1, -1};
    int in_pipe[2] = {-1, -1};
    int out_pipe[2] = {-1, -1};
    pipe_closed_on_exec(status);
    if (options.input_from_pipe) pipe_closed_on_exec(in_pipe);
    if (options.output_to_pipe) pipe_closed_on_exec(out_pipe);
    session_ = fork();
    if (session_ == 0) {
        // A copy of the master kept here would hold the terminal open after hang_up() closes the
        // test's own.
        close(master_);
        close(status[0]);
        if (in_pipe[1] >= 0) close(in_pipe[1]);
        if (out_pipe[0] >= 0) close(out_pipe[0]);
        run_session(run, slave_, status[1], in_pipe[0], out_pipe[1]);
    }
    close(status[1]);
    status_ = status[0];
    // Without pipes, input_ and output_fd_ are the same descriptor as master_. Code that closes
    // either one compares it with master_ first, so that the terminal isn't closed by accident or
    // twice.
    input_ = master_;
    output_fd_ = master_;
    if (in_pipe[0] >= 0) {
        close(in_pipe[0]);
        input_ = in_pipe[1];
    }
    if (out_pipe[1] >= 0) {
        close(out_pipe[1]);
        output_fd_ = out_pipe[0];
    }
    // From "pid 4321" substr(4) leaves "4321". If no line comes in time, pid_ stays -1 and
    // send_signal() does nothing.
    wait_until([&] { return statuses_.find('\n') != std::string::npos; }, 5.0);
    if (auto line = take_line(statuses_); line && line->rfind("pid ", 0) == 0) pid_ = std::stoi(line->substr(4));
}

PtySession::~PtySession() {
    // Killing the program lets the session process see its end and leave by itself. Once ending_
    // is set the kill is skipped, as the number may by then belong to another process.
    if (pid_ > 0 && !ending_) kill(pid_, SIGKILL);
    if (session_ > 0) {
        const auto give_up = Clock::now() + std::chrono::seconds(3);
        while (waitpid(session_, nullptr, WNOHANG) == 0) {
            if (Clock::now() > give_up) {
                kill(session_, SIGKILL);
                waitpid(session_, nullptr, 0);
                break;
            }
            // Goes on reading while it waits, so that a process blocked on a full terminal or pipe
            // can finish.
            pump(10);
        }
    }
    if (output_fd_ != master_) close_fd(output_fd_);
    if (input_ != master_) close_fd(input_);
    close_fd(master_);
    close_fd(slave_);
    close_fd(report_);
    close_fd(go_);
    close_fd(status_);
}

// Does at most one read per ready source; entry i of sources feeds entry i of sinks. A source that
// merely ended counts as nothing read.
bool PtySession::pump(int timeout_ms) {
    int* sources[] = {&output_fd_, &report_, &status_};
    std::string* sinks[] = {&output_, &reports_, &statuses_};
    fd_set readable;
    if (!wait_ready({output_fd_, report_, status_}, false, timeout_ms, readable)) return false;
    bool got = false;
    for (int i = 0; i < 3; ++i) {
        if (*sources[i] < 0 || !FD_ISSET(*sources[i], &readable)) continue;
        char bytes[65536];
        const ssize_t n = read(*sources[i], bytes, sizeof bytes);
        if (n > 0) {
            sinks[i]->append(bytes, static_cast<std::size_t>(n));
            got = true;
        } else if (!(n < 0 && errno == EINTR)) {
            // The end of that source (a pty's master reads EIO once nobody
            // holds the terminal any more).
            if (*sources[i] == master_) {
                // Only the alias is dropped: input_ may still be using the master, and the
                // destructor closes it.
                output_fd_ = -1;
            } else {
                close_fd(*sources[i]);
            }
        }
    }
    return got;
}

bool PtySession::wait_until(const std::function<bool()>& done, double seconds) {
    const auto give_up = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // limit of zero.
    while (!done()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(give_up - Clock::now()).count();
        if (left <= 0) {
            // A busy machine can keep this test from reading until its time
            // is up: what had already arrived by then still counts.
            for (int reads = 0; reads < kLastReads && !done(); ++reads) {
                if (!pump(0)) break;
            }
            return done();
        }
        pump(static_cast<int>(std::min<long long>(left, 20)));
    }
    return true;
}

// Sends at most 512 bytes a turn, so 1200 go as 512, 512 and 176 if each write is taken whole.
// What is left after 20 seconds, or after a write error, is dropped.
void PtySession::type(std::string_view bytes) {
    const auto give_up = Clock::now() + std::chrono::seconds(20);
    while (!bytes.empty() && input_ >= 0 && Clock::now() < give_up) {
        // Keep reading while writing: a program that echoes must not block
        // on a full terminal while we block on its full input.
        fd_set writable;
        if (wait_ready({input_}, true, 0, writable)) {
            const ssize_t n = write(input_, bytes.data(), std::min<std::size_t>(bytes.size(), 512));
            if (n > 0) bytes.remove_prefix(static_cast<std::size_t>(n));
            if (n < 0 && errno != EINTR && errno != EAGAIN) return;
        }
        pump(bytes.empty() ? 0 : 5);
    }
}

void PtySession::close_input() {
    if (input_ != master_) close_fd(input_);
}

void PtySession::hang_up() {
    // The aliases are cleared while master_ still has its value; after close_fd() the comparisons
    // would no longer match.
    if (output_fd_ == master_) output_fd_ = -1;
    if (input_ == master_) input_ = -1;
    close_fd(master_);
}

bool PtySession::expect(std::string_view text, double seconds) {
    std::size_t found = std::string::npos;
    const bool came = wait_until(
        [&] {
            found = output_.find(text, mark_);
            return found != std::string::npos;
        },
        seconds);
    // The mark moves only on success, to just past the match. With ">>" in the output, two calls
    // for ">" find one each; a failed call leaves the next to search from the same place.
    if (came) mark_ = found + text.size();
    return came;
}

// The condition is never true, so this reads for the whole time.
void PtySession::collect(double seconds) { wait_until([] { return false; }, seconds); }

// Removes the line and its line end from the buffer. An unfinished line stays there until the rest
// arrives.
std::optional<std::string> PtySession::take_line(std::string& from) {
    const std::size_t end = from.find('\n');
    if (end == std::string::npos) return std::nullopt;
    std::string line = from.substr(0, end);
    from.erase(0, end + 1);
    return line;
}

std::optional<std::string> PtySession::report(double seconds) {
    wait_until([&] { return reports_.find('\n') != std::string::npos; }, seconds);
    return take_line(reports_);
}

void PtySession::go() {
    if (go_ >= 0) write_all(go_, "g");
}

void PtySession::send_signal(int signal_number) const {
    if (pid_ > 0) kill(pid_, signal_number);
}

bool PtySession::wait_status(std::string_view word, double seconds) {
    return wait_until(
        [&] {
            // Lines are used up as they are read, so waiting for one word discards others before
            // it. An ending is kept in ending_ first: "signal 15" gives exited false and status
            // 15.
            while (auto line = take_line(statuses_)) {
                if (line->rfind("exit ", 0) == 0 || line->rfind("signal ", 0) == 0) {
                    ending_ = Ending{line->rfind("exit ", 0) == 0, std::stoi(line->substr(line->find(' ') + 1))};
                }
                if (line->rfind(word, 0) == 0) return true;
            }
            // Waiting for "exit" is also satisfied by death from a signal, which is how
            // wait_exit() covers both.
            return ending_.has_value() && (word == "exit" || word == "signal");
        },
        seconds);
}

bool PtySession::wait_stopped(double seconds) { return wait_status("stopped", seconds); }
bool PtySession::wait_continued(double seconds) { return wait_status("continued", seconds); }

std::optional<Ending> PtySession::wait_exit(double seconds) {
    if (!ending_) wait_status("exit", seconds);
    return ending_;
}

termios PtySession::modes() const {
    termios now{};
    tcgetattr(slave_, &now);
    return now;
}

bool same_modes(const termios& a, const termios& b) {
    // Compared field by field, as a memcmp of the whole struct would take in padding and fields a
    // platform adds.
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

bool raw_modes(const termios& modes) {
    // ISIG must still be set, so a mode in which Ctrl-C is plain input doesn't count as raw.
    return (modes.c_lflag & ICANON) == 0 && (modes.c_lflag & ECHO) == 0 && (modes.c_lflag & ISIG) != 0;
}

}  // namespace pty_test
