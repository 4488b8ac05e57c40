#include "ThrowVelocityEstimator.h"

#include <cmath>

namespace glimmets {

void ThrowVelocityEstimator::reset(DesktopPoint point, double time) {
    head_ = 0;
    count_ = 1;
    ring_[0] = PointerSample{time, point};
}

void ThrowVelocityEstimator::append(DesktopPoint point, double time) {
    if (count_ == capacity) {
        head_ = (head_ + 1) % capacity;
        --count_;
    }
    at(count_) = PointerSample{time, point};
    ++count_;

    // The test is on each timestamp, not on list position: keep order, compact in place.
    const double cutoff = time - tuning_.sampleWindow;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        if (at(i).time < cutoff) continue;
        if (kept != i) at(kept) = at(i);
        ++kept;
    }
    count_ = kept;
}

DesktopPoint ThrowVelocityEstimator::estimate() const {
    if (count_ == 0) return DesktopPoint{};
    const PointerSample& first = at(0);
    const PointerSample& last = at(count_ - 1);
    if (!(first.time < last.time)) return DesktopPoint{};

    const double dt = last.time - first.time;
    double vx = (last.point.x - first.point.x) / dt * tuning_.throwMultiplier;
    double vy = (last.point.y - first.point.y) / dt * tuning_.throwMultiplier;
    const double speed = std::hypot(vx, vy);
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
