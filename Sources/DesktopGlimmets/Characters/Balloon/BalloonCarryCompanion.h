#pragma once

#include "Runtime/Windowing/GlimmetHostCompanion.h"

#include <functional>

namespace glimmets {

// A balloon carrying a creature: while carried, collisions pass the creature by; while rising, it
// steps every frame and climbs until its panel reaches the top of the visible frame, then sinks
// gently. The balloon's carry attaches it to the creature it picks up.
class BalloonCarryCompanion final : public GlimmetHostCompanion {
public:
    static constexpr double riseSpeed = 110;
    static constexpr double topSpeed = -40;
    static constexpr double topMargin = 2;

    // The creature's carry, attached on first use.
    static BalloonCarryCompanion& of(GlimmetWindowController& host);

    bool isBalloonCarried() const { return isBalloonCarried_; }
    void setBalloonCarried(bool carried) { isBalloonCarried_ = carried; }
    bool isBalloonRising() const { return isBalloonRising_; }
    void setBalloonRising(bool rising) { isBalloonRising_ = rising; }
    // Called at the end of every full frame that stepped, while set.
    void setOnBalloonCarryFrame(std::function<void()> callback) { onBalloonCarryFrame_ = std::move(callback); }

    bool carriesCreature(const GlimmetWindowController&) const override { return isBalloonCarried_; }
    bool requiresRealtimeStep(const GlimmetWindowController&) const override { return isBalloonRising_; }
    void beforeModelStep(GlimmetWindowController& host) override;
    void frameDidEnd(GlimmetWindowController&) override {
        if (onBalloonCarryFrame_) onBalloonCarryFrame_();
    }

private:
    bool isBalloonCarried_ = false;
    bool isBalloonRising_ = false;
    std::function<void()> onBalloonCarryFrame_;
};

}  // namespace glimmets
