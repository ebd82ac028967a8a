// Blue Dot Markdown: the game on the terminal it was started from.
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "core/game.hpp"
#include "core/options.hpp"
#include "core/posix_files.hpp"
#include "terminal/terminal_console.hpp"

namespace {

// Help, the version or a refused command line end the program here, before
// the terminal is touched; empty when the game is to be played.
std::optional<int> answer_without_playing(const bluedot::Options& options) {
    using Action = bluedot::Options::Action;
    switch (options.action) {
        case Action::Help: std::fputs(bluedot::usage_text().c_str(), stdout); return 0;
        case Action::Version: std::fputs(bluedot::version_text().c_str(), stdout); return 0;
        case Action::Refuse:
            std::fputs((options.refusal + "\n" + bluedot::usage_text()).c_str(), stderr);
            return bluedot::kUsageStatus;
        case Action::Play: break;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    const bluedot::Options options = bluedot::parse_options(std::vector<std::string_view>(argv + 1, argv + argc));
    if (const std::optional<int> status = answer_without_playing(options)) return *status;

    bluedot::TerminalConsole console(STDIN_FILENO, STDOUT_FILENO);
    console.warn_if_narrow();
    bluedot::SeededRandom random(options.seed ? *options.seed : std::random_device{}());
    bluedot::PosixFiles files;
    bluedot::Game game(console, random, files);
    bluedot::play(game);
    console.restore();
    return 0;
}
