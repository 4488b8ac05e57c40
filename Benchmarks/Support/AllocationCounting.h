#pragma once

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace glimmets::benchmarks {

// Every benchmark program replaces the global operator new once (AllocationCounting.cpp), so that the
// benchmarks of its files can count the allocations of what they measure.
extern std::atomic<std::size_t> allocationCount;
// Bytes handed out by operator new and not yet given back.
extern std::atomic<std::int64_t> liveBytes;

// The allocations a benchmark made since `before`, per iteration, as a column of its report.
inline void reportAllocations(benchmark::State& state, std::size_t before) {
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocationCount.load() - before),
                                                       benchmark::Counter::kAvgIterations);
}

}  // namespace glimmets::benchmarks

using glimmets::benchmarks::allocationCount;
using glimmets::benchmarks::liveBytes;
using glimmets::benchmarks::reportAllocations;
