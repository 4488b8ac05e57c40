#pragma once

#include "Hosting/GlimmetStateBehavior.h"

#include <cstdint>
#include <functional>
#include <string>

namespace glimmets {

enum class SleeperState : std::uint8_t { sleeping, drowsy, grabbed, flying };

struct SleeperTuning {
    double gravity = -1700;         // pt/s² while flying
    double drowsyDuration = 1.2;    // s awake after a landing
    double airDragPerSecond = 0.02; // share of the sideways speed lost per second while flying

    bool operator==(const SleeperTuning&) const = default;
};

// The Sleeper: sleeps where it is put and never walks. Thrown or knocked it flies; after every landing it
// stays drowsy for a moment, reports the landing once with a new occurrence id, and falls asleep again.
// Main thread only.
class SleeperModel final : public GlimmetBodyBehavior<SleeperState> {
public:
    using OccurrenceIDMaker = std::function<std::string()>;
    using LandingCallback = std::function<void(const std::string& occurrenceID)>;

    static constexpr const char* speciesID = "sleeper";

    // Without an id maker each landing gets a new UUID.
    explicit SleeperModel(const SleeperTuning& tuning = {}, OccurrenceIDMaker landingOccurrenceID = nullptr,
                          LandingCallback onLandingBegan = nullptr);

    const SleeperTuning& tuning() const { return tuning_; }
    double drowsyElapsed() const { return drowsyElapsed_; }

    // GlimmetBehavior
    bool isHeld() const override { return false; }
    // Asleep or drowsy shows the landed pose.
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    // Only a flying Sleeper lands; each landing is reported once.
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override;

private:
    SleeperTuning tuning_;
    double drowsyElapsed_ = 0;
    OccurrenceIDMaker landingOccurrenceID_;
    LandingCallback onLandingBegan_;
};

}  // namespace glimmets
