#pragma once
#include "core/say.hpp"

namespace bluedot {

// The command lines of one hour of the mall's clock.
inline constexpr int kCommandsPerHour = 60;

// The hourly tick, run by the turn loop every kCommandsPerHour command lines. Returns
// NextCommand to go on, GameOver when the mall has closed.
Next clock_tick(Game& game);
// Paying at the Video Stop counter (and the end of a player killed in a
// fight): the win, or thrown out with too little money.
Next checkout(Game& game);
// Seen, caught or arrested: the screen cleared, the final statistics.
Next caught_ending(Game& game);
// The closing screen of every ending.
Next final_statistics(Game& game);

}  // namespace bluedot
