#include "combat/combat.hpp"

#include <string_view>

#include "ending/ending.hpp"

namespace bluedot {
namespace {

// A line of a weapon's hit: the text alone, or (when it goes on after the
// name) the text, the opponent's name and the rest; then a pause of a second.
struct HitLine {
    std::string_view before;
    std::string_view after;
};

// What a weapon of its own does: its strength for the fight, what the player
// says on taking it up (if anything), and its hit on an attack roll of 11 to
// 15, in two lines: the first takes off a fixed amount, the second a number
// of times the strength. The metal detector's hit leaves exactly 1 instead.
struct Weapon {
    int row;
    double strength;
    std::string_view boast;
    HitLine hit;
    double hit_damage;
    HitLine follow_up;
    double follow_up_strengths;
    bool leaves_one;
};

// Anything wielded that is not in this table (the surge protector, the
// chicken, the crowbar) fights like bare fists, at strength 2, and never
// lands a hit. The pistol's hit is its shot, on a lower roll.
constexpr double kFistStrength = 2;
constexpr Weapon kWeapons[] = {
    {Row::None, kFistStrength, "Fuck man! You're wielding nothing!", {}, 0, {}, 0, false},
    {Row::Pistol, 25, "", {}, 0, {}, 0, false},
    {Row::Stapler, 5, "", {"You STAPLED ", " to a fucking wall!"}, 50, {}, 0, false},
    {Row::PricingGun, 6, "", {"You DEVALUED ", " by 25 dollars!"}, 25,
     {"PLAM! PLAM! ZIIIIIIIIIIIIIIIIPPPPPPPPPPPPPPPPPPP!!!!", ""}, 3, false},
    {Row::Pencil, 3, "", {"You just POKED ", " in the forehead!"}, 75,
     {"BLOOD starts pouring out of ", "'s head!"}, 2, false},
    {Row::Eggs, 15, "Awesome! You have dozens of eggs here!", {"You PELT ", " with a dozen eggs!"}, 35,
     {"PLAT! PLAT! PLUNK!", ""}, 1, false},
    {Row::Rock, 20, "Yes! This rock can REALLY fuck somebody up!", {"SMACK!", ""}, 85,
     {"You SMASHED ", " with a bone-crushing sound!"}, 4, false},
    {Row::MetalDetector, 18, "This feels more like a golf club, man!", {"WHAP!", ""}, 0,
     {"You SMACKED ", " upside the head!"}, 0, true},
};
// The pistol without its clip.
constexpr double kEmptyPistolStrength = 4;

const Weapon* weapon_of(double row) {
    for (const Weapon& weapon : kWeapons)
        if (weapon.row == row) return &weapon;
    return nullptr;
}

void say_hit_line(Game& game, const HitLine& line, int opponent) {
    if (line.after.empty()) return say(game, line.before, 1);
    say(game, line.before, opponent, line.after, 1);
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
        say(game, "You are wielding the ", row, "...");
    }
}

// How hard the weapon hits, for this fight.
void choose_strength(Game& game) {
    GameState& s = game.state;
    const Weapon* weapon = weapon_of(s.weapon);
    s.weapon_strength = weapon != nullptr ? weapon->strength : kFistStrength;
    if (weapon != nullptr && !weapon->boast.empty()) say(game, weapon->boast, 1);
    if (s.weapon == Row::Pistol && !loaded_pistol(game)) {
        s.weapon_strength = kEmptyPistolStrength;
        say(game, "Shit! You don't have the bullets!", 1);
    }
}

// The hit that lands with the weapon in hand on a roll of 11 to 15.
void weapon_hit(Game& game, int opponent) {
    GameState& s = game.state;
    const Weapon* weapon = weapon_of(s.weapon);
    if (weapon == nullptr || weapon->hit.before.empty()) return;
    say_hit_line(game, weapon->hit, opponent);
    s.opponent_hit_points -= weapon->hit_damage;
    if (!weapon->follow_up.before.empty()) say_hit_line(game, weapon->follow_up, opponent);
    s.opponent_hit_points -= weapon->follow_up_strengths * s.weapon_strength;
    if (weapon->leaves_one) s.opponent_hit_points = 1;
}

// The player's attack, test after test: a loaded pistol and a stoned head can
// both go off on the same roll.
void attack(Game& game, int opponent) {
    GameState& s = game.state;
    const int roll = s.roll;
    if (roll >= 1 && roll <= 5) {
        say(game, "You missed ", opponent, ".", 1);
    }
    if (roll >= 6 && roll <= 10 && loaded_pistol(game)) {
        say(game, "BLAM! BLAM! You shot ", opponent, " in the chest!");
        s.opponent_hit_points -= 150;
        pause(game, 1);
        say(game, "Man, ", opponent, "'s bleeding badly!", 1);
    }
    if (roll >= 6 && roll <= 10 && s.stoned == 1) {
        say(game, "You feel stoned!", 1);
        say(game, "You start UNLOADING the clip at ", opponent, "'s chest!", 1);
        say(game, "BLAM! BLAM! BLAM!", 1);
        for (int shot = 0; shot < 3; ++shot) s.opponent_hit_points -= 100;
        say(game, "You REALLY fucked up ", opponent, " now!", 1);
    }
    if (roll >= 11 && roll <= 15) weapon_hit(game, opponent);
    if (roll >= 16 && roll <= 20) {
        say(game, "The ", opponent, " dodged your attack.", 1);
    }
    if (roll >= 21 && roll <= 25) {
        say(game, "The ", opponent, " deflected your blow.", 1);
    }
    // The dog joins in only when the player's own blow was turned aside.
    if (roll >= 21 && roll <= 25 && s.dog_follows == 1 && is_here(game, Row::Dog)) {
        say(game, Colour::DarkGrey, "Dog BITES ", opponent, " in the knee!", 1);
        s.opponent_hit_points -= 25;
    }
}

// Where the fight stands, after the player's attack of every exchange.
void status_lines(Game& game, int opponent) {
    const GameState& s = game.state;
    tell(game, {{Colour::LightGrey, ""},
                Said::figure(Colour::DarkGrey, "Your Hit Points:", Colour::White, s.hit_points),
                Said::figure(Colour::LightGrey, "/", Colour::White, s.max_hit_points),
                {""},
                Said::open(Colour::DarkGrey, "The "),
                Said::open(object_name(game, opponent)),
                Said::figure("'s Hit Points:", Colour::LightGrey, s.opponent_hit_points),
                {""},
                {""}});
}

// A blow the player takes, softened by what the player wears.
void take_blow(Game& game, double size) {
    GameState& s = game.state;
    set16(s.hit_points, s.hit_points - size + s.armor);
}

// The opponent's taunt, the words in brown.
void says(Game& game, int opponent, std::string_view words) {
    tell(game, {Said::open("The "), Said::open(object_name(game, opponent)), Said::open(" says,'"),
                Said::open(Colour::Brown, words), Said(Colour::LightGrey, "'")});
}

// The opponent's answer: every test that holds has its say, so a roll of 6
// to 10 both misses and lands (kept as the game has it).
void reply(Game& game, int opponent) {
    GameState& s = game.state;
    const int roll = s.roll;
    const double taunt = s.taunt_roll;
    if (roll >= 1 && roll <= 10) {
        say(game, "The ", opponent, " missed you.", 1);
    }
    if (taunt >= 12 && taunt <= 15) {
        says(game, opponent, "Owwww! Stop hurting me!");
        say(game, "", 1);
    }
    if (taunt == 16 || taunt == 17) {
        says(game, opponent, "NOW you'll pay for that!");
        pause(game, 1);
        print(game, "");
    }
    if (taunt == 18) {
        say(game, "The ", opponent, " laughs at you.");
        says(game, opponent, "Is that the best you've got?!");
        pause(game, 1);
        print(game, "");
    }
    if (roll >= 6 && roll <= 15) {
        say(game, "The ", opponent, " hit you very hard!", 1);
        take_blow(game, 75);
    }
    if (roll >= 16 && roll <= 20 && opponent == Row::Drugie) {
        say(game, "The ", opponent, " UNLOADS his clip at you!!!", 1);
        say(game, "BLAM! BLAM! BLAM!", 1);
        say(game, "BLAM! BLAM! BLAM! BLAM!", 2);
        take_blow(game, 300);
    }
    if (roll >= 16 && roll <= 20 && opponent != Row::Drugie) {
        say(game, "The ", opponent, " SMASHED you with a bone-crushing sound!", 1);
        take_blow(game, 75);
    }
    if (roll >= 21 && roll <= 50) say(game, "You dodged the attack.", 1);
}

// Both sides heal by themselves: the player while the magic lasts, the
// opponent for free.
void heals(Game& game, int opponent) {
    GameState& s = game.state;
    if (s.hit_points < 50 && s.magic_points >= kHealCost) {
        add16(s.magic_points, -kHealCost);
        say(game, Colour::Yellow, "You cast HEAL...", 1);
        say(game, Colour::LightGrey, "Your wounds healed somewhat.", 1);
        add16(s.hit_points, kHealed);
    }
    if (s.opponent_hit_points < 50) {
        s.opponent_hit_points += 15;
        say(game, Colour::Yellow, "The ", opponent, " cast HEAL...");
        colour(game, Colour::LightGrey);
        pause(game, 1);
        say(game, "Their wounds have been healed somewhat.", 1);
    }
    colour(game, Colour::LightGrey);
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
        add16(s.max_magic_points, 10);
        restore_strength(s);
        tell(game, {Said::open("You gained"), Said::number(s.kill_experience), Said::open("experience points and"),
                    Said::number(gold), {"gold coins."}});
        s.gold += gold;
    }
    for (int row = Row::FirstThing; row <= Row::Last; ++row) {
        if (location(game, row) != Location::held_by(opponent)) continue;
        location(game, row) = s.room;
        say(game, "You found ", row, " on the corpse!", 1);
    }
    return Next::NextCommand;
}

// One fight to the end, exchange after exchange, with no input between.
Next fight(Game& game, int opponent) {
    GameState& s = game.state;
    for (;;) {
        if (game.fight_may_go_on && !game.fight_may_go_on()) return Next::GameOver;
        colour(game, Colour::LightGrey);
        roll_die(game, 25);
        say(game, "You are fighting ", opponent, "...");
        print(game, ">");
        attack(game, opponent);
        status_lines(game, opponent);

        roll_die(game, 50);
        s.taunt_roll = game.random.draw(100);
        reply(game, opponent);
        print(game, "");
        print(game, ">");
        heals(game, opponent);

        // The opponent falls first: when both go down together, the player
        // wins.
        if (s.opponent_hit_points < 1) {
            say(game, "The ", opponent, " sustained a fatal blow!", 1);
            say(game, "The ", opponent, " died.", 1);
            say(game, "You killed ", opponent, ".");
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
    if (!is_here(game, opponent)) return answer(game, "That isn't here to kill, man!", 1);
    if (opponent < Row::Sally) {
        say(game, "You can't kill something that isn't alive.", 1);
        return answer(game, "Well, maybe if you're drunk or stoned enough, that is...", 1);
    }
    if (opponent == Row::Dog || opponent == Row::Cat)
        return answer(game, "What the fuck?! Hurting an animal is a crime, man!", 1);
    if (opponent == Row::Globe) {
        say(game, "You can't kill something that isn't alive.", 1);
        return answer(game, "Well fuck, pollution is killing the earth, so why not you??", 1);
    }
    choose_weapon(game);
    choose_strength(game);
    s.opponent_hit_points = opponent + s.weapon + s.weapon_strength;
    return fight(game, opponent);
}

}  // namespace bluedot
