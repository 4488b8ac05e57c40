#pragma once

#include "AllocationCounting.h"

#include <benchmark/benchmark.h>

namespace glimmets::benchmarks {

// Reports the allocations per iteration since `before` and fails the benchmark when there were any.
inline void requireNoAllocations(benchmark::State& state, std::size_t before,
                                 const char* failure = "the frame path allocated") {
    const bool allocated = allocationCount.load() != before;  // before the report's own map entry
    reportAllocations(state, before);
    if (allocated) state.SkipWithError(failure);
}

// Runs `body` once per iteration, reports the allocations per iteration as "allocs/iter" and fails the
// benchmark when the measured frame path allocated at all.
template <class Body>
void runCountingAllocations(benchmark::State& state, Body body) {
    const std::size_t before = allocationCount.load();
    for (auto _ : state) body();
    requireNoAllocations(state, before);
}

}  // namespace glimmets::benchmarks
