#include "program/program.hpp"

#include <cstdlib>
#include <random>

#include "core/game.hpp"
#include "screen/stream_console.hpp"
#include "screen/transcript.hpp"
#include "turn/play.hpp"

namespace bluedot {

std::optional<int> answer_before_play(const Options& options, Files& files, std::unique_ptr<Transcript>& transcript) {
    if (const std::optional<Answer> answer = answer_without_playing(options)) return give_answer(*answer);
    // A transcript that cannot be written is refused before the game starts,
    // not found missing after it.
    if (options.transcript) {
        if (const FileError why = files.append(*options.transcript, ""))
            return give_answer(transcript_refused(*options.transcript, *why));
        transcript = std::make_unique<Transcript>(files, *options.transcript);
    }
    return std::nullopt;
}

void play_seeded(Console& console, Files& files, const Options& options) {
    SeededRandom random(options.seed ? *options.seed : std::random_device{}());
    Game game(console, random, files);
    play(game);
}

int run_program(const std::vector<std::string_view>& arguments, Files& files, const MakeFrontEnd& make_front_end,
                const std::function<void()>& after_play) {
    const Options options = parse_options(arguments);
    std::unique_ptr<Transcript> transcript;
    if (const std::optional<int> status = answer_before_play(options, files, transcript)) return *status;
    const std::unique_ptr<FrontEnd> front_end = make_front_end(colours_wanted(std::getenv("NO_COLOR")), options.plain);
    StreamConsole console(*front_end);
    console.set_transcript(transcript.get());
    console.warn_if_narrow();
    play_seeded(console, files, options);
    console.restore();
    if (after_play) after_play();
    return 0;
}

}  // namespace bluedot
