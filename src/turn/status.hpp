#pragma once
#include "core/say.hpp"

namespace bluedot {

Next show_score(Game& game);
Next show_inventory(Game& game);
Next show_help(Game& game);

}  // namespace bluedot
