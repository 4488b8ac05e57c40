#include "Motion/GlimmetPairAssignment.h"

#include "MotionTestValues.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

using namespace glimmets;
using namespace glimmets::MotionTestValues;
using namespace glimmets::GlimmetPairAssignment;

namespace {
double totalOf(const std::vector<Pair>& pairs, const DistanceMatrix& m) {
    double total = 0;
    for (const Pair& p : pairs) total += m[p.leftIndex][p.rightIndex];
    return total;
}

// Every pair allowed, no row or column used twice, listed by increasing left index.
void expectValidMatching(const std::vector<Pair>& pairs, const DistanceMatrix& m, double maximumDistance) {
    std::vector<bool> usedColumns(64, false);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const Pair& p = pairs[i];
        if (i > 0) {
            EXPECT_LT(pairs[i - 1].leftIndex, p.leftIndex);
        }
        ASSERT_LT(p.leftIndex, m.size());
        ASSERT_LT(p.rightIndex, m[p.leftIndex].size());
        const double d = m[p.leftIndex][p.rightIndex];
        EXPECT_TRUE(std::isfinite(d) && d <= maximumDistance);
        EXPECT_FALSE(usedColumns[p.rightIndex]);
        usedColumns[p.rightIndex] = true;
    }
}

DistanceMatrix randomMatrix(std::mt19937& generator, std::size_t rows, std::size_t columns) {
    std::uniform_real_distribution<double> distance(0, 100);
    std::uniform_int_distribution<int> kind(0, 9);
    DistanceMatrix m(rows);
    for (auto& row : m) {
        const std::size_t length = kind(generator) == 0 ? columns / 2 : columns;  // some ragged rows
        for (std::size_t c = 0; c < length; ++c) {
            switch (kind(generator)) {
                case 0: row.push_back(kNaN); break;
                case 1: row.push_back(kInf); break;
                case 2: row.push_back(150); break;  // beyond the maximum used below
                case 3: row.push_back(std::round(distance(generator) / 10) * 10); break;  // many ties
                default: row.push_back(distance(generator));
            }
        }
    }
    return m;
}
}  // namespace

TEST(GlimmetPairAssignment, MostPairsThenSmallestTotalThenLowestIndices) {
    EXPECT_EQ(optimal({{1, 5}, {2, 1}}, 10), (std::vector<Pair>{{0, 0}, {1, 1}}));
    EXPECT_EQ(optimal({{1, 1}, {1, 1}}, 10), (std::vector<Pair>{{0, 0}, {1, 1}}));
    EXPECT_EQ(optimal({{1, 5}, {2, 1}}, 0.5), (std::vector<Pair>{}));
    EXPECT_EQ(optimal({{1, 50}, {50, kInf}}, 100), (std::vector<Pair>{{0, 1}, {1, 0}}));  // 2 pairs of 100 beat 1 of 1
    EXPECT_EQ(optimal({{kNaN, 2}, {kInf, 3}}, kInf), (std::vector<Pair>{{0, 1}}));
    EXPECT_EQ(optimal({{5}, {1, 2}}, 10), (std::vector<Pair>{{0, 0}, {1, 1}}));  // ragged rows
    EXPECT_EQ(optimal({{3, 1, 2}}, 10), (std::vector<Pair>{{0, 1}}));
    EXPECT_EQ(optimal({{3}, {1}, {2}}, 10), (std::vector<Pair>{{1, 0}}));
}

TEST(GlimmetPairAssignment, TotalsWithinTheToleranceCountAsEqual) {
    // (0,0)+(1,1) is 4e-7 longer than (0,1)+(1,0) but comes first in index order.
    EXPECT_EQ(optimal({{1 + 4e-7, 1}, {1, 1}}, 10), (std::vector<Pair>{{0, 0}, {1, 1}}));
    EXPECT_EQ(optimal({{1 + 4e-6, 1}, {1, 1}}, 10), (std::vector<Pair>{{0, 1}, {1, 0}}));
}

TEST(GlimmetPairAssignment, DegenerateInputsGiveNoPairs) {
    EXPECT_TRUE(optimal({}, 10).empty());
    EXPECT_TRUE(optimal({{}, {}}, 10).empty());
    EXPECT_TRUE(optimal({{1}}, -1).empty());
    EXPECT_TRUE(optimal({{1}}, kNaN).empty());
    EXPECT_TRUE(detail::minimumCostMatching({{}, {}}, 10).empty());
    EXPECT_TRUE(detail::minimumCostMatching({{1}}, kNaN).empty());
}

TEST(GlimmetPairAssignment, ExhaustiveSearchBoundCoversTheUsualSizes) {
    EXPECT_EQ(detail::searchNodeCount(2, 2, kInf), 11);
    EXPECT_EQ(detail::searchNodeCount(6, 6, kInf), 18703);
    EXPECT_LE(detail::searchNodeCount(6, 6, kInf), exhaustiveSearchNodeLimit);
    EXPECT_LE(detail::searchNodeCount(2, 32, kInf), exhaustiveSearchNodeLimit);
    EXPECT_GT(detail::searchNodeCount(7, 7, kInf), exhaustiveSearchNodeLimit);
    EXPECT_GT(detail::searchNodeCount(3, 32, kInf), exhaustiveSearchNodeLimit);
    // Many rows of one column are cheap in leaves but deep: the walk itself is what is bounded.
    EXPECT_GT(detail::searchNodeCount(200, 1, kInf), exhaustiveSearchNodeLimit);
    EXPECT_TRUE(std::isfinite(detail::searchNodeCount(100000, 100000, exhaustiveSearchNodeLimit)));
}

// The polynomial matcher must find the same number of pairs and the same total as the exhaustive
// search; it stands in for it beyond the bound.
TEST(GlimmetPairAssignment, MinimumCostMatchingAgreesWithTheExhaustiveSearch) {
    std::mt19937 generator(7);
    for (std::size_t rows = 1; rows <= 7; ++rows) {
        for (std::size_t columns = 1; columns <= 7; ++columns) {
            for (int round = 0; round < 6; ++round) {
                const DistanceMatrix m = randomMatrix(generator, rows, columns);
                const auto exact = detail::exhaustive(m, 120);
                const auto fast = detail::minimumCostMatching(m, 120);
                expectValidMatching(fast, m, 120);
                ASSERT_EQ(fast.size(), exact.size()) << rows << "x" << columns;
                EXPECT_NEAR(totalOf(fast, m), totalOf(exact, m), 1e-6) << rows << "x" << columns;
            }
        }
    }
    for (auto [rows, columns] : {std::pair<std::size_t, std::size_t>{3, 40}, {40, 3}}) {
        const DistanceMatrix m = randomMatrix(generator, rows, columns);
        const auto exact = detail::exhaustive(m, 120);
        const auto fast = optimal(m, 120);
        expectValidMatching(fast, m, 120);
        ASSERT_EQ(fast.size(), exact.size());
        EXPECT_NEAR(totalOf(fast, m), totalOf(exact, m), 1e-6);
    }
}

// Below the bound the exhaustive search decides, including its tie-break.
TEST(GlimmetPairAssignment, SmallMatricesKeepTheExhaustiveResult) {
    std::mt19937 generator(11);
    for (int round = 0; round < 200; ++round) {
        const DistanceMatrix m = randomMatrix(generator, 1 + round % 6, 1 + (round / 6) % 6);
        EXPECT_EQ(optimal(m, 120), detail::exhaustive(m, 120));
    }
}

// A crowded desktop: greedy nearest-first would pair each row with its cheap right neighbour and
// strand the last row; the best matching pairs every row with its own column.
TEST(GlimmetPairAssignment, CrowdedDesktopStillMaximisesPairs) {
    const std::size_t n = 32;
    DistanceMatrix m(n, std::vector<double>(n, kInf));
    for (std::size_t i = 0; i < n; ++i) {
        m[i][i] = 10;
        if (i + 1 < n) m[i][i + 1] = 1;
    }
    const auto pairs = optimal(m, 520);
    ASSERT_EQ(pairs.size(), n);
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(pairs[i], (Pair{i, i}));

    // Many creatures competing for one partner: the closest wins.
    DistanceMatrix tall;
    for (int i = 0; i < 300; ++i) tall.push_back({300.0 - i});
    EXPECT_EQ(optimal(tall, 520), (std::vector<Pair>{{299, 0}}));

    std::mt19937 generator(3);
    const DistanceMatrix big = randomMatrix(generator, 64, 64);
    expectValidMatching(optimal(big, 120), big, 120);
}
