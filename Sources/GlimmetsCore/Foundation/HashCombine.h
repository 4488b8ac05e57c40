#pragma once

#include <cstddef>
#include <functional>

namespace glimmets {

// Folds the hash of each value into one seed, for std::hash of small records with several fields.
template <class... Values>
std::size_t combinedHash(const Values&... values) {
    std::size_t seed = 0;
    ((seed ^= std::hash<Values>{}(values) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2)), ...);
    return seed;
}

}  // namespace glimmets
