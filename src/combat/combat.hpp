#pragma once
#include "core/say.hpp"

namespace bluedot {

// The player's HEAL in a fight: what it costs in magic points, and the hit
// points it gives back.
inline constexpr int kHealCost = 5;
inline constexpr int kHealed = 25;

// The kill verb: a whole fight inside one command.
Next kill(Game& game);

}  // namespace bluedot
