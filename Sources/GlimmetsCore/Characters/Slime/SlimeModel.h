#pragma once

#include "Hosting/GlimmetStateBehavior.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace glimmets {

enum class SlimeState : std::uint8_t { idle, grabbed, airborne, sliding };

struct SlimeTuning {
    double gravity = -1700;            // pt/s² while airborne
    double airDragPerSecond = 0.02;    // share of the sideways speed lost per second while airborne
    double slideSpeed = 36;            // pt/s down a wall or from the ceiling
    int maxStains = 12;                // most stains kept at once
    DesktopSize splatSize{56, 36};     // one stain at scale 1
    double dripEvery = 48;             // drip spacing along a slide (sliding leaves none yet)
    double airborneSplatDelay = 0.18;  // s of flight before the throw's splat is due

    bool operator==(const SlimeTuning&) const = default;
};

// One stain on the screen: its rectangle at scale 1 in screen coordinates. Ids never repeat.
struct SlimeStain {
    int id = 0;
    DesktopRect frame;

    // The stain as drawn at a display scale (below 1 counts as 1): scaled about its bottom centre.
    static DesktopRect displayFrame(const DesktopRect& core, double scale);

    bool operator==(const SlimeStain&) const = default;
};

// The Slime: a blob that, once per throw, leaves a stain where it flies, after a short flight or at the
// first side wall it hits, whichever comes first. It sticks to walls and the ceiling and slides down.
// Up to maxStains stains stay (oldest dropped first) until two clicks in a row clear them or the Window
// Washer wipes them. The host commits a due splat after the tick that raised it. Main thread only.
class SlimeModel final : public GlimmetBodyBehavior<SlimeState, SlimeState::airborne> {
public:
    using OccurrenceIDMaker = std::function<std::string()>;
    using SplatCallback = std::function<void(const std::string& occurrenceID)>;

    static constexpr const char* speciesID = "slime";

    // Without an id maker each splat gets a new UUID.
    explicit SlimeModel(const SlimeTuning& tuning = {}, OccurrenceIDMaker splatOccurrenceID = nullptr,
                        SplatCallback onSplatCommitted = nullptr);

    const std::vector<SlimeStain>& stains() const { return stains_; }
    int pokeCount() const { return pokeCount_; }
    const SlimeTuning& tuning() const { return tuning_; }
    bool splatPending() const { return splatPending_; }
    double flightElapsed() const { return flightElapsed_; }

    // GlimmetBehavior
    bool isHeld() const override { return false; }
    bool wantsGroundMotion() const override { return state_ == SlimeState::sliding; }
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    DesktopPoint step(double deltaTime) override;
    // A side wall raises this flight's splat if it has none yet; both stick the Slime to slide down.
    void hitHorizontalBoundary() override;
    void hitCeiling() override;
    // A splat still pending is dropped.
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override;

    // One click without a drag; the second in a row clears the stains.
    void poke();
    void clearStains();
    // After a tick that moved the panel: a pending splat becomes a stain hanging from the panel's bottom
    // centre, and is reported.
    void commitSplat(const DesktopRect& bodyFrame);
    // Removes every stain meeting the rectangle; true when any went.
    bool wipeStains(const DesktopRect& rect);

private:
    void stick(bool raisesSplat);
    void raiseSplat();

    std::vector<SlimeStain> stains_;
    int pokeCount_ = 0;
    SlimeTuning tuning_;
    bool splatPending_ = false;
    bool didSplatThisFlight_ = false;
    double flightElapsed_ = 0;
    int nextStainID_ = 0;
    OccurrenceIDMaker splatOccurrenceID_;
    SplatCallback onSplatCommitted_;
};

}  // namespace glimmets
