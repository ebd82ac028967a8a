#pragma once
// Where the game's chance comes from. Every draw is a whole number from 1 to
// n. Play uses one generator seeded once at start-up (seeding it anew before
// every draw, from a clock that ticks slower than the game draws, would give
// equal draws within one tick); tests script the values.

#include <cstdint>
#include <deque>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace bluedot {

class Random {
public:
    virtual ~Random() = default;
    virtual int draw(int n) = 0;
};

class SeededRandom : public Random {
public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
    int draw(int n) override { return std::uniform_int_distribution<int>(1, n)(engine_); }

private:
    std::mt19937 engine_;
};

// A script that ran dry or gave a value out of range: the test is wrong, or
// the game drew where it should not have.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScriptedRandom : public Random {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<int> values) : values_(values.begin(), values.end()) {}
    void add(int value) { values_.push_back(value); }
    std::size_t left() const { return values_.size(); }
    int draw(int n) override {
        ++drawn_;
        if (values_.empty())
            throw ScriptError("random draw " + std::to_string(drawn_) + " (1 to " + std::to_string(n) +
                              ") has no scripted value");
        const int value = values_.front();
        values_.pop_front();
        if (value < 1 || value > n)
            throw ScriptError("random draw " + std::to_string(drawn_) + " wants 1 to " + std::to_string(n) +
                              ", the script gives " + std::to_string(value));
        return value;
    }

private:
    std::deque<int> values_;
    int drawn_ = 0;
};

}  // namespace bluedot
