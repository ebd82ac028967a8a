#pragma once
// The command line: what a player can ask of the program before the game
// starts. Every front end reads its arguments here, so the options, their
// messages and the usage text are the same on every build.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bluedot {

// The exit status of a command line the program cannot follow.
inline constexpr int kUsageStatus = 2;

struct Options {
    enum class Action { Play, Help, Version, Refuse };
    Action action = Action::Play;
    // The seed of the game's chance; none: the system picks one.
    std::optional<std::uint32_t> seed;
    // The file that takes a plain-text copy of the game, added to its end.
    std::optional<std::string> transcript;
    // The game's text alone, each line once, for screen readers, braille
    // and scripts.
    bool plain = false;
    // For programs: one JSON object on a line at every wait, requests as
    // JSON objects, no pause waited out.
    bool json = false;
    // Why the command line was refused: one line naming the option.
    std::string refusal;
};

// The arguments after the program's name, read in order; the first one that
// cannot be followed refuses the whole line.
Options parse_options(const std::vector<std::string_view>& arguments);

// What the program says instead of playing: help, the version, or a
// refused command line, with the exit status that goes with it.
struct Answer {
    int status = 0;
    std::string output;  // for standard output
    std::string error;   // for standard error
};
// Empty when the game is to be played.
std::optional<Answer> answer_without_playing(const Options& options);
// Writes the answer to standard output and standard error; its status.
int give_answer(const Answer& answer);
// The refusal of a transcript file that cannot be opened for writing.
Answer transcript_refused(const std::string& file, const std::string& why);

// NO_COLOR (its value, or nullptr when it is not set): colours are wanted
// unless it is set and not empty, as every program that knows it reads it.
bool colours_wanted(const char* no_color);

// What --help shows (and a refusal after its line), ending in a line end.
std::string usage_text();
// What --version shows: the program's name and version on the first line,
// then its copyright and licence.
std::string version_text();

}  // namespace bluedot
