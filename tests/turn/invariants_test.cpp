// The checked play of the soak and the fuzzers: a fight that nobody can lose
// is stopped at its limit and reported as endless, and the longest fight a
// stored game can hold ends within the limit kept for stored games.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "scripted_console.hpp"
#include "files/memory_files.hpp"
#include "turn/invariants.hpp"

namespace bluedot {
namespace {

// Every draw as high as 30 goes: the player's blow is deflected (21..25),
// the reply dodged (21..50), no taunt (30). Nobody is ever hurt. Well past
// the draws of 10,000 exchanges it gives up, so that a fight the check
// fails to stop fails the test instead of running for ever.
class NobodyIsHurt : public Random {
public:
    int draw(int n) override {
        if (++drawn_ > 50000) throw std::runtime_error("the fight was not stopped");
        return std::min(n, 30);
    }

private:
    long drawn_ = 0;
};

// A new game in Center Court, the Jock there, "kill jock" typed.
struct JockFight {
    explicit JockFight(Random& random) : game(console, random, files) {
        EXPECT_EQ(load_world(game), std::nullopt);
        set_program_start_values(game.state, game.world);
        set_new_game_values(game.state);
        game.state.room = Room::CenterCourt;
        console.type_line("kill jock");
    }
    ScriptedConsole console;
    MemoryFiles files;
    Game game;
};

long count(const std::string& text, const std::string& part) {
    long found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++found;
    return found;
}

TEST(CheckedPlay, AFightNobodyIsHurtInIsStoppedAsEndless) {
    NobodyIsHurt random;
    JockFight fight(random);
    const std::optional<std::string> found = run_from(fight.game, Next::NextCommand, kPlayChecks);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->rfind("command 1 (\"kill jock\"): an endless fight", 0), 0u) << *found;
    EXPECT_NE(found->find("the player at 150 hit points"), std::string::npos) << *found;
    // Ten thousand exchanges were fought, and the next one was not.
    EXPECT_EQ(count(fight.console.record(), "You are fighting Jock..."), 10000);
    EXPECT_FALSE(fight.game.fight_may_go_on) << "the count of exchanges outlived the checked play";
}

TEST(CheckedPlay, TheLongestFightAStoredGameCanHoldEndsWithinItsLimit) {
    // The most a save file can give: 32767 hit points and magic points, all
    // four wearable things worn (armor 70, so a blow still takes 5), and
    // bare fists, which never hurt the Jock: the player falls in the end,
    // long after 10,000 exchanges.
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "the limit of stored games" : "the limit of play");
        SeededRandom random(1);
        JockFight fight(random);
        GameState& s = fight.game.state;
        s.hit_points = s.max_hit_points = s.magic_points = 32767;
        for (int row : kWearable) s.object_location[row] = Location::Worn;
        s.armor = worn_armor(s);
        const Checks checks{broken_room, stored ? fight_limit_of_stored : fight_limit_of_play};
        const std::optional<std::string> found = run_from(fight.game, Next::NextCommand, checks);
        if (stored) {
            EXPECT_EQ(found, std::nullopt);
            EXPECT_EQ(s.player_died, 1);
        } else {
            ASSERT_TRUE(found.has_value());
            EXPECT_NE(found->find("an endless fight"), std::string::npos) << *found;
        }
    }
}

}  // namespace
}  // namespace bluedot
