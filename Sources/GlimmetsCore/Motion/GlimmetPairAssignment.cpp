/*
 * Pairs left items (rows) with right items (columns) of a distance matrix one-to-one, using only
 * pairs whose distance is finite and within the maximum. The best result has the most pairs, then
 * the smallest total distance. optimal estimates the size of the exhaustive search and runs it
 * when small enough, otherwise a minimum-cost matching whose two-level cost counts unpaired items
 * first and distance second. Rows may be ragged; a missing entry is never allowed.
 */
#include "GlimmetPairAssignment.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace glimmets::GlimmetPairAssignment {

namespace {

constexpr double kTotalTolerance = 1e-6;

// Infinite and NaN distances are excluded; a distance equal to the maximum is allowed.
bool allowed(double distance, double maximumDistance) { return std::isfinite(distance) && distance <= maximumDistance; }

std::size_t columnCount(const DistanceMatrix& m) {
    std::size_t columns = 0;
    // With ragged rows, the column count is that of the longest row.
    for (const auto& row : m) columns = std::max(columns, row.size());
    return columns;
}

bool lexicographicallyLess(const std::vector<Pair>& a, const std::vector<Pair>& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](const Pair& x, const Pair& y) {
        // Pairs compare by left index, then right; a list that is a prefix of another is the
        // smaller.
        return x.leftIndex != y.leftIndex ? x.leftIndex < y.leftIndex : x.rightIndex < y.rightIndex;
    });
}

class ExhaustiveSearch {
public:
    ExhaustiveSearch(const DistanceMatrix& m, double maximumDistance, std::size_t columns)
        : m_(m), maximumDistance_(maximumDistance), taken_(columns, false) {
        current_.reserve(m.size());
        best_.reserve(m.size());
    }

    std::vector<Pair> run() {
        visit(0);
        return best_;
    }

private:
    void visit(std::size_t row) {
        if (row == m_.size()) {
            consider();
            return;
        }
        // Trying the unpaired branch first explores every subset of rows, and visiting rows in
        // order keeps each pair list sorted by left index.
        visit(row + 1);  // this left item unpaired
        const auto& distances = m_[row];
        for (std::size_t column = 0; column < distances.size(); ++column) {
            const double distance = distances[column];
            if (taken_[column] || !allowed(distance, maximumDistance_)) continue;
            // Restoring the saved total, rather than subtracting, returns it exactly to its value
            // before the branch.
            const double savedTotal = currentTotal_;
            taken_[column] = true;
            current_.push_back(Pair{row, column});
            currentTotal_ += distance;
            visit(row + 1);
            currentTotal_ = savedTotal;
            current_.pop_back();
            taken_[column] = false;
        }
    }

    void consider() {
        // More pairs win; with equal counts, a total lower by more than 1e-6 wins, and totals
        // within 1e-6 go to the lexicographically smaller list.
        bool replace = !haveBest_ || current_.size() > best_.size();
        if (!replace && current_.size() == best_.size()) {
            if (bestTotal_ - currentTotal_ > kTotalTolerance) {
                replace = true;
            } else if (std::fabs(bestTotal_ - currentTotal_) <= kTotalTolerance) {
                replace = lexicographicallyLess(current_, best_);
            }
        }
        if (replace) {
            best_ = current_;
            bestTotal_ = currentTotal_;
            haveBest_ = true;
        }
    }

    const DistanceMatrix& m_;
    double maximumDistance_;
    std::vector<bool> taken_;
    std::vector<Pair> current_;
    double currentTotal_ = 0;
    std::vector<Pair> best_;
    double bestTotal_ = 0;
    bool haveBest_ = false;
};

// Lexicographic cost: first the number of items left unpaired, then the distance.
struct Cost {
    double unpaired = 0;
    double distance = 0;

    Cost operator+(const Cost& o) const { return Cost{unpaired + o.unpaired, distance + o.distance}; }
    Cost operator-(const Cost& o) const { return Cost{unpaired - o.unpaired, distance - o.distance}; }
    bool operator<(const Cost& o) const {
        return unpaired != o.unpaired ? unpaired < o.unpaired : distance < o.distance;
    }
};

}  // namespace

namespace {
// Assignments of `rows` left items to `columns` right items, each left item paired or not.
double assignmentCount(std::size_t rows, std::size_t columns, double cap) {
    double total = 0;
    // Example: 2 rows and 2 columns give 1 + 4 + 2 = 7 for k = 0, 1, 2.
    double term = 1;  // C(rows, k) * P(columns, k)
    const std::size_t most = std::min(rows, columns);
    // The loop stops once the total passes cap, so very large sizes are never fully summed.
    for (std::size_t k = 0; k <= most && total <= cap; ++k) {
        total += term;
        term = term * static_cast<double>(rows - k) / static_cast<double>(k + 1) * static_cast<double>(columns - k);
    }
    return total;
}
}  // namespace

double detail::searchNodeCount(std::size_t rows, std::size_t columns, double cap) {
    double total = 0;
    // Sums the assignment counts for every row depth of the recursion. Example: 2 rows and 2
    // columns give 1 + 3 + 7 = 11.
    for (std::size_t r = 0; r <= rows && total <= cap; ++r) total += assignmentCount(r, columns, cap);
    return total;
}

std::vector<Pair> detail::exhaustive(const DistanceMatrix& m, double maximumDistance) {
    // A negative or NaN maximum yields no pairs.
    if (m.empty() || !(maximumDistance >= 0)) return {};
    const std::size_t columns = columnCount(m);
    if (columns == 0) return {};
    return ExhaustiveSearch(m, maximumDistance, columns).run();
}

std::vector<Pair> detail::minimumCostMatching(const DistanceMatrix& m, double maximumDistance) {
    if (m.empty() || !(maximumDistance >= 0)) return {};
    const std::size_t columns = columnCount(m);
    if (columns == 0) return {};

    // The algorithm assigns every row, so it runs with rows <= columns; transpose otherwise.
    const bool transposed = m.size() > columns;
    const std::size_t n = transposed ? columns : m.size();
    const std::size_t k = transposed ? m.size() : columns;
    auto distanceAt = [&](std::size_t i, std::size_t j) {  // 0-based, in the (possibly transposed) frame
        const std::size_t row = transposed ? j : i;
        const std::size_t column = transposed ? i : j;
        const auto& r = m[row];
        // A column past a ragged row's end reads as NaN, which the cost treats as not allowed.
        return column < r.size() ? r[column] : std::numeric_limits<double>::quiet_NaN();
    };
    auto cost = [&](std::size_t i, std::size_t j) {
        const double d = distanceAt(i, j);
        // A disallowed pair costs one unpaired unit, so the matching minimises unpaired items
        // before distance; such pairs are dropped at the end.
        return allowed(d, maximumDistance) ? Cost{0, d} : Cost{1, 0};
    };

    const double inf = std::numeric_limits<double>::infinity();
    // u and v hold row and column potentials. p[j] is the row on column j (1-based, 0 for free),
    // way records the augmenting path, and column 0 is a sentinel.
    std::vector<Cost> u(n + 1), v(k + 1), minv(k + 1);
    std::vector<std::size_t> p(k + 1, 0), way(k + 1, 0);
    std::vector<bool> used(k + 1);
    for (std::size_t i = 1; i <= n; ++i) {
        // Each row enters on sentinel column 0, and the loop grows a shortest augmenting path
        // until it reaches a free column.
        p[0] = i;
        std::size_t j0 = 0;
        std::fill(minv.begin(), minv.end(), Cost{inf, inf});
        std::fill(used.begin(), used.end(), false);
        do {
            used[j0] = true;
            const std::size_t i0 = p[j0];
            Cost delta{inf, inf};
            std::size_t j1 = 0;
            for (std::size_t j = 1; j <= k; ++j) {
                if (used[j]) continue;
                const Cost reduced = cost(i0 - 1, j - 1) - u[i0] - v[j];
                if (reduced < minv[j]) {
                    minv[j] = reduced;
                    way[j] = j0;
                }
                // Taking the first free column when nothing compares keeps the walk finite.
                if (j1 == 0 || minv[j] < delta) {
                    delta = minv[j];
                    j1 = j;
                }
            }
            // Shifting the potentials by delta gives the newly reached column a reduced cost of
            // zero, while every unused column's minv drops by the same amount.
            for (std::size_t j = 0; j <= k; ++j) {
                if (used[j]) {
                    u[p[j]] = u[p[j]] + delta;
                    v[j] = v[j] - delta;
                } else {
                    minv[j] = minv[j] - delta;
                }
            }
            j0 = j1;
        } while (p[j0] != 0);
        // Walks back along way, moving each row one column along the path, which frees column 0
        // and seats the new row.
        do {
            const std::size_t j1 = way[j0];
            p[j0] = p[j1];
            j0 = j1;
        } while (j0 != 0);
    }

    std::vector<Pair> pairs;
    for (std::size_t j = 1; j <= k; ++j) {
        if (p[j] == 0) continue;
        const std::size_t i = p[j] - 1;
        // Pairs placed only at the unpaired cost are discarded here, leaving both items unpaired.
        if (!allowed(distanceAt(i, j - 1), maximumDistance)) continue;
        // Indices are swapped back when the matrix was transposed.
        pairs.push_back(transposed ? Pair{j - 1, i} : Pair{i, j - 1});
    }
    // Sorting by left index gives the same order the exhaustive search produces.
    std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.leftIndex < b.leftIndex; });
    return pairs;
}

std::vector<Pair> optimal(const DistanceMatrix& m, double maximumDistance) {
    if (m.empty() || !(maximumDistance >= 0)) return {};
    const std::size_t columns = columnCount(m);
    if (columns == 0) return {};
    // searchNodeCount stops summing once the limit is exceeded, so checking a large matrix stays
    // cheap.
    if (detail::searchNodeCount(m.size(), columns, exhaustiveSearchNodeLimit) <= exhaustiveSearchNodeLimit) {
        return detail::exhaustive(m, maximumDistance);
    }
    return detail::minimumCostMatching(m, maximumDistance);
}

}  // namespace glimmets::GlimmetPairAssignment
