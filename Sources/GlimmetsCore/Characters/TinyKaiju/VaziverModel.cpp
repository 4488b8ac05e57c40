#include "VaziverModel.h"

#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <utility>

namespace glimmets {

VaziverTuning::VaziverTuning(double gravity, double walkSpeed, double idleDuration, double walkDuration,
                             double landingDuration, double walkFrameDuration, double airDragPerSecond,
                             double ambientPersonalityChance, double personalityCooldown,
                             double standStillPersonalityMinDelay, double standStillPersonalityMaxDelay)
    : TinyKaijuPlainTuning(TinyKaijuPlainTuning::cleaned(
          {.gravity = gravity, .walkSpeed = walkSpeed, .idleDuration = idleDuration, .walkDuration = walkDuration,
           .walkFrameDuration = walkFrameDuration, .landingDuration = landingDuration,
           .airDragPerSecond = airDragPerSecond},
          catalogueValues)),
      TinyKaijuPersonalityTuning(TinyKaijuPersonalityTuning::cleaned(ambientPersonalityChance, personalityCooldown,
                                                                     standStillPersonalityMinDelay,
                                                                     standStillPersonalityMaxDelay)) {}

VaziverModel::VaziverModel(const VaziverTuning& tuning, UnitRandom randomUnit, const UnitRandom& facingCoin)
    : TinyKaijuDeskPropPlayer(tuning, VaziverActions::clickAction, true,
                     facingFromUnit(facingCoin ? facingCoin() : motion::systemUnitRandom()),
                     TinyKaijuPersonality{tuning,
                                          TinyKaijuPersonality::indices(VaziverActions::ambientRoster),
                                          static_cast<int>(VaziverActions::fallbackPose), tuning.walkDuration,
                                          std::move(randomUnit)}) {}

std::optional<VaziverAction> VaziverModel::lastAmbientAction() const {
    if (const auto index = lastAmbientActionIndex()) return static_cast<VaziverAction>(*index);
    return std::nullopt;
}

bool VaziverModel::beginPencilBiteFromObject() { return startActionFromObject(VaziverAction::pencilBite); }

bool VaziverModel::beginOrContinueWorldObjectApproach(double horizontalDirection) {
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
