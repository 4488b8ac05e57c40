#pragma once

#include <optional>

#include "Foundation/DesktopGeometry.h"
#include "SecondaryMotionSolver.h"

namespace glimmets {

// Velocity and acceleration of the owner (the creature's panel), points per second (squared).
struct SecondaryMotionOwnerSample {
    DesktopPoint velocity;
    DesktopPoint acceleration;

    SecondaryMotionOwnerSample() = default;
    // Each non-finite component becomes 0.
    SecondaryMotionOwnerSample(DesktopPoint velocity, DesktopPoint acceleration);

    static const SecondaryMotionOwnerSample zero;

    bool operator==(const SecondaryMotionOwnerSample&) const = default;
};

inline const SecondaryMotionOwnerSample SecondaryMotionOwnerSample::zero{};

// Differentiates successive panel origins into velocity and acceleration.
class SecondaryMotionOwnerSampler {
public:
    explicit SecondaryMotionOwnerSampler(std::optional<DesktopPoint> origin = std::nullopt) { reset(origin); }

    void reset(std::optional<DesktopPoint> origin);
    SecondaryMotionOwnerSample sample(DesktopPoint origin, double deltaTime);

    bool operator==(const SecondaryMotionOwnerSampler&) const = default;

private:
    std::optional<DesktopPoint> previousOrigin_;
    std::optional<DesktopPoint> previousVelocity_;
};

// Projects the owner's acceleration onto the link's angular acceleration.
struct SecondaryMotionKinematicProjection {
    double horizontalAccelerationGain = 0;
    double verticalAccelerationGain = 0;
    double maxAngularAcceleration = 0;

    SecondaryMotionKinematicProjection() = default;
    SecondaryMotionKinematicProjection(double horizontalAccelerationGain, double verticalAccelerationGain,
                                       double maxAngularAcceleration);

    double angularAcceleration(const SecondaryMotionOwnerSample& sample) const;

    bool operator==(const SecondaryMotionKinematicProjection&) const = default;
};

// Advanced once per frame with the panel's origin; the presentation reads the resulting angle.
// One driver shape serves the one-link and the two-link spring.
template <class Profile, class State, bool (*Step)(State&, const Profile&, const SecondaryMotionStimulus&, double)>
class BasicSecondaryMotionPresentationDriver {
public:
    Profile profile;
    SecondaryMotionKinematicProjection projection;

    BasicSecondaryMotionPresentationDriver(Profile profile, SecondaryMotionKinematicProjection projection,
                                           std::optional<DesktopPoint> ownerOrigin = std::nullopt)
        : profile(profile), projection(projection), state_(State::atRest(profile)), sampler_(ownerOrigin) {}

    const State& state() const { return state_; }
    const SecondaryMotionOwnerSample& lastOwnerSample() const { return lastOwnerSample_; }

    // True when the state changed, so that the view redraws only then.
    bool advance(DesktopPoint ownerOrigin, double deltaTime) {
        lastOwnerSample_ = sampler_.sample(ownerOrigin, deltaTime);
        // The stimulus turns a non-finite projection into no drive.
        const SecondaryMotionStimulus stimulus(0, projection.angularAcceleration(lastOwnerSample_), 0);
        return Step(state_, profile, stimulus, deltaTime);
    }

    void reset(std::optional<DesktopPoint> ownerOrigin) {
        reseedOwnerOrigin(ownerOrigin);
        state_.reset(profile);
    }

    void reseedOwnerOrigin(std::optional<DesktopPoint> ownerOrigin) {
        sampler_.reset(ownerOrigin);
        lastOwnerSample_ = SecondaryMotionOwnerSample::zero;
    }

    bool operator==(const BasicSecondaryMotionPresentationDriver&) const = default;

private:
    State state_;
    SecondaryMotionOwnerSample lastOwnerSample_;
    SecondaryMotionOwnerSampler sampler_;
};

using SecondaryMotionPresentationDriver =
    BasicSecondaryMotionPresentationDriver<SecondaryMotionProfile, SecondaryMotionState, SecondaryMotionSolver::step>;
using SecondaryMotionTwoLinkPresentationDriver =
    BasicSecondaryMotionPresentationDriver<SecondaryMotionTwoLinkProfile, SecondaryMotionTwoLinkState,
                                           SecondaryMotionTwoLinkSolver::step>;

}  // namespace glimmets
