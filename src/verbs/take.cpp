#include <array>

#include "verbs/verbs.hpp"

namespace bluedot {
namespace {

// The carry limit: a ninth object does not fit in the player's hands. Worn
// and wielded objects still count.
constexpr double kCarryLimit = 8;

// What lies about the mall and can be picked up.
constexpr std::array takeable{
    Row::CherrySlurpie,  Row::TurkeySandwich, Row::Stapler,           Row::PricingGun, Row::Pencil,
    Row::TrashCanLid,    Row::Eggs,           Row::BlueDotMarkdown,   Row::Rock,       Row::HamsterAdventures,
    Row::Gamestar,       Row::SurgeProtector, Row::SVideoCable,       Row::DvdPlayer,  Row::Globe,
    Row::Pistol,         Row::Clip,           Row::Drugs,
};

// What makes a weapon, however ackward.
constexpr std::array wieldable{
    Row::Stapler,        Row::PricingGun, Row::Pencil,       Row::Eggs,   Row::Rock,
    Row::SurgeProtector, Row::Chicken,    Row::MetalCrowbar, Row::Pistol, Row::MetalDetector,
};

// Directions, characters, the crowbar and the detector: nothing a hand can
// close around. The Globe and the Drugie's three things are the exceptions
// above the characters.
bool never_pickable(int row) {
    if (row < Row::FirstThing) return true;
    return row > Row::CarvedElephant && row != Row::Globe && row != Row::Pistol && row != Row::Clip &&
           row != Row::Drugs;
}

}  // namespace

Next get_object(Game& game) {
    GameState& s = game.state;
    const int row = s.command.object;
    if (is_here(game, row) && is_one_of(row, takeable) && s.items_carried < kCarryLimit) {
        s.items_carried += 1;
        location(game, row) = Location::Carried;
        return answer(game, "Taken.");
    }
    // Full hands answer first, whatever was asked for.
    if (s.items_carried >= kCarryLimit) return answer(game, "You are carrying too much.");
    if (never_pickable(row)) return answer(game, "You can't pick that up!");
    return answer(game, "You can't pick that up (too much weight).");
}

Next drop_object(Game& game) {
    GameState& s = game.state;
    const int row = s.command.object;
    if (location(game, row) == Location::Carried) {
        location(game, row) = s.room;
        s.items_carried -= 1;
        return answer(game, "Dropped.");
    }
    if (location(game, row) == Location::Wielded) return answer(game, "You must unwield that first.");
    if (location(game, row) == Location::Worn) return answer(game, "You must remove that first.");
    return answer(game, "You can't do that.");
}

Next wield_object(Game& game) {
    GameState& s = game.state;
    const int row = s.command.object;
    if (location(game, row) == Location::Carried && s.wielding == 0 && is_one_of(row, wieldable)) {
        s.wielding = 1;
        location(game, row) = Location::Wielded;
        print(game, "Feels ackward, but ok...");
        say(game, "You wield ", row, ".");
        return Next::NextCommand;
    }
    // With the clip in hand the pistol is loaded and wielded straight from
    // wherever it is, the floor of the room included.
    if (row == Row::Pistol && location(game, Row::Clip) == Location::Carried && s.wielding == 0) {
        location(game, Row::Pistol) = Location::Wielded;
        s.wielding = 1;
        say(game, "You wield the 9mm handgun.", 1);
        say(game, "You slap a clip into the gun. Ready to fire, biatch!", 1);
        return Next::NextCommand;
    }
    if (row == Row::Pistol) return answer(game, "Damn, biatch! You need bullets to use this bad boy!");
    return answer(game, "That cannot be wielded.");
}

Next unwield_object(Game& game) {
    GameState& s = game.state;
    const int row = s.command.object;
    if (location(game, row) == Location::Wielded) {
        location(game, row) = Location::Carried;
        s.wielding = 0;
        return answer(game, "Ok.");
    }
    return answer(game, "That cannot be unwielded.");
}

Next wear_object(Game& game) {
    GameState& s = game.state;
    const int row = s.command.object;
    if (location(game, row) == Location::Carried && is_one_of(row, kWearable)) {
        location(game, row) = Location::Worn;
        s.armor = worn_armor(s);
        print(game, "A bit ackward, but ok...");
        say(game, "You wear ", row, ".");
        return Next::NextCommand;
    }
    return answer(game, "You can't wear that.");
}

Next remove_object(Game& game) {
    GameState& s = game.state;
    const int row = s.command.object;
    if (location(game, row) == Location::Worn) {
        location(game, row) = Location::Carried;
        s.armor = worn_armor(s);
        say(game, "You remove ", row, ".");
        return Next::NextCommand;
    }
    return answer(game, "You can't remove that.");
}

}  // namespace bluedot
