#pragma once

#include "Characters/TinyKaiju/BytewingAction.h"
#include "Characters/TinyKaiju/TinyKaijuWalkerModel.h"

namespace glimmets {

using BytewingState = TinyKaijuState;

// Bytewing's tuning: the arguments in field order, cleaned with its catalogue values as fallbacks.
struct BytewingTuning : TinyKaijuPlainTuning {
    static constexpr int walkFrameCount = 6;
    static constexpr TinyKaijuPlainTuning catalogueValues{-1700, 18, 2.2, 2.4, 0.14, 0.32, 0.02};

    explicit BytewingTuning(double gravity = catalogueValues.gravity, double walkSpeed = catalogueValues.walkSpeed,
                            double idleDuration = catalogueValues.idleDuration,
                            double walkDuration = catalogueValues.walkDuration,
                            double walkFrameDuration = catalogueValues.walkFrameDuration,
                            double landingDuration = catalogueValues.landingDuration,
                            double airDragPerSecond = catalogueValues.airDragPerSecond)
        : TinyKaijuPlainTuning(cleaned({gravity, walkSpeed, idleDuration, walkDuration, walkFrameDuration,
                                        landingDuration, airDragPerSecond},
                                       catalogueValues)) {}
};

// The little dragon: the walker template exactly, with a wing stretch (its click) and a fire breath,
// both on its menu; it never starts an action by itself.
class BytewingModel final : public TinyKaijuModel<BytewingAction, BytewingTuning> {
public:
    // `randomUnit` is drawn once, for the facing (below 0.5 or not finite: left); the system
    // generator by default.
    explicit BytewingModel(const BytewingTuning& tuning = BytewingTuning(), const UnitRandom& randomUnit = nullptr)
        : TinyKaijuModel(tuning, BytewingActions::clickAction, true,
                         facingFromUnit(randomUnit ? randomUnit() : motion::systemUnitRandom())) {}
};

}  // namespace glimmets
