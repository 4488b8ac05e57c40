#pragma once

#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetHostCapabilities.h"
#include "Hosting/GlimmetWalkingBody.h"
#include "Motion/GlimmetAmbientBlink.h"
#include "Motion/GlimmetGroundRoaming.h"

#include <functional>
#include <optional>

namespace glimmets {

// What the floor walkers' bodies share: they fly when thrown (gravity and air drag), stop rising at the
// ceiling, bounce off a side wall while flying, settle into their landing beat, blink while calm and turn
// toward a drag. The model keeps its own states; it tells the body when it flies or is held and what
// landing and a wall mean on the ground. Main thread only.
class GlimmetFloorWalkerModel : public GlimmetBehavior, public GlimmetDragFacing {
public:
    using FacingChooser = std::function<double()>;
    using IntervalSource = std::function<double()>;

    struct Body {
        double wallBounce = 0.3;          // the share of the horizontal speed a side wall sends back
        bool strictFacing = false;        // any non-zero drag turns it, else only one longer than 0.001
        bool flightTakesImpulse = true;   // a push in flight replaces the velocity, else it is ignored
    };

    DesktopPoint velocity() const { return velocity_; }
    double facing() const { return facing_; }
    bool eyesClosed() const { return eyesClosed_; }

    // GlimmetBehavior
    bool isParachuteVisible() const override { return false; }
    // Landed, progress 1, unless held or flying.
    GlimmetPresentation presentation() const override;
    // A resting walker is released with an impulse at least minimumContactImpulse long.
    void applyContactImpulse(DesktopPoint impulse) override;
    // Flying: bounces; on the ground the model's turnAtWall.
    void hitHorizontalBoundary() override;
    void hitCeiling() override;
    // Only from flight: the velocity goes and the model's landing beat begins.
    void land() override;

    // GlimmetDragFacing
    void faceToward(double horizontalDirection) override;

protected:
    // Empty sources take their defaults: +1 or -1 from one random bit, blink intervals uniform in the
    // tuning's range.
    GlimmetFloorWalkerModel(Body body, const GlimmetAmbientBlinkTuning& blink, FacingChooser chooseFacing,
                            IntervalSource randomBlinkInterval);
    // A walker that never blinks.
    explicit GlimmetFloorWalkerModel(Body body, FacingChooser chooseFacing = {});

    virtual void enterLanding() = 0;
    virtual void turnAtWall() {}

    // The blink runs only while `calm`; the eyes close only when it has one.
    void stepBlink(double dt, bool calm);
    // One step of free flight; the displacement.
    DesktopPoint flightStep(double dt, double gravity, double airDragPerSecond);
    // A fresh facing (+1 or -1) from the chooser.
    void chooseRandomFacing() { facing_ = chooseFacing_() >= 0 ? 1 : -1; }

    DesktopPoint velocity_{};
    double facing_ = 1;
    bool eyesClosed_ = false;

private:
    Body body_;
    std::optional<GlimmetAmbientBlink> ambientBlink_;
    FacingChooser chooseFacing_;
};

// A floor walker with Stand Still that wanders toward waypoints inside the screen the host tells it of.
class GlimmetRoamingFloorWalkerModel : public GlimmetFloorWalkerModel,
                                       public GlimmetStandStillSwitch,
                                       public GlimmetRoamingContextReceiving {
public:
    const std::optional<DesktopPoint>& roamingTarget() const { return groundRoaming_.target; }

    // GlimmetRoamingContextReceiving
    void updateRoamingContext(const GlimmetRoamingContext& context) override { roamingContext_ = context; }
    void updateRoamingContext(std::optional<GlimmetRoamingContext> context) { roamingContext_ = context; }
    void clearRoamingContext() { roamingContext_.reset(); }

protected:
    // An empty unit source takes the system generator.
    GlimmetRoamingFloorWalkerModel(Body body, const GlimmetAmbientBlinkTuning& blink, FacingChooser chooseFacing,
                                   IntervalSource randomBlinkInterval, UnitRandom randomUnit);

    // A random facing and a waypoint to go with it.
    void startWaypointWalk();
    void chooseWaypoint(double preferredFacing);
    // At a wall: turns round and picks a waypoint that way.
    void turnBackOnWaypointWalk();
    struct TimedWalkStep {
        DesktopPoint displacement;
        bool ended = false;
    };
    // A walk toward the waypoint (GlimmetGroundWaypointWalk::walk) of at most `duration` seconds, counted
    // in `elapsed`: it ends on time without a step, or on arrival with this step's move.
    TimedWalkStep walkTowardWaypointWithin(double& elapsed, double duration, double speed, double dt);

    UnitRandom randomUnit_;
    std::optional<GlimmetRoamingContext> roamingContext_;
    GlimmetGroundRoaming groundRoaming_;
    GlimmetGroundRoamingPolicy roamingPolicy_{0.825, 100, 14};
};

}  // namespace glimmets
