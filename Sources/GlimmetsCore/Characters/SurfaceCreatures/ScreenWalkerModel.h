#pragma once

#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetClickReacting.h"
#include "Motion/MotionMath.h"

#include <cstdint>
#include <string_view>

namespace glimmets {

enum class ScreenWalkerState : std::uint8_t { idle, wiggling, flipping, grabbed, flying };

struct ScreenWalkerTuning {
    double gravity = -1700;
    double airDragPerSecond = 0.02;
    double crawlSpeed = 44;
    double wigglePeriod = 0.36;
    double crawlDuration = 2.2;
    double pauseDuration = 1.5;

    bool operator==(const ScreenWalkerTuning&) const = default;
};

// The Screen Walker caterpillar. Clinging to the screen surface (where it was put, or a side or the
// ceiling it was thrown at) it crawls straight down; once the host reports the floor it crawls along
// it, pauses and crawls on in a random direction, turning at the sides. A click flips it for a moment.
class ScreenWalkerModel final : public GlimmetBehavior, public GlimmetClickReacting {
public:
    static constexpr std::string_view speciesID = "screenwalker";
    static constexpr double clickFlipDuration = 0.6;

    // The random source picks the floor direction after a pause or a report of the floor.
    explicit ScreenWalkerModel(const ScreenWalkerTuning& tuning = {}, UnitRandom random = motion::systemUnitRandom)
        : tuning_(tuning), random_(std::move(random)) {}

    ScreenWalkerState state() const { return state_; }
    DesktopPoint velocity() const { return velocity_; }
    const ScreenWalkerTuning& tuning() const { return tuning_; }
    // The screen side it last clung to: +1 right, -1 left.
    double wallFacing() const { return wallFacing_; }
    double floorFacing() const { return floorFacing_; }
    // Clinging to the screen surface and crawling down; false once on the floor.
    bool isOnWall() const { return isOnWall_; }
    // 0 up to 1 through one wiggle while crawling; 0 otherwise.
    double wigglePhase() const;

    // Only while pausing or crawling: flips, then resumes that state.
    bool beginClickFlip();
    // The host's report after each frame pass that moved the panel: true at the floor.
    void observeFloor(bool atFloor);

    bool isAirborne() const override { return state_ == ScreenWalkerState::flying; }
    bool isHeld() const override { return false; }
    bool wantsGroundMotion() const override { return state_ == ScreenWalkerState::wiggling; }
    bool isParachuteVisible() const override { return false; }
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    void hitCeiling() override;
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override;

    bool reactToClick() override { return beginClickFlip(); }

private:
    void cling();
    void beginFloorCrawl(bool afterThrow);
    void resetClocks();

    ScreenWalkerState state_ = ScreenWalkerState::wiggling;
    DesktopPoint velocity_;
    ScreenWalkerTuning tuning_;
    UnitRandom random_;
    double wallFacing_ = -1;
    double floorFacing_ = 1;
    bool isOnWall_ = true;
    double wiggleElapsed_ = 0;
    double crawlElapsed_ = 0;
    double pauseElapsed_ = 0;
    double flipElapsed_ = 0;
    ScreenWalkerState resumeAfterFlip_ = ScreenWalkerState::wiggling;
    double throwDx_ = 0;
};

}  // namespace glimmets
