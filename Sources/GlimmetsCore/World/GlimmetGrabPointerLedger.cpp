/*
 * Keeps the drag holders as a list in hide order, with no duplicates. Only the hide that finds the
 * list empty sets the resign grace window and counts a cursor hide, and `restoreAll` hands that
 * count back to be undone.
 */
#include "World/GlimmetGrabPointerLedger.h"

#include <algorithm>
#include <utility>

namespace glimmets {

bool GlimmetGrabPointerLedger::hide(OwnerId owner, double now) {
    const bool starts = owners_.empty();
    // Erasing before pushing moves a repeat owner to the back instead of adding it twice. Hides by
    // 1, 2 and then 1 leave [2, 1].
    std::erase(owners_, owner);
    owners_.push_back(owner);  // the latest hide retargets the drag owner
    if (!starts) return false;
    ignoreResignBefore_ = now + resignGraceSeconds;
    ++issuedCursorHides_;
    return true;
}

bool GlimmetGrabPointerLedger::finish(OwnerId owner) {
    // Finishing for an owner that holds nothing changes nothing and reports false.
    if (!holds(owner)) return false;
    std::erase(owners_, owner);
    return owners_.empty();
}

int GlimmetGrabPointerLedger::restoreAll() {
    owners_.clear();
    return std::exchange(issuedCursorHides_, 0);
}

bool GlimmetGrabPointerLedger::holds(OwnerId owner) const {
    return std::find(owners_.begin(), owners_.end(), owner) != owners_.end();
}

std::optional<GlimmetGrabPointerLedger::OwnerId> GlimmetGrabPointerLedger::dragOwner() const {
    if (owners_.empty()) return std::nullopt;
    return owners_.back();
}

}  // namespace glimmets
