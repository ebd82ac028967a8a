// Any bytes as the save file: the loader gives a game or its clear error
// stop, never a crash or a read out of bounds, and a loaded game stands in
// a room while a few commands are played on it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "console/scripted_console.hpp"
#include "files/memory_files.hpp"
#include "fuzz_input.hpp"
#include "startup/startup.hpp"
#include "turn/invariants.hpp"
#include "turn/play.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace bluedot;
    if (size > 16384) return -1;
    ScriptedConsole console;
    fuzz::ByteRandom random(nullptr, 0, fuzz::seed_of(data, size));
    MemoryFiles files;
    files.files["Sam.sav"] = std::string(reinterpret_cast<const char*>(data), size);
    Game game(console, random, files);
    for (int page = 0; page < 3; ++page) console.press_key(" ");
    for (const char* line : {"y", "Sam", "look", "score", "i", "n", "e", "s", "w", "save"}) console.type_line(line);

    const Next next = start_up(game);
    if (next == Next::GameOver) return 0;  // the orderly stop on a bad file
    if (auto broken = broken_room(game.state)) {
        std::fprintf(stderr, "a loaded game breaks its invariants: %s\n", broken->c_str());
        std::abort();
    }
    if (auto broken = run_from(game, next, broken_room)) {
        std::fprintf(stderr, "invariant broken %s\n", broken->c_str());
        std::abort();
    }
    return 0;
}
