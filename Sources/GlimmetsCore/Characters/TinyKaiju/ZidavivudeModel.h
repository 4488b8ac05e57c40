#pragma once

#include "Characters/TinyKaiju/TinyKaijuWalkerModel.h"
#include "Characters/TinyKaiju/ZidavivudeAction.h"

namespace glimmets {

using ZidavivudeState = TinyKaijuState;

struct ZidavivudeTuning
    : TinyKaijuPlainTuningOf<TinyKaijuPlainTuning{-1700, 22, 2.0, 2.4, 0.14, 0.32, 0.02}, 3> {
    static constexpr int flutterFrameCount = 6;
    using TinyKaijuPlainTuningOf::TinyKaijuPlainTuningOf;
};

// The glowing kaiju: the walker template exactly, with three actions, all on its menu.
class ZidavivudeModel final
    : public TinyKaijuPlainModel<ZidavivudeAction, ZidavivudeTuning, ZidavivudeActions::clickAction> {
public:
    using TinyKaijuPlainModel::TinyKaijuPlainModel;
};

}  // namespace glimmets
