#pragma once

#include "Runtime/GlimmetRuntimeMetrics.h"
#include "Runtime/GlimmetRuntimeResourceLedger.h"

#include <algorithm>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace glimmets {

// Values under a total byte-cost bound, evicted least recently used first. While the runtime ledger
// counts, each stored entry holds one lease of kind animationCache, so the ledger sees live entries;
// hits, misses and evictions also go to the runtime metrics. Used from one thread at a time.
//
// A value whose cost alone exceeds the bound is handed back but not stored: storing it would empty
// the cache of everything else and still break the bound.
template <class Value>
class GlimmetCostBoundedCache {
public:
    // The ledger must outlive the cache.
    explicit GlimmetCostBoundedCache(std::int64_t maxCost,
                                     GlimmetRuntimeResourceLedger& ledger = GlimmetRuntimeResourceLedger::shared())
        : maxCost_(std::max<std::int64_t>(1, maxCost)), ledger_(ledger) {}

    ~GlimmetCostBoundedCache() { removeAll(); }

    GlimmetCostBoundedCache(const GlimmetCostBoundedCache&) = delete;
    GlimmetCostBoundedCache& operator=(const GlimmetCostBoundedCache&) = delete;

    // The stored value, or what `load` gives on a miss: std::optional<std::pair<Value, cost>>.
    // `load` runs at most once, synchronously, and only on a miss.
    template <class Load>
    std::optional<Value> value(const std::string& key, Load&& load) {
        if (auto found = storage_.find(key); found != storage_.end()) {
            touch(found->second);
            ++hitCount_;
            GlimmetRuntimeMetrics::recordAnimationCacheHit();
            return found->second.value;
        }
        GlimmetRuntimeMetrics::recordAnimationCacheMiss();
        std::optional<std::pair<Value, std::int64_t>> loaded = load();
        if (!loaded) return std::nullopt;
        ++missCount_;
        insert(key, loaded->first, std::max<std::int64_t>(0, loaded->second));
        return std::move(loaded->first);
    }

    // The stored value without marking it used or counting anything.
    std::optional<Value> peek(const std::string& key) const {
        auto found = storage_.find(key);
        if (found == storage_.end()) return std::nullopt;
        return found->second.value;
    }

    // Drops a key (not an eviction).
    void remove(const std::string& key) {
        if (auto found = storage_.find(key); found != storage_.end()) erase(found);
    }

    // Empties the cache and releases every lease; the counters keep their values.
    void removeAll() {
        for (auto& [key, entry] : storage_) releaseLease(entry);
        order_.clear();
        storage_.clear();
        totalCost_ = 0;
    }

    std::int64_t count() const { return static_cast<std::int64_t>(storage_.size()); }
    std::int64_t maxCost() const { return maxCost_; }
    std::int64_t totalCost() const { return totalCost_; }
    std::int64_t hitCount() const { return hitCount_; }
    std::int64_t missCount() const { return missCount_; }
    std::int64_t evictionCount() const { return evictionCount_; }

private:
    struct Entry {
        Value value;
        std::int64_t cost = 0;
        typename std::list<const std::string*>::iterator recency;
        std::shared_ptr<GlimmetRuntimeResourceLease> lease;
    };
    using Storage = std::unordered_map<std::string, Entry>;

    void touch(Entry& entry) { order_.splice(order_.end(), order_, entry.recency); }

    static void releaseLease(Entry& entry) {
        if (entry.lease) entry.lease->release();
    }

    void erase(typename Storage::iterator found) {
        releaseLease(found->second);
        totalCost_ -= found->second.cost;
        order_.erase(found->second.recency);
        storage_.erase(found);
    }

    void insert(const std::string& key, const Value& value, std::int64_t cost) {
        remove(key);  // only when the load stored the key itself
        if (cost > maxCost_) return;
        while (totalCost_ + cost > maxCost_ && !order_.empty()) {
            erase(storage_.find(*order_.front()));
            ++evictionCount_;
            GlimmetRuntimeMetrics::recordAnimationCacheEviction();
        }
        auto [stored, inserted] = storage_.try_emplace(key, Entry{value, cost, {}, nullptr});
        (void)inserted;
        stored->second.recency = order_.insert(order_.end(), &stored->first);
        totalCost_ += cost;
        if (ledger_.isEnabled()) stored->second.lease = ledger_.acquire(GlimmetRuntimeResourceKind::animationCache);
    }

    std::int64_t maxCost_;
    std::int64_t totalCost_ = 0;
    std::int64_t hitCount_ = 0;
    std::int64_t missCount_ = 0;
    std::int64_t evictionCount_ = 0;
    GlimmetRuntimeResourceLedger& ledger_;
    Storage storage_;
    std::list<const std::string*> order_;  // least recently used first
};

}  // namespace glimmets
