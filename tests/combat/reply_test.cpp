// The opponent's reply, at the edges of its ranges: the miss, the three
// taunts, the blow, the smash or the Drugie's volley, and the dodge are
// tested one after the other, so a reply roll of 6..10 misses and lands and a
// taunt goes with any of them. The player swings the rock and the attack is
// dodged, so the opponent stays above the HEAL line and the player has hit
// points to spare; the script ends before the next exchange's attack roll.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/combat.hpp"
#include "new_game.hpp"

namespace bluedot {
namespace {

struct ReplyCase {
    int reply_roll;
    int taunt_roll;
    int opponent = Row::Fred;
    double armor = 0;
    std::string reply;  // the reply's lines
    int hit_points_after = 500;
};

TEST(Reply, EveryTestThatHoldsHasItsSay) {
    const auto miss = [](const std::string& n) { return "The " + n + " missed you.\n{pause 1}"; };
    const auto blow = [](const std::string& n) { return "The " + n + " hit you very hard!\n{pause 1}"; };
    const auto smash = [](const std::string& n) {
        return "The " + n + " SMASHED you with a bone-crushing sound!\n{pause 1}";
    };
    const auto hurt = [](const std::string& n) {
        return "The " + n + " says,'{6}Owwww! Stop hurting me!{7}'\n\n{pause 1}";
    };
    const auto pay = [](const std::string& n) {
        return "The " + n + " says,'{6}NOW you'll pay for that!{7}'\n{pause 1}\n";
    };
    const auto laugh = [](const std::string& n) {
        return "The " + n + " laughs at you.\nThe " + n + " says,'{6}Is that the best you've got?!{7}'\n{pause 1}\n";
    };
    const std::string volley =
        "The Drugie UNLOADS his clip at you!!!\n{pause 1}BLAM! BLAM! BLAM!\n{pause 1}BLAM! BLAM! BLAM! BLAM!\n"
        "{pause 2}";
    const std::string dodge = "You dodged the attack.\n{pause 1}";

    const std::vector<ReplyCase> cases = {
        {.reply_roll = 1, .taunt_roll = 11, .reply = miss("Fred")},
        {.reply_roll = 5, .taunt_roll = 19, .reply = miss("Fred")},
        {.reply_roll = 6, .taunt_roll = 100, .reply = miss("Fred") + blow("Fred"), .hit_points_after = 425},
        {.reply_roll = 10, .taunt_roll = 15, .reply = miss("Fred") + hurt("Fred") + blow("Fred"),
         .hit_points_after = 425},
        {.reply_roll = 11, .taunt_roll = 17, .reply = pay("Fred") + blow("Fred"), .hit_points_after = 425},
        {.reply_roll = 15, .taunt_roll = 1, .armor = 49, .reply = blow("Fred"), .hit_points_after = 474},
        {.reply_roll = 16, .taunt_roll = 18, .reply = laugh("Fred") + smash("Fred"), .hit_points_after = 425},
        {.reply_roll = 20, .taunt_roll = 12, .armor = 12, .reply = hurt("Fred") + smash("Fred"),
         .hit_points_after = 437},
        {.reply_roll = 16, .taunt_roll = 16, .opponent = Row::Drugie, .reply = pay("Drugie") + volley,
         .hit_points_after = 200},
        {.reply_roll = 20, .taunt_roll = 50, .opponent = Row::Drugie, .armor = 70, .reply = volley,
         .hit_points_after = 270},
        {.reply_roll = 15, .taunt_roll = 50, .opponent = Row::Drugie, .reply = blow("Drugie"),
         .hit_points_after = 425},
        {.reply_roll = 21, .taunt_roll = 14, .reply = hurt("Fred") + dodge},
        {.reply_roll = 50, .taunt_roll = 18, .opponent = Row::Drugie, .reply = laugh("Drugie") + dodge},
    };

    for (const ReplyCase& c : cases) {
        testing::NewGame play;
        Game& game = play.game;
        GameState& s = game.state;
        for (int value : {16, c.reply_roll, c.taunt_roll}) play.random.add(value);
        s.room = Room::ParkNearOak;
        s.command.object = static_cast<int16_t>(c.opponent);
        location(game, c.opponent) = s.room;
        location(game, Row::Rock) = Location::Wielded;
        s.hit_points = 500;
        s.armor = c.armor;

        const std::string what = std::to_string(c.reply_roll) + "/" + std::to_string(c.taunt_roll) + " " +
                                 object_name(game, c.opponent);
        std::string stopped_at;
        try {
            kill(game);
        } catch (const ScriptError& error) {
            stopped_at = error.what();
        }
        // Nobody fell: the next exchange opened with its attack roll.
        EXPECT_NE(stopped_at.find("(1 to 25)"), std::string::npos) << what << ": " << stopped_at;
        EXPECT_EQ(s.hit_points, c.hit_points_after) << what;
        EXPECT_EQ(s.roll, c.reply_roll) << what;
        EXPECT_EQ(s.taunt_roll, c.taunt_roll) << what;

        // Rock: the opponent starts at its row + 15 + 20, and the dodged
        // attack leaves it there.
        const std::string n = object_name(game, c.opponent);
        const std::string before_reply =
            "You are wielding the Rock...\nYes! This rock can REALLY fuck somebody up!\n{pause 1}"
            "You are fighting " + n + "...\n>\nThe " + n + " dodged your attack.\n{pause 1}\n"
            "{8}Your Hit Points:{15} 500 {7}/{15} 150 \n{8}The " + n + "'s Hit Points:{7}" +
            format_number(c.opponent + 35) + "\n\n";
        EXPECT_EQ(play.console.record(), before_reply + c.reply + "\n>\n{pause 1}") << what;
    }
}

}  // namespace
}  // namespace bluedot
