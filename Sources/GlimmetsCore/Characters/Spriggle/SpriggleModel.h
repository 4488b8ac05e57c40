#pragma once

#include "Characters/Walker/ClickBlinkWalkerModel.h"

#include <functional>

namespace glimmets {

using SpriggleState = WalkerState;

struct SpriggleTuning {
    double gravity = -1700;
    double walkSpeed = 34;
    double idleDuration = 1.8;
    double walkDuration = 2.6;
    double landingDuration = 0.38;
    double airDragPerSecond = 0.02;
    GlimmetAmbientBlinkTuning ambientBlink{.minOpenInterval = 2.8, .maxOpenInterval = 6.5, .closedDuration = 0.14};

    WalkerTuning walker() const { return {gravity, walkSpeed, idleDuration, landingDuration, airDragPerSecond}; }
    WalkerRules rules() const {
        return {.walkDuration = walkDuration,
                .flightWallHitTurns = false,
                .landingShowsProgress = true,
                .ambientBlink = ambientBlink};
    }
    bool operator==(const SpriggleTuning&) const = default;
};

// Spriggle, the clay sprout: rests, then glides off on walks of a set length in a freshly chosen
// direction (it has no walk frames), blinks now and then while resting and shuts its eyes for a
// moment when clicked (a walk goes on the same way after it). A side hit in flight does not turn it.
// Only a held Spriggle is let go into flight: a push leaves a resting one where it is. A lost support
// (a vanished panel it stood on, or the spot above the floor where a first spawn appears) drops it
// from any state on the ground, so it never hovers.
class SpriggleModel final : public ClickBlinkWalkerModel {
public:
    static constexpr const char* speciesID = "spriggle";

    // chooseFacing: its sign is the direction of each walk after a rest (by default ±1 with equal
    // chance); randomBlinkInterval: the resting blink's open intervals (by default uniform within the
    // tuning's). It starts facing right.
    explicit SpriggleModel(const SpriggleTuning& tuning = {}, std::function<double()> chooseFacing = nullptr,
                           std::function<double()> randomBlinkInterval = nullptr)
        : ClickBlinkWalkerModel(tuning.walker(), tuning.rules(), 1,
                                {chooseFacing ? std::move(chooseFacing) : randomFacing,
                                 std::move(randomBlinkInterval)}),
          tuning_(tuning) {}

    const SpriggleTuning& tuning() const { return tuning_; }
    // The click blink's time left.
    double clickBlinkRemaining() const { return reactionRemaining(); }

    // Acts only while grabbed.
    void release(DesktopPoint velocity) override {
        if (state() == SpriggleState::grabbed) WalkerModel::release(velocity);
    }
    void leaveSupport() override {
        if (state() != SpriggleState::flying) WalkerModel::release({});
    }

private:
    SpriggleTuning tuning_;
};

}  // namespace glimmets
