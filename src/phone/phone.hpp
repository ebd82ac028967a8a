#pragma once
#include "core/say.hpp"

namespace bluedot {

// "dial number" by the pay phones: the coin, the number, and the call.
Next pay_phone(Game& game);

// The three calls the pay phone can put the player through to. Each is over
// when it returns, and the player stands at the phone with a new command to
// give.
Next wrong_number_call(Game& game);
Next jennys_call(Game& game);
// The dealer wants to know whether Sally is done for; the true answer after
// the Drugie's deal tells the player where the drugs are.
Next dealers_call(Game& game);

}  // namespace bluedot
