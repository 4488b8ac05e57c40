#pragma once

#include "Characters/Bouncer/BouncerModel.h"

namespace glimmets {

using BallState = BouncerState;

struct BallTuning {
    double gravity = -1700;
    double bounce = 0.62;
    double minBounceSpeed = 110;
    double wallBounce = 0.55;
    double ceilingBounce = 0.38;
    double airDragPerSecond = 0.015;

    BouncerTuning bouncer() const { return {gravity, bounce, minBounceSpeed, wallBounce, ceilingBounce, airDragPerSecond}; }
    bool operator==(const BallTuning&) const = default;
};

// The Ball: a bouncy toy grabbed at the first touch and thrown; it bounces off the floor, the sides and
// the ceiling while in flight and rests when a floor bounce gets too slow. The sea lion's act and the
// cannon take it over. Coming to rest leaves its sideways speed, which no longer moves it.
class BallModel final : public BouncerModel {
public:
    static constexpr const char* speciesID = "ball";

    explicit BallModel(const BallTuning& tuning = {})
        : BouncerModel(tuning.bouncer(), {.contactsInAnyState = false, .restKeepsHorizontalSpeed = true}),
          tuning_(tuning) {}

    const BallTuning& tuning() const { return tuning_; }

private:
    BallTuning tuning_;
};

}  // namespace glimmets
