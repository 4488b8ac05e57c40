#include "VodizadaModel.h"

#include "WorldObjects/GlimmetWorldObjectKind.h"

namespace glimmets {

VodizadaTuning::VodizadaTuning(double gravity, double walkSpeed, double idleDuration, double landingDuration,
                               double airDragPerSecond, double walkFrameDuration)
    : gravity(gravity),
      walkSpeed(walkSpeed),
      idleDuration(idleDuration),
      landingDuration(landingDuration),
      airDragPerSecond(airDragPerSecond),
      walkFrameDuration(TinyKaijuTuningRules::atLeast(walkFrameDuration, TinyKaijuTuningRules::minimumFrameDuration)) {}

TinyKaijuWalkerTuning VodizadaTuning::walkerTuning() const {
    return {.gravity = gravity, .walkSpeed = walkSpeed, .idleDuration = idleDuration,
            .walkFrameDuration = walkFrameDuration, .landingDuration = landingDuration,
            .airDragPerSecond = airDragPerSecond};
}

VodizadaModel::VodizadaModel(const VodizadaTuning& tuning, const UnitRandom& facingCoin)
    : TinyKaijuDeskPropPlayer(tuning, VodizadaActions::clickAction, false,
                     facingFromUnit(facingCoin ? facingCoin() : motion::systemUnitRandom())) {}

bool VodizadaModel::beginMugMayhemFromObject() { return startActionFromObject(VodizadaAction::mugMayhem); }

bool VodizadaModel::beginCoffeeChaosFromObject() {
    // The coffee prop plays the mug scene too, not the menu's coffee chaos.
    return beginMugMayhemFromObject();
}

}  // namespace glimmets
