#pragma once

#include "Hosting/GlimmetPointerGesture.h"

#include <functional>

class QMouseEvent;

namespace glimmets {

class GlimmetContentView;

// The mouse handling that creature views share: feed it the view's left-button events; it takes the
// pointer from the event's global position (no round trip to the window system), times the samples with
// the monotonic clock and reports to the view's host while the host is alive.
class GlimmetViewPointer {
public:
    explicit GlimmetViewPointer(GlimmetPointerGesture::Mode mode,
                                GlimmetPointerGesture::AnchorTime anchorTime = GlimmetPointerGesture::AnchorTime::dragBegin,
                                ThrowTuning throwTuning = GlimmetPointerGesture::throwTuning)
        : gesture_(mode, anchorTime, throwTuning) {}

    // True when the event was a left-button event and was handled.
    bool mousePress(GlimmetContentView& view, const QMouseEvent& event);
    bool mouseMove(GlimmetContentView& view, const QMouseEvent& event);
    bool mouseRelease(GlimmetContentView& view, const QMouseEvent& event);

    bool isDragging() const { return gesture_.isDragging(); }

    // Runs when a drag begins, just before the host hears of it (only while the view has a host).
    void setWillBeginDrag(std::function<void(GlimmetContentView&)> hook) { willBeginDrag_ = std::move(hook); }
    // A view that answers its own clicks: the hook runs instead of the host's click reaction, with or
    // without a host.
    void setClickHandler(std::function<void(GlimmetContentView&)> hook) { clickHandler_ = std::move(hook); }
    // A click reaches the host only while this answers true (every click without one).
    void setAcceptsClick(std::function<bool(const GlimmetContentView&)> gate) { acceptsClick_ = std::move(gate); }

    // The monotonic time in seconds.
    static double uptime();

private:
    void deliver(GlimmetContentView& view, const std::vector<GlimmetPointerReport>& reports);

    GlimmetPointerGesture gesture_;
    std::function<void(GlimmetContentView&)> willBeginDrag_;
    std::function<void(GlimmetContentView&)> clickHandler_;
    std::function<bool(const GlimmetContentView&)> acceptsClick_;
};

}  // namespace glimmets
