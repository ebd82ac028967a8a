// Whole games from arbitrary input. The input is split at a 0 byte: before
// it the typed lines, after it the random draws. A first line that starts
// with "@" sets the game up instead of a new game: each byte after the "@"
// picks a room, a location or a flag, so the fuzzer reaches late game states
// without playing there.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/scripted_console.hpp"
#include "files/memory_files.hpp"
#include "fuzz_input.hpp"
#include "turn/invariants.hpp"
#include "turn/play.hpp"

namespace {

using namespace bluedot;

void set_up_from(const std::string& bytes, GameState& s) {
    for (std::size_t i = 1; i + 1 < bytes.size(); i += 2) {
        const auto what = static_cast<unsigned char>(bytes[i]);
        const auto value = static_cast<unsigned char>(bytes[i + 1]);
        switch (what % 8) {
            case 0: s.room = static_cast<int16_t>(value % Room::Last + 1); break;
            case 1: {
                // Any code the game itself gives: a room, carried, wielded,
                // worn, killed, held by a character.
                static constexpr int16_t kCodes[] = {Location::Carried, Location::Wielded, Location::Worn,
                                                     Location::Killed, Location::held_by(Row::Sally),
                                                     Location::held_by(Row::Drugie), Location::held_by(Row::Fred)};
                const int row = value % (Row::Last - Row::FirstThing + 1) + Row::FirstThing;
                const std::size_t pick = (value / 43u) % 8u;
                s.object_location[row] = pick < 7 ? kCodes[pick] : static_cast<int16_t>(value % Room::Last + 1);
                break;
            }
            case 2: s.gun_lesson = value & 1; break;
            case 3: s.stoned = value & 1; break;
            case 4: s.sign_egged = value & 1; break;
            case 5: s.drugie_deal_done = value & 1; break;
            case 6: s.gold = value; break;
            case 7: s.turn_count = static_cast<int16_t>(value % 60); break;
        }
    }
    // What is worn shields as wearing it would have.
    s.armor = worn_armor(s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 8192) return -1;  // long inputs only repeat what short ones reach
    const auto* split = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
    const std::size_t typed_size = split ? static_cast<std::size_t>(split - data) : size;
    const std::uint8_t* draws = split ? split + 1 : data + size;
    const std::size_t draws_size = split ? size - typed_size - 1 : 0;

    ScriptedConsole console;
    fuzz::ByteRandom random(draws, draws_size, fuzz::seed_of(data, size));
    MemoryFiles files;
    Game game(console, random, files);
    if (load_world(game)) std::abort();
    set_program_start_values(game.state, game.world);
    set_new_game_values(game.state);

    std::vector<std::string> lines = fuzz::split_lines(data, typed_size);
    std::size_t first = 0;
    if (!lines.empty() && !lines[0].empty() && lines[0][0] == '@') {
        set_up_from(lines[0], game.state);
        first = 1;
    }
    for (std::size_t i = first; i < lines.size(); ++i) console.type_line(lines[i]);

    if (auto broken = run_from(game, Next::ShowRoom, broken_invariant)) {
        std::fprintf(stderr, "invariant broken %s\n", broken->c_str());
        std::abort();
    }
    return 0;
}
