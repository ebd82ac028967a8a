#pragma once
// A pseudo-terminal with a program on it, driven from a test: keys are typed
// into the master side, the output is read back with time limits, and the
// terminal's modes can be compared before and after.
//
// The program runs the way a shell runs a job: a small session process owns
// the terminal and starts the program in its own foreground process group,
// so job control (Ctrl-Z, SIGTSTP) stops it for real. The session process
// reports the program's process id, its stops and continues, and how it
// ended. Every wait has a limit; a session that is dropped kills what is left.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <termios.h>
#include <vector>

namespace pty_test {

// The child's side of a session started with a function.
class Link {
public:
    Link(int report_fd, int go_fd) : report_fd_(report_fd), go_fd_(go_fd) {}
    // One line of news for the test (without a line end).
    void report(const std::string& line) const;
    // Wait until the test calls go().
    void wait_go() const;

private:
    int report_fd_;
    int go_fd_;
};

struct Options {
    unsigned short columns = 80;
    unsigned short rows = 25;
    // The program's standard input is a pipe the test writes to (type()),
    // not the terminal.
    bool input_from_pipe = false;
    // The program's standard output is a pipe the test reads, not the terminal.
    bool output_to_pipe = false;
    // The program's arguments, and settings added to its environment
    // ("NAME=value").
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
};

// How the program ended.
struct Ending {
    bool exited = false;
    int status = -1;  // the exit status, or the signal that ended it
};

class PtySession {
public:
    // The function runs in the child, on standard input and output as the
    // options say; the child ends with status 0 when it returns.
    PtySession(std::function<void(const Link&)> body, Options options = {});
    // The program at this path, with the options' arguments.
    PtySession(const char* program, Options options = {});
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    // Type bytes into the program's input (the terminal, or the pipe).
    void type(std::string_view bytes);
    // No more input: the pipe's end (input_from_pipe).
    void close_input();
    // The terminal hangs up: the master side is closed.
    void hang_up();
    // Wait for this text in the output after the last text found; true when
    // it came in time, and the next expect() looks after it.
    bool expect(std::string_view text, double seconds);
    // Take in output for this long.
    void collect(double seconds);
    // Everything the program wrote so far, and what came after the last
    // expect()ed text.
    const std::string& output() const { return output_; }
    std::string output_since_mark() const { return output_.substr(mark_); }
    // The next line the child reported through its Link.
    std::optional<std::string> report(double seconds);
    void go();

    pid_t pid() const { return pid_; }
    void send_signal(int signal_number) const;
    // Wait for the session process to see the program stop or go on.
    bool wait_stopped(double seconds);
    bool wait_continued(double seconds);
    std::optional<Ending> wait_exit(double seconds);

    // The terminal's modes as they are now, and as they were when the
    // session began.
    termios modes() const;
    const termios& initial_modes() const { return initial_; }

private:
    void start(const std::function<void()>& run, Options options);
    // Read what is there from every source, waiting at most this long;
    // true when something was read.
    bool pump(int timeout_ms);
    bool wait_until(const std::function<bool()>& done, double seconds);
    std::optional<std::string> take_line(std::string& from);
    bool wait_status(std::string_view word, double seconds);

    int master_ = -1;
    int slave_ = -1;
    int input_ = -1;   // where type() writes
    int output_fd_ = -1;
    int report_ = -1;
    int go_ = -1;
    int status_ = -1;
    pid_t session_ = -1;
    pid_t pid_ = -1;
    termios initial_{};
    std::string output_;
    std::size_t mark_ = 0;
    std::string reports_;
    std::string statuses_;
    std::optional<Ending> ending_;
};

// A pipe whose two ends close when a program is started from the process
// (the tests' processes fork but start no threads).
bool pipe_closed_on_exec(int fds[2]);

// Modes equal in everything a program may change.
bool same_modes(const termios& a, const termios& b);
// Raw mode as the game sets it: no line editing or echo by the terminal,
// signals kept.
bool raw_modes(const termios& modes);

}  // namespace pty_test
