#pragma once

#include "BobbleheadAgitation.h"
#include "BobbleheadDefinition.h"
#include "BobbleheadGeometry.h"
#include "BobbleheadReactiveInput.h"
#include "BobbleheadRig.h"
#include "VodizadaBobbleheadTuning.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetPresentationForms.h"
#include "Motion/MotionMath.h"

#include <cstdint>
#include <functional>
#include <memory>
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
// top and lands; the head rides a damped spring that taps, hover and pointer nudges, typing, head drags
// and the body's own accelerations and impacts set swinging. It bobbles by itself now and then when
// the ambient bobble is on, dozes off after a long quiet spell and wakes with a start (the idle
// surprise), turns dizzy after hard hits and chooses the face the view draws. The desktop's
// reduced-motion setting softens all of it. On the species "vodizada-bobblehead" alone the head comes
// off when pulled far enough (the head pop: it falls, rolls, sits and snaps back) and stress builds up
// until the toy asks for a failure; only that species registers for typing.
//
// Deadlines (the next ambient bobble and idle surprise, the surprise sequence, dizziness) are readings
// of the injected clock (seconds); without one, the time the model has stepped serves as its clock.
// Gesture points are in the view's local coordinates (y up) with `in` the view's bounds. Main thread only.
class VodizadaBobbleheadModel final : public GlimmetBehavior,
                                      public GlimmetDragFacing,
                                      public GlimmetBobbleheadForm {
public:
    using Clock = std::function<double()>;
    using Delay = std::function<double()>;

    enum class IdleSurprisePhase : std::uint8_t { waiting, drooping, holding, settling };
    enum class HeadPopPhase : std::uint8_t { inactive, falling, rolling, sitting, snapping, wobbling };

    // `ambientDelay` and `idleSurpriseDelay` replace the random intervals while they answer a finite
    // positive value; `randomUnit` draws the random intervals and directions (the system generator by
    // default).
    explicit VodizadaBobbleheadModel(BobbleheadDefinition definition,
                                     VodizadaBobbleheadTuning tuning = VodizadaBobbleheadTuning::catalogue(),
                                     BobbleheadGeometryDefinition geometry = defaultGeometry(), Clock clock = nullptr,
                                     Delay ambientDelay = nullptr, Delay idleSurpriseDelay = nullptr,
                                     UnitRandom randomUnit = nullptr);
    VodizadaBobbleheadModel(const VodizadaBobbleheadModel&) = delete;
    VodizadaBobbleheadModel& operator=(const VodizadaBobbleheadModel&) = delete;

    static const BobbleheadGeometryDefinition& defaultGeometry();

    // Expires when the model goes: who keeps a model without owning it holds this.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }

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

    // Idle surprise.
    IdleSurprisePhase idleSurprisePhase() const { return idleSurprisePhase_; }
    std::optional<double> nextIdleSurpriseAt() const { return nextIdleSurpriseAt_; }
    std::optional<double> idleSurpriseSurpriseUntil() const { return idleSurpriseSurpriseUntil_; }

    // Head pop and stress ("vodizada-bobblehead" only).
    HeadPopPhase headPopPhase() const { return headPopPhase_; }
    bool isHeadPopActive() const { return headPopPhase_ != HeadPopPhase::inactive; }
    // The pose of a head that has come off, drawn in place of the head on the spring.
    const std::optional<BobbleheadPose>& looseHeadPose() const { return looseHeadPose_; }
    const BobbleheadAgitation& agitation() const { return agitation_; }
    bool failureRequested() const { return failureRequested_; }
    // Whether stress asked for a failure; the request is cleared.
    bool consumeFailureRequest();
    VodizadaStressReadout stressReadout() const;

    // Settings; pushing an unchanged value changes nothing.
    bool isAmbientBobbleEnabled() const { return isAmbientBobbleEnabled_; }
    bool isScreenPointerBobbleEnabled() const { return isScreenPointerBobbleEnabled_; }
    bool isClickTrackEnabled() const { return isClickTrackEnabled_; }
    bool isReactToTypingEnabled() const { return isReactToTypingEnabled_; }
    // Stored and offered only: nothing sends nearby-window stimuli yet.
    bool isReactToNearbyWindowsEnabled() const { return isReactToNearbyWindowsEnabled_; }
    bool isIdleSurpriseEnabled() const { return isIdleSurpriseEnabled_; }
    void setAmbientBobbleEnabled(bool on);
    void setScreenPointerBobbleEnabled(bool on);
    void setClickTrackEnabled(bool on) { isClickTrackEnabled_ = on; }
    void setReactToTypingEnabled(bool on) { isReactToTypingEnabled_ = on; }
    void setReactToNearbyWindowsEnabled(bool on) { isReactToNearbyWindowsEnabled_ = on; }
    // A change restarts the quiet time before the next surprise (none while off).
    void setIdleSurpriseEnabled(bool on);
    void setReducedMotionEnabled(bool on);

    // Typing, a nearby window or an idle wake, each only while its switch is on and nothing holds the
    // toy or its head. Returns whether the head was nudged.
    bool receiveReactiveStimulus(const BobbleheadReactiveStimulus& stimulus);
    // Starts the full droop now (also with reduced motion) and turns the idle surprise on; false unless
    // the toy rests on the floor with its head free.
    bool triggerIdleSurpriseNow();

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
    // A new head drag ends a head pop and puts the head back on its spring.
    void beginHeadDrag(DesktopPoint localPoint, const DesktopRect& in);
    // Nothing while a head pop runs.
    void updateHeadDrag(DesktopPoint localPoint, const DesktopRect& in);
    // How far the pointer has pulled the held head (points) against a span (points): from half the span
    // on, the head comes off. Finite spans above 1 only.
    void noteHeadPullTravel(double travel, double span);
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
    double rollDelay(const Delay& override, double first, double second) const;
    double rollAmbientDelay() const;
    double rollIdleSurpriseDelay() const;
    // The species whose head comes off and whose stress counts.
    bool isHeadPopSpecies() const;
    void applyMotionProfile();
    void refreshExpression();
    void registerImpactEnergy(double energy);
    void noteAgitationAmount(double amount);
    void nudge(DesktopPoint impulse, double angularImpulse);
    bool nudgeToward(DesktopPoint direction);
    void advanceAmbientBobbleIfDue();
    void clearPanelSamples();

    void restartIdleSurpriseQuietTimer();
    void advanceIdleSurpriseIfDue();
    void beginIdleSurpriseSequence(double at, bool playFullMotion);
    void driveIdleSurpriseSequence(double at);
    void snapIdleSurpriseAwake();

    void beginPulledHeadPop(DesktopPoint releaseOffset);
    void advanceHeadPop(double deltaTime);
    void applyHeadPopRecoveryViraze();
    void cancelHeadPopAndReseat();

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
    Delay idleSurpriseDelayOverride_;
    UnitRandom randomUnit_;
    IdleSurprisePhase idleSurprisePhase_ = IdleSurprisePhase::waiting;
    BobbleheadAgitation agitation_;
    bool failureRequested_ = false;
    HeadPopPhase headPopPhase_ = HeadPopPhase::inactive;
    double headPopElapsed_ = 0;
    DesktopPoint headPopReleaseOffset_;
    double headPopRollSign_ = 1;
    std::optional<BobbleheadPose> looseHeadPose_;
    std::optional<double> nextIdleSurpriseAt_;
    double idleSurpriseSequenceStartedAt_ = 0;
    double idleSurpriseDroopEndsAt_ = 0;
    double idleSurpriseSnapAt_ = 0;
    std::optional<double> idleSurpriseSurpriseUntil_;
    bool isAmbientBobbleEnabled_ = false;
    bool isScreenPointerBobbleEnabled_ = false;
    bool isClickTrackEnabled_ = false;
    bool isReactToTypingEnabled_ = false;
    bool isReactToNearbyWindowsEnabled_ = false;
    bool isIdleSurpriseEnabled_ = false;
    std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
};

}  // namespace glimmets
