#pragma once

#include <cstddef>
#include <vector>

namespace glimmets::GlimmetPairAssignment {

struct Pair {
    std::size_t leftIndex = 0;   // row of the distance matrix
    std::size_t rightIndex = 0;  // column of the distance matrix

    bool operator==(const Pair&) const = default;
};

// Row i holds the distances from left item i to each right item; rows may differ in length.
using DistanceMatrix = std::vector<std::vector<double>>;

// Matrices whose exhaustive search visits at most this many nodes are searched exhaustively (a
// 6 x 6 matrix takes 18,703); larger ones would stall a frame and are matched in polynomial time.
inline constexpr double exhaustiveSearchNodeLimit = 20000;

// The best matching whose pair distances are finite and at most `maximumDistance`: the most
// pairs, then the smallest total distance (totals within 1e-6 count as equal), then the
// lexicographically smallest pair list; pairs in increasing left index. Beyond the exhaustive
// limit the count and total are still optimal, but among equally good matchings any may be chosen.
// Empty for an empty matrix, rows without columns, or a negative or NaN maximum.
std::vector<Pair> optimal(const DistanceMatrix& distanceMatrix, double maximumDistance);

namespace detail {

// The number of nodes the exhaustive search visits for `rows` left and `columns` right items
// (every partial assignment of the first r rows, for r = 0 ... rows); stops counting past `cap`.
double searchNodeCount(std::size_t rows, std::size_t columns, double cap);
// Every assignment in order: each row unpaired first, then each free column in increasing order.
std::vector<Pair> exhaustive(const DistanceMatrix& distanceMatrix, double maximumDistance);
// Shortest augmenting paths over (unpaired count, distance) costs: O(n^2 m).
std::vector<Pair> minimumCostMatching(const DistanceMatrix& distanceMatrix, double maximumDistance);

}  // namespace detail

}  // namespace glimmets::GlimmetPairAssignment
