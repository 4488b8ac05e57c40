#pragma once

#include "Characters/Guitarist/GuitaristRenderer.h"

namespace glimmets {

// The small grey rocker with purple spikes drawn when the pose art is not installed: filled shapes on
// a 104 × 80 design grid (origin bottom left) scaled into the rectangle, with the fret hand, the
// picking hand and a little head and guitar motion from the presentation.
class FoundationGuitaristRenderer final : public GuitaristRenderer {
public:
    static constexpr double defaultDesignWidth = 104;
    static constexpr double defaultDesignHeight = 80;

    double designWidth = defaultDesignWidth;
    double designHeight = defaultDesignHeight;

    void draw(QPainter& painter, const GuitaristPresentationState& presentation, const QRectF& rect) override;

    struct MotionOffsets {
        double bodyX = 0;
        double headY = 0;
        double guitarY = 0;
        bool operator==(const MotionOffsets&) const = default;
    };
    // None while a performance counts down or runs, or with no motion amplitude.
    static MotionOffsets motionOffsets(const GuitaristPresentationState& presentation);
    // Where the fretting hand sits on the neck, in design units.
    static double fretX(VisualPerformanceFretPosition fret);
    // The picking hand's height: 36 at rest, else 31 or 36 as the stroke count at `position` is odd or even.
    static double pickingHandY(VisualPerformanceStrumming strumming, double position);
};

}  // namespace glimmets
