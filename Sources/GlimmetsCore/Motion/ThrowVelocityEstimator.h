#pragma once

#include <array>
#include <cstddef>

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
// Samples live in a fixed ring so that appending never allocates; if more than `capacity`
// samples fall inside the window (or timestamps misbehave), the oldest are dropped first.
class ThrowVelocityEstimator {
public:
    // Holds the whole window even for a 1 kHz pointer at the usual 0.12 s.
    static constexpr std::size_t capacity = 128;

    explicit ThrowVelocityEstimator(ThrowTuning tuning) : tuning_(tuning) {}
    ThrowVelocityEstimator(double sampleWindow, double maxSpeed, double throwMultiplier)
        : tuning_{sampleWindow, maxSpeed, throwMultiplier} {}

    const ThrowTuning& tuning() const { return tuning_; }
    double sampleWindow() const { return tuning_.sampleWindow; }
    double maxSpeed() const { return tuning_.maxSpeed; }
    double throwMultiplier() const { return tuning_.throwMultiplier; }
    std::size_t sampleCount() const { return count_; }

    void reset(DesktopPoint point, double time);
    // Appends, then drops every sample strictly older than `time - sampleWindow`.
    void append(DesktopPoint point, double time);
    // Velocity from the oldest to the newest sample, scaled, then bounded to `maxSpeed`;
    // zero when there is no positive time span or the result is not finite.
    DesktopPoint estimate() const;

private:
    const PointerSample& at(std::size_t logicalIndex) const {
        return ring_[(head_ + logicalIndex) % capacity];
    }
    PointerSample& at(std::size_t logicalIndex) { return ring_[(head_ + logicalIndex) % capacity]; }

    ThrowTuning tuning_;
    std::array<PointerSample, capacity> ring_{};
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

}  // namespace glimmets
