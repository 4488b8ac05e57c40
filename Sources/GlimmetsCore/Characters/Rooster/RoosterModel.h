#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Hosting/GlimmetFloorWalkerModel.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace glimmets {

enum class RoosterState : std::uint8_t {
    idle,
    walking,
    runningInPlace,
    dawnProtocolGag,
    feedBucketGag,
    grabbed,
    flying,
    landing,
};

// The crow, phase by phase.
enum class RoosterDawnProtocolPhase : std::uint8_t { alert, charge, build, blast, spent };
inline constexpr std::array<RoosterDawnProtocolPhase, 5> allRoosterDawnProtocolPhases{
    RoosterDawnProtocolPhase::alert, RoosterDawnProtocolPhase::charge, RoosterDawnProtocolPhase::build,
    RoosterDawnProtocolPhase::blast, RoosterDawnProtocolPhase::spent};

// The feed-bucket gag, phase by phase; its flying is a drawn beat, not a flight.
enum class RoosterFeedBucketPhase : std::uint8_t { setup, dunk, hideWalk, flying, landing };
inline constexpr std::array<RoosterFeedBucketPhase, 5> allRoosterFeedBucketPhases{
    RoosterFeedBucketPhase::setup, RoosterFeedBucketPhase::dunk, RoosterFeedBucketPhase::hideWalk,
    RoosterFeedBucketPhase::flying, RoosterFeedBucketPhase::landing};

// The Rooster's constants. Made through `make`, which keeps every duration, count and distance usable;
// `catalogue()` is what the catalogue passes. Times in seconds, speeds in points per second, y up.
struct RoosterTuning {
    static constexpr std::array<int, 4> runCycleSheetIndices{0, 1, 2, 3};
    static constexpr int walkFrameCount = 4;

    double gravity = -1700;
    double walkSpeed = 30;
    double idleDuration = 2.2;
    double walkDuration = 3.2;
    double landingDuration = 0.35;
    double runFrameDuration = 0.065;
    int runFrameCount = static_cast<int>(runCycleSheetIndices.size());
    double walkFrameDuration = 0.14;
    double airDragPerSecond = 0.02;
    GlimmetAmbientBlinkTuning ambientBlink{2.8, 6.5, 0.14};
    double dawnProtocolAlertDuration = 0.35;
    double dawnProtocolChargeDuration = 0.4;
    double dawnProtocolBuildDuration = 0.45;
    double dawnProtocolBlastDuration = 0.7;
    double dawnProtocolSpentDuration = 0.8;
    double feedBucketSetupDuration = 0.45;
    double feedBucketDunkDuration = 0.55;
    double feedBucketHideWalkDistance = 100;
    double feedBucketHideWalkSpeed = 90;
    double feedBucketFlyingDuration = 0.55;
    double feedBucketLandingDuration = 0.9;

    // The tuning with the counts, gag durations and hide walk kept in range: at least one run frame, walk
    // frames and gag phases of 0.01 s or more, a hide walk of more than 1 point at more than 1 point/s.
    static RoosterTuning make(RoosterTuning given);
    static RoosterTuning catalogue() { return make({}); }
    // How long a dawn-protocol or feed-bucket phase lasts (the hide walk has no duration: 0).
    double duration(RoosterDawnProtocolPhase phase) const;
    double duration(RoosterFeedBucketPhase phase) const;

    bool operator==(const RoosterTuning&) const = default;
};

// The gag canvas the art was first laid out on (140 × 168); the view draws every pose on the rooster's
// shared pose canvas instead.
namespace RoosterGagCanvas {
inline constexpr double width = 140;
inline constexpr double height = 168;
inline constexpr DesktopSize designSize{width, height};
DesktopSize uniformDisplaySize(double pixelScale);
}  // namespace RoosterGagCanvas

// The Rooster: short walks between idle pauses, a run-in-place mode that survives throws and the crow,
// and two gags from its menu (the dawn-protocol crow and the tactical feed bucket). The run cycle's
// clock is advanced by the view, once per display frame. Main thread only.
class RoosterModel final : public GlimmetFloorWalkerModel, public GlimmetStandStillSwitch {
public:
    static constexpr std::string_view speciesID = "rooster";

    // Empty sources take their defaults: a facing of +1 or -1 with equal chance, blink intervals drawn
    // uniformly from the tuning's range.
    explicit RoosterModel(const RoosterTuning& tuning = RoosterTuning::catalogue(), FacingChooser chooseFacing = {},
                          IntervalSource randomBlinkInterval = {});

    RoosterState state() const { return state_; }
    RoosterDawnProtocolPhase dawnProtocolPhase() const { return dawnPhase_; }
    RoosterFeedBucketPhase feedBucketPhase() const { return feedPhase_; }
    bool isRunInPlaceEnabled() const { return runInPlace_; }
    const RoosterTuning& tuning() const { return tuning_; }
    double feedBucketHideWalkDistance() const { return hideWalkDistance_; }
    bool isRunningInPlace() const { return state_ == RoosterState::runningInPlace; }
    bool isDawnProtocolActive() const { return state_ == RoosterState::dawnProtocolGag; }
    bool isFeedBucketGagActive() const { return state_ == RoosterState::feedBucketGag; }

    // The frames the view draws.
    int walkFrame() const;
    int runFrame() const;
    int runSheetIndex() const;
    double runCyclePhase() const;  // 0 up to 1 over one run cycle
    // Only while running in place: the run clock, wrapped to one cycle. The view calls it every frame.
    void advanceRunAnimation(double deltaTime);

    // The run-in-place mode: turning it off always succeeds; turning it on is refused during a gag and
    // turns Stand Still off.
    bool setRunInPlaceEnabled(bool enabled);
    bool toggleRunInPlace() { return setRunInPlaceEnabled(!runInPlace_); }
    // Both start from idle, walking or running in place only.
    bool startDawnProtocolGag();
    void cancelDawnProtocolGag();
    // Turns run in place and Stand Still off and faces a random way.
    bool startFeedBucketGag();
    void cancelFeedBucketGag();

    // GlimmetBehavior
    bool isAirborne() const override { return state_ == RoosterState::flying; }
    bool isHeld() const override { return state_ == RoosterState::grabbed; }
    bool wantsGroundMotion() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    DesktopPoint step(double deltaTime) override;
    // From flight, and straight from the hand too.
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override;

    // GlimmetStandStillControlling: turning it on stops a walk. Any non-zero drag direction turns it.
    void setStandStillEnabled(bool enabled) override;

private:
    void enterLanding() override { enter(RoosterState::landing); }
    void turnAtWall() override;
    void enter(RoosterState next);
    // Running in place when the mode is on (Stand Still off, velocity zero), else idle.
    void enterRestingState();
    void advanceDawnProtocol(double dt);
    DesktopPoint advanceFeedBucket(double dt);
    double runCycleLength() const { return tuning_.runFrameDuration * tuning_.runFrameCount; }

    RoosterTuning tuning_;
    RoosterState state_ = RoosterState::idle;
    RoosterDawnProtocolPhase dawnPhase_ = RoosterDawnProtocolPhase::alert;
    RoosterFeedBucketPhase feedPhase_ = RoosterFeedBucketPhase::setup;
    bool runInPlace_ = false;
    double stateElapsed_ = 0;
    double runAnimationElapsed_ = 0;
    double walkElapsed_ = 0;
    double hideWalkDistance_ = 0;
};

}  // namespace glimmets
