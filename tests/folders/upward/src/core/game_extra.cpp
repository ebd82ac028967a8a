#include "core/game.hpp"

#include "turn/play.hpp"
#include "world/world.hpp"
