#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace glimmets {

// The bookkeeping behind hiding the pointer for user drags: which drags hold the hide, and how many
// system cursor hides were issued. The pointer is hidden (and the shield raised) once, when the first
// drag begins, and given back exactly when the last drag that holds it finishes, whatever the order
// in which nested drags end. A drag that never took part in the hide cannot end it.
// Owners are the participant ids of the dragging creature hosts. Plain value, no platform calls: the
// caller performs what the answers say.
class GlimmetGrabPointerLedger {
public:
    using OwnerId = std::uint64_t;
    // Focus-loss notices this soon after the hide belong to the drag's own start and are ignored.
    static constexpr double resignGraceSeconds = 0.5;

    // Records a drag of `owner` that hides the pointer. True when this started the hide: the caller
    // raises the shield and hides the system cursor once (counted here). A nested hide only adds the
    // owner and makes it the drag owner.
    bool hide(OwnerId owner, double now);
    // The owner's drag is over. True when that was the last holder: the caller restores (restoreAll).
    bool finish(OwnerId owner);
    // Drops every holder. Answers how many system cursor hides the caller must undo (0 when nothing
    // was hidden); the counter is back at 0 afterwards.
    int restoreAll();

    bool isHiding() const { return !owners_.empty() || issuedCursorHides_ > 0; }
    bool holds(OwnerId owner) const;
    // The most recent holder: the one the shield forwards drags and releases to.
    std::optional<OwnerId> dragOwner() const;
    // Holders, oldest first.
    const std::vector<OwnerId>& owners() const { return owners_; }
    int issuedCursorHides() const { return issuedCursorHides_; }
    // Whether a focus-loss notice at `now` may end the hide.
    bool acceptsResignAt(double now) const { return now >= ignoreResignBefore_; }

private:
    std::vector<OwnerId> owners_;
    int issuedCursorHides_ = 0;
    double ignoreResignBefore_ = 0;
};

}  // namespace glimmets
