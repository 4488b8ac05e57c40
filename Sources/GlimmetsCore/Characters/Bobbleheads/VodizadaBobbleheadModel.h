#pragma once

#include "BobbleheadDefinition.h"
#include "BobbleheadGeometry.h"
#include "BobbleheadRig.h"
#include "VodizadaBobbleheadTuning.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetPresentationForms.h"
#include "Motion/MotionMath.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace glimmets {

enum class VodizadaBobbleheadState : std::uint8_t { idle, grabbed, flying, landing };

enum class VodizadaBobbleheadExpression : std::uint8_t { neutral, surprised, angry, dizzy, sleeping };

namespace VodizadaBobbleheadExpressions {

// The head stem a definition draws the expression with; sleeping falls back to the neutral head.
const std::string& assetStem(VodizadaBobbleheadExpression expression, const BobbleheadDefinition& definition);

}  // namespace VodizadaBobbleheadExpressions

// The one behaviour model of every bobblehead desk toy; only its definition differs between species.
// The body is grabbed, thrown, flies under gravity with air drag, bounces off the screen's sides and
// top and lands; the head rides a damped spring that taps, hover and pointer nudges, head drags and
// the body's own accelerations and impacts set swinging. It bobbles by itself now and then when the
// ambient bobble is on, turns dizzy after hard hits and chooses the face the view draws. The desktop's
// reduced-motion setting softens all of it.
//
// Deadlines (the next ambient bobble, dizziness) are readings of the injected clock (seconds); without
// one, the time the model has stepped serves as its clock. Gesture points are in the view's local
// coordinates (y up) with `in` the view's bounds. Main thread only.
class VodizadaBobbleheadModel final : public GlimmetBehavior,
                                      public GlimmetDragFacing,
                                      public GlimmetBobbleheadForm {
public:
    using Clock = std::function<double()>;
    using Delay = std::function<double()>;

    // `ambientDelay` replaces the random ambient interval while it answers a finite positive value;
    // `randomUnit` draws the random intervals and directions (the system generator by default).
    explicit VodizadaBobbleheadModel(BobbleheadDefinition definition,
                                     VodizadaBobbleheadTuning tuning = VodizadaBobbleheadTuning::catalogue(),
                                     BobbleheadGeometryDefinition geometry = defaultGeometry(), Clock clock = nullptr,
                                     Delay ambientDelay = nullptr, UnitRandom randomUnit = nullptr);

    static const BobbleheadGeometryDefinition& defaultGeometry();

    const BobbleheadDefinition& definition() const { return definition_; }
    VodizadaBobbleheadState state() const { return state_; }
    VodizadaBobbleheadExpression expression() const { return expression_; }
    DesktopPoint velocity() const { return velocity_; }
    double facing() const { return facing_; }
    const BobbleheadRig& bobbleRig() const { return rig_; }
    BobbleheadPose bobblePose() const { return rig_.pose(); }
    bool isReducedMotionEnabled() const { return isReducedMotionEnabled_; }
    const VodizadaBobbleheadTuning& tuning() const { return tuning_; }
    const BobbleheadGeometryDefinition& geometry() const { return geometry_; }
    // The spring of the tuning with the species' travel scale on its horizontal and upward travel.
    const BobbleheadTuning& baseBobbleTuning() const { return baseBobbleTuning_; }
    double dizzyUntil() const { return dizzyUntil_; }
    std::optional<double> nextAmbientBobbleAt() const { return nextAmbientBobbleAt_; }
    std::optional<DesktopPoint> latchedHoverDirection() const { return latchedHoverDirection_; }
    bool isScowlSelected() const { return scowlSelected_; }
    bool isHeadHeld() const { return rig_.interactionState() == BobbleheadInteractionState::headHeld; }
    // The spring is moving, or the head is held.
    bool isBobbleAwake() const { return !rig_.isAsleep() || isHeadHeld(); }
    double effectiveTapImpulseSpeed() const { return tuning_.tapImpulseSpeed * reducedMotionScale(); }
    double effectiveHoverImpulseSpeed() const { return tuning_.hoverImpulseSpeed * reducedMotionScale(); }
    double effectiveAmbientImpulseSpeed() const { return tuning_.ambientImpulseSpeed * reducedMotionScale(); }

    // Settings; pushing an unchanged value changes nothing.
    bool isAmbientBobbleEnabled() const { return isAmbientBobbleEnabled_; }
    bool isScreenPointerBobbleEnabled() const { return isScreenPointerBobbleEnabled_; }
    bool isClickTrackEnabled() const { return isClickTrackEnabled_; }
    void setAmbientBobbleEnabled(bool on);
    void setScreenPointerBobbleEnabled(bool on);
    void setClickTrackEnabled(bool on) { isClickTrackEnabled_ = on; }
    void setReducedMotionEnabled(bool on);

    // Gestures.
    BobbleheadHitTarget hitTarget(DesktopPoint localPoint, const DesktopRect& in) const;
    void headTap(DesktopPoint localPoint, const DesktopRect& in);
    void toggleScowlHead();
    // Each returns whether the head was nudged. Hover and the screen pointer share one latch: a
    // direction equal to the latched one is not nudged again.
    bool noteHeadHover(DesktopPoint localPoint, const DesktopRect& in);
    void endHeadHover() { latchedHoverDirection_.reset(); }
    bool noteScreenPointer(DesktopPoint pointer, DesktopPoint figureCenter, double deadZone);
    bool noteClickTrack();
    void beginHeadDrag(DesktopPoint localPoint, const DesktopRect& in);
    void updateHeadDrag(DesktopPoint localPoint, const DesktopRect& in);
    // The velocity is in view points per second.
    void endHeadDrag(DesktopPoint releaseVelocityLocal, const DesktopRect& in);
    // The dragged panel's position (screen points) at a time (seconds of the pointer's clock).
    void notePanelDrag(DesktopPoint panelPosition, double time);
    void seedBobblePose(DesktopPoint offset, double angle);

    // GlimmetBehavior.
    bool isAirborne() const override { return state_ == VodizadaBobbleheadState::flying; }
    bool isHeld() const override { return state_ == VodizadaBobbleheadState::grabbed; }
    bool wantsGroundMotion() const override { return false; }
    bool isParachuteVisible() const override { return false; }
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    void hitCeiling() override;
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override;

    // GlimmetDragFacing: a positive direction faces right, a negative one left, zero keeps the facing.
    void faceToward(double horizontalDirection) override;

    // GlimmetBobbleheadForm.
    std::optional<DesktopSize> designSize() const override { return geometry_.designSize; }

private:
    double now() const;
    double reducedMotionScale() const;
    double unitDraw() const;
    double rollAmbientDelay() const;
    void applyMotionProfile();
    void refreshExpression();
    void registerImpactEnergy(double energy);
    void nudge(DesktopPoint impulse, double angularImpulse);
    bool nudgeToward(DesktopPoint direction);
    void advanceAmbientBobbleIfDue();
    void clearPanelSamples();

    BobbleheadDefinition definition_;
    VodizadaBobbleheadState state_ = VodizadaBobbleheadState::idle;
    VodizadaBobbleheadExpression expression_ = VodizadaBobbleheadExpression::neutral;
    DesktopPoint velocity_;
    double facing_ = 1;
    VodizadaBobbleheadTuning tuning_;
    BobbleheadGeometryDefinition geometry_;
    BobbleheadTuning baseBobbleTuning_;
    BobbleheadRig rig_;
    bool isReducedMotionEnabled_ = false;
    double landingElapsed_ = 0;
    double dizzyUntil_ = 0;
    Clock clock_;
    double steppedTime_ = 0;  // the clock when none was given
    std::optional<DesktopPoint> lastPanelSamplePoint_;
    std::optional<double> lastPanelSampleTime_;
    DesktopPoint lastPanelVelocity_;
    bool hasPanelVelocity_ = false;
    std::optional<DesktopPoint> headDragStartLocalPoint_;
    DesktopPoint headDragStartOffset_;
    std::optional<DesktopPoint> latchedHoverDirection_;
    bool scowlSelected_ = false;
    std::optional<double> nextAmbientBobbleAt_;
    Delay ambientDelayOverride_;
    UnitRandom randomUnit_;
    bool isAmbientBobbleEnabled_ = false;
    bool isScreenPointerBobbleEnabled_ = false;
    bool isClickTrackEnabled_ = false;
};

}  // namespace glimmets
