#pragma once
// The program around one game on a system of its own (a terminal, a Windows
// console), the same steps for every such front end: the command line, the
// answers given without playing, the transcript, NO_COLOR, the narrow
// notice, the seed, the game, and the screen left as it was found. A front
// end's main only makes its files and its console, and hands over, with a
// step of its own after play when it has one.

#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/options.hpp"
#include "files/files.hpp"
#include "screen/stream_console.hpp"
#include "screen/transcript.hpp"

namespace bluedot {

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

// Nothing more to do once the game has ended.
struct NothingAfterPlay {
    void operator()() const {}
};

// The whole program. `make_console(colours, plain)` makes the front end's
// console, with colours unless the player asked for none, and with the text
// alone when asked for (--plain), once it is sure a game is played; it gives a pointer to a StreamConsole with warn_if_narrow() and
// restore(). `after_play()` comes after the game's normal end, the screen
// given back (a window's title, say).
template <class MakeConsole, class AfterPlay = NothingAfterPlay>
int run_program(const std::vector<std::string_view>& arguments, Files& files, MakeConsole make_console,
                AfterPlay after_play = {}) {
    const Options options = parse_options(arguments);
    std::unique_ptr<Transcript> transcript;
    if (const std::optional<int> status = answer_before_play(options, files, transcript)) return *status;
    if (options.json) return run_protocol(options, files);
    const auto console = make_console(colours_wanted(std::getenv("NO_COLOR")), options.plain);
    console->set_transcript(transcript.get());
    console->warn_if_narrow();
    play_seeded(*console, files, options);
    console->restore();
    after_play();
    return 0;
}

}  // namespace bluedot
