// The repair drone's clips and model: the clip table, the beat rotation after each rest, beats on demand,
// flight, walls, landing and contact impulses, and the hover phase.

#include "Characters/RepairDrone/RepairDroneClipPreviewClips.h"
#include "Characters/RepairDrone/RepairDroneClipPreviewModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>

namespace glimmets {
namespace {

namespace Clips = RepairDroneClipPreviewClips;
using State = RepairDroneClipPreviewState;
using Activity = RepairDroneIdleActivity;

// Rest gaps handed out in order (the last one repeats), counting the draws.
struct RestGaps {
    // Gaps are taken from the front, and only the last is kept, so it repeats. The deque must not
    // start empty.
    std::deque<double> gaps;
    int draws = 0;
    // The closure captures this, so the RestGaps must outlive every drone built from it, and draws
    // counts each call.
    RepairDroneClipPreviewModel::RestGap source() {
        return [this] {
            ++draws;
            const double gap = gaps.front();
            if (gaps.size() > 1) gaps.pop_front();
            return gap;
        };
    }
};

// Steps of 1/32 s (exact in binary, so sums land on the boundaries) for `seconds`, a multiple of 1/32.
constexpr double tick = 1.0 / 32;
// lround turns seconds into a whole number of ticks, so 2.0 − tick runs exactly 63 steps.
void run(RepairDroneClipPreviewModel& drone, double seconds) {
    for (long i = std::lround(seconds / tick); i > 0; --i) drone.step(tick);
}

// The arm cycle's 4 frames at 2 per second last 2.0 s, and the lens scan's 3 at 3 per second last
// 1.0 s. Both play once and fall back to the idle frame.
TEST(RepairDroneClipPreviewClips, ClipsAndResourceNames) {
    const GlimmetAnimationClip& arm = Clips::armCycle();
    EXPECT_EQ(arm.id.rawValue, "repair-drone-arm-cycle");
    EXPECT_EQ(arm.frames, (std::vector<std::string>{"repair-drone-arm-00", "repair-drone-arm-01",
                                                    "repair-drone-arm-02", "repair-drone-arm-03"}));
    EXPECT_EQ(arm.framesPerSecond, 2);
    EXPECT_EQ(arm.playback, GlimmetAnimationPlaybackMode::once);
    EXPECT_EQ(arm.fallbackFrameID, "repair-drone-idle");

    const GlimmetAnimationClip& lens = Clips::lensScan();
    EXPECT_EQ(lens.id.rawValue, "repair-drone-lens-scan");
    EXPECT_EQ(lens.frames,
              (std::vector<std::string>{"repair-drone-lens-00", "repair-drone-lens-01", "repair-drone-lens-02"}));
    EXPECT_EQ(lens.framesPerSecond, 3);
    EXPECT_EQ(lens.playback, GlimmetAnimationPlaybackMode::once);
    EXPECT_EQ(lens.fallbackFrameID, "repair-drone-idle");

    // The idle frame comes first, then each clip frame once, then the state frames and the
    // collection icon: twelve names in all.
    EXPECT_EQ(Clips::allResourceNames(),
              (std::vector<std::string>{"repair-drone-idle", "repair-drone-arm-00", "repair-drone-arm-01",
                                        "repair-drone-arm-02", "repair-drone-arm-03", "repair-drone-lens-00",
                                        "repair-drone-lens-01", "repair-drone-lens-02", "repair-drone-grabbed",
                                        "repair-drone-flying", "repair-drone-landing",
                                        "repair-drone-collection-icon"}));
}

// If no first gap is given, the constructor draws one. A given gap draws nothing.
TEST(RepairDroneClipPreviewModel, StartsRestingAndDrawsTheFirstGapOnlyWithoutOne) {
    RestGaps gaps{{5.5}};
    const RepairDroneClipPreviewModel drawn(gaps.source(), std::nullopt, {Activity::scanning});
    EXPECT_EQ(gaps.draws, 1);
    EXPECT_EQ(drawn.restGap(), 5.5);
    EXPECT_EQ(drawn.state(), State::idle);
    EXPECT_EQ(drawn.idleActivity(), Activity::resting);
    EXPECT_EQ(drawn.frameID(), "repair-drone-idle");
    EXPECT_EQ(drawn.frameIndex(), 0);

    RestGaps unused{{5.5}};
    const RepairDroneClipPreviewModel given(unused.source(), 2.0, {Activity::scanning});
    EXPECT_EQ(unused.draws, 0);
    EXPECT_EQ(given.restGap(), 2.0);
}

// Resting entries are removed from the beat list. If none remain, including when the list is
// empty, the rotation falls back to scan then repair. Otherwise the given order is kept.
TEST(RepairDroneClipPreviewModel, RestingBeatsAreDroppedAndNoneLeftMeansScanThenRepair) {
    const std::vector<Activity> fallback{Activity::scanning, Activity::repairing};
    struct Case {
        std::vector<Activity> given, kept;
    };
    for (const Case& c : {Case{{Activity::resting, Activity::resting}, fallback}, Case{{}, fallback},
                          Case{{Activity::repairing, Activity::resting, Activity::scanning},
                               {Activity::repairing, Activity::scanning}}}) {
        RestGaps gaps{{4}};
        EXPECT_EQ(RepairDroneClipPreviewModel(gaps.source(), 1.0, c.given).personalityBeats(), c.kept);
    }
}

// The factory's drone: the lens scan starts on the step that reaches the first 2.0 s of rest, then the
// beats alternate, each rest drawing a new gap.
TEST(RepairDroneClipPreviewModel, BeatsFollowEachRestInTurn) {
    RestGaps gaps{{4.0, 6.0}};
    // Two resting beats fall back to scan then repair. The first gap of 2.0 s is given, so no draw
    // happens yet.
    RepairDroneClipPreviewModel drone(gaps.source(), 2.0, {Activity::resting, Activity::resting});
    // 63 ticks stop one tick short of the 2.0 s gap.
    run(drone, 2.0 - tick);
    EXPECT_EQ(drone.idleActivity(), Activity::resting);
    drone.step(tick);
    EXPECT_EQ(drone.idleActivity(), Activity::scanning);
    EXPECT_EQ(drone.frameID(), "repair-drone-lens-00");
    // beatIndex has already moved past the beat just started.
    EXPECT_EQ(drone.beatIndex(), 1);

    // The lens scan: 1/3 s a frame, back at rest on the step reaching 1.0 s, with a new gap.
    run(drone, 11 * tick);
    EXPECT_EQ(drone.frameID(), "repair-drone-lens-01");
    EXPECT_EQ(drone.frameIndex(), 1);
    // 31 ticks in all (0.97 s) show the third frame, and no gap has been drawn while the clip
    // runs.
    run(drone, 20 * tick);
    EXPECT_EQ(drone.frameID(), "repair-drone-lens-02");
    EXPECT_EQ(gaps.draws, 0);
    // The 32nd tick reaches the scan's 1.0 s length. It rests again and draws the next gap, 4.0.
    drone.step(tick);
    EXPECT_EQ(drone.idleActivity(), Activity::resting);
    EXPECT_EQ(drone.frameID(), "repair-drone-idle");
    EXPECT_EQ(gaps.draws, 1);
    EXPECT_EQ(drone.restGap(), 4.0);

    // Then the arm cycle: 0.5 s a frame, 2.0 s in all.
    run(drone, 4.0);
    EXPECT_EQ(drone.idleActivity(), Activity::repairing);
    EXPECT_EQ(drone.frameID(), "repair-drone-arm-00");
    for (const char* frame : {"repair-drone-arm-01", "repair-drone-arm-02", "repair-drone-arm-03"}) {
        run(drone, 0.5);
        EXPECT_EQ(drone.frameID(), frame);
    }
    // After 1.97 s of the 2.0 s arm cycle it is still repairing. The next tick ends it and draws
    // 6.0.
    run(drone, 0.5 - tick);
    EXPECT_EQ(drone.idleActivity(), Activity::repairing);
    drone.step(tick);
    EXPECT_EQ(drone.idleActivity(), Activity::resting);
    EXPECT_EQ(drone.frameID(), "repair-drone-idle");
    EXPECT_EQ(gaps.draws, 2);
    EXPECT_EQ(drone.restGap(), 6.0);

    run(drone, 6.0);
    EXPECT_EQ(drone.idleActivity(), Activity::scanning);
    // beatIndex keeps counting up past the two-beat list instead of wrapping back.
    EXPECT_EQ(drone.beatIndex(), 3);
}

// The gap of 2.0 s is never reached here, so every beat comes on demand.
TEST(RepairDroneClipPreviewModel, ABeatOnDemandStartsOnlyFromRestAndLeavesTheRotation) {
    RestGaps gaps{{5}};
    RepairDroneClipPreviewModel drone(gaps.source(), 2.0, {});
    run(drone, 1.0);
    EXPECT_EQ(drone.idleActivity(), Activity::resting);
    EXPECT_TRUE(drone.beginLensScan());
    EXPECT_EQ(drone.idleActivity(), Activity::scanning);
    EXPECT_EQ(drone.frameID(), "repair-drone-lens-00");
    // A beat started on demand leaves the rotation index at 0.
    EXPECT_EQ(drone.beatIndex(), 0);
    // During a clip both refuse.
    EXPECT_FALSE(drone.beginLensScan());
    EXPECT_FALSE(drone.beginRepairBeat());
    // The 1.0 s lens scan ends here and the drone is back at rest.
    run(drone, 1.0);
    EXPECT_EQ(drone.idleActivity(), Activity::resting);
    EXPECT_TRUE(drone.beginRepairBeat());
    EXPECT_EQ(drone.frameID(), "repair-drone-arm-00");
    EXPECT_EQ(drone.beatIndex(), 0);

    // Held, flying or landing: refused, nothing changes.
    RepairDroneClipPreviewModel held(gaps.source(), 2.0, {});
    held.grab();
    RepairDroneClipPreviewModel flying(gaps.source(), 2.0, {});
    flying.release({0, 0});
    RepairDroneClipPreviewModel landing(gaps.source(), 2.0, {});
    landing.release({0, 0});
    landing.land();
    for (RepairDroneClipPreviewModel* drone : {&held, &flying, &landing}) {
        const auto before = drone->frameID();
        EXPECT_FALSE(drone->beginLensScan());
        EXPECT_FALSE(drone->beginRepairBeat());
        EXPECT_EQ(drone->frameID(), before);
        EXPECT_EQ(drone->idleActivity(), Activity::resting);
    }
    EXPECT_FALSE(held.reactToClick());
    // A held drone refuses the click and reports it as guarded.
    EXPECT_TRUE(held.isClickReactionGuarded());
}

TEST(RepairDroneClipPreviewModel, AGrabDropsTheClipAndKeepsTheRestGap) {
    RestGaps gaps{{5}};
    RepairDroneClipPreviewModel drone(gaps.source(), 2.0, {});
    // The click starts a clip from rest. Half a second later the grab discards it.
    ASSERT_TRUE(drone.reactToClick());
    run(drone, 0.5);
    drone.grab();
    EXPECT_EQ(drone.state(), State::grabbed);
    EXPECT_EQ(drone.idleActivity(), Activity::resting);
    EXPECT_EQ(drone.frameID(), "repair-drone-grabbed");
    // The rest gap is kept through the grab, not drawn again.
    EXPECT_EQ(drone.restGap(), 2.0);
    EXPECT_EQ(drone.step(0.05), (DesktopPoint{}));
    EXPECT_TRUE(drone.isHeld());
    EXPECT_FALSE(drone.isAirborne());
}

// Released at 100 across, after one 0.05 s step vx is 100·0.98^0.05. vy is −85 from gravity of
// 1700 per second squared, and the move uses the updated velocity.
TEST(RepairDroneClipPreviewModel, FliesUnderGravityWithHorizontalDragAndBouncesOffWalls) {
    RestGaps gaps{{5}};
    RepairDroneClipPreviewModel drone(gaps.source(), 2.0, {});
    drone.release({100, 0});
    EXPECT_EQ(drone.state(), State::flying);
    EXPECT_TRUE(drone.isAirborne());
    EXPECT_EQ(drone.frameID(), "repair-drone-flying");
    const DesktopPoint moved = drone.step(0.05);
    const double dx = 100 * std::pow(0.98, 0.05);
    EXPECT_DOUBLE_EQ(drone.velocity().x, dx);
    EXPECT_DOUBLE_EQ(drone.velocity().y, -85);
    EXPECT_DOUBLE_EQ(moved.x, dx * 0.05);
    EXPECT_DOUBLE_EQ(moved.y, -4.25);
    // Steps above 0.05 s count as 0.05 s; non-positive ones change nothing.
    EXPECT_DOUBLE_EQ(drone.step(0.5).y, -170 * 0.05);
    const DesktopPoint velocity = drone.velocity();
    EXPECT_EQ(drone.step(0), (DesktopPoint{}));
    EXPECT_EQ(drone.step(-1), (DesktopPoint{}));
    EXPECT_EQ(drone.velocity(), velocity);

    // A wall keeps 0.4 of the horizontal speed and reverses it.
    drone.hitHorizontalBoundary();
    EXPECT_DOUBLE_EQ(drone.velocity().x, -0.4 * velocity.x);
    drone.applyContactImpulse({0, 300});
    EXPECT_EQ(drone.velocity(), (DesktopPoint{0, 300}));  // in flight an impulse replaces the velocity
    drone.hitCeiling();
    // vx was already 0 from the impulse, so the ceiling leaves the velocity at zero.
    EXPECT_EQ(drone.velocity(), (DesktopPoint{0, 0}));
}

// The constructor's given 2.0 s means the first drawn gap, 3.0, comes at the end of the landing.
TEST(RepairDroneClipPreviewModel, LandsForFourTenthsOfASecondThenRestsWithANewGap) {
    RestGaps gaps{{3.0, 7.0}};
    RepairDroneClipPreviewModel drone(gaps.source(), 2.0, {});
    // land from rest changes nothing, because landing needs flight.
    drone.land();  // only in flight
    EXPECT_EQ(drone.state(), State::idle);
    EXPECT_FALSE(drone.presentation().landing);

    drone.release({20, 40});
    drone.land();
    EXPECT_EQ(drone.state(), State::landing);
    EXPECT_EQ(drone.velocity(), (DesktopPoint{}));
    EXPECT_EQ(drone.frameID(), "repair-drone-landing");
    EXPECT_EQ(drone.presentation(), (GlimmetPresentation{false, true, 1.0}));
    EXPECT_EQ(drone.hoverPhase(), 0);
    // 12 ticks are 0.375 s, short of the 0.4 s landing.
    run(drone, 12 * tick);  // 0.375 s
    EXPECT_EQ(drone.state(), State::landing);
    // The 13th tick reaches 0.406 s, ending the landing. It rests, clears landingElapsed and draws
    // the first gap.
    drone.step(tick);
    EXPECT_EQ(drone.state(), State::idle);
    EXPECT_EQ(drone.idleActivity(), Activity::resting);
    EXPECT_EQ(drone.frameID(), "repair-drone-idle");
    EXPECT_EQ(drone.landingElapsed(), 0);
    EXPECT_EQ(gaps.draws, 1);
    EXPECT_EQ(drone.restGap(), 3.0);
    EXPECT_EQ(drone.presentation(), (GlimmetPresentation{false, false, 0.0}));
}

// The threshold is on the impulse's length: 15.9 leaves it at rest, 16 throws it, and the impulse
// becomes the velocity.
TEST(RepairDroneClipPreviewModel, OnlyAnImpulseOfSixteenOrMoreThrowsARestingDrone) {
    RestGaps gaps{{5}};
    RepairDroneClipPreviewModel drone(gaps.source(), 2.0, {});
    drone.applyContactImpulse({15.9, 0});
    EXPECT_EQ(drone.state(), State::idle);
    drone.applyContactImpulse({0, 16});
    EXPECT_EQ(drone.state(), State::flying);
    EXPECT_EQ(drone.velocity(), (DesktopPoint{0, 16}));
}

TEST(RepairDroneClipPreviewModel, HoverPhaseRunsOnlyWhileIdleAndTheDroneNeverMovesItself) {
    // A 100 s gap keeps any beat from starting, so the hover runs uninterrupted.
    RestGaps gaps{{100}};
    RepairDroneClipPreviewModel drone(gaps.source(), 100.0, {});
    EXPECT_EQ(drone.hoverPhase(), 0);
    double elapsed = 0;
    // Subtracting 1e-9 stops summed drift from adding a 15th step. The loop takes 14 steps, 0.7 s.
    while (elapsed < 0.7 - 1e-9) {
        EXPECT_EQ(drone.step(0.05), (DesktopPoint{}));
        elapsed += 0.05;
    }
    // A quarter phase after 0.7 s means a hover period of 2.8 s, which is why 56 steps of 0.05 s
    // bring the phase back to 0.25.
    EXPECT_NEAR(drone.hoverPhase(), 0.25, 1e-9);
    for (int i = 0; i < 56; ++i) drone.step(0.05);  // one more hover period
    EXPECT_NEAR(drone.hoverPhase(), 0.25, 1e-9);
    EXPECT_NEAR(drone.hoverElapsed(), 3.5, 1e-9);
    EXPECT_TRUE(drone.isHovering());
    EXPECT_FALSE(drone.wantsGroundMotion());
    EXPECT_EQ(drone.simulationActivityClass(), GlimmetActivityClass::realtime);
    // A grab makes the phase read 0 but keeps hoverElapsed, which resumes only when idle again.
    drone.grab();
    EXPECT_EQ(drone.hoverPhase(), 0);
    EXPECT_FALSE(drone.isHovering());
    run(drone, 1.0);
    EXPECT_NEAR(drone.hoverElapsed(), 3.5, 1e-9);  // counted only while idle
}

TEST(RepairDroneClipPreviewModel, TheCatalogueRestsLieBetweenFourAndEightSeconds) {
    for (const double unit : {0.0, 0.5, 1.0}) {
        // A unit draw u gives a gap of 4 + 4u: 0 gives 4, 0.5 gives 6 and 1 gives 8.
        EXPECT_DOUBLE_EQ(RepairDroneClipPreviewModel::uniformRestGap([unit] { return unit; })(), 4 + 4 * unit);
    }
    // With no argument, the source draws from the system random, so only the 4 to 8 range is
    // checked.
    const auto system = RepairDroneClipPreviewModel::uniformRestGap();
    for (int i = 0; i < 20; ++i) {
        const double gap = system();
        EXPECT_GE(gap, 4);
        EXPECT_LE(gap, 8);
    }
}

}  // namespace
}  // namespace glimmets
