#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/say.hpp"

namespace bluedot {

// Asks for the player's name, which becomes the save file's name: the
// prompt, then line input, again and again with a message while the name
// cannot stand as a plain file name. Empty when the input has ended.
std::optional<std::string> read_file_name(Game& game, std::string_view prompt, bool question_mark);

}  // namespace bluedot
