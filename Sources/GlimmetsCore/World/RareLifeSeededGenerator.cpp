/*
 * next adds a fixed step to the state, wrapping, and mixes the sum with xor-shifts and multiplies;
 * unitDouble keeps its last four decimal digits.
 */
#include "World/RareLifeSeededGenerator.h"

namespace glimmets {

std::uint64_t RareLifeSeededGenerator::next() {
    state += golden;  // unsigned: wraps
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double RareLifeSeededGenerator::unitDouble() { return static_cast<double>(next() % 10000) / 10000.0; }

}  // namespace glimmets
