/*
 * Keeps recent pointer samples in a fixed ring and drops them by age on each append. The throw
 * estimate uses only the oldest and newest samples kept. While timestamps keep rising, old samples
 * are trimmed from the front. After a timestamp goes backwards, every sample is tested and the
 * list is compacted until the kept samples are in order again.
 */
#include "ThrowVelocityEstimator.h"

#include <cmath>

namespace glimmets {

std::size_t ThrowVelocityEstimator::capacityFor(double sampleWindow) {
    // A zero, negative or NaN window still gets room for two samples, enough for one span.
    if (!(sampleWindow > 0)) return 2;
    // Example: a window of 0.25 s gives 2000 + 2 = 2002 slots. An infinite window fails the test
    // below and gets maximumCapacity.
    const double samples = std::ceil(sampleWindow * fastestPointerRate) + 2;
    if (!(samples < static_cast<double>(maximumCapacity))) return maximumCapacity;
    return static_cast<std::size_t>(samples);
}

void ThrowVelocityEstimator::reset(DesktopPoint point, double time) {
    head_ = 0;
    count_ = 1;
    ordered_ = true;
    ring_[0] = PointerSample{time, point};
}

void ThrowVelocityEstimator::append(DesktopPoint point, double time) {
    // A NaN timestamp also fails this test and turns off the fast front trim.
    if (count_ > 0 && !(time >= at(count_ - 1).time)) ordered_ = false;
    // When the ring is full, the oldest sample is given up so the new one can take its slot.
    if (count_ == ring_.size()) {
        head_ = (head_ + 1) % ring_.size();
        --count_;
    }
    at(count_) = PointerSample{time, point};
    ++count_;

    const double cutoff = time - tuning_.sampleWindow;
    if (ordered_) {
        // Oldest first: the samples out of the window are at the front.
        while (count_ > 0 && at(0).time < cutoff) {
            head_ = (head_ + 1) % ring_.size();
            --count_;
        }
        return;
    }
    // The test is on each timestamp, not on list position: keep order, compact in place.
    std::size_t kept = 0;
    bool ordered = true;
    for (std::size_t i = 0; i < count_; ++i) {
        if (at(i).time < cutoff) continue;
        if (kept > 0 && !(at(i).time >= at(kept - 1).time)) ordered = false;
        if (kept != i) at(kept) = at(i);
        ++kept;
    }
    count_ = kept;
    ordered_ = ordered;
}

DesktopPoint ThrowVelocityEstimator::estimate() const {
    if (count_ == 0) return DesktopPoint{};
    const PointerSample& first = at(0);
    const PointerSample& last = at(count_ - 1);
    // A single sample, or a span that is not positive, gives zero rather than a division by zero.
    if (!(first.time < last.time)) return DesktopPoint{};

    const double dt = last.time - first.time;
    double vx = (last.point.x - first.point.x) / dt * tuning_.throwMultiplier;
    double vy = (last.point.y - first.point.y) / dt * tuning_.throwMultiplier;
    const double speed = std::hypot(vx, vy);
    // Scaling both axes keeps the direction. Example: (3000, 4000) with maxSpeed 2500 is scaled by
    // 0.5 to (1500, 2000).
    if (speed > tuning_.maxSpeed && speed > 0) {
        const double scale = tuning_.maxSpeed / speed;
        vx *= scale;
        vy *= scale;
    }
    // A non-finite velocity would carry NaN into the creature's flight.
    if (!std::isfinite(vx) || !std::isfinite(vy)) return DesktopPoint{};
    return DesktopPoint{vx, vy};
}

}  // namespace glimmets
