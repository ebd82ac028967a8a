#pragma once
#include "core/say.hpp"

namespace bluedot {

// The hit points a bite of the sandwich gives, eaten or used.
inline constexpr int kSandwichBite = 10;

// Taking, dropping, wielding and wearing
Next get_object(Game& game);
Next drop_object(Game& game);
Next wield_object(Game& game);
Next unwield_object(Game& game);
Next wear_object(Game& game);
Next remove_object(Game& game);
// Use and climb
Next use_object(Game& game);
Next climb(Game& game);
// Examine and read
Next examine(Game& game);
Next read_object(Game& game);
// Buying and selling
Next buy(Game& game);
Next sell(Game& game);
// Eating and drinking
Next eat(Game& game);
Next drink(Game& game);

}  // namespace bluedot
