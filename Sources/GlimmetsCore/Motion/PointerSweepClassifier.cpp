/*
 * Detects a fast pointer sweep through a region from consecutive armed samples. evaluate measures
 * the step from the previous sample and rejects it on interval, age, distance or speed. It then
 * tests sampled points along the step against the region. Disarming forgets the previous sample.
 */
#include "PointerSweepClassifier.h"

#include <cmath>

#include "MotionMath.h"

namespace glimmets {

namespace {
// Tests the end points and seven evenly spaced points between them; a region thinner than an
// eighth of the step can be stepped over.
bool sampledPathHits(DesktopPoint a, DesktopPoint b, const DesktopRect& region) {
    if (motion::contains(region, a) || motion::contains(region, b)) return true;
    for (int k = 1; k <= 7; ++k) {
        const double t = k / 8.0;
        if (motion::contains(region, DesktopPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t})) return true;
    }
    return false;
}
}  // namespace

bool PointerSweepClassifier::evaluate(const PointerSweepSample& sample, const DesktopRect& hitRegion, bool armed) {
    if (!armed) {
        previous_.reset();
        return false;
    }
    if (!previous_) {
        previous_ = sample;
        return false;
    }
    const PointerSweepSample from = *previous_;
    // The sample is stored before any check, so a rejected step still becomes the start of the
    // next one.
    previous_ = sample;

    const double dt = sample.timestamp - from.timestamp;
    // The age check is written so that a NaN interval is rejected.
    if (tuning.minimumSampleInterval > dt || !(dt <= tuning.maximumSampleAge)) return false;
    const double distance = std::hypot(sample.position.x - from.position.x, sample.position.y - from.position.y);
    if (tuning.minimumTravelDistance > distance) return false;
    // For example, 120 points travelled in 0.05 s is 2400 points per second.
    const double speed = distance / dt;
    if (!(tuning.minimumSweepSpeed <= speed)) return false;
    return sampledPathHits(from.position, sample.position, hitRegion);
}

DesktopRect bananaOwlSmashHitRegion(const DesktopRect& rect) {
    const double width = rect.maxX() - rect.minX();
    const double height = rect.maxY() - rect.minY();
    // For example, a 100 x 80 frame at (0, 0) gives x from 12 to 88 and the band from y 36 to 80.
    return DesktopRect{rect.minX() + 0.12 * width, rect.maxY() - 0.55 * height, 0.76 * width, 0.55 * height};
}

}  // namespace glimmets
