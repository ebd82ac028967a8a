/*
 * Carries out the use and climb commands. use_object first insists that the object is carried,
 * then picks a reply by its row; the pricing gun, the eggs and the metal detector go on to helpers
 * that also look at the room, and an object with no branch of its own ends in no_use_here. Every
 * path prints its own text and returns a Next, which is how climb asks for the new room to be
 * shown. The pricing gun can instead hand back what caught_ending or checkout returns.
 */
#include "ending/ending.hpp"
#include "verbs/verbs.hpp"

namespace bluedot {
namespace {

// An object is at hand when it is in the player's hands or on the floor
// right here.
bool at_hand(Game& game, int row) {
    // For the markdown and the game, use_pricing_gun accepts either place; the gun itself has
    // already passed the stricter carried test in use_object.
    return is_here(game, row) || location(game, row) == Location::Carried;
}

// Compares room numbers with both ends included, so a room added to the store must be numbered
// between these two to count as inside.
bool inside_video_stop(int room) { return room >= Room::VideoStop && room <= Room::VideoStopBackRoom; }

// The whole puzzle: the lesson, the markdown, the game, the cameras, the
// store, and then the walk to the counter.
Next use_pricing_gun(Game& game) {
    GameState& s = game.state;
    // The checks run in a fixed order and the first that fails answers, so a player without the
    // lesson hears nothing yet about the markdown or the game.
    if (s.gun_lesson == 0) {
        say(game, "You've never used a pricing gun before!", 1);
        say(game, "Go get Uncle Fred to help you out!", 1);
        return Next::NextCommand;
    }
    if (!at_hand(game, Row::BlueDotMarkdown)) {
        print(game, "You need the blue dot markdown.");
        return Next::NextCommand;
    }
    if (!at_hand(game, Row::HamsterAdventures)) {
        print(game, "You need 'Hamster Adventures' in order to price it!");
        return Next::NextCommand;
    }
    // Reached only with the markdown and the game at hand; without them the player gets a hint and
    // the cameras do nothing. It must stay ahead of the general store test, so that these two
    // walls end in caught_ending and not in a sale or a plain refusal.
    if (s.room == Room::VideoStopWesternWall || s.room == Room::VideoStopNorthernWall) {
        say(game, "Shit! You were seen by a security camera!", 1);
        say(game, "Great going, bozo!", 1);
        say(game, "Now your brother will have to pay full price!", 1);
        say(game, "Better luck next time!", 1);
        return caught_ending(game);
    }
    if (!inside_video_stop(s.room)) {
        print(game, "You can't set the price here!");
        print(game, "(You must be inside Video Stop!");
        return Next::NextCommand;
    }
    // Nothing moves: after a throw-out the gun, the markdown and the game are
    // still where they were, ready for another try.
    say(game, "You set the price to 'clearance' and take it up to the counter.", 1);
    say(game, "walk", 1);
    say(game, "walk", 1);
    print(game, "walk");
    // The player is moved before checkout runs, so checkout already finds them at the counter, and
    // its result decides what follows.
    s.room = Room::VideoStopCounter;
    pause(game, 1);
    say(game, "'That'll be $22.53', says John", 1);
    return checkout(game);
}

Next use_eggs(Game& game) {
    GameState& s = game.state;
    if (Room::at_berkys(s.room)) {
        s.sign_egged = 1;
        s.score += 25;
        print(game, "Man, you hate Berky's!");
        print(game, "Ever since those piss ant little fucks ripped you off");
        say(game, "last month, you've been egging for some revenge, baby!", 1);
        say(game, "You chuck a few eggs at the sign outside!", 1);
        say(game, "SPLLLAAAAATTTTTT!", 1);
        print(game, "That'll teach 'em!");
        return Next::NextCommand;
    }
    // Only these two rooms get the Video Stop refusal; eggs used anywhere else, apart from
    // Berky's, get the time budget answer below.
    if (s.room == Room::NorthByPets || s.room == Room::VideoStop) {
        say(game, "Man, you can't egg Video Stop, you silly dipstick!", 1);
        say(game, "Get your fucking brain in gear before the day's over, punk!", 1);
        return Next::NextCommand;
    }
    say(game, "You'd love to throw some eggs around, but you're on a time budget, man!", 1);
    return Next::NextCommand;
}

// The shared refusal, for objects without a use and for the metal detector in the wrong room. It
// changes no game state.
Next no_use_here(Game& game) {
    say(game, "You can't use that here.", 1);
    say(game, "Man, stop wasting time before Video Stop closes!", 1);
    return Next::NextCommand;
}

Next use_metal_detector(Game& game) {
    GameState& s = game.state;
    if (s.room == Room::OutsideMall || s.room == Room::ParkingLotNorth || s.room == Room::ParkingLotByFreds) {
        say(game, "Well, you picked up a bunch of cars...", 1);
        return Next::NextCommand;
    }
    // Fred's Mart floor pays every time.
    if (Room::at_freds(s.room)) {
        say(game, "Yes! You found some gold!", 1);
        s.gold += 50;
        return Next::NextCommand;
    }
    return no_use_here(game);
}

}  // namespace

Next use_object(Game& game) {
    GameState& s = game.state;
    const int row = s.command.object;
    // Carried is the only location accepted: an object that is wielded, worn or lying on the floor
    // is refused. A wielded stapler, for instance, has to be unwielded first, which sets it back
    // to Carried.
    if (location(game, row) != Location::Carried) {
        print(game, "You aren't carrying that to use!");
        return Next::NextCommand;
    }
    if (row == Row::CherrySlurpie) {
        print(game, "You drink from the slurpie...");
        print(game, "You feel better!");
        restore_strength(s);
        return Next::NextCommand;
    }
    if (row == Row::TurkeySandwich) {
        // A bite heals past the maximum; nothing holds hit points down.
        print(game, "You eat a bit of the sandwhich.");
        // The sandwich stays in hand, so each further use gives another 10 points.
        add16(s.hit_points, kSandwichBite);
        return Next::NextCommand;
    }
    if (row == Row::Stapler) {
        print(game, "On what? Uncle Albert's ear?");
        return Next::NextCommand;
    }
    if (row == Row::PricingGun) return use_pricing_gun(game);
    if (row == Row::TrashCanLid) {
        print(game, "For what? A new home for you and the rats??");
        return Next::NextCommand;
    }
    if (row == Row::Eggs) return use_eggs(game);
    if (row == Row::Rock) {
        print(game, "You can only WIELD the fucking rock, not USE it!");
        return Next::NextCommand;
    }
    if (row == Row::SurgeProtector) {
        say(game, "Man, what the fuck are you gonna do with a Surge Protector?", 1);
        say(game, "How about WEAR the fucking thing!", 1);
        return Next::NextCommand;
    }
    if (row == Row::Globe) {
        say(game, "Well, you're on the Planet Earth (somewhere)...", 1);
        say(game, "Great going, dipstick!", 1);
        return Next::NextCommand;
    }
    if (row == Row::MetalDetector) return use_metal_detector(game);
    // Things that can be carried but have no branch above, such as the pencil or the clip, end
    // here.
    return no_use_here(game);
}

Next climb(Game& game) {
    GameState& s = game.state;
    if (s.room == Room::NearLargeTree) {
        // The line is shown in white, and the colour goes back to light grey before the pause, so
        // that later text does not stay white.
        tell(game, {{Colour::White, "You climb up the tree..."}, Said::colour(Colour::LightGrey), Said::pause(1)});
        s.room = Room::Treehouse;
        // The room has changed, so the result is ShowRoom; the refusal below leaves the player in
        // place and goes on to the next command.
        return Next::ShowRoom;
    }
    say(game, "What the fuck?!", 1);
    say(game, "Are you crazy, man!", 1);
    say(game, "You can't climb that here!", 1);
    return Next::NextCommand;
}

}  // namespace bluedot
