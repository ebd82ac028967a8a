#pragma once
// The program around one game on a system of its own (a terminal, a Windows
// console), the same steps for every such front end: the command line, the
// answers given without playing, the transcript, NO_COLOR, the narrow
// notice, the seed, the game, and the screen left as it was found. A front
// end's main only makes its files and its console, and hands over, with a
// step of its own after play when it has one.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "program/options.hpp"
#include "files/files.hpp"
#include "screen/front_end.hpp"

namespace bluedot {

class Transcript;

// What comes before the screen is touched: help, the version, a refused
// command line, or a transcript that cannot be written, each answered on the
// standard streams. Empty when the game is to be played (with its
// transcript, when one was asked for); else the program's exit status.
std::optional<int> answer_before_play(const Options& options, Files& files, std::unique_ptr<Transcript>& transcript);

// One game on the console, seeded as the options say (else by the system).
void play_seeded(Console& console, Files& files, const Options& options);

// The game for programs (--json) on the standard input and output: a line
// read, a JSON line written, until the input ends. The transcript, when one
// was asked for, gets every wait's text.
int run_protocol(const Options& options, Files& files);

// The front end of the game's console, made once it is sure a game is played:
// with colours unless the player asked for none (`colours`), with the text
// alone when asked for (`plain`, --plain).
using MakeFrontEnd = std::function<std::unique_ptr<FrontEnd>(bool colours, bool plain)>;

// The whole program: the game on a StreamConsole over the front end that
// `make_front_end` makes. `after_play()` comes after the game's normal end,
// the screen given back (a window's title, say).
int run_program(const std::vector<std::string_view>& arguments, Files& files, const MakeFrontEnd& make_front_end,
                const std::function<void()>& after_play = {});

}  // namespace bluedot
