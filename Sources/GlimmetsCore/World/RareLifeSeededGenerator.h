#pragma once

#include <cstdint>
#include <limits>

namespace glimmets {

// The rare-life director's only source of randomness: SplitMix64, so that the same seed and the
// same inputs give the same choices in every run. Also usable as a standard random bit generator.
struct RareLifeSeededGenerator {
    using result_type = std::uint64_t;

    static constexpr std::uint64_t golden = 0x9E3779B97F4A7C15ULL;

    std::uint64_t state = golden;

    // A seed of 0 would start the sequence from a degenerate state; it becomes the golden constant.
    explicit RareLifeSeededGenerator(std::uint64_t seed) : state(seed == 0 ? golden : seed) {}

    std::uint64_t next();
    // (next() mod 10000) / 10000: 0...0.9999 in steps of 0.0001.
    double unitDouble();

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
    result_type operator()() { return next(); }

    bool operator==(const RareLifeSeededGenerator&) const = default;
};

}  // namespace glimmets
