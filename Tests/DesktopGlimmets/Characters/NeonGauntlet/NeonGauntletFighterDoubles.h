#pragma once

#include "Foundation/DesktopGeometry.h"
#include "WorldObjects/GlimmetWorldObjectModelClass.h"
#include "Characters/NeonGauntlet/NeonGauntletWorldObjectFamily.h"
#include "WorldObjects/NeonGauntletFighters.h"

#include <utility>
#include <vector>

namespace glimmets::testsupport {

// Doubles of the two street fighters as the props see them, on any test model: the state and beats
// are set by the test, every call is recorded, and each start or blow is accepted unless the test
// refuses it. A start moves the double into the beat's state at its first case, as the models do.
template <class Base>
class VovadDouble : public Base, public VovadWorldObjectFighting {
public:
    VovadState stateValue = VovadState::idle;
    double facingValue = 1;
    bool fightControlled = false;
    VovadBeerBeat beer = VovadBeerBeat::pickup;
    VovadTrashBinBeat bin = VovadTrashBinBeat::ready;
    bool mayInteract = true;
    bool acceptsStarts = true;
    bool acceptsHits = true;
    int beerStarts = 0;
    int binStarts = 0;
    std::vector<std::pair<double, double>> batonHits;  // direction, knockdown chance

    VovadState state() const override { return stateValue; }
    double facing() const override { return facingValue; }
    void setFacing(double facing) override { facingValue = facing; }
    bool isFightControlled() const override { return fightControlled; }
    VovadBeerBeat beerBeat() const override { return beer; }
    VovadTrashBinBeat trashBinBeat() const override { return bin; }
    bool canBeginWorldObjectInteraction() const override { return mayInteract; }
    bool beginBeerBottleSequence() override {
        ++beerStarts;
        if (!acceptsStarts) return false;
        stateValue = VovadState::beer;
        beer = VovadBeerBeat::pickup;
        return true;
    }
    bool beginTrashBinSequence() override {
        ++binStarts;
        if (!acceptsStarts) return false;
        stateValue = VovadState::trashBin;
        bin = VovadTrashBinBeat::ready;
        return true;
    }
    bool applyPoliceBatonHit(double direction, double knockdownChance) override {
        batonHits.emplace_back(direction, knockdownChance);
        return acceptsHits;
    }
};

template <class Base>
class RazorDouble : public Base, public RazorWorldObjectFighting {
public:
    RazorState stateValue = RazorState::idle;
    double facingValue = 1;
    bool fightControlled = false;
    RazorBatonBeat baton = RazorBatonBeat::ready;
    RazorTrashBinBeat bin = RazorTrashBinBeat::ready;
    RazorTrashSearchBeat search = RazorTrashSearchBeat::ready;
    bool mayInteract = true;
    bool acceptsStarts = true;
    bool acceptsCatches = true;
    std::vector<RazorState> starts;                     // the state each accepted start entered
    std::vector<double> catchOffers;                    // directions
    std::vector<double> bottleHits;                     // directions
    std::vector<std::pair<double, double>> binHits;     // direction, knockdown chance
    std::vector<double> facingAtBinHit;

    RazorState state() const override { return stateValue; }
    double facing() const override { return facingValue; }
    void setFacing(double facing) override { facingValue = facing; }
    bool isFightControlled() const override { return fightControlled; }
    RazorBatonBeat batonBeat() const override { return baton; }
    RazorTrashBinBeat trashBinBeat() const override { return bin; }
    RazorTrashSearchBeat trashSearchBeat() const override { return search; }
    bool canBeginWorldObjectInteraction() const override { return mayInteract; }
    bool beginBeerBottleSequence() override { return start(RazorState::beer); }
    bool beginPoliceBatonSequence() override {
        baton = RazorBatonBeat::ready;
        return start(RazorState::baton);
    }
    bool beginTrashBinSequence() override {
        bin = RazorTrashBinBeat::ready;
        return start(RazorState::trashBin);
    }
    bool beginTrashSearchSequence() override {
        search = RazorTrashSearchBeat::ready;
        return start(RazorState::trashSearch);
    }
    bool beginBeerBottleCatchSequence(double direction) override {
        catchOffers.push_back(direction);
        if (!acceptsCatches) return false;
        stateValue = RazorState::beer;
        return true;
    }
    bool applyBeerBottleHit(double direction) override {
        bottleHits.push_back(direction);
        return true;
    }
    bool applyTrashBinHit(double direction, double knockdownChance) override {
        binHits.emplace_back(direction, knockdownChance);
        facingAtBinHit.push_back(facingValue);
        return true;
    }

private:
    bool start(RazorState state) {
        if (!acceptsStarts) return false;
        stateValue = state;
        starts.push_back(state);
        return true;
    }
};

// One frame of the display clock, and where the props suites stand the fighters: Vovad, and Razor within
// a throw's reach of him (a bottle flies 176 points, a bin 182, before they come down).
inline constexpr double frameTime = 1.0 / 60;
inline const DesktopRect vovadSpot{300, 40, 100, 80};
inline const DesktopRect razorInRange{500, 40, 100, 80};

// Registers each double type as its fighter's class once.
template <class Vovad, class Razor>
bool registerFighterDoubles() {
    static const bool registered = [] {
        namespace M = GlimmetWorldObjectModelClasses;
        return M::registerClass<Vovad>(NeonGauntletWorldObjectKeys::vovad) &&
               M::registerClass<Razor>(NeonGauntletWorldObjectKeys::razor);
    }();
    return registered;
}

}  // namespace glimmets::testsupport
