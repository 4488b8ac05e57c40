/*
 * Holds the process's store in an atomic shared_ptr seeded with an empty store; setShared turns
 * null into a fresh empty store, so shared() never answers null.
 */
#include "GlimmetContentPackCacheStore.h"

#include <atomic>

namespace glimmets {

namespace {

std::atomic<std::shared_ptr<const GlimmetContentPackCacheStore>>& sharedSlot() {
    static std::atomic<std::shared_ptr<const GlimmetContentPackCacheStore>> slot{
        std::make_shared<GlimmetEmptyContentPackCacheStore>()};
    return slot;
}

}  // namespace

std::shared_ptr<const GlimmetContentPackCacheStore> GlimmetContentPackCacheStore::shared() {
    // Acquire pairs with the release in setShared.
    return sharedSlot().load(std::memory_order_acquire);
}

void GlimmetContentPackCacheStore::setShared(std::shared_ptr<const GlimmetContentPackCacheStore> store) {
    if (!store) store = std::make_shared<GlimmetEmptyContentPackCacheStore>();
    sharedSlot().store(std::move(store), std::memory_order_release);
}

}  // namespace glimmets
