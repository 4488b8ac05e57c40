#pragma once

#include "Hosting/GlimmetStandStillControlling.h"
#include "Hosting/GlimmetStateBehavior.h"

#include <array>

namespace glimmets {

enum class ScreenCorner { bottomLeft, bottomRight, topLeft, topRight };
inline constexpr std::array<ScreenCorner, 4> allScreenCorners{ScreenCorner::bottomLeft, ScreenCorner::bottomRight,
                                                               ScreenCorner::topLeft, ScreenCorner::topRight};

enum class ClimberState { walking, climbing, resting, grabbed, flying, webbing, cocooning };

struct ClimberTuning {
    double gravity = -1700;
    double walkSpeed = 110;
    double climbSpeed = 130;
    double airDragPerSecond = 0.02;
    double busyDuration = 3.5;
    double idleDuration = 2.8;
    double webDuration = 8;
    double cocoonDuration = 10;
    int hatchlingCount = 4;

    bool operator==(const ClimberTuning&) const = default;
};

// The Climber: a small spider that walks the floor and climbs the side walls in bursts with rests between
// them, heading for its target corner of the screen. There it spins a web, rests in a cocoon and hatches
// a brood that trails it; still in the corner it spins again. A grab tears down a nest or brood and sends
// it on to the next corner.
class ClimberModel final : public GlimmetBodyBehavior<ClimberState>, public GlimmetStandStillControlling {
public:
    static constexpr const char* speciesID = "climber";

    explicit ClimberModel(const ClimberTuning& tuning = {}, ScreenCorner targetCorner = ScreenCorner::topRight)
        : GlimmetBodyBehavior(ClimberState::climbing), targetCorner_(targetCorner), tuning_(tuning) {}

    ScreenCorner targetCorner() const { return targetCorner_; }
    int hatchlingCount() const { return hatchlingCount_; }
    const ClimberTuning& tuning() const { return tuning_; }
    double facing() const { return facing_; }
    double climbSign() const { return climbSign_; }
    // On a side wall: perched in a web or cocoon there, or resting between two climbs.
    bool isPerched() const;

    // The host's report of the screen edges the spider touches (within its slop).
    void observeScreenEdges(bool onLeft, bool onRight, bool onFloor, bool onCeiling);

    // GlimmetBehavior
    bool isHeld() const override { return false; }
    bool wantsGroundMotion() const override;
    GlimmetPresentation presentation() const override { return {}; }
    void grab() override;
    void release(DesktopPoint velocity) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    void hitCeiling() override;
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override;

    // GlimmetStandStillControlling
    bool isStandStillEnabled() const override { return isStandStillEnabled_; }
    void setStandStillEnabled(bool enabled) override;

private:
    void beginRest(ClimberState resume);
    void resetNest();
    void advanceTargetCorner();
    void steerTowardTarget();
    bool isAtTargetCorner() const;
    bool targetIsTop() const { return targetCorner_ == ScreenCorner::topLeft || targetCorner_ == ScreenCorner::topRight; }

    ScreenCorner targetCorner_;
    int hatchlingCount_ = 0;
    bool isStandStillEnabled_ = false;
    ClimberTuning tuning_;
    double facing_ = 1;
    double climbSign_ = 1;
    double busyElapsed_ = 0;
    double restElapsed_ = 0;
    double nestElapsed_ = 0;
    ClimberState resumeAfterRest_ = ClimberState::walking;
    bool onLeft_ = false;
    bool onRight_ = false;
    bool onFloor_ = false;
    bool onCeiling_ = false;
};

// Where the web of a corner stands and how it is turned; the web art is drawn for the top-right corner.
namespace ClimberWebPlacement {

double rotationRadians(ScreenCorner corner);
// Width and height swap for the quarter turns (bottom-right, top-left).
DesktopSize displaySize(DesktopSize unrotated, ScreenCorner corner);
// The lower-left corner of a window of the size pressed into that corner of the playfield.
DesktopPoint origin(const DesktopRect& playfield, DesktopSize size, ScreenCorner corner);
// Fitted into maxSide points, never enlarged, whole points; zero for an empty size or a maxSide of 0 or less.
DesktopSize fittedSize(DesktopSize native, double maxSide);

}  // namespace ClimberWebPlacement

}  // namespace glimmets
