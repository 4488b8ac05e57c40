/*
 * Implements the animation runtime hooks by counting what the caches report. Each lease handed out
 * raises both the live and the total lease counts, and destroying the lease lowers the live count
 * again. With ledgerEnabled false, nullptr is returned and nothing is counted.
 */
#pragma once

#include "Rendering/GlimmetAnimationRuntimeHooks.h"

#include <memory>

namespace glimmets::testsupport {

// Counts what the animation caches report, like the runtime's ledger and metrics would.
class FakeAnimationRuntime final : public GlimmetAnimationRuntimeHooks,
                                   public std::enable_shared_from_this<FakeAnimationRuntime> {
public:
    bool ledgerEnabled = true;
    int activeLeases = 0;
    int leasesAcquired = 0;
    int hits = 0, misses = 0, evictions = 0, decodes = 0;

    std::unique_ptr<Lease> acquireAnimationCacheLease() override {
        if (!ledgerEnabled) return nullptr;
        ++activeLeases;
        ++leasesAcquired;
        return std::make_unique<CountedLease>(weak_from_this());
    }
    void recordAnimationCacheHit() override { ++hits; }
    void recordAnimationCacheMiss() override { ++misses; }
    void recordAnimationCacheEviction() override { ++evictions; }
    void recordAnimationDecode() override { ++decodes; }

private:
    // The lease holds only a weak reference, so if it outlives the runtime its destructor does
    // nothing. weak_from_this is also empty unless the runtime is owned by a shared_ptr, and then
    // no decrement happens either.
    struct CountedLease final : Lease {
        explicit CountedLease(std::weak_ptr<FakeAnimationRuntime> owner) : owner(std::move(owner)) {}
        ~CountedLease() override {
            if (auto runtime = owner.lock()) --runtime->activeLeases;
        }
        std::weak_ptr<FakeAnimationRuntime> owner;
    };
};

}  // namespace glimmets::testsupport
