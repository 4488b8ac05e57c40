#pragma once

#include "Characters/NeonGauntlet/NeonGauntletFighterLife.h"
#include "Characters/NeonGauntlet/RazorPoses.h"
#include "Characters/NeonGauntlet/RazorTuning.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetClickReacting.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetStandStillControlling.h"
#include "WorldObjects/GlimmetWorldObjectApproaching.h"
#include "WorldObjects/NeonGauntletFighters.h"

#include <optional>
#include <string_view>

namespace glimmets {

// Razor, the second street fighter: Vovad's free life with his own vocabulary. His one attack is a kick
// (from a combat pose, or on a click in one); he catches a flying bottle and drinks it, swings a baton
// that can strike Vovad, throws or searches a bin, and is the one flying bottles and bins hit. While the
// fight coordinator holds him he stands on guard and plays exactly the beats he is told. All time comes
// through `step` and all chance through the injected sources, so a run replays. Calls that do not apply
// answer false and change nothing. Main thread only.
class RazorModel final : public GlimmetBehavior,
                         public GlimmetDragFacing,
                         public GlimmetStandStillControlling,
                         public GlimmetClickReacting,
                         public GlimmetWorldObjectApproaching,
                         public GlimmetWorldObjectCapabilityResponding,
                         public RazorWorldObjectFighting {
public:
    static constexpr std::string_view speciesID = "razor";
    using FacingSource = NeonGauntletFighterLife::FacingSource;
    using IntervalSource = NeonGauntletFighterLife::IntervalSource;
    using UnitSource = NeonGauntletFighterLife::UnitSource;

    // Missing sources are the defaults: ±1 with equal odds, uniform in 2.8...6.5 s, uniform in 0...1.
    explicit RazorModel(const RazorTuning& tuning = RazorTuning::standard(), FacingSource chooseFacing = {},
                        IntervalSource randomBlinkInterval = {}, UnitSource randomUnit = {});

    const RazorTuning& tuning() const { return tuning_; }
    RazorState state() const override { return state_; }
    DesktopPoint velocity() const { return life_.velocity; }
    double facing() const override { return life_.facing; }
    void setFacing(double facing) override { life_.facing = facing; }
    bool eyesClosed() const { return life_.eyesClosed; }
    bool isFightControlled() const override { return life_.fightControlled; }
    RazorAmbientPose ambientPose() const { return ambientPose_; }
    RazorCombatPose combatPose() const { return combatPose_; }
    RazorKickBeat kickBeat() const { return kick_.beat; }
    RazorHitPose hitPose() const { return hitPose_; }
    RazorKnockdownBeat knockdownBeat() const { return knockdown_.beat; }
    RazorBeerBeat beerBeat() const { return beer_.beat; }
    RazorBatonBeat batonBeat() const override { return baton_.beat; }
    RazorTrashBinBeat trashBinBeat() const override { return trashBin_.beat; }
    RazorTrashSearchBeat trashSearchBeat() const override { return trashSearch_.beat; }
    // The beer state plays the catch (inspect, drink, ready).
    bool isBeerCatchSequence() const { return beerCatch_; }
    std::optional<RazorHitPose> lastHitPose() const { return lastHitPose_; }
    double nextStandStillDelay() const { return life_.nextStandStillDelay; }
    double clickBlinkRemaining() const { return life_.clickBlinkRemaining; }

    bool isNeonPropSequenceBusy() const;
    bool isBeerBusy() const { return state_ == RazorState::beer; }
    bool isBatonBusy() const { return state_ == RazorState::baton; }
    bool isTrashBinBusy() const { return state_ == RazorState::trashBin; }
    bool isTrashSearchBusy() const { return state_ == RazorState::trashSearch; }
    bool isKnockdownBusy() const { return state_ == RazorState::knockdown; }
    // 0 unless walking; then the walk time in frames, wrapped over the six frames.
    int walkFrame() const;
    // The stem of the art the current state shows.
    std::string_view displayedPoseStem() const;
    double landingProgress() const;

    // GlimmetBehavior
    bool isAirborne() const override { return state_ == RazorState::flying; }
    bool isHeld() const override { return state_ == RazorState::grabbed; }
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

    // GlimmetDragFacing
    void faceToward(double horizontalDirection) override;
    // GlimmetStandStillControlling: turning it on ends fight control and settles him in idle.
    bool isStandStillEnabled() const override { return life_.standStill; }
    void setStandStillEnabled(bool enabled) override;
    // GlimmetClickReacting
    bool reactToClick() override { return beginClickBlink(); }
    // A blink of 0.16 s (a walk stops and resumes after it), or a kick in a combat pose.
    bool beginClickBlink();

    // Fight control, for the fight coordinator. Every call but the first is refused unless he is held.
    bool beginFightControl(RazorCombatPose guardPose, double horizontalDirection);
    bool fightGuard(RazorCombatPose pose);
    bool fightKick();
    bool fightKnockdown();
    // A stagger may knock him down (one draw); the pose does not count as his last free hit.
    bool fightHit(RazorHitPose pose);
    void endFightControl();
    // The knockdown without the fight-control test.
    void beginKnockdown();

    // Flying props; the direction is the one the prop travels.
    bool applyBeerBottleHit(double fromHorizontalDirection) override;
    // He turns toward where the bin came from; a chance that is not a number is 0.55.
    bool applyTrashBinHit(double fromHorizontalDirection, double knockdownChance) override;
    bool beginBeerBottleCatchSequence(double fromHorizontalDirection) override;

    // World objects.
    bool canBeginWorldObjectInteraction() const override;
    bool canBeginWorldObjectApproach() const override { return canBeginWorldObjectInteraction(); }
    double worldObjectApproachSpeed() const override { return tuning_.walkSpeed; }
    bool beginOrContinueWorldObjectApproach(double horizontalDirection) override;
    GlimmetWorldObjectCapabilities worldObjectResponseCapabilities() const override;
    bool beginBeerBottleSequence() override;
    bool beginPoliceBatonSequence() override;
    bool beginTrashBinSequence() override;
    bool beginTrashSearchSequence() override;

private:
    void transition(RazorState next);
    void backToGuard();
    void endReaction();
    void beginAmbientPose();
    void beginCombatPose();
    void beginHitPose(RazorHitPose pose);
    void beginHit(DesktopPoint impulse);
    void startKick();
    bool startPropBeat(RazorState beat);
    bool refusesFight() const { return !life_.fightControlled; }
    void stepIdle(double dt);
    void stepCombat(double dt);

    RazorTuning tuning_;
    NeonGauntletFighterLife life_;
    RazorState state_ = RazorState::idle;
    RazorAmbientPose ambientPose_ = RazorAmbientPose::idle;
    RazorCombatPose combatPose_ = RazorCombatPose::handsGuard;
    NeonGauntletBeatClock<RazorKickBeat> kick_{};
    RazorHitPose hitPose_ = RazorHitPose::hurt;
    NeonGauntletBeatClock<RazorKnockdownBeat> knockdown_{};
    NeonGauntletBeatClock<RazorBeerBeat> beer_{};
    NeonGauntletBeatClock<RazorBatonBeat> baton_{};
    NeonGauntletBeatClock<RazorTrashBinBeat> trashBin_{};
    NeonGauntletBeatClock<RazorTrashSearchBeat> trashSearch_{};
    bool beerCatch_ = false;
    double ambientElapsed_ = 0;
    double combatElapsed_ = 0;
    double hitElapsed_ = 0;
    std::optional<RazorAmbientPose> lastAmbientPose_;
    std::optional<RazorCombatPose> lastCombatPose_;
    std::optional<RazorHitPose> lastHitPose_;
    RazorCombatPose fightGuardPose_ = RazorCombatPose::handsGuard;
};

}  // namespace glimmets
