#pragma once

#include "Characters/NeonGauntlet/NeonGauntletFighterLife.h"
#include "Characters/NeonGauntlet/VovadPoses.h"
#include "Characters/NeonGauntlet/VovadTuning.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetClickReacting.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetStandStillControlling.h"
#include "Motion/GlimmetAmbientBlink.h"
#include "WorldObjects/GlimmetWorldObjectApproaching.h"
#include "WorldObjects/NeonGauntletFighters.h"

#include <functional>
#include <optional>
#include <string_view>

namespace glimmets {

// Vovad, the first street fighter. On his own he idles, walks, holds ambient and combat poses, and from
// a combat pose jabs, kicks (front, low, roundhouse) or blocks; he is grabbed, thrown and lands; a click
// blinks him (or jabs, in a combat pose); blows make him reel or fall; the props give him bottle, baton
// and bin beats; and while the fight coordinator holds him he stands on guard and plays exactly the beats
// he is told. All time comes through `step` and all chance through the injected sources, so a run
// replays. Calls that do not apply answer false and change nothing. The clocks, blinks, flags and draws
// both fighters share live in a NeonGauntletFighterLife; his poses and beats are the VovadPoses tables.
// Main thread only.
class VovadModel final : public GlimmetBehavior,
                         public GlimmetDragFacing,
                         public GlimmetStandStillControlling,
                         public GlimmetClickReacting,
                         public GlimmetWorldObjectApproaching,
                         public GlimmetWorldObjectCapabilityResponding,
                         public VovadWorldObjectFighting {
public:
    static constexpr std::string_view speciesID = "vovad";
    using FacingSource = NeonGauntletFighterLife::FacingSource;
    using IntervalSource = NeonGauntletFighterLife::IntervalSource;
    using UnitSource = NeonGauntletFighterLife::UnitSource;

    // Missing sources are the defaults: ±1 with equal odds, uniform in 2.8...6.5 s, uniform in 0...1.
    explicit VovadModel(const VovadTuning& tuning = VovadTuning::standard(), FacingSource chooseFacing = {},
                        IntervalSource randomBlinkInterval = {}, UnitSource randomUnit = {});

    const VovadTuning& tuning() const { return tuning_; }
    VovadState state() const override { return state_; }
    DesktopPoint velocity() const { return life_.velocity; }
    double facing() const override { return life_.facing; }
    void setFacing(double facing) override { life_.facing = facing; }
    bool eyesClosed() const { return life_.eyesClosed; }
    bool isFightControlled() const override { return life_.fightControlled; }
    VovadAmbientPose ambientPose() const { return ambientPose_; }
    VovadCombatPose combatPose() const { return combatPose_; }
    VovadJabBeat jabBeat() const { return jab_.beat; }
    VovadKickBeat kickBeat() const { return kick_.beat; }
    VovadLowKickBeat lowKickBeat() const { return lowKick_.beat; }
    VovadRoundhouseBeat roundhouseBeat() const { return roundhouse_.beat; }
    VovadGrabThrowBeat grabThrowBeat() const { return VovadGrabThrowBeat::grabbed; }
    VovadLandingPhase landingPhase() const { return VovadLandingPhase::settle; }
    VovadBlockPose blockPose() const { return blockPose_; }
    VovadHitPose hitPose() const { return hitPose_; }
    VovadKnockdownBeat knockdownBeat() const { return knockdown_.beat; }
    VovadBeerBeat beerBeat() const override { return beer_.beat; }
    VovadBatonBeat batonBeat() const { return baton_.beat; }
    VovadTrashBinBeat trashBinBeat() const override { return trashBin_.beat; }
    double nextStandStillDelay() const { return life_.nextStandStillDelay; }
    double clickBlinkRemaining() const { return life_.clickBlinkRemaining; }
    double ambientPoseCooldownRemaining() const { return life_.ambientCooldown; }
    double combatPoseCooldownRemaining() const { return life_.combatCooldown; }

    bool isNeonPropSequenceBusy() const;
    bool isBeerBusy() const { return state_ == VovadState::beer; }
    bool isBatonBusy() const { return state_ == VovadState::baton; }
    bool isTrashBinBusy() const { return state_ == VovadState::trashBin; }
    // 0 unless walking; then the walk time in frames, wrapped over the six frames.
    int walkFrame() const;
    // The stem of the art the current state shows.
    std::string_view displayedPoseStem() const;
    double landingProgress() const;

    // GlimmetBehavior
    bool isAirborne() const override { return state_ == VovadState::flying; }
    bool isHeld() const override { return state_ == VovadState::grabbed; }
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
    // A blink of 0.16 s (a walk stops and resumes after it), or a jab in a combat pose.
    bool beginClickBlink();

    // Fight control, for the fight coordinator. Every call but the first is refused unless he is held.
    bool beginFightControl(VovadCombatPose guardPose, double horizontalDirection);
    bool fightGuard(VovadCombatPose pose);
    bool fightJab();
    bool fightKick();
    bool fightLowKick();
    bool fightRoundhouse();
    bool fightBlock(VovadBlockPose pose);
    bool fightKnockdown();
    // A heavy or stunned hit may knock him down (one draw).
    bool fightHit(VovadHitPose pose);
    void endFightControl();
    // The block and knockdown entries without the fight-control test.
    void beginBlock(VovadBlockPose pose);
    void beginKnockdown();

    // Razor's baton reaches him; the direction is the blow's. A chance that is not a number is 0.45.
    bool applyPoliceBatonHit(double fromHorizontalDirection, double knockdownChance) override;

    // World objects.
    bool canBeginWorldObjectInteraction() const override;
    bool canBeginWorldObjectApproach() const override { return canBeginWorldObjectInteraction(); }
    double worldObjectApproachSpeed() const override { return tuning_.walkSpeed; }
    bool beginOrContinueWorldObjectApproach(double horizontalDirection) override;
    GlimmetWorldObjectCapabilities worldObjectResponseCapabilities() const override;
    bool beginBeerBottleSequence() override;
    bool beginPoliceBatonSequence();
    bool beginTrashBinSequence() override;

private:
    void transition(VovadState next);
    void backToGuard();
    void endReaction();
    void beginAmbientPose();
    void beginCombatPose();
    void beginHitPose(VovadHitPose pose);
    void beginHit(DesktopPoint impulse);
    void startAttack(VovadState attack);
    bool refusesFight() const { return !life_.fightControlled; }
    void stepIdle(double dt);
    void stepCombat(double dt);

    VovadTuning tuning_;
    NeonGauntletFighterLife life_;
    VovadState state_ = VovadState::idle;
    VovadAmbientPose ambientPose_ = VovadAmbientPose::armsCrossed;
    VovadCombatPose combatPose_ = VovadCombatPose::orthodoxGuard;
    NeonGauntletBeatClock<VovadJabBeat> jab_{};
    NeonGauntletBeatClock<VovadKickBeat> kick_{};
    NeonGauntletBeatClock<VovadLowKickBeat> lowKick_{};
    NeonGauntletBeatClock<VovadRoundhouseBeat> roundhouse_{};
    VovadBlockPose blockPose_ = VovadBlockPose::high;
    VovadHitPose hitPose_ = VovadHitPose::light;
    NeonGauntletBeatClock<VovadKnockdownBeat> knockdown_{};
    NeonGauntletBeatClock<VovadBeerBeat> beer_{};
    NeonGauntletBeatClock<VovadBatonBeat> baton_{};
    NeonGauntletBeatClock<VovadTrashBinBeat> trashBin_{};
    double ambientElapsed_ = 0;
    double combatElapsed_ = 0;
    double blockElapsed_ = 0;
    double hitElapsed_ = 0;
    std::optional<VovadAmbientPose> lastAmbientPose_;
    std::optional<VovadCombatPose> lastCombatPose_;
    std::optional<VovadHitPose> lastHitPose_;
    VovadCombatPose fightGuardPose_ = VovadCombatPose::orthodoxGuard;
};

}  // namespace glimmets
