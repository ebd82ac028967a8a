#pragma once
// The game for programs, a line at a time: each line read is a command for
// the game or, when it is a JSON object, a request; each answer is one JSON
// object on one line.
//
//   a wait:    {"text": "...", "prompt": "command", "pauses": [1, 3], "state": {...}}
//   requests:  {"snapshot": true}  -> {"snapshot": "..."}
//              {"restore": "..."}  -> the wait it takes the game back to
//              {"valid": true}     -> {"valid": ["get gun", ...]}
//   anything wrong with a request, or a command once the game is over:
//              {"error": "..."}, and the game goes on as it was.

#include <cstddef>
#include <string>
#include <string_view>

#include "protocol/session.hpp"

namespace bluedot {

// A request line longer than this is refused unread (a snapshot is a few
// kilobytes).
inline constexpr std::size_t kLongestRequest = 256 * 1024;

// The JSON object of one wait.
std::string step_json(const Game& game, const Step& step);
// {"error": why}
std::string error_json(std::string_view why);

// Whether the line is a request (its first character after blanks opens a
// JSON object) rather than a command.
bool is_request(std::string_view line);

// The answer to one line (without its line end).
std::string answer_line(Session& session, std::string_view line);

}  // namespace bluedot
