#pragma once

#include "Characters/Bouncer/BouncerModel.h"

namespace glimmets {

using BallState = BouncerState;

// The family's tuning with the Ball's own values as the defaults.
struct BallTuning : BouncerTuning {
    BallTuning()
        : BouncerTuning{.bounce = 0.62, .minBounceSpeed = 110, .wallBounce = 0.55, .ceilingBounce = 0.38,
                        .airDragPerSecond = 0.015} {}
};

// The Ball: a bouncy toy grabbed at the first touch and thrown; it bounces off the floor, the sides and
// the ceiling while in flight and rests when a floor bounce gets too slow. The sea lion's act and the
// cannon take it over. Coming to rest leaves its sideways speed, which no longer moves it.
class BallModel final : public BouncerModel {
public:
    static constexpr const char* speciesID = "ball";

    explicit BallModel(const BallTuning& tuning = {})
        : BouncerModel(tuning, {.contactsInAnyState = false, .restKeepsHorizontalSpeed = true}) {}
};

}  // namespace glimmets
