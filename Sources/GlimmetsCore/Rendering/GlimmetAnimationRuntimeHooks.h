#pragma once

#include <memory>

namespace glimmets {

// What the animation caches and stores tell the runtime: one resource lease per stored cache entry
// (so the runtime can count live entries) and rolling hit, miss, eviction and decode counters.
class GlimmetAnimationRuntimeHooks {
public:
    // Held while a cache entry is stored; destroying it releases it, exactly once.
    class Lease {
    public:
        virtual ~Lease() = default;
    };

    virtual ~GlimmetAnimationRuntimeHooks() = default;

    // No lease while the runtime is not counting resources.
    virtual std::unique_ptr<Lease> acquireAnimationCacheLease() = 0;
    virtual void recordAnimationCacheHit() = 0;
    virtual void recordAnimationCacheMiss() = 0;
    virtual void recordAnimationCacheEviction() = 0;
    virtual void recordAnimationDecode() = 0;

    // The hooks that caches and stores use when none are given; none installed means nothing is reported.
    static std::shared_ptr<GlimmetAnimationRuntimeHooks> shared();
    static void setShared(std::shared_ptr<GlimmetAnimationRuntimeHooks> hooks);
};

}  // namespace glimmets
