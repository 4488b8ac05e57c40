#pragma once

#include "Motion/ThrowVelocityEstimator.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"

class QMouseEvent;

namespace glimmets {

class GlimmetContentView;

// The press handling of a thrown object that a joint act can carry: a press on a free object drags at
// once (a release in place throws at about zero speed and is never a click); a press while it is carried
// waits for 4 points of travel, is a click without them, and its drag starts from the press point and
// time. The view tells at the press and at the release whether the object is carried now.
class GlimmetCarriedPressPointer {
public:
    // What a press made while carried reports when it ends without a drag after the act let go of the
    // object: the click it started as, or a throw from the press point.
    enum class FreedRelease { click, throwFromPress };

    explicit GlimmetCarriedPressPointer(FreedRelease freedRelease) : freedRelease_(freedRelease) {}

    // True when the event was a left-button event and was handled.
    bool mousePress(GlimmetContentView& view, const QMouseEvent& event, bool carried);
    bool mouseMove(GlimmetContentView& view, const QMouseEvent& event);
    bool mouseRelease(GlimmetContentView& view, const QMouseEvent& event, bool carried);

private:
    static GlimmetViewPointer gatedPointer() {
        return GlimmetViewPointer(GlimmetPointerGesture::Mode::gated, GlimmetPointerGesture::AnchorTime::press);
    }

    FreedRelease freedRelease_;
    GlimmetViewPointer immediate_{GlimmetPointerGesture::Mode::immediate};
    GlimmetViewPointer gated_ = gatedPointer();
    // The press picks the gesture and keeps it until the release.
    GlimmetViewPointer* pressed_ = &immediate_;
    // The press of a carried object, for a throw once it is free.
    ThrowVelocityEstimator pressSamples_{GlimmetPointerGesture::throwTuning};
};

}  // namespace glimmets
