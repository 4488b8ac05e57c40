#pragma once

#include "Characters/OffDuty/OffDutyLounger.h"
#include "Characters/OffDuty/ZavoTuning.h"
#include "Foundation/GlimmetActivityPolicy.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetClickReacting.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetLoungeToggling.h"
#include "Hosting/GlimmetStandStillControlling.h"
#include "Hosting/GlimmetThermosDrinking.h"
#include "Motion/GlimmetAmbientBlink.h"
#include "Motion/GlimmetFacing.h"
#include "Motion/MotionMath.h"
#include "Sensing/WindowPeek/WindowPeekAttaching.h"
#include "World/OffDutyAmbientAdmission.h"

#include <functional>
#include <optional>
#include <string_view>

namespace glimmets {

// Zavo, the off-duty lounger: he idles, wanders, chills at a screen edge sipping his drink, drinks
// from his thermos and, when the shared off-duty token lets him (one prop gag at a time across all
// loungers), sets up a lawn chair, raises a mountain mug or eats lunch. The user pokes him with a
// click, toggles the lounge, sends him to an edge, makes him drink, grabs and throws him and attaches
// him to a window edge; Vizud's snow toss can hit him with a snowball. His timers advance by the whole
// step; only his motion is clamped to 0.05 s. Main thread only.
class ZavoModel final : public GlimmetBehavior,
                        public GlimmetDragFacing,
                        public GlimmetStandStillControlling,
                        public GlimmetLoungeToggling,
                        public GlimmetEdgeChillChoosing,
                        public GlimmetThermosDrinking,
                        public WindowPeekAttaching,
                        public GlimmetClickReacting {
public:
    static constexpr std::string_view speciesID = "zavo";
    // A step never moves him by more than this much time.
    static constexpr double maximumMotionStep = 0.05;

    // The model's sources of chance and of the world; each has a default when left empty.
    struct Sources : OffDutyLoungerSources {
        std::function<ZavoState()> forcedAfterIdle;  // replaces the idle choice's chances (tests)
    };

    explicit ZavoModel(const ZavoTuning& tuning = {}, Sources sources = {});
    // Gives the token back when he still holds it.
    ~ZavoModel() override;
    ZavoModel(const ZavoModel&) = delete;
    ZavoModel& operator=(const ZavoModel&) = delete;

    const ZavoTuning& tuning() const { return tuning_; }
    ZavoState state() const { return state_; }
    DesktopPoint velocity() const { return velocity_; }
    bool eyesClosed() const { return eyesClosed_; }
    bool isLoungeEnabled() const { return loungeEnabled_; }
    bool holdsPropAdmission() const { return holdsPropAdmission_; }
    bool hasCompletedWanderSinceAmbient() const { return hasCompletedWanderSinceAmbient_; }
    double ambientCooldownRemaining() const { return ambientCooldownRemaining_; }
    double stateElapsed() const { return stateElapsed_; }
    double actionElapsed() const { return actionElapsed_; }
    double walkElapsed() const { return walkElapsed_; }
    bool isEdgeChillSipping() const { return edgeChillSipping_; }

    // Frames for the view.
    int walkFrame() const;
    int pokeFrame() const;
    int lawnChairDeployFrame() const { return 0; }
    int drinkFrame() const;
    // -1 outside the edge chill and between sips.
    int edgeChillFrame() const;
    int snowballImpactFrame() const;
    int mountainMugFrame() const;
    int lunchFrame() const;
    double landingProgress() const;

    // MARK: GlimmetBehavior

    bool isAirborne() const override { return state_ == ZavoState::flying; }
    bool isHeld() const override { return state_ == ZavoState::grabbed; }
    bool wantsGroundMotion() const override;
    bool isParachuteVisible() const override { return false; }
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    void dropFromMagnet() override { release(DesktopPoint{}); }
    void leaveSupport() override { release(DesktopPoint{}); }
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    void hitCeiling() override;
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override;

    // MARK: Capabilities

    void faceToward(double horizontalDirection) override;
    bool isStandStillEnabled() const override { return standStill_; }
    void setStandStillEnabled(bool enabled) override;
    // On: into the lawn chair (with the token when it is free, without it when refused: the user asked).
    bool isLoungeToggleOn() const override { return loungeEnabled_; }
    void setLoungeEnabled(bool enabled) override;
    std::optional<GlimmetEdgeSide> chosenEdgeChill() const override { return chosenEdgeChill_; }
    void setEdgeChill(std::optional<GlimmetEdgeSide> side) override;
    bool beginThermosDrink() override;

    double facing() const override { return facing_; }
    std::optional<WindowPeekPose> windowPeek() const override { return windowPeek_; }
    void presentWindowPeek(WindowPeekPose pose, std::optional<double> facing) override;
    void stickWindowPeek(WindowPeekPose pose, std::optional<double> facing) override;
    void clearWindowPeek() override { windowPeek_.reset(); }

    // The click reaction: 3 s with the mug raised; a walk resumes afterwards in step.
    bool beginClickPoke();
    bool reactToClick() override { return beginClickPoke(); }
    // Vizud's snowball hits him; `facing` is his centre minus Vizud's. A repeat while hit answers false
    // and does not restart the hit.
    bool beginSnowballImpact(double facing);

private:
    void transition(ZavoState next);
    void beginWalking(bool keepFacing);
    void maintainEdgeSeek();
    void askForLounge();
    void chooseAfterIdle();
    ZavoState nextStateAfterIdle();
    bool shouldBeginDrink();
    void stepEdgeChillSips();
    void finishPropGag();
    DesktopPoint stepState(double dt, double motionDt);
    void openEyes() { eyesClosed_ = false; }
    void faceSignOf(double direction) { facing_ = OffDutyLounger::facingSign(facing_, direction); }
    double drawBetween(double lower, double upper) const { return sources_.drawBetween(lower, upper); }

    ZavoTuning tuning_;
    ZavoState state_ = ZavoState::idle;
    DesktopPoint velocity_;
    double facing_ = 1;
    bool eyesClosed_ = false;
    bool standStill_ = false;
    bool loungeEnabled_ = false;
    std::optional<GlimmetEdgeSide> chosenEdgeChill_;
    std::optional<WindowPeekPose> windowPeek_;
    double stateElapsed_ = 0;
    double walkElapsed_ = 0;
    double actionElapsed_ = 0;
    double idleTargetDuration_ = 0;
    double walkTargetDuration_ = 0;
    double edgeChillTargetDuration_ = 0;
    double edgeChillSipWait_ = 0;
    bool edgeChillSipping_ = false;
    double lawnChairLoungeTargetDuration_ = 0;
    double lawnChairAwayTargetDuration_ = 0;
    double ambientCooldownRemaining_ = 0;
    bool hasCompletedWanderSinceAmbient_ = false;
    bool holdsPropAdmission_ = false;
    bool resumeWalkAfterPoke_ = false;
    Sources sources_;
    GlimmetAmbientBlink ambientBlink_;
};

}  // namespace glimmets
