#pragma once

#include "Characters/TinyKaiju/TinyKaijuWalkerModel.h"
#include "Characters/TinyKaiju/ZidavivudeAction.h"

namespace glimmets {

using ZidavivudeState = TinyKaijuState;

// Zidavivude's tuning: the arguments in field order, cleaned with its catalogue values as fallbacks.
struct ZidavivudeTuning : TinyKaijuPlainTuning {
    static constexpr int walkFrameCount = 3;
    static constexpr int flutterFrameCount = 6;
    static constexpr TinyKaijuPlainTuning catalogueValues{-1700, 22, 2.0, 2.4, 0.14, 0.32, 0.02};

    explicit ZidavivudeTuning(double gravity = catalogueValues.gravity, double walkSpeed = catalogueValues.walkSpeed,
                              double idleDuration = catalogueValues.idleDuration,
                              double walkDuration = catalogueValues.walkDuration,
                              double walkFrameDuration = catalogueValues.walkFrameDuration,
                              double landingDuration = catalogueValues.landingDuration,
                              double airDragPerSecond = catalogueValues.airDragPerSecond)
        : TinyKaijuPlainTuning(cleaned({gravity, walkSpeed, idleDuration, walkDuration, walkFrameDuration,
                                        landingDuration, airDragPerSecond},
                                       catalogueValues)) {}
};

// The glowing kaiju: the walker template exactly, with three actions, all on its menu.
class ZidavivudeModel final : public TinyKaijuModel<ZidavivudeAction, ZidavivudeTuning> {
public:
    // `randomUnit` is drawn once, for the facing (below 0.5 or not finite: left); the system
    // generator by default.
    explicit ZidavivudeModel(const ZidavivudeTuning& tuning = ZidavivudeTuning(), const UnitRandom& randomUnit = nullptr)
        : TinyKaijuModel(tuning, ZidavivudeActions::clickAction, true,
                         facingFromUnit(randomUnit ? randomUnit() : motion::systemUnitRandom())) {}
};

}  // namespace glimmets
