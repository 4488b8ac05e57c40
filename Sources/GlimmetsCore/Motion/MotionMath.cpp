/*
 * Supplies the system-backed uniform draw and the mapping of a unit value onto a range. Each
 * thread keeps its own generator, seeded once from random_device.
 */
#include "MotionMath.h"

#include <cstdint>
#include <random>

namespace glimmets::motion {

namespace {
constexpr std::uint64_t kUnitSteps = std::uint64_t{1} << 53;
}

double systemUnitRandom() {
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<std::uint64_t> distribution(0, kUnitSteps);
    const std::uint64_t c = distribution(generator);
    // Step c maps to c / 2^53, which a double represents exactly. The top step returns exactly 1.
    return c == kUnitSteps ? 1.0 : static_cast<double>(c) / static_cast<double>(kUnitSteps);
}

double drawFromRange(double lower, double upper, double unit) {
    const double value = unit >= 1 ? upper : lower + (upper - lower) * unit;
    return finiteOrZero(value);
}

}  // namespace glimmets::motion
