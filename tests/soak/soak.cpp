// The soak: thousands of whole games of random commands with real random
// draws, each to its ending or its budget of lines, the invariants checked
// after every command, and a fight past 10,000 exchanges reported as
// endless. Usage: bluedot_soak [games] [first seed]
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "scripted_console.hpp"
#include "files/memory_files.hpp"
#include "turn/invariants.hpp"
#include "turn/play.hpp"

namespace {

using namespace bluedot;

// What a player might type: the verbs with the nouns and display names,
// the system words, the scenery phrases, phone numbers and answers, and junk.
class CommandMaker {
public:
    // Rows and verbs are counted from 1. Each row gives both its noun and its display name, so
    // commands use either. The texts are copied, and the engine belongs to the maker, so the
    // game's own draws do not change which commands come.
    CommandMaker(const WorldData& world, std::uint32_t seed) : engine_(seed) {
        for (int row = 1; row <= Row::Last; ++row) {
            nouns_.push_back(world.objects[row].noun);
            nouns_.push_back(world.objects[row].name);
        }
        for (int verb = 1; verb <= kVerbCount; ++verb) verbs_.push_back(world.verbs[verb]);
    }

    // Out of ten draws, three give a verb with a noun and two a move, as the default case repeats
    // case 3. The other five kinds get one each.
    std::string next() {
        switch (pick(10)) {
            case 0:
            case 1:
            case 2: return pick_of(verbs_) + " " + pick_of(nouns_);
            case 3: return pick_of(kMoves);
            case 4: return pick_of(kSystem);
            case 5: return pick_of(kPhrases);
            case 6: return pick_of(verbs_) + " the " + pick_of(nouns_);
            case 7: return pick_of(kPhone);
            case 8: return junk();
            default: return pick_of(kMoves);
        }
    }

private:
    // Gives 0 to n - 1. n must be at least 1, since n - 1 would wrap around to a huge number for
    // 0.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(engine_); }
    // Takes the vectors and the plain arrays alike, and copies the entry into a string. The list
    // must not be empty.
    template <typename List>
    std::string pick_of(const List& list) {
        return std::string(list[pick(std::size(list))]);
    }
    // Gives 0 to 11 characters, so sometimes an empty line. Adding 0 to 94 to the blank covers the
    // printable ASCII characters up to the tilde, and no control characters.
    std::string junk() {
        std::string text;
        const std::size_t length = pick(12);
        for (std::size_t i = 0; i < length; ++i) text += static_cast<char>(' ' + pick(95));
        return text;
    }

    inline static const char* const kMoves[] = {"n", "s", "e", "w", "u", "d", "go north", "enter west", "climb tree"};
    inline static const char* const kSystem[] = {"look", "l", "score", "?", "i", "inventory", "help", "toggle", "save",
                                                 "sv game", "Q", "", "x", "dial number"};
    inline static const char* const kPhrases[] = {
        "examine plants", "examine fountain", "examine counter", "examine stalls", "examine phones",
        "examine room", "examine tree", "read sign", "read signs", "examine treehouse", "examine slurpie machine",
        "use gun", "use eggs", "use detector", "get gun", "get tag", "get hamster", "wield pistol"};
    inline static const char* const kPhone[] = {"928-555-1256", "9287771234", "480 555 1234", "123", "yes", "no",
                                                "602.555.1256", "5207"};
    std::mt19937 engine_;
    std::vector<std::string> nouns_;
    std::vector<std::string> verbs_;
};

}  // namespace

// Exits with 0 when no game broke an invariant, and with 1 when one did or when the world could
// not be loaded.
int main(int argc, char** argv) {
    const long games = argc > 1 ? std::atol(argv[1]) : 2000;
    const std::uint32_t first_seed = argc > 2 ? static_cast<std::uint32_t>(std::atol(argv[2])) : 1;
    constexpr int kLinesPerGame = 700;  // past the closing of the mall
    long commands = 0, failures = 0, endings = 0;
    for (long g = 0; g < games; ++g) {
        // The seed follows from the game's number, so a reported game can be run alone: for seed
        // 57, give 1 as the games and 57 as the first seed.
        const std::uint32_t seed = first_seed + static_cast<std::uint32_t>(g);
        // Console, random draws, files and game are made anew for each seed, so no game depends on
        // those before it.
        ScriptedConsole console;
        SeededRandom random(seed);
        MemoryFiles files;
        Game game(console, random, files);
        if (auto error = load_world(game)) {
            std::fprintf(stderr, "world: %s\n", error->c_str());
            return 1;
        }
        set_program_start_values(game.state, game.world);
        game.state.player_name = "Soak";
        game.state.player_title = "tester";
        set_new_game_values(game.state);
        CommandMaker maker(game.world, seed);
        // The whole budget is typed before play starts. The maker cannot know which prompt will
        // read a line, so commands also land at questions and answers at the command prompt.
        for (int line = 0; line < kLinesPerGame; ++line) console.type_line(maker.next());
        long played = 0;
        // Play starts at the room display, without the start-up questions; the names set above
        // take their place. A broken invariant is reported with its seed, and the soak goes on to
        // the next game.
        if (auto broken = run_from(game, Next::ShowRoom, kPlayChecks, &played)) {
            std::fprintf(stderr, "game with seed %u: %s\n", seed, broken->c_str());
            ++failures;
        }
        // Lines left over mean that play stopped before using its budget. A game stopped early by
        // a broken invariant is counted here as well as among the failures.
        if (console.input_left()) ++endings;
        commands += played;
    }
    std::printf("soak: %ld games, %ld commands, %ld ended before their budget, %ld broke an invariant\n", games,
                commands, endings, failures);
    std::printf("%ld passed, %ld failed\n", games - failures, failures);
    return failures == 0 ? 0 : 1;
}
