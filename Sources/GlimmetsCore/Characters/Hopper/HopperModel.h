#pragma once

#include "Characters/Bouncer/BouncerModel.h"

namespace glimmets {

using HopperState = BouncerState;

// The family's tuning with the Hopper's own values as the defaults.
struct HopperTuning : BouncerTuning {
    HopperTuning()
        : BouncerTuning{.bounce = 0.58, .minBounceSpeed = 120, .wallBounce = 0.4, .ceilingBounce = 0.35,
                        .airDragPerSecond = 0.02} {}
};

// The Hopper: a bouncing creature without legs that rests until thrown, knocked or bumped, then bounces
// until a floor impact is too slow. The sea lion's ball act takes it under control. Its side and
// ceiling rules act in any state, and coming to rest keeps its sideways speed.
class HopperModel final : public BouncerModel {
public:
    static constexpr const char* speciesID = "hopper";

    explicit HopperModel(const HopperTuning& tuning = {})
        : BouncerModel(tuning, {.contactsInAnyState = true, .restKeepsHorizontalSpeed = true}) {}
};

}  // namespace glimmets
