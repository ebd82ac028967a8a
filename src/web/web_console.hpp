#pragma once
// The console in a browser page: the shared screen layer under an xterm.js
// terminal. The page (page.js) holds the keys as bytes in a queue of its own
// from the moment it opens, so keys typed before the game is ready are kept,
// and it writes the game's bytes to the terminal. When the game must wait,
// it sleeps on one of the page's promises (Asyncify) and wakes on a key, the
// pause's deadline or a moment's end; the page never calls into the game
// while it sleeps.

#include <cstdint>

#include "screen/stream_console.hpp"

namespace bluedot {

class WebConsole : public StreamConsole {
public:
    WebConsole();

    // The game is over and another begins on the same screen: the command
    // lines of the last one are not offered for recall.
    void start_new_game() { forget_history(); }

private:
    Ready wait_for(bool input, bool clock, int moment_ms) override;
    void arm_clock(int seconds) override;
    void disarm_clock() override;
    Read read_input(std::string& bytes) override;
    bool send(std::string_view bytes) override;
};

// The seed of the page's games: ?seed=N in the page's address, else one
// from the browser's cryptographic random source.
std::uint32_t page_seed();

}  // namespace bluedot
