#include "program/program.hpp"

#include <random>

#include "core/game.hpp"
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

}  // namespace bluedot
