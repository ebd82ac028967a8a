// The longest room description, written by the real terminal console in the
// plain style and in the funky style, as the room display writes it. Prints,
// for the driver:
//   <room> <characters> <plain bytes> <funky bytes> <plain seconds> <funky seconds> <displays>
// Bytes are what the console hands to the terminal for one display; seconds
// are for one display, from the first call until the last byte has come out
// of a pseudo-terminal on the far side.
#include <pty.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "console/funky.hpp"
#include "console/scripted_console.hpp"
#include "core/files.hpp"
#include "core/memory_files.hpp"
#include "terminal/terminal_console.hpp"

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
        bluedot::colour(game, 7);
        bluedot::print(game, text);
    }
    // The game's output reaches the terminal when it waits; a pause of no
    // seconds is the shortest wait.
    game.console.pause(0);
}

long bytes_of_one(int input, int room, bool funky) {
    const int out = memfd_create("bench-display", 0);
    if (out < 0) return -1;
    long bytes = -1;
    {
        bluedot::TerminalConsole console(input, out);
        bluedot::SeededRandom random(1);
        bluedot::MemoryFiles files;
        bluedot::Game game(console, random, files);
        if (bluedot::load_world(game)) return -1;
        console.pause(0);
        struct stat before{};
        fstat(out, &before);
        show_description(game, room, funky);
        struct stat after{};
        fstat(out, &after);
        bytes = static_cast<long>(after.st_size - before.st_size);
    }
    close(out);
    return bytes;
}

double seconds_per_display(int input, int output, int master, int room, bool funky) {
    std::atomic<bool> done{false};
    std::thread drain([&] {
        std::string tail;
        char buffer[65536];
        while (!done) {
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            tail.append(buffer, static_cast<std::size_t>(n));
            if (tail.find(kEndMark) != std::string::npos) done = true;
            if (tail.size() > 4 * kEndMark.size()) tail.erase(0, tail.size() - 2 * kEndMark.size());
        }
    });
    bluedot::TerminalConsole console(input, output);
    bluedot::SeededRandom random(1);
    bluedot::MemoryFiles files;
    bluedot::Game game(console, random, files);
    if (bluedot::load_world(game)) std::exit(1);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kDisplays; ++i) show_description(game, room, funky);
    console.print_line(kEndMark);
    console.pause(0);
    drain.join();
    const auto stop = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(stop - start).count() / kDisplays;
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

    const long plain_bytes = bytes_of_one(slave, room, false);
    const long funky_bytes = bytes_of_one(slave, room, true);
    // Warm up once, then measure each style.
    seconds_per_display(slave, slave, master, room, false);
    const double plain = seconds_per_display(slave, slave, master, room, false);
    const double funky = seconds_per_display(slave, slave, master, room, true);
    std::printf("%d %zu %ld %ld %.9f %.9f %d\n", room, world.world.rooms[room].description.size(), plain_bytes,
                funky_bytes, plain, funky, kDisplays);
    return 0;
}
