#pragma once

#include <cstdint>

namespace glimmets::benchmarks {

// A cheap, allocation-free uniform source, so the draws replay the same run after run.
struct UnitSequence {
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    double operator()() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state >> 11) * 0x1.0p-53;
    }
};

}  // namespace glimmets::benchmarks
