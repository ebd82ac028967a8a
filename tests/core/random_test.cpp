// The game's chance: a seed gives the same draws on every build. The expected
// values come from the generator's published numbers (MT19937 as its authors
// define it) and the draw's rule applied by hand: of the 2^32 numbers, those
// at or above 2^32 - (2^32 mod n) are thrown back; a kept number x gives
// x mod n + 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/random.hpp"

namespace {

using bluedot::SeededRandom;

struct Draw {
    int n;
    int value;
};

struct SeedCase {
    const char* what;
    std::uint32_t seed;
    std::vector<Draw> draws;
};

const SeedCase kSeeds[] = {
    // 3499211612 581869302 3890346734 3586334585 545404204: for n = 6 every
    // number is kept (only the top 4 of 2^32 go back).
    {"seed 5489, dice", 5489, {{6, 3}, {6, 1}, {6, 3}, {6, 6}, {6, 5}}},
    // n = 1,500,000,000 keeps only the numbers below 3,000,000,000:
    // 3499211612 goes back, 581869302 is kept, 3890346734, 3586334585 go
    // back, 545404204 is kept, 4161255391, 3922919429 go back, 949333985 is
    // kept.
    {"seed 5489, numbers thrown back", 5489, {{1500000000, 581869303}, {1500000000, 545404205}, {1500000000, 949333986}}},
    // 327741615 976413892 3349725721 1369975286 1882953283, each with the n
    // of its own draw.
    {"seed 7, the game's sizes", 7, {{100, 16}, {3, 2}, {50, 22}, {15, 12}, {2, 2}}},
    // A draw of 1 still takes its number: 1608637542 and 3421126067 give 1,
    // then 4083286876 and 787846414 give 7 and 5.
    {"seed 42, draws of one", 42, {{1, 1}, {1, 1}, {10, 7}, {10, 5}}},
    // 419326371 479346978 kept, 3918654476 back, 2416749639 kept.
    {"the highest seed", 4294967295u, {{1500000000, 419326372}, {1500000000, 479346979}, {1500000000, 916749640}}},
};

TEST(SeededRandom, ASeedGivesItsDraws) {
    for (const SeedCase& c : kSeeds) {
        SeededRandom random(c.seed);
        for (std::size_t i = 0; i < c.draws.size(); ++i)
            EXPECT_EQ(random.draw(c.draws[i].n), c.draws[i].value) << c.what << ", draw " << i + 1;
    }
}

// Every value from 1 to n comes up, and nothing outside it, over many draws.
TEST(SeededRandom, EveryValueFromOneToNComesUp) {
    SeededRandom random(1);
    for (int n : {2, 3, 7, 50}) {
        std::vector<int> seen(static_cast<std::size_t>(n) + 1, 0);
        for (int i = 0; i < 200 * n; ++i) {
            const int value = random.draw(n);
            ASSERT_GE(value, 1);
            ASSERT_LE(value, n);
            ++seen[static_cast<std::size_t>(value)];
        }
        for (int value = 1; value <= n; ++value) EXPECT_GT(seen[static_cast<std::size_t>(value)], 100) << value << " of " << n;
    }
}

}  // namespace
