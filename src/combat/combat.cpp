#include "combat/combat.hpp"

#include <string_view>

#include "ending/ending.hpp"

namespace bluedot {
namespace {

// A fight line: text, the opponent's name, text; then the pause, if any.
void say_about(Game& game, std::string_view before, int opponent, std::string_view after, int seconds = 0) {
    print_inline(game, before);
    print_inline(game, object_name(game, opponent));
    print(game, after);
    if (seconds > 0) pause(game, seconds);
}

Next refuse(Game& game, std::string_view first, std::string_view second = {}) {
    say(game, first, 1);
    if (!second.empty()) say(game, second, 1);
    return Next::NextCommand;
}

bool loaded_pistol(Game& game) {
    return game.state.weapon == Row::Pistol && location(game, Row::Clip) == Location::Carried;
}

// Whatever is wielded, each wielded thing is announced and the highest row
// is the one that is swung.
void choose_weapon(Game& game) {
    GameState& s = game.state;
    s.weapon = Row::None;
    for (int row = Row::FirstThing; row <= Row::Last; ++row) {
        if (location(game, row) != Location::Wielded) continue;
        s.weapon = row;
        print_inline(game, "You are wielding the ");
        print_inline(game, object_name(game, row));
        print(game, "...");
    }
}

// How hard the weapon hits, for this fight. Anything without a strength of
// its own fights like bare fists.
void choose_strength(Game& game) {
    GameState& s = game.state;
    s.weapon_strength = 0;
    if (s.weapon == Row::None) {
        s.weapon_strength = 2;
        say(game, "Fuck man! You're wielding nothing!", 1);
    }
    if (s.weapon == Row::Pistol) {
        s.weapon_strength = 25;
        if (location(game, Row::Clip) != Location::Carried) {
            s.weapon_strength = 4;
            say(game, "Shit! You don't have the bullets!", 1);
        }
    }
    if (s.weapon == Row::Stapler) s.weapon_strength = 5;
    if (s.weapon == Row::PricingGun) s.weapon_strength = 6;
    if (s.weapon == Row::Pencil) s.weapon_strength = 3;
    if (s.weapon == Row::Eggs) {
        s.weapon_strength = 15;
        say(game, "Awesome! You have dozens of eggs here!", 1);
    }
    if (s.weapon == Row::Rock) {
        s.weapon_strength = 20;
        say(game, "Yes! This rock can REALLY fuck somebody up!", 1);
    }
    if (s.weapon == Row::MetalDetector) {
        s.weapon_strength = 18;
        say(game, "This feels more like a golf club, man!", 1);
    }
    if (s.weapon_strength == 0) s.weapon_strength = 2;
}

// The hit that lands with the weapon in hand on a roll of 11 to 15.
void weapon_hit(Game& game, int opponent) {
    GameState& s = game.state;
    if (s.weapon == Row::Stapler) {
        say_about(game, "You STAPLED ", opponent, " to a fucking wall!", 1);
        s.opponent_hit_points -= 50;
    }
    if (s.weapon == Row::PricingGun) {
        say_about(game, "You DEVALUED ", opponent, " by 25 dollars!", 1);
        s.opponent_hit_points -= 25;
        say(game, "PLAM! PLAM! ZIIIIIIIIIIIIIIIIPPPPPPPPPPPPPPPPPPP!!!!", 1);
        s.opponent_hit_points -= 3 * s.weapon_strength;
    }
    if (s.weapon == Row::Pencil) {
        say_about(game, "You just POKED ", opponent, " in the forehead!", 1);
        s.opponent_hit_points -= 75;
        say_about(game, "BLOOD starts pouring out of ", opponent, "'s head!", 1);
        s.opponent_hit_points -= 2 * s.weapon_strength;
    }
    if (s.weapon == Row::Eggs) {
        say_about(game, "You PELT ", opponent, " with a dozen eggs!", 1);
        s.opponent_hit_points -= 35;
        say(game, "PLAT! PLAT! PLUNK!", 1);
        s.opponent_hit_points -= s.weapon_strength;
    }
    if (s.weapon == Row::Rock) {
        say(game, "SMACK!", 1);
        s.opponent_hit_points -= 85;
        say_about(game, "You SMASHED ", opponent, " with a bone-crushing sound!", 1);
        s.opponent_hit_points -= 4 * s.weapon_strength;
    }
    if (s.weapon == Row::MetalDetector) {
        say(game, "WHAP!", 1);
        say_about(game, "You SMACKED ", opponent, " upside the head!", 1);
        s.opponent_hit_points = 1;
    }
}

// The player's attack, test after test: a loaded pistol and a stoned head can
// both go off on the same roll.
void attack(Game& game, int opponent) {
    GameState& s = game.state;
    const int roll = s.roll;
    if (roll >= 1 && roll <= 5) {
        say_about(game, "You missed ", opponent, ".", 1);
    }
    if (roll >= 6 && roll <= 10 && loaded_pistol(game)) {
        say_about(game, "BLAM! BLAM! You shot ", opponent, " in the chest!");
        s.opponent_hit_points -= 150;
        pause(game, 1);
        say_about(game, "Man, ", opponent, "'s bleeding badly!", 1);
    }
    if (roll >= 6 && roll <= 10 && s.stoned == 1) {
        say(game, "You feel stoned!", 1);
        say_about(game, "You start UNLOADING the clip at ", opponent, "'s chest!", 1);
        say(game, "BLAM! BLAM! BLAM!", 1);
        for (int shot = 0; shot < 3; ++shot) s.opponent_hit_points -= 100;
        say_about(game, "You REALLY fucked up ", opponent, " now!", 1);
    }
    if (roll >= 11 && roll <= 15) weapon_hit(game, opponent);
    if (roll >= 16 && roll <= 20) {
        say_about(game, "The ", opponent, " dodged your attack.", 1);
    }
    if (roll >= 21 && roll <= 25) {
        say_about(game, "The ", opponent, " deflected your blow.", 1);
    }
    // The dog joins in only when the player's own blow was turned aside.
    if (roll >= 21 && roll <= 25 && s.dog_follows == 1 && location(game, Row::Dog) == s.room) {
        colour(game, 8);
        say_about(game, "Dog BITES ", opponent, " in the knee!", 1);
        s.opponent_hit_points -= 25;
    }
}

// A label in the colour of the moment, then a figure in its own colour.
void figure(Game& game, std::string_view label, int figure_colour, double value) {
    print_inline(game, label);
    colour(game, figure_colour);
    print_number(game, value);
}

// Where the fight stands, after the player's attack of every exchange.
void status_lines(Game& game, int opponent) {
    const GameState& s = game.state;
    colour(game, 7);
    print(game, "");
    colour(game, 8);
    figure(game, "Your Hit Points:", 15, s.hit_points);
    colour(game, 7);
    figure(game, "/", 15, s.max_hit_points);
    print(game, "");
    colour(game, 8);
    print_inline(game, "The ");
    print_inline(game, object_name(game, opponent));
    figure(game, "'s Hit Points:", 7, s.opponent_hit_points);
    print(game, "");
    print(game, "");
}

// A blow the player takes, softened by what the player wears.
void take_blow(Game& game, double size) {
    GameState& s = game.state;
    set16(s.hit_points, s.hit_points - size + s.armor);
}

void says(Game& game, int opponent, std::string_view words) {
    print_inline(game, "The ");
    print_inline(game, object_name(game, opponent));
    print_inline(game, " says,'");
    colour(game, 6);
    print_inline(game, words);
    colour(game, 7);
    print(game, "'");
}

// The opponent's answer: every test that holds has its say, so a roll of 6
// to 10 both misses and lands.
void reply(Game& game, int opponent) {
    GameState& s = game.state;
    const int roll = s.roll;
    const double taunt = s.taunt_roll;
    if (roll >= 1 && roll <= 10) {
        say_about(game, "The ", opponent, " missed you.", 1);
    }
    if (taunt >= 12 && taunt <= 15) {
        says(game, opponent, "Owwww! Stop hurting me!");
        print(game, "");
        pause(game, 1);
    }
    if (taunt == 16 || taunt == 17) {
        says(game, opponent, "NOW you'll pay for that!");
        pause(game, 1);
        print(game, "");
    }
    if (taunt == 18) {
        say_about(game, "The ", opponent, " laughs at you.");
        says(game, opponent, "Is that the best you've got?!");
        pause(game, 1);
        print(game, "");
    }
    if (roll >= 6 && roll <= 15) {
        say_about(game, "The ", opponent, " hit you very hard!", 1);
        take_blow(game, 75);
    }
    if (roll >= 16 && roll <= 20 && opponent == Row::Drugie) {
        say_about(game, "The ", opponent, " UNLOADS his clip at you!!!", 1);
        say(game, "BLAM! BLAM! BLAM!", 1);
        say(game, "BLAM! BLAM! BLAM! BLAM!", 2);
        take_blow(game, 300);
    }
    if (roll >= 16 && roll <= 20 && opponent != Row::Drugie) {
        say_about(game, "The ", opponent, " SMASHED you with a bone-crushing sound!", 1);
        take_blow(game, 75);
    }
    if (roll >= 21 && roll <= 50) say(game, "You dodged the attack.", 1);
}

// Both sides heal by themselves: the player while the magic lasts, the
// opponent for free.
void heals(Game& game, int opponent) {
    GameState& s = game.state;
    if (s.hit_points < 50 && s.magic_points >= 5) {
        add16(s.magic_points, -5);
        colour(game, 14);
        say(game, "You cast HEAL...", 1);
        colour(game, 7);
        say(game, "Your wounds healed somewhat.", 1);
        add16(s.hit_points, 25);
    }
    if (s.opponent_hit_points < 50) {
        s.opponent_hit_points += 15;
        colour(game, 14);
        say_about(game, "The ", opponent, " cast HEAL...");
        colour(game, 7);
        pause(game, 1);
        say(game, "Their wounds have been healed somewhat.", 1);
    }
    colour(game, 7);
}

// The kill is worth the weapon, its strength, who fell and the last reply
// roll; a big one brings a level, full strength and gold. Then the corpse is
// searched.
Next rewards(Game& game, int opponent) {
    GameState& s = game.state;
    s.kill_experience = s.weapon_strength + opponent + s.weapon + s.roll;
    s.experience += s.kill_experience;
    if (s.kill_experience > 50) {
        const double gold = s.roll + s.weapon_strength + opponent;
        s.experience += 150;
        print(game, "You gained a level!");
        s.level += 1;
        add16(s.max_hit_points, 25);
        s.hit_points = s.max_hit_points;
        add16(s.max_magic_points, 10);
        s.magic_points = s.max_magic_points;
        print_inline(game, "You gained");
        print_number(game, s.kill_experience);
        print_inline(game, "experience points and");
        print_number(game, gold);
        print(game, "gold coins.");
        s.gold += gold;
    }
    for (int row = Row::FirstThing; row <= Row::Last; ++row) {
        if (location(game, row) != Location::held_by(opponent)) continue;
        location(game, row) = s.room;
        print_inline(game, "You found ");
        print_inline(game, object_name(game, row));
        print(game, " on the corpse!");
        pause(game, 1);
    }
    return Next::NextCommand;
}

// One fight to the end, exchange after exchange, with no input between.
Next fight(Game& game, int opponent) {
    GameState& s = game.state;
    for (;;) {
        if (game.fight_may_go_on && !game.fight_may_go_on()) return Next::GameOver;
        colour(game, 7);
        s.roll = static_cast<int16_t>(game.random.draw(25));
        say_about(game, "You are fighting ", opponent, "...");
        print(game, ">");
        attack(game, opponent);
        status_lines(game, opponent);

        s.roll = static_cast<int16_t>(game.random.draw(50));
        s.taunt_roll = game.random.draw(100);
        reply(game, opponent);
        print(game, "");
        print(game, ">");
        heals(game, opponent);

        // The opponent falls first: when both go down together, the player
        // wins.
        if (s.opponent_hit_points < 1) {
            say_about(game, "The ", opponent, " sustained a fatal blow!", 1);
            say_about(game, "The ", opponent, " died.", 1);
            say_about(game, "You killed ", opponent, ".");
            location(game, opponent) = Location::Killed;
            return rewards(game, opponent);
        }
        s.player_died = 0;
        if (s.hit_points < 1) {
            s.player_died = 1;
            say(game, "You sustained a fatal blow!", 1);
            s.hit_points = s.max_hit_points;
            say(game, "You died.", 2);
            return checkout(game);
        }
        pause(game, 1);
    }
}

}  // namespace

Next kill(Game& game) {
    GameState& s = game.state;
    const int opponent = s.command.object;
    if (location(game, opponent) != s.room) return refuse(game, "That isn't here to kill, man!");
    if (opponent < Row::Sally)
        return refuse(game, "You can't kill something that isn't alive.",
                      "Well, maybe if you're drunk or stoned enough, that is...");
    if (opponent == Row::Dog || opponent == Row::Cat)
        return refuse(game, "What the fuck?! Hurting an animal is a crime, man!");
    if (opponent == Row::Globe)
        return refuse(game, "You can't kill something that isn't alive.",
                      "Well fuck, pollution is killing the earth, so why not you??");
    choose_weapon(game);
    choose_strength(game);
    s.opponent_hit_points = opponent + s.weapon + s.weapon_strength;
    return fight(game, opponent);
}

}  // namespace bluedot
