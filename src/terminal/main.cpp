// Blue Dot Markdown: the game on the terminal it was started from.
#include <cstdlib>
#include <memory>
#include <random>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "core/game.hpp"
#include "core/options.hpp"
#include "posix/posix_files.hpp"
#include "screen/transcript.hpp"
#include "terminal/terminal_console.hpp"
#include "turn/play.hpp"

int main(int argc, char** argv) {
    // Help, the version or a refused command line end the program here,
    // before the terminal is touched.
    const bluedot::Options options = bluedot::parse_options(std::vector<std::string_view>(argv + 1, argv + argc));
    if (const std::optional<bluedot::Answer> answer = bluedot::answer_without_playing(options))
        return bluedot::give_answer(*answer);
    // A transcript that cannot be written is refused before the game starts,
    // not found missing after it.
    bluedot::PosixFiles files;
    std::unique_ptr<bluedot::Transcript> transcript;
    if (options.transcript) {
        if (const bluedot::FileError why = files.append(*options.transcript, ""))
            return bluedot::give_answer(bluedot::transcript_refused(*options.transcript, *why));
        transcript = std::make_unique<bluedot::Transcript>(files, *options.transcript);
    }
    bluedot::TerminalConsole console(STDIN_FILENO, STDOUT_FILENO, bluedot::colours_wanted(std::getenv("NO_COLOR")));
    console.set_transcript(transcript.get());
    console.warn_if_narrow();
    bluedot::SeededRandom random(options.seed ? *options.seed : std::random_device{}());
    bluedot::Game game(console, random, files);
    bluedot::play(game);
    console.restore();
    return 0;
}
