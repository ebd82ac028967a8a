// Any bytes as the save file: the loader gives a game or its clear error
// stop, never a crash or a read out of bounds, and a loaded game stands in
// a room while a short game is played on it: a look, the inventory, a fight
// with whoever is there, a few moves, the score and a save.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "scripted_console.hpp"
#include "files/memory_files.hpp"
#include "fuzz_input.hpp"
#include "startup/startup.hpp"
#include "turn/invariants.hpp"
#include "turn/play.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace bluedot;
    if (size > 16384) return -1;
    ScriptedConsole console;
    console.keep_nothing();
    fuzz::ByteRandom random(nullptr, 0, fuzz::seed_of(data, size));
    MemoryFiles files;
    files.files["Sam.sav"] = std::string(reinterpret_cast<const char*>(data), size);
    Game game(console, random, files);
    for (int page = 0; page < 3; ++page) console.press_key(" ");
    for (const char* line : {"y", "Sam"}) console.type_line(line);

    const Next next = start_up(game);
    if (next == Next::GameOver) return 0;  // the orderly stop on a bad file
    if (auto broken = broken_room(game.state)) {
        std::fprintf(stderr, "a loaded game breaks its invariants: %s\n", broken->c_str());
        std::abort();
    }
    for (const char* line : {"look", "i"}) console.type_line(line);
    // Everyone and everything in the room is asked to fight, in the order of
    // the rows: whoever can be fought fights, the others refuse.
    for (int row = Row::Sally; row <= Row::Last; ++row)
        if (game.state.object_location[row] == game.state.room) console.type_line("kill " + game.world.objects[row].noun);
    for (const char* line : {"n", "e", "s", "w", "score", "save"}) console.type_line(line);
    if (auto broken = run_from(game, next, {broken_room, fight_limit_of_stored})) {
        std::fprintf(stderr, "invariant broken %s\n", broken->c_str());
        std::abort();
    }
    return 0;
}
