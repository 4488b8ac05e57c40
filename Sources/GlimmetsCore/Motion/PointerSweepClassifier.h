#pragma once

#include <optional>

#include "Foundation/DesktopGeometry.h"

namespace glimmets {

struct PointerSweepSample {
    DesktopPoint position;
    double timestamp = 0;  // seconds, monotonic clock

    bool operator==(const PointerSweepSample&) const = default;
};

struct PointerSweepTuning {
    double minimumSweepSpeed = 0;      // points per second
    double minimumSampleInterval = 0;  // seconds; a shorter step is ignored
    double maximumSampleAge = 0;       // seconds; a longer step is ignored
    double minimumTravelDistance = 0;  // points

    bool operator==(const PointerSweepTuning&) const = default;
};

// Decides whether the pointer has just swept quickly through a hit region (a swat).
class PointerSweepClassifier {
public:
    PointerSweepTuning tuning;

    explicit PointerSweepClassifier(PointerSweepTuning tuning) : tuning(tuning) {}

    void reset() { previous_.reset(); }
    // Every armed call keeps the sample as the previous one, whatever the answer.
    bool evaluate(const PointerSweepSample& sample, const DesktopRect& hitRegion, bool armed);

private:
    std::optional<PointerSweepSample> previous_;
};

// The upper 55 % of a creature frame with 12 % of its width cut from each side.
DesktopRect bananaOwlSmashHitRegion(const DesktopRect& rect);

}  // namespace glimmets
