/*
 * Builds Vodizada's cleaned tuning, its walker fields, its model's constructor and its two prop
 * entry points. Both entry points go through startActionFromObject with mug mayhem.
 */
#include "VodizadaModel.h"

#include "WorldObjects/GlimmetWorldObjectKind.h"

namespace glimmets {

// Only walkFrameDuration is touched: it is raised to the shared minimum. Every other field is
// copied as given.
VodizadaTuning VodizadaTuning::cleaned() const {
    VodizadaTuning clean = *this;
    clean.walkFrameDuration =
        TinyKaijuTuningRules::atLeast(walkFrameDuration, TinyKaijuTuningRules::minimumFrameDuration);
    return clean;
}

TinyKaijuWalkerTuning VodizadaTuning::walkerTuning() const { return TinyKaijuTuningRules::walkerFields(*this); }

// The facing takes one unit draw, from the given coin if set and otherwise from the system
// generator. facingFromUnit turns that draw into a side.
VodizadaModel::VodizadaModel(const VodizadaTuning& tuning, const UnitRandom& facingCoin)
    : TinyKaijuDeskPropPlayer(tuning, VodizadaActions::clickAction, false,
                     facingFromUnit(facingCoin ? facingCoin() : motion::systemUnitRandom())) {}

bool VodizadaModel::beginMugMayhemFromObject() { return startActionFromObject(VodizadaAction::mugMayhem); }

bool VodizadaModel::beginCoffeeChaosFromObject() {
    // The coffee prop plays the mug scene too, not the menu's coffee chaos.
    return beginMugMayhemFromObject();
}

}  // namespace glimmets
