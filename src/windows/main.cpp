// Blue Dot Markdown: the game in the Windows console it was started from.
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.hpp"
#include "core/options.hpp"
#include "screen/transcript.hpp"
#include "turn/play.hpp"
#include "windows/windows_console.hpp"
#include "windows/windows_files.hpp"
#include "windows/windows_text.hpp"

// The wide-character entry: the arguments (a transcript's file name, say)
// arrive whole, whatever the system's code page, and go on as UTF-8.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(bluedot::windows::narrow(argv[i]));
    const bluedot::Options options =
        bluedot::parse_options(std::vector<std::string_view>(arguments.begin(), arguments.end()));
    if (const std::optional<bluedot::Answer> answer = bluedot::answer_without_playing(options))
        return bluedot::give_answer(*answer);
    bluedot::WindowsFiles files;
    std::unique_ptr<bluedot::Transcript> transcript;
    if (options.transcript) {
        if (const bluedot::FileError why = files.append(*options.transcript, ""))
            return bluedot::give_answer(bluedot::transcript_refused(*options.transcript, *why));
        transcript = std::make_unique<bluedot::Transcript>(files, *options.transcript);
    }
    bluedot::WindowsConsole console(GetStdHandle(STD_INPUT_HANDLE), GetStdHandle(STD_OUTPUT_HANDLE),
                                    bluedot::colours_wanted(std::getenv("NO_COLOR")));
    console.set_transcript(transcript.get());
    console.warn_if_narrow();
    bluedot::SeededRandom random(options.seed ? *options.seed : std::random_device{}());
    bluedot::Game game(console, random, files);
    bluedot::play(game);
    console.restore();
    return 0;
}
