#pragma once
#include "core/game.hpp"

namespace bluedot {

// "dial number" by the pay phones: the coin, the number, and the call.
Next pay_phone(Game& game);

}  // namespace bluedot
