#pragma once
// What the game and its page agree on, written here only: the answers to a
// wait, the outcomes of a write to the browser's storage, the marker bytes of
// the log's runs, the names of what the game waits for, the bytes of the keys
// the page sends, and the screen's size. The build makes the page's module
// numbers.js from this header (page_numbers.cpp), so the page imports what
// the game is compiled with.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/console.hpp"
#include "core/random.hpp"
#include "files/file_names.hpp"
#include "screen/escapes.hpp"
#include "screen/front_end.hpp"
#include "screen/key_decoder.hpp"

namespace bluedot::page {

// What a wait of the game woke on: a key, or the time it was given. (-1
// from the page's look: the wait must sleep.)
inline constexpr int kWokeOnInput = 0;
inline constexpr int kWokeOnTime = 1;

// What a write to the browser's storage came to.
inline constexpr int kStored = 0;
inline constexpr int kStorageFull = 1;
inline constexpr int kStorageOff = 2;
inline constexpr int kStorageRefused = 3;

// In the runs a line goes to the log in: a byte kFirstColourMarker + c
// starts text shown in colour c (0..15); kTypedRun and such a byte start
// text the player typed. Control characters never reach the screen, so no
// text byte is one of these.
inline constexpr int kFirstColourMarker = 1;
inline constexpr int kTypedRun = 0x1f;

// What the game waits for, by name, in the order of Awaited.
inline constexpr std::string_view kWaitingNames[] = {"nothing", "pause", "key", "line", "command"};
static_assert(std::size(kWaitingNames) == static_cast<std::size_t>(Awaited::Command) + 1);
constexpr std::string_view name_of(Awaited what) { return kWaitingNames[static_cast<std::size_t>(what)]; }

// The bytes a terminal sends for a key the game knows, by the name the
// browser gives the key (a character is itself).
struct KeyBytes {
    std::string_view key;
    std::string_view bytes;
};
inline constexpr KeyBytes kKeyBytes[] = {
    {"Enter", keys::kEnter},    {"Backspace", keys::kBackspace}, {"Escape", keys::kEscape},
    {"Delete", keys::kDelete},  {"ArrowUp", keys::kUp},          {"ArrowDown", keys::kDown},
    {"ArrowRight", keys::kRight}, {"ArrowLeft", keys::kLeft},    {"Home", keys::kHome},
    {"End", keys::kEnd},
};

// The bytes of the two control keys the page itself types or drops: the end
// of the input, which a page never has, and the line's erase.
inline constexpr std::string_view kEndOfInput = keys::kCtrlD;
inline constexpr std::string_view kEraseLine = keys::kCtrlU;

// The colour of the game's text until it sets one, and of the screen's
// cursor.
inline constexpr int kTextColour = colour_number(kFirstColour);

// The game's colour (0..7) that the screen shows for each of the terminal's
// eight plain colours, in the terminal's order: the colour sequences the game
// writes (escapes.hpp), read backwards.
constexpr int game_colour_of_terminal(int terminal) {
    for (int game = 0; game < 8; ++game)
        if (escapes::kForeground[game] == 30 + terminal) return game;
    return 0;
}

// What ends the name of every save file.
inline constexpr std::string_view kSaveSuffix = bluedot::kSaveSuffix;

// The largest seed ?seed= takes, as --seed does.
inline constexpr std::uint32_t kLargestSeed = bluedot::kLargestSeed;

// The game's screen, which never changes its size.
inline constexpr int kColumns = kScreenColumns;
inline constexpr int kRows = kScreenRows;

}  // namespace bluedot::page
