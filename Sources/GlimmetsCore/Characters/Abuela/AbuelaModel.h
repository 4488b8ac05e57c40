#pragma once

#include "Hosting/GlimmetClickReacting.h"
#include "Hosting/GlimmetFloorWalkerModel.h"
#include "Hosting/GlimmetHostCapabilities.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace glimmets {

// Compared by this order: a state at most `attention` is one of the five grounded ones.
enum class AbuelaState : std::uint8_t { idle, rest, wander, gesture, attention, grabbed, flying, landing };

// The face she pulls while held.
enum class AbuelaGrabbedExpression : std::uint8_t { standard, deadpan, intensity };

namespace AbuelaGrabbedExpressions {
inline constexpr std::array<AbuelaGrabbedExpression, 3> allCases{
    AbuelaGrabbedExpression::standard, AbuelaGrabbedExpression::deadpan, AbuelaGrabbedExpression::intensity};
std::string_view resourceStem(AbuelaGrabbedExpression expression);
// One third each over [0, 1); 1 and above are `intensity`, anything negative or not a number `standard`.
AbuelaGrabbedExpression pick(double randomUnit);
}  // namespace AbuelaGrabbedExpressions

// Abuela's constants; the defaults are what the catalogue passes. Seconds, points per second, y up.
struct AbuelaTuning {
    double gravity = -1700;
    double walkSpeed = 28;
    double idleDuration = 2.2;
    double restDuration = 2.4;
    double wanderDuration = 4.0;    // the longest wander
    double gestureDuration = 1.0;   // also the catch and the hug
    double attentionDuration = 1.2;  // also the wind-up
    double attentionCooldown = 4.0;
    double landingDuration = 0.4;
    double airDragPerSecond = 0.02;
    GlimmetAmbientBlinkTuning ambientBlink{2.8, 6.5, 0.14};

    bool operator==(const AbuelaTuning&) const = default;
};

// The grandmother: idles, rests, wanders the floor, blinks and gestures when clicked. The sandal gag is
// run from outside; she only offers its poses (a wind-up, the catch and the hug) and keeps a cooldown
// between attention beats. Calls that do not apply are ignored. Main thread only.
class AbuelaModel final : public GlimmetRoamingFloorWalkerModel, public GlimmetClickReacting {
public:
    static constexpr std::string_view speciesID = "abuela";

    // Empty sources take their defaults: +1 or -1 from one random bit, blink intervals uniform in
    // [2.8, 6.5], unit draws from the system generator. She starts facing right.
    explicit AbuelaModel(const AbuelaTuning& tuning = {}, FacingChooser chooseFacing = {},
                         IntervalSource randomBlinkInterval = {}, UnitRandom randomUnit = {});

    AbuelaState state() const { return state_; }
    AbuelaGrabbedExpression grabbedExpression() const { return grabbedExpression_; }
    bool isCatchPresentation() const { return isCatchPresentation_; }
    bool isReconcilePresentation() const { return isReconcilePresentation_; }
    bool isWindUpPresentation() const { return isWindUpPresentation_; }
    const AbuelaTuning& tuning() const { return tuning_; }
    double stateElapsed() const { return stateElapsed_; }
    double attentionCooldownRemaining() const { return attentionCooldownRemaining_; }
    static bool isGrounded(AbuelaState state) { return state <= AbuelaState::attention; }

    // GlimmetBehavior
    bool isAirborne() const override { return state_ == AbuelaState::flying; }
    bool isHeld() const override { return state_ == AbuelaState::grabbed; }
    bool wantsGroundMotion() const override { return state_ == AbuelaState::wander && !standStill_; }
    void grab() override;
    void release(DesktopPoint velocity) override;
    DesktopPoint step(double deltaTime) override;
    GlimmetActivityClass simulationActivityClass() const override;

    // GlimmetStandStillControlling: on, a wander stops in idle, the velocity goes and idle holds.
    // A drag direction longer than 0.001 turns her.
    void setStandStillEnabled(bool enabled) override;

    // Her beats; each answers whether it was taken. The gesture family is refused while grabbed, flying
    // or landing; the attention family also during an attention beat and while the cooldown runs.
    bool beginGesture() { return beginGestureFamily(false, false); }
    bool beginCatch() { return beginGestureFamily(true, false); }
    bool beginReconcile() { return beginGestureFamily(false, true); }
    bool beginAttention(double horizontalDirection) { return beginAttentionFamily(horizontalDirection, false); }
    bool beginWindUp(double horizontalDirection) { return beginAttentionFamily(horizontalDirection, true); }

    // GlimmetClickReacting: a click is a gesture.
    bool reactToClick() override { return beginGesture(); }

private:
    void enterLanding() override { enter(AbuelaState::landing); }
    void turnAtWall() override {
        if (state_ == AbuelaState::wander) turnBackOnWaypointWalk();
    }
    bool beginGestureFamily(bool isCatch, bool isReconcile);
    bool beginAttentionFamily(double horizontalDirection, bool isWindUp);
    void enter(AbuelaState next);
    void returnToIdle() { enter(AbuelaState::idle); }
    // Adds the step to the state's time; true once it reached `duration`.
    bool timerReached(double dt, double duration);
    void advanceIdle(double dt);
    DesktopPoint wanderMovement(double dt);
    void clearPresentationFlags();

    AbuelaState state_ = AbuelaState::idle;
    AbuelaGrabbedExpression grabbedExpression_ = AbuelaGrabbedExpression::standard;
    bool isCatchPresentation_ = false;
    bool isReconcilePresentation_ = false;
    bool isWindUpPresentation_ = false;
    AbuelaTuning tuning_;
    double stateElapsed_ = 0;
    double attentionCooldownRemaining_ = 0;
};

}  // namespace glimmets
