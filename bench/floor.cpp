// The floors the game's console is measured against: bare programs that do
// only one thing each, the cheapest way this machine can do it.
//   floor sleep SECONDS COUNT  "before", a clock_nanosleep, "after"; COUNT times
//   floor keys COUNT           "ready", then wake from poll() on a key and
//                              write one byte; COUNT times, keys unechoed
//   floor hello                the title line, and out
#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string_view>

namespace {

void put(std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n <= 0) std::exit(1);
        done += static_cast<std::size_t>(n);
    }
}

int sleeps(int seconds, int count) {
    for (int i = 0; i < count; ++i) {
        put("before\r\n");
        timespec length{seconds, 0};
        while (clock_nanosleep(CLOCK_MONOTONIC, 0, &length, &length) != 0) {
        }
        put("after\r\n");
    }
    return 0;
}

int keys(int count) {
    // Keys as the game gets them: one at a time, not echoed by the terminal.
    termios mode{};
    if (tcgetattr(STDIN_FILENO, &mode) == 0) {
        mode.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        mode.c_cc[VMIN] = 1;
        mode.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &mode);
    }
    for (int i = 0; i < count; ++i) {
        put("ready\r\n");
        pollfd in{STDIN_FILENO, POLLIN, 0};
        if (::poll(&in, 1, -1) < 0) return 1;
        char key[16];
        if (::read(STDIN_FILENO, key, sizeof key) <= 0) return 1;
        put("K");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "sleep" && argc == 4) return sleeps(std::atoi(argv[2]), std::atoi(argv[3]));
    if (mode == "keys" && argc == 3) return keys(std::atoi(argv[2]));
    if (mode == "hello") {
        std::cout << "Blue Dot Markdown" << std::endl;
        return 0;
    }
    std::fputs("usage: bluedot_bench_floor sleep SECONDS COUNT | keys COUNT | hello\n", stderr);
    return 2;
}
