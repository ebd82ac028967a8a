// The longest room description, written by the real terminal console in the
// plain style and in the funky style, as the room display writes it. Prints,
// for the driver:
//   <room> <characters> <plain bytes> <funky bytes> <plain seconds> <funky seconds> <displays>
// Bytes and seconds are for one display, as they come out on the far side of
// a pseudo-terminal (a console may well leave the colours out when it does
// not write to a terminal, so a file would not show them).
#include <pty.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "scripted_console.hpp"
#include "files/files.hpp"
#include "files/memory_files.hpp"
#include "terminal/terminal_console.hpp"
#include "turn/funky.hpp"

namespace {

constexpr int kDisplays = 2000;
constexpr std::string_view kEndMark = "END-OF-RUN";

int longest_room(const bluedot::Game& game) {
    int longest = 1;
    for (int room = 1; room <= bluedot::Room::Last; ++room)
        if (game.world.rooms[room].description.size() > game.world.rooms[longest].description.size()) longest = room;
    return longest;
}

// The description as the room display writes it in either style.
void show_description(bluedot::Game& game, int room, bool funky) {
    const std::string& text = game.world.rooms[room].description;
    if (funky) {
        bluedot::print_funky(game, text);
        bluedot::print(game, "");
    } else {
        bluedot::colour(game, bluedot::Colour::LightGrey);
        bluedot::print(game, text);
    }
    // The game's output reaches the terminal when it waits; a pause of no
    // seconds is the shortest wait.
    game.console.pause(0);
}

struct Run {
    double seconds = 0;
    long bytes = 0;
};

// `count` displays and an end mark, on the terminal whose far side is
// `master`: the time until the end mark has come out there, and every byte
// that came out.
Run run_displays(int terminal, int master, int room, bool funky, int count) {
    std::atomic<long> bytes{0};
    std::thread drain([&] {
        std::string tail;
        char buffer[65536];
        for (;;) {
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            bytes += n;
            tail.append(buffer, static_cast<std::size_t>(n));
            if (tail.find(kEndMark) != std::string::npos) break;
            if (tail.size() > 4 * kEndMark.size()) tail.erase(0, tail.size() - 2 * kEndMark.size());
        }
    });
    Run run;
    {
        bluedot::TerminalConsole console(terminal, terminal);
        bluedot::SeededRandom random(1);
        bluedot::MemoryFiles files;
        bluedot::Game game(console, random, files);
        if (bluedot::load_world(game)) std::exit(1);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i) show_description(game, room, funky);
        console.print_line(kEndMark);
        console.pause(0);
        drain.join();
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.bytes = bytes;
    }
    // What the console writes when it lets go of the terminal comes out
    // after the mark; it is no part of any display.
    pollfd rest{master, POLLIN, 0};
    char buffer[4096];
    while (poll(&rest, 1, 50) > 0 && read(master, buffer, sizeof buffer) > 0) {
    }
    return run;
}

}  // namespace

int main() {
    int master = -1;
    int slave = -1;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return 1;

    bluedot::ScriptedConsole unused;
    bluedot::SeededRandom random(1);
    bluedot::MemoryFiles files;
    bluedot::Game world(unused, random, files);
    if (bluedot::load_world(world)) return 1;
    const int room = longest_room(world);

    // The end mark alone, then each style: the bytes of one display are what
    // a run writes beyond the mark, shared out over its displays.
    const Run mark_only = run_displays(slave, master, room, false, 0);
    run_displays(slave, master, room, false, kDisplays);  // warms up
    const Run plain_run = run_displays(slave, master, room, false, kDisplays);
    const Run funky_run = run_displays(slave, master, room, true, kDisplays);
    const double plain = (plain_run.seconds - mark_only.seconds) / kDisplays;
    const double funky = (funky_run.seconds - mark_only.seconds) / kDisplays;
    const long plain_bytes = (plain_run.bytes - mark_only.bytes) / kDisplays;
    const long funky_bytes = (funky_run.bytes - mark_only.bytes) / kDisplays;
    std::printf("%d %zu %ld %ld %.9f %.9f %d\n", room, world.world.rooms[room].description.size(), plain_bytes,
                funky_bytes, plain, funky, kDisplays);
    return 0;
}
