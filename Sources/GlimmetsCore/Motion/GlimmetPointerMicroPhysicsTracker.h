#pragma once

#include <cstdint>
#include <optional>

#include "Foundation/DesktopGeometry.h"

namespace glimmets {

struct GlimmetPointerMicroPhysicsTuning {
    double minimumSampleInterval = 0;
    double maximumContinuousGap = 0;
    double maximumContinuousDistance = 0;
    double maximumSpeed = 0;
    double velocitySmoothingFactor = 0;  // weight of the newest raw velocity

    GlimmetPointerMicroPhysicsTuning() = default;
    // Normalises its arguments; later assignments to the fields are stored unchanged.
    GlimmetPointerMicroPhysicsTuning(double minimumSampleInterval, double maximumContinuousGap,
                                     double maximumContinuousDistance, double maximumSpeed,
                                     double velocitySmoothingFactor);

    bool operator==(const GlimmetPointerMicroPhysicsTuning&) const = default;
};

struct GlimmetPointerMicroPhysicsSample {
    DesktopPoint position;
    std::optional<DesktopPoint> previousPosition;  // set only when this sample continues the one before
    double deltaTime = 0;
    DesktopPoint velocity;  // points per second; zero when not continuous
    bool isContinuous = false;
    std::uint64_t continuityToken = 0;

    GlimmetPointerMicroPhysicsSample() = default;
    // A negative or NaN deltaTime becomes 0.
    GlimmetPointerMicroPhysicsSample(DesktopPoint position, std::optional<DesktopPoint> previousPosition,
                                     double deltaTime, DesktopPoint velocity, bool isContinuous,
                                     std::uint64_t continuityToken);

    double speed() const;

    bool operator==(const GlimmetPointerMicroPhysicsSample&) const = default;
};

// Turns per-frame pointer positions into a smoothed, bounded velocity and says whether the
// motion was continuous. Constant time, no allocation.
class GlimmetPointerMicroPhysicsTracker {
public:
    GlimmetPointerMicroPhysicsTuning tuning;

    explicit GlimmetPointerMicroPhysicsTracker(GlimmetPointerMicroPhysicsTuning tuning) : tuning(tuning) {}

    void reset();
    // None (and an emptied tracker) when the position or timestamp is not finite.
    std::optional<GlimmetPointerMicroPhysicsSample> sample(DesktopPoint position, double timestamp,
                                                           std::uint64_t continuityToken);

    bool operator==(const GlimmetPointerMicroPhysicsTracker&) const = default;

private:
    void remember(DesktopPoint position, double timestamp, std::uint64_t token,
                  std::optional<DesktopPoint> velocity);

    std::optional<DesktopPoint> previousPosition_;
    std::optional<double> previousTimestamp_;
    std::optional<DesktopPoint> previousVelocity_;
    std::optional<std::uint64_t> previousToken_;
};

}  // namespace glimmets
