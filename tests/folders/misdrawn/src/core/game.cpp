// The core as if it used the world and the console, but no file.
#include "console/console.hpp"
#include "world/world.hpp"
