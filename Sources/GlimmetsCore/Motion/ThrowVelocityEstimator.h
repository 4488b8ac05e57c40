#pragma once

#include <cstddef>
#include <vector>

#include "Foundation/DesktopGeometry.h"

namespace glimmets {

struct PointerSample {
    double time = 0;  // seconds, monotonic clock
    DesktopPoint point;

    bool operator==(const PointerSample&) const = default;
};

struct ThrowTuning {
    double sampleWindow = 0;     // seconds back from the newest sample
    double maxSpeed = 0;         // points per second
    double throwMultiplier = 0;  // applied before the bound

    bool operator==(const ThrowTuning&) const = default;
};

// Turns the pointer positions of the last `sampleWindow` seconds into a throw velocity.
// Samples live in a ring sized once, at construction, for the whole window of the fastest pointers
// (8 kHz), so that appending never allocates. The window is held whole up to about one second; past
// that (or when timestamps misbehave) the oldest samples are dropped first when the ring is full.
class ThrowVelocityEstimator {
public:
    // Reports per second of the fastest pointers the window is sized for.
    static constexpr double fastestPointerRate = 8000;
    // The ring never holds more than this many samples (about one second at the fastest rate).
    static constexpr std::size_t maximumCapacity = 8192;
    // Samples of a window at the fastest rate, both ends included.
    static std::size_t capacityFor(double sampleWindow);

    explicit ThrowVelocityEstimator(ThrowTuning tuning)
        : tuning_(tuning), ring_(capacityFor(tuning.sampleWindow)) {}
    ThrowVelocityEstimator(double sampleWindow, double maxSpeed, double throwMultiplier)
        : ThrowVelocityEstimator(ThrowTuning{sampleWindow, maxSpeed, throwMultiplier}) {}

    const ThrowTuning& tuning() const { return tuning_; }
    double sampleWindow() const { return tuning_.sampleWindow; }
    double maxSpeed() const { return tuning_.maxSpeed; }
    double throwMultiplier() const { return tuning_.throwMultiplier; }
    std::size_t sampleCount() const { return count_; }
    std::size_t capacity() const { return ring_.size(); }

    void reset(DesktopPoint point, double time);
    // Appends, then drops every sample strictly older than `time - sampleWindow`.
    void append(DesktopPoint point, double time);
    // Velocity from the oldest to the newest sample, scaled, then bounded to `maxSpeed`;
    // zero when there is no positive time span or the result is not finite.
    DesktopPoint estimate() const;

private:
    const PointerSample& at(std::size_t logicalIndex) const { return ring_[(head_ + logicalIndex) % ring_.size()]; }
    PointerSample& at(std::size_t logicalIndex) { return ring_[(head_ + logicalIndex) % ring_.size()]; }

    ThrowTuning tuning_;
    std::vector<PointerSample> ring_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
    // Timestamps never went down since the last reset: the oldest samples are at the front.
    bool ordered_ = true;
};

}  // namespace glimmets
