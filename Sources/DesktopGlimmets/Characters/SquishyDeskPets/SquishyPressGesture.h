#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Hosting/GlimmetPointerGesture.h"

#include <functional>

namespace glimmets {

class GlimmetContentView;

// The press of a creature that squishes while the button is held: the press squeezes it at once and
// the host hears nothing; once the pointer is 4 points from the press the squeeze ends and the drag
// begins at the press point (the throw's first sample), and a release without a drag only ends the
// squeeze: no click reaches the host. Points are desktop points of the pointer, times monotonic seconds.
class SquishyPressGesture {
public:
    struct Squeeze {
        std::function<void()> begin;  // the press
        std::function<void()> end;    // the press turned into a drag, or ended without one
    };

    explicit SquishyPressGesture(Squeeze squeeze)
        : squeeze_(std::move(squeeze)), gesture_(GlimmetPointerGesture::Mode::gated) {}

    void press(GlimmetContentView& view, DesktopPoint point, double time);
    void drag(GlimmetContentView& view, DesktopPoint point, double time);
    void release(GlimmetContentView& view, DesktopPoint point, double time);

    bool isDragging() const { return gesture_.isDragging(); }

private:
    void deliver(GlimmetContentView& view, const std::vector<GlimmetPointerReport>& reports);

    Squeeze squeeze_;
    GlimmetPointerGesture gesture_;
};

}  // namespace glimmets
