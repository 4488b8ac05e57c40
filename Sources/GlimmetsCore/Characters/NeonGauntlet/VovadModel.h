#pragma once

#include "Characters/NeonGauntlet/NeonGauntletFighterModel.h"
#include "Characters/NeonGauntlet/VovadPoses.h"
#include "Characters/NeonGauntlet/VovadTuning.h"
#include "WorldObjects/NeonGauntletFighters.h"

#include <optional>
#include <string_view>

namespace glimmets {

class VovadModel;

// Vovad's vocabulary for the fighters' shared model.
struct VovadTraits {
    using Fighting = VovadWorldObjectFighting;
    using State = VovadState;
    using Tuning = VovadTuning;
    using AmbientPose = VovadAmbientPose;
    using CombatPose = VovadCombatPose;
    using HitPose = VovadHitPose;
    using KnockdownBeat = VovadKnockdownBeat;
    static constexpr AmbientPose ambientFallback = VovadAmbientPose::armsCrossed;
    static constexpr CombatPose combatFallback = VovadCombatPose::orthodoxGuard;
    static constexpr HitPose hitFallback = VovadHitPose::light;
    static constexpr const auto& ambient() { return VovadPoses::ambient; }
    static constexpr const auto& combat() { return VovadPoses::combat; }
    static constexpr const auto& hit() { return VovadPoses::hit; }
    static constexpr const auto& knockdown() { return VovadPoses::knockdown; }
};

// Vovad, the first street fighter. On his own he idles, walks, holds ambient and combat poses, and from
// a combat pose jabs, kicks (front, low, roundhouse) or blocks; he is grabbed, thrown and lands; a click
// blinks him (or jabs, in a combat pose); blows make him reel or fall; the props give him bottle, baton
// and bin beats; and while the fight coordinator holds him he stands on guard and plays exactly the beats
// he is told. All time comes through `step` and all chance through the injected sources, so a run
// replays. Calls that do not apply answer false and change nothing. What both fighters share is the
// NeonGauntletFighterModel; his poses and beats are the VovadPoses tables. Main thread only.
class VovadModel final : public NeonGauntletFighterModel<VovadModel, VovadTraits> {
public:
    static constexpr std::string_view speciesID = "vovad";

    // Missing sources are the defaults: ±1 with equal odds, uniform in 2.8...6.5 s, uniform in 0...1.
    explicit VovadModel(const VovadTuning& tuning = VovadTuning::standard(), FacingSource chooseFacing = {},
                        IntervalSource randomBlinkInterval = {}, UnitSource randomUnit = {});

    VovadJabBeat jabBeat() const { return jab_.beat; }
    VovadKickBeat kickBeat() const { return kick_.beat; }
    VovadLowKickBeat lowKickBeat() const { return lowKick_.beat; }
    VovadRoundhouseBeat roundhouseBeat() const { return roundhouse_.beat; }
    VovadGrabThrowBeat grabThrowBeat() const { return VovadGrabThrowBeat::grabbed; }
    VovadLandingPhase landingPhase() const { return VovadLandingPhase::settle; }
    VovadBlockPose blockPose() const { return blockPose_; }
    VovadBeerBeat beerBeat() const override { return beer_.beat; }
    VovadBatonBeat batonBeat() const { return baton_.beat; }
    VovadTrashBinBeat trashBinBeat() const override { return trashBin_.beat; }

    bool isNeonPropSequenceBusy() const;
    bool isBeerBusy() const { return state_ == VovadState::beer; }
    bool isBatonBusy() const { return state_ == VovadState::baton; }
    bool isTrashBinBusy() const { return state_ == VovadState::trashBin; }
    // The stem of the art the current state shows.
    std::string_view displayedPoseStem() const;

    // Fight control beyond the shared guard and knockdown.
    bool fightJab();
    bool fightKick();
    bool fightLowKick();
    bool fightRoundhouse();
    bool fightBlock(VovadBlockPose pose);
    // A heavy or stunned hit may knock him down (one draw).
    bool fightHit(VovadHitPose pose);
    // The block without the fight-control test.
    void beginBlock(VovadBlockPose pose);

    // Razor's baton reaches him; the direction is the blow's. A chance that is not a number is 0.45.
    bool applyPoliceBatonHit(double fromHorizontalDirection, double knockdownChance) override;

    GlimmetWorldObjectCapabilities worldObjectResponseCapabilities() const override;
    bool beginBeerBottleSequence() override;
    bool beginPoliceBatonSequence();
    bool beginTrashBinSequence() override;

private:
    friend class NeonGauntletFighterModel<VovadModel, VovadTraits>;

    void resetClocks(std::optional<VovadState> keep);
    void attackOnClick() { startAttack(VovadState::jab); }
    void endCombatPose();
    void stepOwnState(double dt);
    void startAttack(VovadState attack);

    NeonGauntletBeatClock<VovadJabBeat> jab_{};
    NeonGauntletBeatClock<VovadKickBeat> kick_{};
    NeonGauntletBeatClock<VovadLowKickBeat> lowKick_{};
    NeonGauntletBeatClock<VovadRoundhouseBeat> roundhouse_{};
    VovadBlockPose blockPose_ = VovadBlockPose::high;
    NeonGauntletBeatClock<VovadBeerBeat> beer_{};
    NeonGauntletBeatClock<VovadBatonBeat> baton_{};
    NeonGauntletBeatClock<VovadTrashBinBeat> trashBin_{};
    double blockElapsed_ = 0;
};

}  // namespace glimmets
