#pragma once

#include "Foundation/Uuid.h"
#include "Hosting/GlimmetClickReacting.h"
#include "Hosting/GlimmetFloorWalkerModel.h"
#include "Hosting/GlimmetHostCapabilities.h"
#include "World/RareLifeSoloBeats.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace glimmets {

// Compared by this order: the first five are the grounded calm states.
enum class GrandsonState : std::uint8_t {
    idle,
    rest,
    wander,
    observe,
    play,
    checkNoticed,
    pleased,
    surprised,
    attention,
    grabbed,
    flying,
    landing,
};

// The pose of a sandal hit: scorpion first, then prone.
enum class GrandsonSandalHitExpression : std::uint8_t { scorpion, prone };

namespace GrandsonSandalHitExpressions {
inline constexpr std::array<GrandsonSandalHitExpression, 2> allCases{GrandsonSandalHitExpression::scorpion,
                                                                      GrandsonSandalHitExpression::prone};
std::string_view resourceStem(GrandsonSandalHitExpression expression);
// Scorpion below 0.5, prone otherwise.
GrandsonSandalHitExpression pick(double randomUnit);
}  // namespace GrandsonSandalHitExpressions

// The Grandson's constants; the defaults are what the catalogue passes. Seconds, points per second, y up.
struct GrandsonTuning {
    double gravity = -1700;
    double walkSpeed = 32;
    double idleDuration = 2;
    double restDuration = 2.2;
    double wanderDuration = 3.8;  // the longest wander
    double observeDuration = 1.4;
    double playDuration = 1.2;
    double checkNoticedDuration = 1;
    double pleasedDuration = 0.8;
    double surprisedDuration = 0.8;
    double sandalHitScorpionDuration = 0.55;
    double sandalHitProneDuration = 10;
    double checkNoticedCooldown = 14;
    double mischiefEnterChance = 0.18;  // of an attempt of his own at the end of observe or play; in [0, 1]
    double attentionDuration = 1.2;
    double attentionCooldown = 4;
    double landingDuration = 0.4;
    double airDragPerSecond = 0.02;
    GlimmetAmbientBlinkTuning ambientBlink{2.8, 6.5, 0.14};

    // The chance clamped into [0, 1].
    GrandsonTuning clamped() const;
    bool operator==(const GrandsonTuning&) const = default;
};

// Abuela's partner: idles, rests, wanders, watches and plays on the floor. Now and then he tries a bit
// of harmless mischief (the check-noticed beat, offered by the rare-life director or, when allowed, on
// his own) and records it in the harmless-mischief log when it ends; Abuela may answer with her sandal,
// which knocks him into a scorpion pose and then flat on the floor. A click pleases him. Calls that do
// not apply are ignored. Main thread only.
class GrandsonModel final : public GlimmetRoamingFloorWalkerModel,
                            public GlimmetClickReacting,
                            public RareLifeCheckNoticedBeat {
public:
    static constexpr std::string_view speciesID = "grandson";
    static constexpr std::string_view checkNoticedTag = "grandson.checkNoticed";

    // Empty sources take their defaults: +1 or -1 from one random bit, blink intervals uniform in
    // [2.8, 6.5], unit draws from the system generator.
    explicit GrandsonModel(Uuid instanceID = Uuid::random(), const GrandsonTuning& tuning = {},
                           FacingChooser chooseFacing = {}, IntervalSource randomBlinkInterval = {},
                           UnitRandom randomUnit = {});

    GrandsonState state() const { return state_; }
    // The sandal throw turns him toward Abuela.
    void setFacing(double facing) { facing_ = facing < 0 ? -1 : 1; }
    std::optional<GrandsonSandalHitExpression> sandalHitExpression() const { return sandalHitExpression_; }
    const Uuid& instanceID() const { return instanceID_; }
    const GrandsonTuning& tuning() const { return tuning_; }
    double stateElapsed() const { return stateElapsed_; }
    double attentionCooldownRemaining() const { return attentionCooldownRemaining_; }
    double checkNoticedCooldownRemaining() const { return checkNoticedCooldownRemaining_; }
    const std::optional<Uuid>& pendingMischiefOccurrenceID() const { return pendingMischiefOccurrenceID_; }
    std::uint64_t semanticTick() const { return semanticTick_; }
    static bool isGroundedCalm(GrandsonState state) { return state <= GrandsonState::play; }

    // GlimmetBehavior
    bool isAirborne() const override { return state_ == GrandsonState::flying; }
    bool isHeld() const override { return state_ == GrandsonState::grabbed; }
    bool wantsGroundMotion() const override { return state_ == GrandsonState::wander && !standStill_; }
    void grab() override;
    void release(DesktopPoint velocity) override;
    DesktopPoint step(double deltaTime) override;
    GlimmetActivityClass simulationActivityClass() const override;

    // GlimmetStandStillControlling: on, a wander stops in idle, the velocity goes and idle holds.
    // A drag direction longer than 0.001 turns him.
    void setStandStillEnabled(bool enabled) override;

    // RareLifeCheckNoticedBeat
    bool canOfferCheckNoticed() const override;
    bool beginCheckNoticed() override;
    bool hasInFlightMischiefAttempt() const override { return pendingMischiefOccurrenceID_.has_value(); }
    bool isCheckNoticed() const override { return state_ == GrandsonState::checkNoticed; }

    bool autonomousRareLifeOffersEnabled() const { return autonomousRareLifeOffersEnabled_; }
    void setAutonomousRareLifeOffersEnabled(bool enabled) { autonomousRareLifeOffersEnabled_ = enabled; }

    // The sandal throw's beats; each answers whether it was taken.
    // Turns toward Abuela; refused outside the calm states and within the attention cooldown.
    bool beginAttention(double horizontalDirection);
    // Refused while grabbed, flying or landing and during a sandal hit; end an open mischief attempt
    // unrecorded.
    bool beginPleased();
    bool beginSurprised();
    // Scorpion pose, then prone; the impulse does not move him. Refused while grabbed, flying or landing.
    bool beginSandalHit(DesktopPoint knockImpulse);

    // GlimmetClickReacting: a click pleases him.
    bool reactToClick() override { return beginPleased(); }

private:
    void enterLanding() override { enter(GrandsonState::landing); }
    void turnAtWall() override {
        if (state_ == GrandsonState::wander) turnBackOnWaypointWalk();
    }
    void returnToIdle();
    void enter(GrandsonState next);
    // Adds the step to the state's time; true once it reached `duration`.
    bool timerReached(double dt, double duration);
    void advanceIdle(double dt);
    void afterObserveOrPlay();
    void beginMischiefAttempt();
    void completeMischiefAttempt();
    DesktopPoint wanderMovement(double dt);
    bool refusesBeat() const;

    GrandsonState state_ = GrandsonState::idle;
    std::optional<GrandsonSandalHitExpression> sandalHitExpression_;
    Uuid instanceID_;
    GrandsonTuning tuning_;
    double stateElapsed_ = 0;
    double attentionCooldownRemaining_ = 0;
    double checkNoticedCooldownRemaining_ = 0;
    std::optional<Uuid> pendingMischiefOccurrenceID_;
    std::uint64_t semanticTick_ = 0;
    bool autonomousRareLifeOffersEnabled_ = true;
};

}  // namespace glimmets
