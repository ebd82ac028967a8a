#pragma once
#include <string_view>

#include "core/say.hpp"

namespace bluedot {

// Splits the command line into the word list: entry k is the line up to its
// k-th blank, the last entry what follows the last blank; a line without
// blanks gives one entry, the line without its first character.
void split_words(ParsedCommand& command);
// Turns the line just read into an action and runs it.
Next parse_command(Game& game);
// The quit commands: thanks, the contact address, a pause, the end.
Next quit_game(Game& game);
// The verbs whose replies are always the same refusal.
Next say_refusal(Game& game);
// Whether the verb of that word moves the player (go, enter): its thing is
// a way out.
bool verb_moves(std::string_view verb);

}  // namespace bluedot
