/*
 * Tests a string cache that keeps entries while their summed cost stays within a bound, dropping
 * the least recently used ones first. Each test builds the cache on the fixture's ledger and fills
 * it through value() with a loader that counts its calls. It then checks the count, the total
 * cost, the hit, miss and eviction counters, recency through peek, the ledger's cache leases and
 * the animation metrics. A hit returns the stored value without calling the loader, so the load
 * counter only moves on misses.
 */
#include "AnimationRuntimeFixture.h"
#include "Rendering/GlimmetCostBoundedCache.h"

#include <gtest/gtest.h>

#include <string>

using namespace glimmets;
using glimmets::testsupport::AnimationRuntimeFixture;

namespace {

using Cache = GlimmetCostBoundedCache<std::string>;
using Loaded = std::optional<std::pair<std::string, std::int64_t>>;

// Loads "<key>-value" at the given cost and counts the loads.
struct Loader {
    // The cost the cache is given for each load; every load returns the same value "v".
    std::int64_t cost;
    // Points at the fixture's counter so a test can tell a hit, which makes no call, from a miss.
    int* calls;
    Loaded operator()() const {
        ++*calls;
        return std::pair<std::string, std::int64_t>{"v", cost};
    }
};

class GlimmetCostBoundedCacheTest : public AnimationRuntimeFixture {
protected:
    // Shared by every get() in one test and starting at zero in each test.
    int loads = 0;

    // The cost only matters on a miss, since a hit never runs the Loader.
    std::optional<std::string> get(Cache& cache, const std::string& key, std::int64_t cost) {
        return cache.value(key, Loader{cost, &loads});
    }
};

}  // namespace

TEST_F(GlimmetCostBoundedCacheTest, EvictsTheLeastRecentlyUsedUnderTheBound) {
    Cache cache(100, *ledger);
    get(cache, "A", 40);
    get(cache, "B", 40);
    EXPECT_TRUE(get(cache, "A", 40));  // hit: A is now the most recent
    EXPECT_EQ(cache.peek("B"), "v");   // a peek does not protect B
    get(cache, "C", 40);

    // Storing C raised the total to 120, over 100. B was the oldest, because A's hit moved A ahead
    // and the peek left B in place, so only B went.
    EXPECT_EQ(cache.peek("B"), std::nullopt);
    EXPECT_TRUE(cache.peek("A") && cache.peek("C"));
    EXPECT_EQ(cache.totalCost(), 80);
    EXPECT_EQ(cache.count(), 2);
    EXPECT_EQ(cache.evictionCount(), 1);
    EXPECT_EQ(cache.hitCount(), 1);
    // The misses are the loads of A, B and C; the second A was the only hit.
    EXPECT_EQ(cache.missCount(), 3);
    EXPECT_EQ(loads, 3);
    const auto metrics = consumeMetrics();
    EXPECT_EQ(metrics.animationCacheHits, 1);
    EXPECT_EQ(metrics.animationCacheMisses, 3);
    EXPECT_EQ(metrics.animationCacheEvictions, 1);
    // One lease per stored entry, so evicting B released its lease.
    EXPECT_EQ(liveCacheLeases(), 2);

    // Several evictions for one large entry, oldest first.
    get(cache, "D", 30);  // evicts A (C is newer)
    EXPECT_EQ(cache.peek("A"), std::nullopt);
    get(cache, "E", 90);  // evicts C and D
    EXPECT_EQ(cache.count(), 1);
    EXPECT_EQ(cache.totalCost(), 90);
    // D brings the total to 110, so A goes and 70 is left. E brings it to 160: C goes, leaving
    // 120, then D goes, leaving 90. That is four evictions in all.
    EXPECT_EQ(cache.evictionCount(), 4);
}

TEST_F(GlimmetCostBoundedCacheTest, BoundBelowOneHoldsASingleEntry) {
    for (std::int64_t bound : {0, -5}) {
        Cache cache(bound, *ledger);
        // Any bound below 1 is raised to 1, so a cost-1 entry fits alone and storing B evicts A.
        EXPECT_EQ(cache.maxCost(), 1);
        get(cache, "A", 1);
        get(cache, "B", 1);
        EXPECT_EQ(cache.count(), 1);
        EXPECT_TRUE(cache.peek("B"));
    }
}

TEST_F(GlimmetCostBoundedCacheTest, FailedLoadsStoreNothingAndCountOnlyTheMetricsMiss) {
    Cache cache(100, *ledger);
    int calls = 0;
    auto nothing = [&]() -> Loaded {
        ++calls;
        return std::nullopt;
    };
    EXPECT_EQ(cache.value("K", nothing), std::nullopt);
    EXPECT_EQ(cache.value("K", nothing), std::nullopt);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(cache.count(), 0);
    // The cache's missCount counts only loads that stored something, while the metrics count every
    // miss. Nothing is remembered for a failed key, so the loader runs again on each call.
    EXPECT_EQ(cache.missCount(), 0);
    EXPECT_EQ(consumeMetrics().animationCacheMisses, 2);
}

TEST_F(GlimmetCostBoundedCacheTest, NegativeCostIsStoredAsZero) {
    Cache cache(10, *ledger);
    get(cache, "A", -7);
    // A cost of −7 counts as 0, so the entry is kept and adds nothing to the total.
    EXPECT_EQ(cache.totalCost(), 0);
    EXPECT_EQ(cache.count(), 1);
}

TEST_F(GlimmetCostBoundedCacheTest, RemoveAllEmptiesButKeepsCountersAndReleasesLeases) {
    Cache cache(100, *ledger);
    get(cache, "A", 50);
    get(cache, "B", 50);
    get(cache, "C", 50);  // evicts A
    get(cache, "B", 50);
    get(cache, "C", 50);
    get(cache, "B", 50);
    // C's arrival made 150 and evicted A; the three later gets are hits, leaving B and C with one
    // lease each.
    EXPECT_EQ(liveCacheLeases(), 2);

    cache.remove("B");
    EXPECT_EQ(liveCacheLeases(), 1);
    EXPECT_EQ(cache.totalCost(), 50);
    EXPECT_EQ(cache.evictionCount(), 1);  // a removal is not an eviction

    cache.removeAll();
    EXPECT_EQ(cache.count(), 0);
    EXPECT_EQ(cache.totalCost(), 0);
    EXPECT_EQ(liveCacheLeases(), 0);
    EXPECT_EQ(cache.hitCount(), 3);
    EXPECT_EQ(cache.missCount(), 3);
    EXPECT_EQ(cache.evictionCount(), 1);
}

TEST_F(GlimmetCostBoundedCacheTest, LeasesFollowTheLedgerAtStoreTimeAndEndWithTheCache) {
    {
        Cache cache(100, *ledger);
        // While the ledger is disabled, A is stored without taking a lease.
        ledger->setEnabled(false);
        get(cache, "A", 10);
        ledger->setEnabled(true);
        get(cache, "A", 10);  // a hit takes no lease for an entry stored before
        EXPECT_EQ(peakCacheLeases(), 0);
        get(cache, "B", 10);
        // Only B, stored while the ledger was enabled, holds a lease.
        EXPECT_EQ(liveCacheLeases(), 1);
        cache.remove("A");  // held no lease: the count stays
        EXPECT_EQ(liveCacheLeases(), 1);
    }
    EXPECT_EQ(liveCacheLeases(), 0);  // dropping the cache releases its leases
}

TEST_F(GlimmetCostBoundedCacheTest, ImageLargerThanTheBoundIsHandedBackWithoutEmptyingTheCache) {
    Cache cache(100, *ledger);
    get(cache, "A", 40);
    get(cache, "B", 40);
    // 101 is over the bound of 100, so the loaded value is returned but neither stored nor allowed
    // to evict A or B.
    EXPECT_EQ(get(cache, "huge", 101), "v");  // still drawn
    EXPECT_EQ(cache.count(), 2);
    EXPECT_EQ(cache.totalCost(), 80);
    EXPECT_EQ(cache.evictionCount(), 0);
    EXPECT_EQ(cache.peek("huge"), std::nullopt);
    EXPECT_EQ(liveCacheLeases(), 2);

    get(cache, "exact", 100);  // exactly the bound still fits, alone
    // Adding 100 to 80 evicts both A and B, since any entry left beside it would push the total
    // past 100.
    EXPECT_EQ(cache.count(), 1);
    EXPECT_EQ(cache.totalCost(), 100);
}

TEST_F(GlimmetCostBoundedCacheTest, LoadThatStoresItsOwnKeyIsReplacedNotDoubleCounted) {
    Cache cache(100, *ledger);
    // The loader itself calls get() for K, storing "v" at cost 30 before the outer store runs.
    auto value = cache.value("K", [&]() -> Loaded {
        get(cache, "K", 30);  // nested store of the same key
        return std::pair<std::string, std::int64_t>{"outer", 20};
    });
    EXPECT_EQ(value, "outer");
    EXPECT_EQ(cache.count(), 1);
    // The outer result replaces the nested entry, so the total is 20, not 50, with one entry and
    // one lease.
    EXPECT_EQ(cache.totalCost(), 20);
    EXPECT_EQ(cache.peek("K"), "outer");
    EXPECT_EQ(liveCacheLeases(), 1);
}
