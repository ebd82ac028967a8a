#include "verbs/verbs.hpp"

namespace bluedot {

// Only what is in the player's hands can be eaten; the food is never used up,
// so it heals as often as it is eaten.
Next eat(Game& game) {
    GameState& s = game.state;
    const int row = s.command.object;
    const bool in_hand = location(game, row) == Location::Carried;
    if (row == Row::CherrySlurpie && in_hand) {
        tell(game, {{"You can't EAT a slurpie! You DRINK the damn thing!", 1}});
        return Next::NextCommand;
    }
    if (row == Row::TurkeySandwich && in_hand) {
        tell(game, {{"You eat a bit of the sandwhich.", 1}, {"Your wounds heal somewhat.", 1}});
        add16(s.hit_points, kSandwichBite);
        return Next::NextCommand;
    }
    // Rotten eggs hurt, but it takes a fight to die of it.
    if (row == Row::Eggs && in_hand) {
        tell(game, {{"Yuck! These eggs are rotten, man!", 1}});
        add16(s.hit_points, -10);
        return Next::NextCommand;
    }
    if (row == Row::Rock && in_hand) {
        print(game, "What the fuck? Are you really going to eat a rock?!");
        return Next::NextCommand;
    }
    if (row == Row::CarvedElephant && in_hand) {
        tell(game, {{"The elephant is not food, man!", 1}, {"At least not on these shores, baby!", 1}});
        return Next::NextCommand;
    }
    // Eaten drugs end up back in the Drugie's stock, dead or alive.
    if (row == Row::Drugs && in_hand) {
        location(game, row) = Location::held_by(Row::Drugie);
        s.items_carried -= 1;
        tell(game, {{"You eat the drugs.", 1}, {"Shit! Your head is starting to spin!", 1}});
        s.stoned = 1;
        tell(game, {{"You are stoned off your ass, man!", 1}});
        return Next::NextCommand;
    }
    tell(game, {{"You can't eat that, man!", 1}});
    return Next::NextCommand;
}

Next drink(Game& game) {
    GameState& s = game.state;
    const int row = s.command.object;
    if (row == Row::CherrySlurpie && location(game, row) == Location::Carried) {
        tell(game, {{"You drink a bit from the slurpie.", 1}, {"The cherry flavor is one of your favorites!", 1}});
        restore_strength(s);
        return Next::NextCommand;
    }
    tell(game, {{"You can't drink that, man!", 1}});
    return Next::NextCommand;
}

}  // namespace bluedot
