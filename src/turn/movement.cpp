/*
 * Moves the player one room in the direction that the command's object holds. The handler first
 * makes sure there is a way out, then asks each guard or danger in turn; the first that applies
 * answers instead of the move, and the room stays as it was. A blocked player goes on to the next
 * command, while the car leads to the final statistics.
 */
#include "turn/movement.hpp"

#include "ending/ending.hpp"

namespace bluedot {
namespace {

Next jock_blocks(Game& game) {
    say(game, Colour::LightGrey, "The Jock stops you!", 1);
    speech(game, "Jock says,'", "What the fuck are you doing looking at my girlfriend?");
    return Next::NextCommand;
}

Next run_over(Game& game) {
    tell(game, {{Colour::LightGrey, "FUCK!", 1},
                {Colour::LightCyan, "(honk! honk! SCREEEEECCCCHHHH!)", 2},
                {Colour::LightGrey, "You were run over by a car, too late for it to stop!", 2},
                {"Well, you died...", 2}});
    return final_statistics(game);
}

Next old_man_blocks(Game& game) {
    say(game, Colour::LightGrey, "The Old Man stops you.");
    speech(game, "Old Man says,'", "Hey, I know you! You're that punk kid Annie warned me about.", 1);
    return Next::NextCommand;
}

// The Punk guards the west of Fred's Mart, where the map has no door, so the
// exit test always answers first. Kept as the game has it, for a map that
// gets one.
Next punk_blocks(Game& game) {
    say(game, Colour::LightGrey, "The punk stops you!", 1);
    speech(game, "Punk says,'", "Man, fuck you! What's your big problem, dick head?!", 1);
    return Next::NextCommand;
}

}  // namespace

Next go_handler(Game& game) {
    GameState& s = game.state;
    const int direction = s.command.object;
    // The object can be any row of the table, or 0, so this must come before it is used as an
    // index into the exits.
    if (direction < Row::North || direction > Row::Down) return answer(game, "You can't go that way.");
    const int target = game.world.exits[s.room][direction];
    if (!has_exit(game, direction)) return answer(game, "You can't go that way.");
    if (direction == Row::North && is_here(game, Row::Jock)) return jock_blocks(game);
    // The die is rolled only in this room and once an exit is found; 8, 9 and 10 are deadly, three
    // in ten, whichever way the player leaves.
    if (s.room == Room::Crosswalk && roll_die(game, 10) >= 8) return run_over(game);
    if (s.room == Room::NorthByPets && direction == Row::West && is_here(game, Row::OldMan))
        return old_man_blocks(game);
    if (s.room == Room::FredsMart && direction == Row::West && is_here(game, Row::Punk))
        return punk_blocks(game);
    // Set only after every check has passed, since the tests above read the room being left.
    s.room = static_cast<int16_t>(target);
    say(game, Colour::White, "You move ", direction, "...", 1);
    return Next::ShowRoom;
}

}  // namespace bluedot
