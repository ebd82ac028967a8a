// Whole games from arbitrary input. The input is split at a 0 byte: before
// it the typed lines, after it the random draws. A first line that starts
// with "@" sets the game up instead of a new game: the bytes after the "@"
// pick a room, where a thing or a character is, or a flag, so the fuzzer
// reaches late game states without playing there. Only states that play
// itself can make: a weapon is wielded by typing "wield", as in play.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "scripted_console.hpp"
#include "files/memory_files.hpp"
#include "fuzz_input.hpp"
#include "turn/invariants.hpp"
#include "turn/play.hpp"

namespace {

using namespace bluedot;

bool wearable(int row) {
    for (int worn : kWearable)
        if (worn == row) return true;
    return false;
}

// Where play can put the row: a character stays where it stands or is
// killed (the dog and the cat cannot be); a thing lies in any room, is in
// the player's hands, is worn if it can be, or went to Sally (Video Stop's
// purchases), the Drugie (the drugs, eaten) or Fred (his food, sold back).
void put_row(GameState& s, int row, unsigned place) {
    if (Row::is_character(row)) {
        if (place % 2 == 1 && row != Row::Dog && row != Row::Cat) s.object_location[row] = Location::Killed;
        return;
    }
    if (place < 150) {
        s.object_location[row] = static_cast<int16_t>(place % Room::Last + 1);
        return;
    }
    static constexpr int16_t kCodes[] = {Location::Carried, Location::Worn, Location::held_by(Row::Sally),
                                         Location::held_by(Row::Drugie), Location::held_by(Row::Fred)};
    const int16_t code = kCodes[(place - 150) % std::size(kCodes)];
    s.object_location[row] = code == Location::Worn && !wearable(row) ? Location::Carried : code;
}

// Each item is a byte that says what it sets, then its value: one byte, or
// for a location the row and the place.
void set_up_from(const std::string& bytes, GameState& s) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    for (std::size_t i = 1; i + 1 < bytes.size(); i += 2) {
        const unsigned what = byte(i);
        const unsigned value = byte(i + 1);
        switch (what % 8) {
            case 0: s.room = static_cast<int16_t>(value % Room::Last + 1); break;
            case 1: {
                if (i + 2 >= bytes.size()) break;  // a row without its place
                const int row = static_cast<int>(value % (Row::Last - Row::FirstThing + 1)) + Row::FirstThing;
                put_row(s, row, byte(i + 2));
                ++i;  // the place took a byte more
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
    console.keep_nothing();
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

    if (auto broken = run_from(game, Next::ShowRoom, kPlayChecks)) {
        std::fprintf(stderr, "invariant broken %s\n", broken->c_str());
        std::abort();
    }
    return 0;
}
