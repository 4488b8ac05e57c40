#pragma once

#include "Characters/OffDuty/OffDutyLounger.h"
#include "Characters/OffDuty/VizudTuning.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetClickReacting.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetLoungeToggling.h"
#include "Hosting/GlimmetStandStillControlling.h"
#include "Hosting/GlimmetThermosDrinking.h"
#include "Motion/GlimmetAmbientBlink.h"
#include "Motion/GlimmetFacing.h"
#include "Sensing/WindowPeek/WindowPeekAttaching.h"

#include <functional>
#include <optional>
#include <string_view>

namespace glimmets {

// Vizud, the off-duty penguin in blue goggles: he idles, wanders, chills against a screen edge, drinks
// from his thermos and, when the shared off-duty token lets him (one prop gag at a time across all
// loungers), unfolds a lawn chair and lounges in it. Near a Zavo the snow-toss coordinator has him
// throw a snowball. The user pokes him with a click, toggles the lounge, sends him to an edge, makes
// him drink, grabs and throws him and attaches him to a window edge. His timers advance by the whole
// step; only his motion is clamped to 0.05 s. Main thread only.
class VizudModel final : public GlimmetBehavior,
                         public GlimmetDragFacing,
                         public GlimmetStandStillControlling,
                         public GlimmetLoungeToggling,
                         public GlimmetEdgeChillChoosing,
                         public GlimmetThermosDrinking,
                         public WindowPeekAttaching,
                         public GlimmetClickReacting {
public:
    static constexpr std::string_view speciesID = "vizud";
    // A step never moves him by more than this much time.
    static constexpr double maximumMotionStep = 0.05;

    // The model's sources of chance and of the world; each has a default when left empty.
    struct Sources : OffDutyLoungerSources {
        std::function<bool()> forcedLawnChairRoll;  // decides the chair offer alone when present (tests)
    };

    explicit VizudModel(const VizudTuning& tuning = {}, Sources sources = {});
    // Gives the token back when he still holds it.
    ~VizudModel() override;
    VizudModel(const VizudModel&) = delete;
    VizudModel& operator=(const VizudModel&) = delete;

    const VizudTuning& tuning() const { return tuning_; }
    VizudState state() const { return state_; }
    DesktopPoint velocity() const { return velocity_; }
    bool eyesClosed() const { return eyesClosed_; }
    bool isLoungeEnabled() const { return loungeEnabled_; }
    bool holdsPropAdmission() const { return holdsPropAdmission_; }
    bool hasCompletedWanderSinceAmbient() const { return hasCompletedWanderSinceAmbient_; }
    double ambientCooldownRemaining() const { return ambientCooldownRemaining_; }
    double snowTossCooldownRemaining() const { return snowTossCooldownRemaining_; }
    double stateElapsed() const { return stateElapsed_; }
    double actionElapsed() const { return actionElapsed_; }
    double idleTargetDuration() const { return idleTargetDuration_; }
    double walkTargetDuration() const { return walkTargetDuration_; }
    double edgeChillTargetDuration() const { return edgeChillTargetDuration_; }
    double lawnChairLoungeTargetDuration() const { return lawnChairLoungeTargetDuration_; }

    // Frames for the view; each is 0 outside its state.
    int idleFrame() const;
    int walkFrame() const;
    int edgeChillFrame() const;
    int pokeFrame() const;
    int lawnChairDeployFrame() const;
    int grabbedFrame() const;
    int thermosDrinkFrame() const;
    int snowTossFrame() const;
    double landingProgress() const;

    // MARK: GlimmetBehavior

    bool isAirborne() const override { return state_ == VizudState::flying; }
    bool isHeld() const override { return state_ == VizudState::grabbed; }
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

    void faceToward(double horizontalDirection) override { faceSignOf(horizontalDirection); }
    bool isStandStillEnabled() const override { return standStill_; }
    void setStandStillEnabled(bool enabled) override;
    // On also while a chair runs (not while it folds). Turned on, he unfolds the chair as soon as the
    // token is his, retrying on every step.
    bool isLoungeToggleOn() const override;
    void setLoungeEnabled(bool enabled) override;
    std::optional<GlimmetEdgeSide> chosenEdgeChill() const override { return chosenEdgeChill_; }
    void setEdgeChill(std::optional<GlimmetEdgeSide> side) override;
    bool beginThermosDrink() override;

    double facing() const override { return facing_; }
    std::optional<WindowPeekPose> windowPeek() const override { return windowPeek_; }
    void presentWindowPeek(WindowPeekPose pose, std::optional<double> facing) override;
    void stickWindowPeek(WindowPeekPose pose, std::optional<double> facing) override;
    void clearWindowPeek() override { windowPeek_.reset(); }

    // The click reaction: 1.2 s with his goggles up; a walk resumes afterwards with the same facing.
    bool beginClickPoke();
    bool reactToClick() override { return beginClickPoke(); }
    // The snowball throw, turned towards `facing` (0 keeps his facing); at most one every 45 s.
    bool beginSnowToss(double facing);

private:
    void transition(VizudState next);
    void beginWalking(bool keepFacing);
    void maintainEdgeSeek();
    void askForLounge();
    void endIdle();
    bool shouldBeginLawnChair();
    DesktopPoint stepState(double dt, double motionDt);
    void faceSignOf(double direction) { facing_ = OffDutyLounger::facingSign(facing_, direction); }
    double drawBetween(double lower, double upper) const { return sources_.drawBetween(lower, upper); }

    VizudTuning tuning_;
    VizudState state_ = VizudState::idle;
    DesktopPoint velocity_;
    double facing_ = 1;
    bool eyesClosed_ = false;
    bool standStill_ = false;
    std::optional<WindowPeekPose> windowPeek_;
    bool loungeEnabled_ = false;
    std::optional<GlimmetEdgeSide> chosenEdgeChill_;
    double stateElapsed_ = 0;
    double idleAnimElapsed_ = 0;
    double walkElapsed_ = 0;
    double grabbedElapsed_ = 0;
    double edgeChillAnimElapsed_ = 0;
    double actionElapsed_ = 0;
    double idleTargetDuration_ = 0;
    double walkTargetDuration_ = 0;
    double edgeChillTargetDuration_ = 0;
    double snowTossCooldownRemaining_ = 0;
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
