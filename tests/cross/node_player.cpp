// The game's core under node, as it plays with its input piped in: lines
// from standard input (a file), the screen's bytes on standard output
// without a control sequence, the saves as files in the current folder
// through node's own file system. It takes the options of every build, so
// the test that holds every build to the same bytes plays it as it plays
// the others.
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/game.hpp"
#include "program/options.hpp"
#include "posix/posix_files.hpp"
#include "screen/escapes.hpp"
#include "screen/stream_console.hpp"
#include "turn/play.hpp"

namespace {

// Nobody types into a file: every wait for input is answered by the next
// read, which never blocks, and the input has ended once a read gives
// nothing. A pause would pace a player who is not there, so its clock has
// run out at once.
class PipedInput : public bluedot::FrontEnd {
public:
    Setup setup() const override {
        Setup setup;
        setup.style.control_sequences = false;
        setup.style.colours = false;
        setup.style.line_end = bluedot::escapes::kLineFeed;
        return setup;
    }
    // No time passes for a file: every wait's time has come at once.
    Nanos now() override { return 0; }
    Woke wait_until(bool input, std::optional<Nanos>) override { return input ? Woke::Input : Woke::Time; }
    Read read(std::string& bytes) override {
        char chunk[4096];
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got <= 0) return Read::Ended;
        bytes.append(chunk, static_cast<std::size_t>(got));
        return Read::Bytes;
    }
    bool write(std::string_view bytes) override {
        while (!bytes.empty()) {
            const ssize_t sent = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
            if (sent <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const bluedot::Options options = bluedot::parse_options(std::vector<std::string_view>(argv + 1, argv + argc));
    if (const std::optional<bluedot::Answer> answer = bluedot::answer_without_playing(options))
        return bluedot::give_answer(*answer);
    bluedot::ConsoleOn<PipedInput> console;
    // Without a seed the game would differ from every other build's anyway.
    bluedot::SeededRandom random(options.seed ? *options.seed : 0);
    bluedot::PosixFiles files;
    bluedot::Game game(console, random, files);
    bluedot::play(game);
    return 0;
}
