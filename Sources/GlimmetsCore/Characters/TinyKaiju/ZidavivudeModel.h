#pragma once

#include "Characters/TinyKaiju/TinyKaijuWalkerModel.h"
#include "Characters/TinyKaiju/ZidavivudeAction.h"

namespace glimmets {

using ZidavivudeState = TinyKaijuState;

using ZidavivudeTuning = TinyKaijuPlainTuningOf<
    TinyKaijuPlainTuning{.gravity = -1700, .walkSpeed = 22, .idleDuration = 2.0,
                         .walkDuration = 2.4, .walkFrameDuration = 0.14, .landingDuration = 0.32,
                         .airDragPerSecond = 0.02},
    3>;

// The glowing kaiju: the walker template exactly, with three actions, all on its menu.
class ZidavivudeModel final
    : public TinyKaijuPlainModel<ZidavivudeAction, ZidavivudeTuning, ZidavivudeActions::clickAction> {
public:
    using TinyKaijuPlainModel::TinyKaijuPlainModel;
};

}  // namespace glimmets
