#pragma once
// Chance for tests: the values of the draws given in advance, in order.

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/random.hpp"

namespace bluedot {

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
