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

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.hpp"
#include "files/files.hpp"
#include "turn/status.hpp"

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

// What a program is shown of the game at each wait, the same through the
// line protocol and the Python module: visit(name, value) for each, in this
// order, with value a double, a std::string_view, the inventory's entries
// (a std::vector<std::string>) or a bool.
template <class Visit>
void for_each_shown(const Game& game, const Step& step, Visit&& visit) {
    const GameState& s = game.state;
    visit("room", static_cast<double>(s.room));
    visit("title", Room::is_room(s.room) ? std::string_view(game.world.rooms[static_cast<std::size_t>(s.room)].title)
                                         : std::string_view());
    visit("hour", s.hour);
    visit("turns", static_cast<double>(s.turn_count));
    visit("score", s.score);
    visit("experience", s.experience);
    visit("level", s.level);
    visit("hit_points", static_cast<double>(s.hit_points));
    visit("max_hit_points", static_cast<double>(s.max_hit_points));
    visit("magic_points", static_cast<double>(s.magic_points));
    visit("max_magic_points", static_cast<double>(s.max_magic_points));
    visit("gold", s.gold);
    visit("inventory", inventory_entries(game));
    visit("alignment", std::string_view(s.alignment));
    visit("over", step.over);
    visit("won", step.won);
}

// The game's reals are whole, and a program gets a whole one as an integer;
// empty for one that is not (or is too large to be held exactly).
inline std::optional<long long> as_integer(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return static_cast<long long>(value);
    return std::nullopt;
}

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
