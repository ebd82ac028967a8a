#pragma once
// GameState fields by name, for test set-ups and checks.

#include <optional>
#include <string>

#include "world/game_state.hpp"

namespace bluedot::testing {

// Sets a field from its text ("gold", "50"); "location 10" names an object
// row's location. False when no such field exists or the value is no number.
bool set_field(GameState& state, const std::string& name, const std::string& value);
// The field as text (numbers as whole numbers); empty when unknown.
std::optional<std::string> get_field(const GameState& state, const std::string& name);

}  // namespace bluedot::testing
