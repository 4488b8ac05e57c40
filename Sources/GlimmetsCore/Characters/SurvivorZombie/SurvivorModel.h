#pragma once

#include "Characters/SurvivorZombie/SurvivorState.h"
#include "Characters/SurvivorZombie/SurvivorTuning.h"
#include "Characters/SurvivorZombie/SurvivorZombieBody.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetHostCapabilities.h"
#include "Hosting/GlimmetStandStillControlling.h"

#include <optional>

namespace glimmets {

// A scout or scrapper with a baseball bat. Alone it idles, patrols to floor waypoints and, after
// each roam, plays its solo routine; the pair and encounter coordinators drive the pair poses, the
// fight and the outcome through the operations below, holding it with the lock flags. Main thread only.
class SurvivorModel final : public GlimmetBehavior,
                            public GlimmetDragFacing,
                            public GlimmetStandStillControlling,
                            public GlimmetRoamingContextReceiving {
public:
    using FacingChooser = SurvivorZombieBody::FacingChooser;

    // No tuning: the profile's preset. See SurvivorZombieBody for the random sources.
    explicit SurvivorModel(SurvivorProfile profile, std::optional<SurvivorTuning> tuning = std::nullopt,
                           FacingChooser choosePatrolFacing = {}, UnitRandom randomUnit = {});

    SurvivorState state() const { return state_; }
    SurvivorProfile profile() const { return profile_; }
    const SurvivorTuning& tuning() const { return tuning_; }
    DesktopPoint velocity() const { return body_.velocity; }
    double facing() const { return body_.facing; }
    double stateElapsed() const { return body_.stateElapsed; }
    const std::optional<DesktopPoint>& roamingTarget() const { return body_.groundRoaming.target; }
    bool isSoloAmbientPending() const { return body_.soloAmbientPending; }
    // The line of the current solo pose, or none.
    const char* soloLine() const { return SurvivorSoloDialogue::line(profile_, state_); }

    // GlimmetBehavior
    bool isAirborne() const override { return state_ == SurvivorState::flying; }
    bool isHeld() const override { return state_ == SurvivorState::grabbed; }
    bool wantsGroundMotion() const override;
    bool isParachuteVisible() const override { return false; }
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    void hitCeiling() override;
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override;

    // GlimmetDragFacing: a direction longer than 0.001 turns it.
    void faceToward(double horizontalDirection) override { body_.turnToward(horizontalDirection); }

    // GlimmetStandStillControlling
    bool isStandStillEnabled() const override { return body_.standStill; }
    void setStandStillEnabled(bool enabled) override;

    // GlimmetRoamingContextReceiving; the host passes it every step.
    void updateRoamingContext(const GlimmetRoamingContext& context) override { body_.roamingContext = context; }
    void clearRoamingContext() { body_.roamingContext.reset(); }

    bool isThreatLocked() const { return threatLocked_; }
    bool isPairInteractionLocked() const { return body_.pairInteractionLocked; }
    bool isCombatInteractionLocked() const { return body_.combatInteractionLocked; }
    bool isOutcomeInteractionLocked() const { return body_.outcomeInteractionLocked; }
    bool isStriking() const { return state_ == SurvivorState::strike || state_ == SurvivorState::swing; }
    bool isCelebrating() const { return state_ == SurvivorState::victory; }

    // Pair poses: refused while busy, fighting, celebrating or held by a threat, a pair or a fight.
    void beginPoint(double horizontalDirection) { beginPairPose(SurvivorState::point, horizontalDirection); }
    void beginReady(double horizontalDirection) { beginPairPose(SurvivorState::ready, horizontalDirection); }
    void beginWave(double horizontalDirection) { beginPairPose(SurvivorState::wave, horizontalDirection); }
    void beginNod(double horizontalDirection) { beginPairPose(SurvivorState::nod, horizontalDirection); }
    void beginBackWatch(double horizontalDirection) { beginPairPose(SurvivorState::backWatch, horizontalDirection); }
    // Only while pair-locked.
    void beginRelax();
    void endPairInteraction();

    void beginCombatEncounter();
    void endCombatEncounter();
    // Only while combat-locked.
    void beginCombatReady(double horizontalDirection) { beginCombatPose(SurvivorState::combatReady, horizontalDirection); }
    void beginWindup(double horizontalDirection) { beginCombatPose(SurvivorState::windup, horizontalDirection); }
    void beginSwing(double horizontalDirection) { beginCombatPose(SurvivorState::swing, horizontalDirection); }
    void beginCombatHit(double horizontalDirection) { beginCombatPose(SurvivorState::hit, horizontalDirection); }
    // False, changing nothing, while held or flying.
    bool focusOnThreat(double horizontalDirection);
    bool beginStrike(double horizontalDirection);
    void endThreatFocus();

    void beginOutcomeDefeat();
    // Only while outcome-locked.
    void beginTurning();
    void completeOutcomeRecovery();
    void beginVictory();

private:
    void transition(SurvivorState target, bool preserveThreatLock = false);
    void beginPairPose(SurvivorState pose, double horizontalDirection);
    void beginCombatPose(SurvivorState pose, double horizontalDirection);
    // Moves on to `next` once the timer reaches `duration`.
    void timed(double dt, double duration, SurvivorState next, bool preserveThreatLock = false);
    DesktopPoint patrolStep(double dt);
    bool isHeldAside() const;

    SurvivorProfile profile_;
    SurvivorTuning tuning_;
    SurvivorState state_ = SurvivorState::idle;
    bool threatLocked_ = false;
    SurvivorZombieBody body_;
};

}  // namespace glimmets
