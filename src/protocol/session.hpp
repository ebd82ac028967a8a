#pragma once
// One game played by a program, a wait at a time: each line typed runs the
// game on to its next wait (a command, a key, an answer), no pause waited
// out, and what it showed comes back as the transcript has it, with the
// pauses it would have taken and the figures of the state. A game can be
// copied to a text and taken back up from one, and can say which commands
// would do something where the player stands, trying each on a copy.
//
// How a game is held between two lines: at the command prompt, its state,
// its chance and where the screen's cursor stood are all there is to it, and
// the next line takes the turn up from there. At any other wait (a key, a
// question, mid-fight) it is that same held turn with the lines typed since,
// which are played again, unseen, before the new one.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.hpp"
#include "files/files.hpp"

namespace bluedot {

// What the game waits for.
enum class Waiting { Command, Key, YesNo, Name, Number, Line, Nothing };
std::string_view waiting_name(Waiting waiting);

// What the game showed and asked from one wait to the next.
struct Step {
    std::string text;         // the lines shown, as the transcript has them
    Waiting waiting = Waiting::Nothing;
    std::vector<int> pauses;  // the pauses' lengths in seconds, in order
    bool over = false;
    bool won = false;
};

class Player;

class Session {
public:
    // A new game, played up to its first wait. Saves go to `files`; none
    // given, to files of the game's own, in memory.
    explicit Session(std::uint32_t seed, Files* files = nullptr);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The wait the game is at, with what was shown on the way there.
    const Step& step() const;
    const Game& game() const;
    // One line typed at the wait; the game goes on to its next. Empty when
    // the game is over.
    std::optional<Step> send(std::string_view line);
    // The whole game at this wait as a text, and taken back up from one
    // (then the step's text is empty). A text from another version of the
    // game, or changed, is refused with the reason and the game goes on.
    std::string snapshot() const;
    std::optional<std::string> restore(std::string_view snapshot);
    // At the command prompt, the command lines (a verb with a thing here, a
    // thing held or a way out, a one-letter command, a command of its own)
    // that do something else than the game's refusals: each tried on a copy,
    // from this very state and chance, never on the game itself. At any
    // other wait none.
    std::vector<std::string> valid();

private:
    std::unique_ptr<Player> player_;
    std::unique_ptr<Player> tries_;
};

}  // namespace bluedot
