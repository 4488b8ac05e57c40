#pragma once

#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"

namespace glimmets {

// A creature view whose left-button press, drag and release go to its host through a GlimmetViewPointer of
// the given mode (a drag from the press, or a 4-point gate with a click); other buttons go on as usual.
class GlimmetPointerContentView : public GlimmetContentView {
protected:
    explicit GlimmetPointerContentView(
        GlimmetPointerGesture::Mode mode,
        GlimmetPointerGesture::AnchorTime anchorTime = GlimmetPointerGesture::AnchorTime::dragBegin,
        ThrowTuning throwTuning = GlimmetPointerGesture::throwTuning)
        : pointer_(mode, anchorTime, throwTuning) {}

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    GlimmetViewPointer& pointer() { return pointer_; }
    const GlimmetViewPointer& pointer() const { return pointer_; }

private:
    GlimmetViewPointer pointer_;
};

}  // namespace glimmets
