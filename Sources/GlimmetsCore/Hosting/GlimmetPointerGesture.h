#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Motion/GlimmetPressDragGate.h"
#include "Motion/ThrowVelocityEstimator.h"

#include <vector>

namespace glimmets {

// What a creature view reports to its host for one pointer event.
struct GlimmetPointerReport {
    enum class Kind { dragBegan, draggedTo, released, clicked };
    Kind kind = Kind::clicked;
    DesktopPoint point;     // screen point (not for clicked)
    DesktopPoint velocity;  // released only: the estimated throw velocity

    bool operator==(const GlimmetPointerReport&) const = default;
};

// The press, drag and release of a creature view, turned into host reports. Points are the global
// pointer location in desktop space, times monotonic seconds.
//  - immediate (the paratrooper's view): the drag begins at the press itself, every move is reported,
//    and only a release after a press throws.
//  - gated (every other view): the drag begins once the pointer is 4 points from the press, and a
//    release without a drag is a click. The throw's first sample is the press point, stamped when the
//    drag begins, or with the press's own time where a view asks for that.
class GlimmetPointerGesture {
public:
    enum class Mode { immediate, gated };
    // When the press point's sample is taken to have been made, once a gated drag begins.
    enum class AnchorTime { dragBegin, press };
    static constexpr ThrowTuning throwTuning{0.12, 1500, 1.0};

    // A view whose throws are gentler or slower than a creature's passes its own tuning.
    explicit GlimmetPointerGesture(Mode mode, AnchorTime anchorTime = AnchorTime::dragBegin,
                                   ThrowTuning tuning = throwTuning)
        : mode_(mode), anchorTime_(anchorTime), estimator_(tuning) {}

    std::vector<GlimmetPointerReport> press(DesktopPoint point, double time);
    std::vector<GlimmetPointerReport> drag(DesktopPoint point, double time);
    std::vector<GlimmetPointerReport> release(DesktopPoint point, double time);

    bool isDragging() const;

private:
    Mode mode_;
    AnchorTime anchorTime_;
    ThrowVelocityEstimator estimator_;
    double pressTime_ = 0;
    GlimmetPressDragGate gate_;  // gated mode
    bool dragStarted_ = false;   // immediate mode
};

}  // namespace glimmets
