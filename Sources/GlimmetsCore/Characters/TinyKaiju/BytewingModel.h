#pragma once

#include "Characters/TinyKaiju/BytewingAction.h"
#include "Characters/TinyKaiju/TinyKaijuWalkerModel.h"

namespace glimmets {

using BytewingState = TinyKaijuState;

using BytewingTuning = TinyKaijuPlainTuningOf<
    TinyKaijuPlainTuning{.gravity = -1700, .walkSpeed = 18, .idleDuration = 2.2,
                         .walkDuration = 2.4, .walkFrameDuration = 0.14, .landingDuration = 0.32,
                         .airDragPerSecond = 0.02},
    6>;

// The little dragon: the walker template exactly, with a wing stretch (its click) and a fire breath,
// both on its menu; it never starts an action by itself.
class BytewingModel final
    : public TinyKaijuPlainModel<BytewingAction, BytewingTuning, BytewingActions::clickAction> {
public:
    using TinyKaijuPlainModel::TinyKaijuPlainModel;
};

}  // namespace glimmets
