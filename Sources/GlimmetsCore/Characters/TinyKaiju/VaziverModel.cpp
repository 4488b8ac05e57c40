/*
 * Puts Vaziver on the desk-prop player over the personality model and adds a one-step hold on its
 * walk. An accepted approach to the pencil sets the hold. Each step moves the hold into
 * heldThisStep_, which walkHeldOpen reports to the base steps, and clears it, so it must be
 * renewed before every step.
 */
#include "VaziverModel.h"

#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <utility>

namespace glimmets {

// The personality gets the cleaned personality fields, the cleaned walk duration and the decision
// generator. The facing coin is drawn separately and only once.
VaziverModel::VaziverModel(const VaziverTuning& tuning, UnitRandom randomUnit, const UnitRandom& facingCoin)
    : TinyKaijuDeskPropPlayer(tuning, VaziverActions::clickAction, true,
                     facingFromUnit(facingCoin ? facingCoin() : motion::systemUnitRandom()),
                     TinyKaijuPersonality::of(tuning.cleaned().personality, VaziverActions::ambientRoster,
                                              VaziverActions::fallbackPose, tuning.cleaned().walk.walkDuration,
                                              std::move(randomUnit))) {}

std::optional<VaziverAction> VaziverModel::lastAmbientAction() const {
    // The stored index is the enumeration value, since the table follows declaration order.
    if (const auto index = lastAmbientActionIndex()) return static_cast<VaziverAction>(*index);
    return std::nullopt;
}

bool VaziverModel::beginPencilBiteFromObject() { return startActionFromObject(VaziverAction::pencilBite); }

bool VaziverModel::beginOrContinueWorldObjectApproach(double horizontalDirection) {
    // A refused approach leaves the hold unchanged.
    if (!TinyKaijuDeskPropPlayer::beginOrContinueWorldObjectApproach(horizontalDirection)) return false;
    setHoldWalkForApproach(true);
    return true;
}

DesktopPoint VaziverModel::step(double deltaTime) {
    // Read and cleared first, whatever the step does.
    heldThisStep_ = std::exchange(holdWalkForApproach_, false);
    return TinyKaijuModel::step(deltaTime);
}

}  // namespace glimmets
