#pragma once

#include "Characters/NeonGauntlet/NeonGauntletFighterModel.h"
#include "Characters/NeonGauntlet/RazorPoses.h"
#include "Characters/NeonGauntlet/RazorTuning.h"
#include "WorldObjects/NeonGauntletFighters.h"

#include <optional>
#include <string_view>

namespace glimmets {

// Razor's vocabulary for the fighters' shared model.
struct RazorTraits {
    using Fighting = RazorWorldObjectFighting;
    using State = RazorState;
    using Tuning = RazorTuning;
    using AmbientPose = RazorAmbientPose;
    using CombatPose = RazorCombatPose;
    using HitPose = RazorHitPose;
    using KnockdownBeat = RazorKnockdownBeat;
    static constexpr AmbientPose ambientFallback = RazorAmbientPose::idle;
    static constexpr CombatPose combatFallback = RazorCombatPose::handsGuard;
    static constexpr HitPose hitFallback = RazorHitPose::hurt;
    static constexpr const auto& ambient() { return RazorPoses::ambient; }
    static constexpr const auto& combat() { return RazorPoses::combat; }
    static constexpr const auto& hit() { return RazorPoses::hit; }
    static constexpr const auto& knockdown() { return RazorPoses::knockdown; }
};

// Razor, the second street fighter: Vovad's free life with his own vocabulary. His one attack is a kick
// (from a combat pose, or on a click in one); he catches a flying bottle and drinks it, swings a baton
// that can strike Vovad, throws or searches a bin, and is the one flying bottles and bins hit. His two hit
// poses alternate. While the fight coordinator holds him he stands on guard and plays exactly the beats
// he is told. All time comes through `step` and all chance through the injected sources, so a run
// replays. Calls that do not apply answer false and change nothing. Main thread only.
class RazorModel final : public NeonGauntletFighterModel<RazorModel, RazorTraits> {
public:
    static constexpr std::string_view speciesID = "razor";

    // Missing sources are the defaults: ±1 with equal odds, uniform in 2.8...6.5 s, uniform in 0...1.
    explicit RazorModel(const RazorTuning& tuning = RazorTuning::standard(), FacingSource chooseFacing = {},
                        IntervalSource randomBlinkInterval = {}, UnitSource randomUnit = {});

    RazorKickBeat kickBeat() const { return kick_.beat; }
    RazorBeerBeat beerBeat() const { return beer_.beat; }
    RazorBatonBeat batonBeat() const override { return baton_.beat; }
    RazorTrashBinBeat trashBinBeat() const override { return trashBin_.beat; }
    RazorTrashSearchBeat trashSearchBeat() const override { return trashSearch_.beat; }
    // The beer state plays the catch (inspect, drink, ready).
    bool isBeerCatchSequence() const { return beerCatch_; }

    bool isNeonPropSequenceBusy() const;
    bool isBeerBusy() const { return state_ == RazorState::beer; }
    bool isBatonBusy() const { return state_ == RazorState::baton; }
    bool isTrashBinBusy() const { return state_ == RazorState::trashBin; }
    bool isTrashSearchBusy() const { return state_ == RazorState::trashSearch; }
    // The stem of the art the current state shows.
    std::string_view displayedPoseStem() const;

    // Fight control beyond the shared guard and knockdown.
    bool fightKick();
    // A stagger may knock him down (one draw); the pose does not count as his last free hit.
    bool fightHit(RazorHitPose pose);

    // Flying props; the direction is the one the prop travels.
    bool applyBeerBottleHit(double fromHorizontalDirection) override;
    // He turns toward where the bin came from; a chance that is not a number is 0.55.
    bool applyTrashBinHit(double fromHorizontalDirection, double knockdownChance) override;
    bool beginBeerBottleCatchSequence(double fromHorizontalDirection) override;

    GlimmetWorldObjectCapabilities worldObjectResponseCapabilities() const override;
    bool beginBeerBottleSequence() override;
    bool beginPoliceBatonSequence() override;
    bool beginTrashBinSequence() override;
    bool beginTrashSearchSequence() override;

private:
    friend class NeonGauntletFighterModel<RazorModel, RazorTraits>;

    void resetClocks(std::optional<RazorState> keep);
    void attackOnClick() { startKick(); }
    void endCombatPose();
    void stepOwnState(double dt);
    void startKick();

    NeonGauntletBeatClock<RazorKickBeat> kick_{};
    NeonGauntletBeatClock<RazorBeerBeat> beer_{};
    NeonGauntletBeatClock<RazorBatonBeat> baton_{};
    NeonGauntletBeatClock<RazorTrashBinBeat> trashBin_{};
    NeonGauntletBeatClock<RazorTrashSearchBeat> trashSearch_{};
    bool beerCatch_ = false;
};

}  // namespace glimmets
