#pragma once
// Turns a fuzzer's bytes into a player: typed lines from the front, random
// draws from the back, so that the fuzzer can steer both.

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/random.hpp"

namespace bluedot::fuzz {

// Draws take one byte each from the end of the input; when those run out a
// generator seeded from the input goes on, so that a fight (which draws until
// somebody dies) always ends.
class ByteRandom : public Random {
public:
    ByteRandom(const std::uint8_t* data, std::size_t size, std::uint32_t seed)
        : data_(data), left_(size), engine_(seed) {}
    int draw(int n) override {
        if (left_ > 0) return static_cast<int>(data_[--left_] % n) + 1;
        return std::uniform_int_distribution<int>(1, n)(engine_);
    }

private:
    const std::uint8_t* data_;
    std::size_t left_;
    std::mt19937 engine_;
};

inline std::vector<std::string> split_lines(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back() += static_cast<char>(data[i]);
    }
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

inline std::uint32_t seed_of(const std::uint8_t* data, std::size_t size) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    return hash;
}

}  // namespace bluedot::fuzz
