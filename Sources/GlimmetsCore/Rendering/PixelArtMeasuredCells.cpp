/*
 * Keeps a process-wide, lock-guarded list of stems whose cells must be measured before use. An
 * atomic flag lets lookups skip the lock while the list is empty.
 */
#include "Rendering/PixelArtMeasuredCells.h"

#include "Rendering/PixelArtDecodeRules.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace glimmets::PixelArt {

namespace {

struct Registry {
    std::mutex lock;
    std::vector<std::string> stems;
    // Skips the lock on the frame path until some renderer has asked for the option.
    std::atomic<bool> any{false};
};

Registry& registry() {
    static Registry shared;
    return shared;
}

}  // namespace

void requireMeasuredCells(std::span<const std::string> stems) {
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    for (const std::string& stem : stems) {
        // A linear search keeps each stem once; stems are never removed, so once the flag is set
        // it stays true.
        if (std::find(r.stems.begin(), r.stems.end(), stem) == r.stems.end()) r.stems.push_back(stem);
    }
    // This release store pairs with the acquire load in requiresMeasuredCells.
    r.any.store(!r.stems.empty(), std::memory_order_release);
}

bool requiresMeasuredCells(std::string_view stem) {
    Registry& r = registry();
    if (!r.any.load(std::memory_order_acquire)) return false;
    std::lock_guard guard(r.lock);
    return std::find(r.stems.begin(), r.stems.end(), stem) != r.stems.end();
}

// Prepared geometry is required exactly for the registered stems.
bool needsPreparedGeometry(std::string_view stem) { return requiresMeasuredCells(stem); }

}  // namespace glimmets::PixelArt
