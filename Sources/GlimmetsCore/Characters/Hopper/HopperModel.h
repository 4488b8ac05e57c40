#pragma once

#include "Characters/Bouncer/BouncerModel.h"

namespace glimmets {

using HopperState = BouncerState;

struct HopperTuning {
    double gravity = -1700;
    double bounce = 0.58;
    double minBounceSpeed = 120;
    double wallBounce = 0.4;
    double ceilingBounce = 0.35;
    double airDragPerSecond = 0.02;

    BouncerTuning bouncer() const { return {gravity, bounce, minBounceSpeed, wallBounce, ceilingBounce, airDragPerSecond}; }
    bool operator==(const HopperTuning&) const = default;
};

// The Hopper: a bouncing creature without legs that rests until thrown, knocked or bumped, then bounces
// until a floor impact is too slow. The sea lion's ball act takes it under control. Its side and
// ceiling rules act in any state, and coming to rest keeps its sideways speed.
class HopperModel final : public BouncerModel {
public:
    static constexpr const char* speciesID = "hopper";

    explicit HopperModel(const HopperTuning& tuning = {})
        : BouncerModel(tuning.bouncer(), {.contactsInAnyState = true, .restKeepsHorizontalSpeed = true}),
          tuning_(tuning) {}

    const HopperTuning& tuning() const { return tuning_; }

private:
    HopperTuning tuning_;
};

}  // namespace glimmets
