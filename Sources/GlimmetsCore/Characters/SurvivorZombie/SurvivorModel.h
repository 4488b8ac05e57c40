#pragma once

#include "Characters/SurvivorZombie/SurvivorState.h"
#include "Characters/SurvivorZombie/SurvivorTuning.h"
#include "Characters/SurvivorZombie/SurvivorZombieModelBase.h"

#include <optional>

namespace glimmets {

// A scout or scrapper with a baseball bat. Alone it idles, patrols to floor waypoints and, after
// each roam, plays its solo routine; the pair and encounter coordinators drive the pair poses, the
// fight and the outcome through the operations below, holding it with the lock flags. Main thread only.
class SurvivorModel final : public SurvivorZombieModelBase<SurvivorModel, SurvivorState> {
public:
    // No tuning: the profile's preset. See SurvivorZombieBody for the random sources.
    explicit SurvivorModel(SurvivorProfile profile, std::optional<SurvivorTuning> tuning = std::nullopt,
                           FacingChooser choosePatrolFacing = {}, UnitRandom randomUnit = {});

    SurvivorProfile profile() const { return profile_; }
    const SurvivorTuning& tuning() const { return tuning_; }
    // The line of the current solo pose, or none.
    const char* soloLine() const { return SurvivorSoloDialogue::line(profile_, state_); }

    // GlimmetBehavior
    bool wantsGroundMotion() const override;
    void grab() override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    GlimmetActivityClass simulationActivityClass() const override;

    // GlimmetStandStillControlling
    void setStandStillEnabled(bool enabled) override;

    bool isThreatLocked() const { return threatLocked_; }
    bool isPairInteractionLocked() const { return body_.pairInteractionLocked; }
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
    friend class SurvivorZombieModelBase<SurvivorModel, SurvivorState>;

    void transition(SurvivorState target, bool preserveThreatLock = false);
    void beginPairPose(SurvivorState pose, double horizontalDirection);
    void beginCombatPose(SurvivorState pose, double horizontalDirection);
    DesktopPoint patrolStep(double dt);
    bool isHeldAside() const;

    SurvivorProfile profile_;
    SurvivorTuning tuning_;
    bool threatLocked_ = false;
};

}  // namespace glimmets
