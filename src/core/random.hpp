#pragma once
// Where the game's chance comes from. Every draw is a whole number from 1 to
// n. Play uses one generator seeded once at start-up (seeding it anew before
// every draw, from a clock that ticks slower than the game draws, would give
// equal draws within one tick); tests script the values
// (tests/support/scripted_random.hpp).

#include <cstdint>
#include <random>

namespace bluedot {

class Random {
public:
    virtual ~Random() = default;
    virtual int draw(int n) = 0;
};

// The same seed gives the same game on every build of it, so the draw is
// made from the generator's own 32-bit numbers and not by a standard
// library's distribution (theirs differ from one library to the next). Of the
// 2^32 numbers, the highest 2^32 mod n are thrown back and drawn again, so
// that every value from 1 to n comes up equally often.
class SeededRandom : public Random {
public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
    int draw(int n) override {
        constexpr std::uint64_t kNumbers = std::uint64_t{1} << 32;
        const std::uint64_t values = n > 1 ? static_cast<std::uint64_t>(n) : 1;
        const std::uint64_t kept = kNumbers - kNumbers % values;
        std::uint64_t number = engine_();
        while (number >= kept) number = engine_();
        return static_cast<int>(number % values) + 1;
    }

private:
    std::mt19937 engine_;
};

}  // namespace bluedot
