#pragma once
// Where the game's chance comes from. Every draw is a whole number from 1 to
// n. Play uses one generator seeded once at start-up (seeding it anew before
// every draw, from a clock that ticks slower than the game draws, would give
// equal draws within one tick); tests script the values
// (tests/support/scripted_random.hpp).

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string_view>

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
    // The generator itself, for a copy of a game that goes on as this one
    // would.
    std::mt19937& engine() { return engine_; }
    const std::mt19937& engine() const { return engine_; }

private:
    std::mt19937 engine_;
};

// The largest seed: every value of the generator's 32-bit seed is a game.
inline constexpr std::uint32_t kLargestSeed = std::numeric_limits<std::uint32_t>::max();

// A seed as --seed takes it: a whole number from 0 to 4294967295 in decimal
// digits, leading zeros allowed; none when the text is not one. The browser
// page reads ?seed=N with it too.
std::optional<std::uint32_t> parse_seed(std::string_view text);

}  // namespace bluedot
