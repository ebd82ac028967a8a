// Blue Dot Markdown: the game on the terminal it was started from.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "core/game.hpp"
#include "core/options.hpp"
#include "posix/posix_appender.hpp"
#include "posix/posix_files.hpp"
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

// NO_COLOR set and not empty: the player wants no colours from any program.
bool colours_wanted() {
    const char* no_color = std::getenv("NO_COLOR");
    return no_color == nullptr || *no_color == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    const bluedot::Options options = bluedot::parse_options(std::vector<std::string_view>(argv + 1, argv + argc));
    if (const std::optional<int> status = answer_without_playing(options)) return *status;
    // A transcript that cannot be written is refused before the game starts,
    // not found missing after it.
    std::unique_ptr<bluedot::PosixAppender> transcript_file;
    std::unique_ptr<bluedot::Transcript> transcript;
    if (options.transcript) {
        transcript_file = std::make_unique<bluedot::PosixAppender>(*options.transcript);
        if (!transcript_file->opened()) {
            std::fputs(("bluedot: cannot write the transcript '" + *options.transcript +
                        "': " + transcript_file->error() + "\n").c_str(),
                       stderr);
            return bluedot::kUsageStatus;
        }
        transcript = std::make_unique<bluedot::Transcript>(*transcript_file);
    }
    bluedot::TerminalConsole console(STDIN_FILENO, STDOUT_FILENO, colours_wanted());
    console.set_transcript(transcript.get());
    console.warn_if_narrow();
    bluedot::SeededRandom random(options.seed ? *options.seed : std::random_device{}());
    bluedot::PosixFiles files;
    bluedot::Game game(console, random, files);
    bluedot::play(game);
    console.restore();
    return 0;
}
