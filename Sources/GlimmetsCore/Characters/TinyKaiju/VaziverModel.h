#pragma once

#include "Characters/TinyKaiju/TinyKaijuDeskPropResponding.h"
#include "Characters/TinyKaiju/TinyKaijuPersonalityModel.h"
#include "Characters/TinyKaiju/VaziverAction.h"

namespace glimmets {

using VaziverState = TinyKaijuState;

// Vaziver's tuning, set by name: its walk fields, cleaned as Zozizaviro's (fallbacks 2.2, 2.4 and
// 0.16), and its personality fields.
struct VaziverTuning {
    using Walk = TinyKaijuPlainTuningOf<
        TinyKaijuPlainTuning{.gravity = -1700, .walkSpeed = 16, .idleDuration = 2.2,
                             .walkDuration = 2.4, .walkFrameDuration = 0.16, .landingDuration = 0.32,
                             .airDragPerSecond = 0.02},
        8>;
    static constexpr int walkFrameCount = Walk::walkFrameCount;

    Walk walk{};
    TinyKaijuPersonalityTuning personality{};

    VaziverTuning cleaned() const { return {.walk = walk.cleaned(), .personality = personality.cleaned()}; }
    TinyKaijuWalkerTuning walkerTuning() const { return walk.walkerTuning(); }
    bool operator==(const VaziverTuning&) const = default;
};

// The rock-munching kaiju: short timed walks, four personality poses now and then (still with Stand
// Still on), a suspicious stare on a click and a bite of its pencil. While something leads it toward
// its pencil, a walk is held open past its length for as long as the hold is renewed before each step.
class VaziverModel final
    : public TinyKaijuDeskPropPlayer<TinyKaijuModel<VaziverAction, VaziverTuning, TinyKaijuPersonalityModel>,
                                     GlimmetWorldObjectCapability::biteable> {
public:
    // `randomUnit` makes every decision (the system generator by default); the facing is a fair coin
    // of the system generator unless `facingCoin` is given (a unit draw, below 0.5 faces left).
    explicit VaziverModel(const VaziverTuning& tuning = VaziverTuning(), UnitRandom randomUnit = nullptr,
                          const UnitRandom& facingCoin = nullptr);

    std::optional<VaziverAction> lastAmbientAction() const;

    // Holds the walk open through the next step only; every step clears it, even one that moves nothing.
    void setHoldWalkForApproach(bool hold) { holdWalkForApproach_ = hold; }
    bool holdWalkForApproach() const { return holdWalkForApproach_; }

    // The pencil's entry point: the bite, only while idle or walking with Stand Still off.
    bool beginPencilBiteFromObject();

    // The walk up to the pencil also holds this step's walk open.
    bool beginOrContinueWorldObjectApproach(double horizontalDirection) override;

    DesktopPoint step(double deltaTime) override;

protected:
    bool walkHeldOpen() const override { return heldThisStep_; }

private:
    bool holdWalkForApproach_ = false;
    bool heldThisStep_ = false;
};

}  // namespace glimmets
