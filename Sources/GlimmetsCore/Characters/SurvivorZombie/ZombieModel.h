#pragma once

#include "Characters/SurvivorZombie/SurvivorZombieModelBase.h"
#include "Characters/SurvivorZombie/ZombieState.h"
#include "Characters/SurvivorZombie/ZombieTuning.h"
#include "Hosting/GlimmetPresentationForms.h"

#include <optional>

namespace glimmets {

// A shambler or rusher, built like SurvivorModel: it idles, shambles to floor waypoints and plays its
// solo routine after each roam (a shambler may stumble on arrival). The zombie-pair and encounter
// coordinators drive pack drifts, shoves, bumps, annoyance, the fight and the outcome (fall, burial,
// rising) through the operations below. Main thread only.
class ZombieModel final : public SurvivorZombieModelBase<ZombieModel, ZombieState>, public GlimmetZombieForm {
public:
    // No tuning: the profile's preset. See SurvivorZombieBody for the random sources.
    explicit ZombieModel(ZombieProfile profile, std::optional<ZombieTuning> tuning = std::nullopt,
                         FacingChooser chooseShambleFacing = {}, UnitRandom randomUnit = {});

    ZombieProfile profile() const { return profile_; }
    const ZombieTuning& tuning() const { return tuning_; }

    // GlimmetBehavior
    bool wantsGroundMotion() const override;
    void grab() override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    GlimmetActivityClass simulationActivityClass() const override;

    // GlimmetStandStillControlling
    void setStandStillEnabled(bool enabled) override;

    bool isTargetLocked() const { return targetLocked_; }
    // A shove, bump or annoyance, or a running pack drift.
    bool isPairInteractionLocked() const { return body_.pairInteractionLocked || packDriftFacing_.has_value(); }
    bool isPackDrifting() const { return packDriftFacing_.has_value(); }
    const std::optional<double>& packDriftFacing() const { return packDriftFacing_; }
    bool isReaching() const { return state_ == ZombieState::reach; }
    // GlimmetZombieForm: the mound stands over it while it lies buried.
    bool isBurialMoundVisible() const override { return state_ == ZombieState::buried; }

    // Walks the given way (its sign) with the pack until endPackDrift; switches Stand Still off.
    void beginPackDrift(double facing);
    void endPackDrift();
    // Refused while busy, fighting or held by a target, a pair or a fight.
    void beginShove(double horizontalDirection) { beginPairPose(ZombieState::shove, horizontalDirection, true); }
    void beginAnnoyed(double horizontalDirection) { beginPairPose(ZombieState::annoyed, horizontalDirection, true); }
    // Only refused while staggered, held or flying: a shoved zombie is bumped whatever holds it.
    void beginBumped(double horizontalDirection) { beginPairPose(ZombieState::bumped, horizontalDirection, false); }
    void endPairInteraction();

    void beginCombatEncounter();
    void endCombatEncounter();
    // Only while combat-locked.
    void beginCombatReady(double horizontalDirection);
    void beginCombatAttack(double horizontalDirection);
    void beginCombatHit(double horizontalDirection);
    // False, changing nothing, while staggered, held or flying.
    bool focusOnTarget(double horizontalDirection);
    bool beginReach(double horizontalDirection);
    void endTargetFocus();
    // A blow: the zombie slides with the impulse's horizontal part, limited to maxStaggerSpeed. False
    // while held.
    bool receiveImpact(DesktopPoint impulse);

    void beginOutcomeDefeat();
    // Only while outcome-locked.
    void beginBuried();
    void beginRising();
    void completeOutcomeRecovery();

private:
    friend class SurvivorZombieModelBase<ZombieModel, ZombieState>;

    void transition(ZombieState target, bool preserveTargetLock = false);
    void beginPairPose(ZombieState pose, double horizontalDirection, bool checksLocks);
    void beginCombatPose(ZombieState pose, double horizontalDirection);
    DesktopPoint shambleStep(double dt);
    DesktopPoint staggerStep(double dt);
    DesktopPoint burstStep(double dt);
    bool isHeldAside() const;

    ZombieProfile profile_;
    ZombieTuning tuning_;
    bool targetLocked_ = false;
    std::optional<double> packDriftFacing_;
};

}  // namespace glimmets
