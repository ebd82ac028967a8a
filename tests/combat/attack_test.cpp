// The first half of an exchange, weapon by weapon: what the kill command says
// before the fight, the strength it settles on, the opponent's starting hit
// points, and what one attack roll does to them. The script holds the attack
// roll only, so the game stops at the reply draw, with the attack and the
// status lines on the record and the opponent's hit points as the attack
// left them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/combat.hpp"
#include "scripted_console.hpp"
#include "scripted_random.hpp"
#include "files/memory_files.hpp"

namespace bluedot {
namespace {

// One row of the table. The cases name their fields with designated initializers, which must
// follow the declaration order here, so a new field has to go where the existing cases can still
// list theirs in order. A field left out keeps its default.
struct AttackCase {
    const char* what;
    std::vector<int> wielded = {};  // rows with the Wielded code
    // No case overrides the opponent or the room, and the expected texts spell out Jock by name. A
    // case with another opponent would also need its own attack lines and a change to the record
    // check at the end of the loop. Center Court is where the Jock starts in the world text.
    int opponent = Row::Jock;
    int room = Room::CenterCourt;
    int attack_roll = 1;
    bool clip_carried = false;
    bool stoned = false;
    // The bite takes both dog fields: the dog must follow and must stand in the player's room. The
    // defaults meet neither, since the dog starts in Pets Unlimited and the fight is in Center
    // Court, so a case that doesn't mention the dog can't be bitten by accident.
    int dog_follows = 0;
    int dog_room = Room::PetsUnlimited;
    std::string before_fight = {};  // lines after the command, before "You are fighting"
    double strength = 0;
    // Left empty when the roll falls in a range where the weapon does nothing. The status lines
    // then follow the fighting line directly and the hit points stay at their start.
    std::string attack = {};  // the attack's lines
    // The starting hit points have no field of their own. They are the opponent's row plus the
    // weapon's row plus the strength, and each case gives what is left once the damage is off. The
    // stapler starts Jock at 46 and takes 50, so -4 is expected: the figure isn't held at zero.
    double hit_points_after = 0;
};

// The status lines as the fight prints them; after the dog's bite the
// colour is already dark grey.
std::string status(const std::string& name, double opponent_hit_points, bool after_bite) {
    // The leading std::string is needed because two plain character pointers can't be added. The
    // player's 150 of 150 is fixed text, since the game stops before the opponent's reply could
    // lower it. The opponent's figure is printed even when it is negative.
    return std::string("\n") + (after_bite ? "" : "{8}") + "Your Hit Points:{15} 150 {7}/{15} 150 \n{8}The " + name +
           "'s Hit Points:{7}" + format_number(opponent_hit_points) + "\n\n";
}

// The rolls sort into ranges, and each weapon answers only to some of them. In the cases below 5
// misses, 6 to 10 is for gunfire, 11 to 15 is for weapons swung or thrown, 16 is dodged, and 21,
// 22 and 25 are deflected. Several cases therefore pair a weapon with a roll from another weapon's
// range to show that nothing happens.
TEST(Attack, EveryWeaponAndRollDoesWhatTheTableSays) {
    const std::string fists = "Fuck man! You're wielding nothing!\n{pause 1}";
    const std::string stapler = "You are wielding the Heavy duty Stapler...\n";
    const std::string pistol = "You are wielding the 9mm pistol...\n";
    const std::string detector =
        "You are wielding the Metal detector...\nThis feels more like a golf club, man!\n{pause 1}";
    const std::string rock = "You are wielding the Rock...\nYes! This rock can REALLY fuck somebody up!\n{pause 1}";
    // Needs the pistol, the clip and a roll of 6 to 10, and costs Jock 150. Carrying the clip with
    // a different weapon in hand gives no shot, as the stapler case with a roll of 8 shows.
    const std::string shot = "BLAM! BLAM! You shot Jock in the chest!\n{pause 1}Man, Jock's bleeding badly!\n{pause 1}";
    // Depends on being stoned and on the roll, not on the weapon: bare fists and the stapler set
    // it off too. It costs 300 and comes on top of a pistol shot, so the loaded pistol takes 150 +
    // 300 = 450 and leaves 97 - 450 = -353.
    const std::string volley =
        "You feel stoned!\n{pause 1}You start UNLOADING the clip at Jock's chest!\n{pause 1}BLAM! BLAM! BLAM!\n"
        "{pause 1}You REALLY fucked up Jock now!\n{pause 1}";
    // The bite follows the deflected line instead of replacing it, and costs 25: 34 - 25 = 9. The
    // colour change sits in front of the dog's line, which is why the status lines after it carry
    // none.
    const std::string bite = "The Jock deflected your blow.\n{pause 1}{8}Dog BITES Jock in the knee!\n{pause 1}";

    // Bare fists: Jock starts at 32 + 0 + 2 = 34.
    std::vector<AttackCase> cases = {
        {.what = "fists, a hit roll does nothing", .attack_roll = 13, .before_fight = fists, .strength = 2,
         .hit_points_after = 34},
        {.what = "fists, a miss", .attack_roll = 5, .before_fight = fists, .strength = 2,
         .attack = "You missed Jock.\n{pause 1}", .hit_points_after = 34},
        {.what = "fists, a dodge", .attack_roll = 16, .before_fight = fists, .strength = 2,
         .attack = "The Jock dodged your attack.\n{pause 1}", .hit_points_after = 34},
        {.what = "fists, deflected, no dog", .attack_roll = 25, .before_fight = fists, .strength = 2,
         .attack = "The Jock deflected your blow.\n{pause 1}", .hit_points_after = 34},
        {.what = "fists, deflected, the dog bites", .attack_roll = 21, .dog_follows = 1,
         .dog_room = Room::CenterCourt, .before_fight = fists, .strength = 2, .attack = bite,
         .hit_points_after = 9},
        {.what = "the following dog is in another room", .attack_roll = 22, .dog_follows = 1,
         .before_fight = fists, .strength = 2, .attack = "The Jock deflected your blow.\n{pause 1}",
         .hit_points_after = 34},
        {.what = "the dog is here but does not follow", .attack_roll = 22, .dog_room = Room::CenterCourt,
         .before_fight = fists, .strength = 2, .attack = "The Jock deflected your blow.\n{pause 1}",
         .hit_points_after = 34},
        {.what = "fists, stoned: the volley", .attack_roll = 6, .stoned = true, .before_fight = fists,
         .strength = 2, .attack = volley, .hit_points_after = 34 - 300},
        // Stapler: 32 + 9 + 5 = 46.
        {.what = "stapler", .wielded = {Row::Stapler}, .attack_roll = 11, .before_fight = stapler, .strength = 5,
         .attack = "You STAPLED Jock to a fucking wall!\n{pause 1}", .hit_points_after = 46 - 50},
        {.what = "stapler, stoned, 6..10: the volley alone", .wielded = {Row::Stapler}, .attack_roll = 7,
         .clip_carried = true, .stoned = true, .before_fight = stapler, .strength = 5, .attack = volley,
         .hit_points_after = 46 - 300},
        {.what = "stapler with the clip carried, not stoned: no shot", .wielded = {Row::Stapler},
         .attack_roll = 8, .clip_carried = true, .before_fight = stapler, .strength = 5, .hit_points_after = 46},
        // Pricing gun: 32 + 10 + 6 = 48, then -25 and -3 x 6.
        {.what = "pricing gun", .wielded = {Row::PricingGun}, .attack_roll = 15,
         .before_fight = "You are wielding the Industrial Pricing Gun...\n", .strength = 6,
         .attack = "You DEVALUED Jock by 25 dollars!\n{pause 1}PLAM! PLAM! "
                   "ZIIIIIIIIIIIIIIIIPPPPPPPPPPPPPPPPPPP!!!!\n{pause 1}",
         .hit_points_after = 48 - 43},
        // Pencil: 32 + 11 + 3 = 46, then -75 and -2 x 3.
        {.what = "pencil", .wielded = {Row::Pencil}, .attack_roll = 12,
         .before_fight = "You are wielding the #2 Pencil...\n", .strength = 3,
         .attack = "You just POKED Jock in the forehead!\n{pause 1}BLOOD starts pouring out of Jock's head!\n"
                   "{pause 1}",
         .hit_points_after = 46 - 81},
        // Eggs: 32 + 13 + 15 = 60, then -35 and -15.
        {.what = "eggs", .wielded = {Row::Eggs}, .attack_roll = 13,
         .before_fight = "You are wielding the Eggs...\nAwesome! You have dozens of eggs here!\n{pause 1}",
         .strength = 15, .attack = "You PELT Jock with a dozen eggs!\n{pause 1}PLAT! PLAT! PLUNK!\n{pause 1}",
         .hit_points_after = 60 - 50},
        // Rock: 32 + 15 + 20 = 67, then -85 and -4 x 20.
        {.what = "rock", .wielded = {Row::Rock}, .attack_roll = 14, .before_fight = rock, .strength = 20,
         .attack = "SMACK!\n{pause 1}You SMASHED Jock with a bone-crushing sound!\n{pause 1}",
         .hit_points_after = 67 - 165},
        {.what = "stapler and rock both wielded: each is named, the rock is swung",
         .wielded = {Row::Rock, Row::Stapler}, .attack_roll = 14, .before_fight = stapler + rock, .strength = 20,
         .attack = "SMACK!\n{pause 1}You SMASHED Jock with a bone-crushing sound!\n{pause 1}",
         .hit_points_after = 67 - 165},
        // Metal detector: 32 + 43 + 18 = 93; its hit leaves exactly 1.
        {.what = "metal detector", .wielded = {Row::MetalDetector}, .attack_roll = 11, .before_fight = detector,
         .strength = 18, .attack = "WHAP!\n{pause 1}You SMACKED Jock upside the head!\n{pause 1}",
         .hit_points_after = 1},
        {.what = "metal detector, 6..10 does nothing", .wielded = {Row::MetalDetector}, .attack_roll = 10,
         .before_fight = detector, .strength = 18, .hit_points_after = 93},
        // Pistol with the clip: 32 + 40 + 25 = 97.
        {.what = "loaded pistol", .wielded = {Row::Pistol}, .attack_roll = 6, .clip_carried = true,
         .before_fight = pistol, .strength = 25, .attack = shot, .hit_points_after = 97 - 150},
        {.what = "loaded pistol, 11..15 does nothing", .wielded = {Row::Pistol}, .attack_roll = 11,
         .clip_carried = true, .before_fight = pistol, .strength = 25, .hit_points_after = 97},
        {.what = "loaded pistol and stoned: the shot and the volley", .wielded = {Row::Pistol}, .attack_roll = 10,
         .clip_carried = true, .stoned = true, .before_fight = pistol, .strength = 25, .attack = shot + volley,
         .hit_points_after = 97 - 450},
        // Pistol without the clip: 32 + 40 + 4 = 76, and it never fires.
        {.what = "pistol without the clip", .wielded = {Row::Pistol}, .attack_roll = 8,
         .before_fight = pistol + "Shit! You don't have the bullets!\n{pause 1}", .strength = 4,
         .hit_points_after = 76},
        // The weapons without a strength of their own fight at 2.
        {.what = "surge protector", .wielded = {Row::SurgeProtector}, .attack_roll = 12,
         .before_fight = "You are wielding the Surge protector...\n", .strength = 2, .hit_points_after = 32 + 18 + 2},
        {.what = "chicken", .wielded = {Row::Chicken}, .attack_roll = 13,
         .before_fight = "You are wielding the Chicken...\n", .strength = 2, .hit_points_after = 32 + 30 + 2},
        {.what = "crowbar", .wielded = {Row::MetalCrowbar}, .attack_roll = 15,
         .before_fight = "You are wielding the Metal Crowbar...\n", .strength = 2, .hit_points_after = 32 + 39 + 2},
    };

    // Every case gets its own console, random script, files and game, so no hit points, locations
    // or recorded text carry over to the next one.
    for (const AttackCase& c : cases) {
        ScriptedConsole console;
        // A single number is scripted. The attack uses it up, and the next draw finds nothing left
        // and throws, which is what freezes the fight halfway.
        ScriptedRandom random({c.attack_roll});
        MemoryFiles files;
        Game game(console, random, files);
        // A failed load ends the whole test, not just this case, because none of the rows and
        // locations used below would mean anything without the world.
        ASSERT_EQ(load_world(game), std::nullopt);
        set_program_start_values(game.state, game.world);
        set_new_game_values(game.state);
        GameState& s = game.state;
        // The case's own values go in after the world is loaded and the start values are set, so
        // that those steps can't overwrite them. The command's object is filled in directly,
        // without a typed command being parsed.
        s.room = static_cast<int16_t>(c.room);
        s.command.object = static_cast<int16_t>(c.opponent);
        location(game, c.opponent) = s.room;
        // The order of the list doesn't matter. With the rock listed before the stapler, the game
        // still names the stapler first, by row, and fights with the rock: 32 + 15 + 20 = 67.
        for (int row : c.wielded) location(game, row) = Location::Wielded;
        if (c.clip_carried) location(game, Row::Clip) = Location::Carried;
        s.stoned = c.stoned ? 1 : 0;
        s.dog_follows = c.dog_follows;
        location(game, Row::Dog) = static_cast<int16_t>(c.dog_room);

        // Stays empty if the kill command returns without an error, and the search for the draw's
        // range then fails. A fight that ends too early or never asks for a reply roll is caught
        // that way.
        std::string stopped_at;
        try {
            kill(game);
        } catch (const ScriptError& error) {
            stopped_at = error.what();
        }
        // The game got as far as the reply roll, and no further.
        EXPECT_NE(stopped_at.find("(1 to 50)"), std::string::npos) << c.what << ": " << stopped_at;
        EXPECT_EQ(s.weapon_strength, c.strength) << c.what;
        EXPECT_EQ(s.opponent_hit_points, c.hit_points_after) << c.what;
        // Shows that the roll kept in the state is still the attack's, so the reply draw that
        // failed has not replaced it.
        EXPECT_EQ(s.roll, c.attack_roll) << c.what;
        // Taken from the expected lines, not from what the game printed, so a bite that is missing
        // or unexpected still fails the comparison below.
        const bool bitten = c.attack.find("BITES") != std::string::npos;
        // Compares the complete record, pauses and colour codes included, so an extra line or one
        // out of order fails as surely as a wrong word.
        EXPECT_EQ(console.record(), c.before_fight + "You are fighting Jock...\n>\n" + c.attack +
                                        status("Jock", c.hit_points_after, bitten))
            << c.what;
    }
}

// Things lying loose above the characters' rows can be fought; the chicken
// is no animal to the kill verb. Both start at row + 0 + 2.
TEST(Attack, TheChickenAndALooseDetectorCanBeFought) {
    struct Target {
        int row;
        int room;
        std::string name;
    };
    // Neither target is moved here, unlike the opponent in the table test. The player is sent to
    // the room where the world text puts each one at the start, so a changed starting place there
    // would break this test.
    for (const Target& t : {Target{Row::Chicken, Room::PetsCounter, "Chicken"},
                            Target{Row::MetalDetector, Room::ByCardShop, "Metal detector"}}) {
        ScriptedConsole console;
        // A roll of 2 misses, which leaves the starting hit points untouched for the check below:
        // 30 + 2 = 32 for the chicken and 43 + 2 = 45 for the detector.
        ScriptedRandom random({2});
        MemoryFiles files;
        Game game(console, random, files);
        ASSERT_EQ(load_world(game), std::nullopt);
        set_program_start_values(game.state, game.world);
        set_new_game_values(game.state);
        game.state.room = static_cast<int16_t>(t.room);
        game.state.command.object = static_cast<int16_t>(t.row);
        EXPECT_THROW(kill(game), ScriptError) << t.name;
        EXPECT_EQ(game.state.opponent_hit_points, t.row + 2) << t.name;
        EXPECT_EQ(console.record(), "Fuck man! You're wielding nothing!\n{pause 1}You are fighting " + t.name +
                                        "...\n>\nYou missed " + t.name + ".\n{pause 1}" +
                                        status(t.name, t.row + 2, false))
            << t.name;
    }
}

}  // namespace
}  // namespace bluedot
