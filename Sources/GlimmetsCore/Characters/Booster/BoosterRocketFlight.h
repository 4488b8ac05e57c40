#pragma once

#include "Foundation/DesktopGeometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// What the ship shows during a ride; the raw values are the stored names.
enum class BoosterRocketFlightPose : std::uint8_t { boarded, liftoff, flying, landing, flowers };

std::string_view toString(BoosterRocketFlightPose pose);
std::optional<BoosterRocketFlightPose> boosterRocketFlightPoseFromString(std::string_view text);

// Where Rirarez gets in.
namespace BoosterRocketBoarding {

inline constexpr double horizontalInset = 12;
inline constexpr double verticalInset = 8;

// Whether the passenger's panel overlaps the ship's panel shrunk by 12 points on each side and 8 at
// top and bottom; false when that leaves no more than 1 point either way.
bool containsPassenger(const DesktopRect& passengerFrame, const DesktopRect& shipFrame);

}  // namespace BoosterRocketBoarding

// The script of one ride, from Rirarez walking to his ship to the flowers after the landing. Timed
// phases advance by themselves; the others wait for the ride to report where the ship got to.
class BoosterRocketFlightSequence {
public:
    struct Timing {
        double boarded = 0.85;
        double liftoff = 1.0;
        double landing = 1.15;
        double flowers = 1.8;

        bool operator==(const Timing&) const = default;
    };

    enum class Phase : std::uint8_t {
        approaching,
        boarded,
        liftoff,
        departing,
        returning,
        descending,
        landing,
        flowers,
        finished,
    };

    BoosterRocketFlightSequence() = default;
    explicit BoosterRocketFlightSequence(Timing timing) : timing_(timing) {}

    Phase phase() const { return phase_; }
    const Timing& timing() const { return timing_; }
    double elapsed() const { return elapsed_; }
    // The pose the phase shows; none while he walks to the ship and once it is over.
    std::optional<BoosterRocketFlightPose> pose() const { return poseOf(phase_); }
    static std::optional<BoosterRocketFlightPose> poseOf(Phase phase);

    void reachedShip() { advanceFrom(Phase::approaching); }
    void reachedOffscreen() { advanceFrom(Phase::departing); }
    void beganVerticalDescent() { advanceFrom(Phase::returning); }
    void reachedHome() { advanceFrom(Phase::descending); }
    // Only a positive step moves a timed phase on; other phases are untouched.
    void step(double deltaTime);

private:
    void advanceFrom(Phase from);
    std::optional<double> duration(Phase phase) const;

    Phase phase_ = Phase::approaching;
    Timing timing_;
    double elapsed_ = 0;
};

// The ship's way off the screen and back.
namespace BoosterRocketFlightPath {

// The descent runs at this share of the flight speed.
inline constexpr double verticalDescentSpeedScale = 0.28;

// Above home at mid-screen height, where the ship starts down.
DesktopPoint descentGate(DesktopPoint home, double shipHeight, const DesktopRect& visible);
// Beyond the right edge (by 0.2 widths) for a ship standing in the left half, else wholly beyond the left
// edge (1.2 widths); always 0.45 heights above the top.
DesktopPoint exitPoint(DesktopPoint home, DesktopSize shipSize, const DesktopRect& visible);

struct Advance {
    DesktopPoint point;
    bool arrived = false;

    bool operator==(const Advance&) const = default;
};
// A move of at most maxDistance toward the target; a move of 1 point or less arrives only within 1 point,
// so that tiny steps never leave a ship short of its target forever.
Advance advance(DesktopPoint from, DesktopPoint toward, double maxDistance);

}  // namespace BoosterRocketFlightPath

}  // namespace glimmets
