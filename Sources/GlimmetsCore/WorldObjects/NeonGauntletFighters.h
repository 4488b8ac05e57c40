#pragma once

#include <cstdint>

namespace glimmets {

// What the props of the street fight need of the two fighters: their states and prop beats, and the
// calls that start a prop beat or land a blow. Vovad's and Razor's models adopt these; the props tell
// the models apart by their exact class first (GlimmetWorldObjectModelClasses) and reach them through
// these interfaces.

enum class VovadState : std::uint8_t {
    idle, walking, grabbed, flying, landing, ambient, combat, jab, kick, lowKick, roundhouse, block, hit,
    knockdown, beer, baton, trashBin,
};
enum class VovadBeerBeat : std::uint8_t { pickup, ready, drink, swing, throw_, follow };
enum class VovadTrashBinBeat : std::uint8_t { ready, grab, lift, swing, throw_, recovery };

enum class RazorState : std::uint8_t {
    idle, walking, grabbed, flying, landing, ambient, combat, kick, hit, knockdown, beer, baton, trashBin,
    trashSearch,
};
enum class RazorBatonBeat : std::uint8_t { ready, pickup, holdLow, guardPose, swing, recover };
enum class RazorTrashBinBeat : std::uint8_t { ready, grab, lift, hoist, throw_, recover };
enum class RazorTrashSearchBeat : std::uint8_t { ready, approach, open, search, inspect, stepAway };

// What the props need of either fighter; each fighter's interface below adds its own beats and blows.
template <class State, class TrashBinBeat>
class NeonGauntletWorldObjectFighting {
public:
    virtual ~NeonGauntletWorldObjectFighting() = default;

    virtual State state() const = 0;
    // Signed: 0 or more faces right. The props turn the fighter toward a throw target, a swing or a hit.
    virtual double facing() const = 0;
    virtual void setFacing(double facing) = 0;
    virtual bool isFightControlled() const = 0;
    virtual TrashBinBeat trashBinBeat() const = 0;

    // Idle, walking, ambient or combat, stand-still off and not fight-controlled.
    virtual bool canBeginWorldObjectInteraction() const = 0;
    // Each refused (false) unless a prop beat may begin; otherwise the beat starts at its first case.
    virtual bool beginBeerBottleSequence() = 0;
    virtual bool beginTrashBinSequence() = 0;
};

class VovadWorldObjectFighting : public NeonGauntletWorldObjectFighting<VovadState, VovadTrashBinBeat> {
public:
    virtual VovadBeerBeat beerBeat() const = 0;
    // Refused while grabbed, flying or landing; true when Vovad ended in the hit or knockdown state.
    virtual bool applyPoliceBatonHit(double fromHorizontalDirection, double knockdownChance) = 0;
};

class RazorWorldObjectFighting : public NeonGauntletWorldObjectFighting<RazorState, RazorTrashBinBeat> {
public:
    virtual RazorBatonBeat batonBeat() const = 0;
    virtual RazorTrashSearchBeat trashSearchBeat() const = 0;
    virtual bool beginPoliceBatonSequence() = 0;
    virtual bool beginTrashSearchSequence() = 0;
    // True when Razor catches a thrown bottle (it then holds it in its beer beat).
    virtual bool beginBeerBottleCatchSequence(double fromHorizontalDirection) = 0;
    virtual bool applyBeerBottleHit(double fromHorizontalDirection) = 0;
    virtual bool applyTrashBinHit(double fromHorizontalDirection, double knockdownChance) = 0;
};

}  // namespace glimmets
