#pragma once

#include "Characters/Walker/ClickBlinkWalkerModel.h"

#include <functional>

namespace glimmets {

using JohnStickState = WalkerState;

struct JohnStickTuning {
    static constexpr int walkFrameCount = 6;

    double gravity = -1700;
    double walkSpeed = 38;
    double idleDuration = 2.2;
    double walkDuration = 3.4;
    double walkFrameDuration = 0.12;
    double landingDuration = 0.4;
    double airDragPerSecond = 0.02;
    GlimmetAmbientBlinkTuning ambientBlink{.minOpenInterval = 2.8, .maxOpenInterval = 6.5, .closedDuration = 0.14};

    WalkerTuning walker() const { return {gravity, walkSpeed, idleDuration, landingDuration, airDragPerSecond}; }
    WalkerRules rules() const {
        return {.walkClock = WalkerRules::WalkClock::perWalk,
                .walkFrameDuration = walkFrameDuration,
                .walkFrameCount = walkFrameCount,
                .walkDuration = walkDuration,
                .flightWallHitTurns = false,
                .landingShowsProgress = true,
                .ambientBlink = ambientBlink};
    }
    bool operator==(const JohnStickTuning&) const = default;
};

// JohnStick: a stick figure that idles, sets off on walks of a set length in a freshly drawn direction,
// blinks now and then while idle and shuts his eyes for a moment when clicked (a walk goes on after
// it). A side hit in flight does not turn him.
class JohnStickModel final : public ClickBlinkWalkerModel {
public:
    static constexpr const char* speciesID = "john-stick";

    // chooseFacing: its sign is the direction of each walk (by default ±1 with equal chance);
    // randomBlinkInterval: the idle blink's open intervals (by default uniform within the tuning's).
    // He starts facing right.
    explicit JohnStickModel(const JohnStickTuning& tuning = {}, std::function<double()> chooseFacing = nullptr,
                            std::function<double()> randomBlinkInterval = nullptr)
        : ClickBlinkWalkerModel(tuning.walker(), tuning.rules(), 1,
                                {chooseFacing ? std::move(chooseFacing) : randomFacing,
                                 std::move(randomBlinkInterval)}),
          tuning_(tuning) {}

    const JohnStickTuning& tuning() const { return tuning_; }
    // The click blink's time left.
    double clickBlinkRemaining() const { return reactionRemaining(); }

private:
    JohnStickTuning tuning_;
};

}  // namespace glimmets
