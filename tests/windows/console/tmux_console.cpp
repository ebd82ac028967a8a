#include "tmux_console.hpp"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace wine_test {
namespace {

using Clock = std::chrono::steady_clock;

// No tmux call may take longer than this.
constexpr int kCallLimitMs = 10000;
// How often a waiting test looks at the screen.
constexpr auto kLookEvery = std::chrono::milliseconds(50);
// How long wine's console may take to take the terminal after the
// program's start: it took 3.5 s on a loaded machine; this is generous.
constexpr auto kTakingLimit = std::chrono::seconds(15);

// Whether the terminal at this path is raw: an Enter arrives as CR, not
// turned into a line feed.
bool raw(const std::string& tty) {
    const int fd = open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    termios modes{};
    const bool got = tcgetattr(fd, &modes) == 0;
    close(fd);
    return got && (modes.c_iflag & ICRNL) == 0;
}

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

std::string under_wine(const std::string& program, const std::string& arguments) {
    return "WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= WINEPREFIX=" + quoted(BLUEDOT_WINEPREFIX) + " " + quoted(BLUEDOT_WINE) + " " +
           quoted(program) + (arguments.empty() ? "" : " " + arguments);
}

std::string ended_line(int status) { return "[ended " + std::to_string(status) + "]"; }

TmuxConsole::TmuxConsole(const std::string& command, const std::string& folder, int columns) {
    // The server's socket lives in the game's folder and goes with it.
    static int made = 0;
    server_ = folder + "/tmux-" + std::to_string(++made);
    // The line after the program's end shows how it ended; the console then
    // stays for the test to read.
    const std::string shell = command + "; echo \"[ended $?]\"; sleep 600";
    run({"-f", "/dev/null", "new-session", "-d", "-x", std::to_string(columns), "-y", "25", "-c", folder, shell});
}

TmuxConsole::~TmuxConsole() { run({"kill-server"}); }

std::string TmuxConsole::title() const {
    std::string title = run({"display-message", "-p", "#{pane_title}"});
    if (!title.empty() && title.back() == '\n') title.pop_back();
    return title;
}

// One tmux command on this console's own server, its output read whole.
std::string TmuxConsole::run(const std::vector<std::string>& arguments) const {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("no pipe");
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<std::string> all = {BLUEDOT_TMUX, "-S", server_};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string output;
    const auto give_up = Clock::now() + std::chrono::milliseconds(kCallLimitMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(give_up - Clock::now()).count();
        pollfd readable{out[0], POLLIN, 0};
        if (left <= 0 || poll(&readable, 1, static_cast<int>(left)) <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        char chunk[4096];
        const ssize_t n = read(out[0], chunk, sizeof chunk);
        if (n <= 0) break;
        output.append(chunk, static_cast<std::size_t>(n));
    }
    close(out[0]);
    waitpid(pid, nullptr, 0);
    return output;
}

// Wine's console takes the terminal (raw, so that Enter comes as CR) only a
// moment after the program's first lines can show: an Enter sent before
// then reaches the program as Ctrl-J, which no player's Enter ever is. The
// first keys wait for the terminal to be taken (or for the limit, after
// which they go anyway and the test sees what they did).
void TmuxConsole::await_terminal_taken() {
    if (taken_) return;
    taken_ = true;
    std::string tty = run({"display-message", "-p", "#{pane_tty}"});
    if (!tty.empty() && tty.back() == '\n') tty.pop_back();
    const auto give_up = Clock::now() + kTakingLimit;
    while (!raw(tty) && Clock::now() < give_up) std::this_thread::sleep_for(kLookEvery);
}

void TmuxConsole::keys(const std::vector<std::string>& names) {
    await_terminal_taken();
    std::vector<std::string> arguments = {"send-keys"};
    arguments.insert(arguments.end(), names.begin(), names.end());
    run(arguments);
}

void TmuxConsole::type(const std::string& text) {
    await_terminal_taken();
    run({"send-keys", "-l", text});
}

vt::Screen TmuxConsole::screen() const {
    // One row a line; tmux writes the console's own text colour as the
    // default colour.
    std::string rows = run({"capture-pane", "-p", "-e"});
    std::string bytes;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows.compare(i, 5, "\x1b[39m") == 0) {
            bytes += "\x1b[37m";
            i += 4;
        } else if (rows[i] == '\n') {
            bytes += "\r\n";
        } else {
            bytes += rows[i];
        }
    }
    vt::Screen screen(80, 26);
    screen.write(bytes);
    return screen;
}

std::string TmuxConsole::text() const { return run({"capture-pane", "-p"}); }

bool TmuxConsole::wait_for(const std::string& text, double seconds) const {
    const auto give_up = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (;;) {
        if (this->text().find(text) != std::string::npos) return true;
        if (Clock::now() >= give_up) return false;
        std::this_thread::sleep_for(kLookEvery);
    }
}

Folder::Folder() {
    char pattern[] = "/tmp/bluedot-wine-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("no folder");
    path_ = pattern;
}

Folder::~Folder() { std::filesystem::remove_all(path_); }

void Folder::write(const std::string& name, const std::string& content) const {
    std::ofstream(path_ + "/" + name, std::ios::binary) << content;
}

std::string Folder::read(const std::string& name) const {
    std::ifstream in(path_ + "/" + name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace wine_test
