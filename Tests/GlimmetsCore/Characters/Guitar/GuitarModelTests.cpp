/*
 * Exercises the guitar model through its public calls: ground and flight physics, the landing
 * squash, and the visual performance runtime it hosts. ManualClock installs a shared time source
 * into GlimmetMonotonicClock so each test moves time by hand. A test begins a performance with a
 * go epoch, steps or reconciles the model, then reads the runtime's phase, snapshot and
 * interruption reason. Grabs, releases, leaving support and strong contact impulses are checked to
 * cancel a run with a specific reason. Expected physics numbers are traced inline from the default
 * tuning triple {-1700, 0.22, 0.02}.
 */
#include "Characters/Guitar/GuitarModel.h"
#include "Characters/Guitar/GuitarProfiles.h"
#include "Foundation/GlimmetMonotonicClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace glimmets {
namespace {

using Phase = VisualPerformanceSessionPhase;
using Reason = VisualPerformanceInterruptionReason;
// Used to show that an infinite go epoch is refused like NaN.
constexpr double inf = std::numeric_limits<double>::infinity();

// The monotonic clock reads `now` until the end of the test.
class ManualClock {
public:
    // The time lives behind a shared_ptr so that the installed lambda and set() read and write the
    // same value, and the lambda's copy keeps it alive.
    explicit ManualClock(double start = 100) : now_(std::make_shared<double>(start)) {
        GlimmetMonotonicClock::installSource([now = now_] { return *now; });
    }
    // Installing an empty source on destruction stops later tests from reading this test's
    // hand-set time.
    ~ManualClock() { GlimmetMonotonicClock::installSource({}); }
    // Copying is deleted because every copy would uninstall the source in its destructor while
    // another copy still expects it.
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void set(double time) { *now_ = time; }

private:
    std::shared_ptr<double> now_;
};

// Reads the reason of the most recent interruption recorded by the hosted session.
std::optional<Reason> lastReason(const GuitarModel& model) {
    return model.performanceRuntime().session().lastInterruptionReason();
}

// A zero-velocity release still puts the model in flight, and land then moves it to the landing
// state, which is one of the two states that may begin a performance.
void throwAndLand(GuitarModel& model) {
    model.release({0, 0});
    model.land();
}

TEST(GuitarModel, StartsStandingWithTheFoundationRuntimeIdle) {
    const GuitarModel model;
    EXPECT_EQ(model.state(), GuitarState::idle);
    EXPECT_EQ(model.tuning(), (GuitarTuning{-1700, 0.22, 0.02}));
    EXPECT_EQ(model.activeVisualPerformanceProfileID().rawValue, "guitar-foundation-synthetic");
    EXPECT_EQ(model.performancePhase(), Phase::idle);
    EXPECT_FALSE(model.performanceSnapshot());
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::idle);
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, true, 1}));
    EXPECT_FALSE(model.wantsGroundMotion());
    EXPECT_FALSE(model.usesPointerMicroPhysics());
}

// With the clock at 100 and the go epoch at 103 the countdown is 3 s; the intro profile runs 16 s,
// so it ends at 119.
TEST(GuitarModel, AStartCountsDownThreeSecondsRunsSixteenAndStaysCompleted) {
    ManualClock clock(100);
    GuitarModel model;
    ASSERT_TRUE(model.beginVisualPerformance(103));
    EXPECT_EQ(model.performancePhase(), Phase::preparing);
    EXPECT_FALSE(model.performanceSnapshot()) << "no snapshot until the next step";
    EXPECT_EQ(model.activeVisualPerformanceProfileID().rawValue, "guitar-intro-visual-1");
    EXPECT_EQ(model.performanceRuntime().session().generation(), 1u);
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::realtime);

    // begin alone leaves the snapshot empty; this zero-length step is what first fills it, with
    // the full 3.0 s remaining.
    model.step(0);  // a zero step still reconciles
    ASSERT_TRUE(model.performanceSnapshot());
    EXPECT_EQ(model.performanceSnapshot()->session.phase, Phase::preparing);
    EXPECT_EQ(model.performanceSnapshot()->session.countdownRemaining, 3.0);

    // 102.99 is still before the go epoch of 103, so the phase stays preparing.
    clock.set(102.99);
    model.step(1.0 / 60);
    EXPECT_EQ(model.performanceSnapshot()->session.phase, Phase::preparing);
    clock.set(103.5);
    model.step(1.0 / 60);
    EXPECT_EQ(model.performanceSnapshot()->session.phase, Phase::active);
    ASSERT_TRUE(model.performanceSnapshot()->performance);
    EXPECT_TRUE((*model.performanceSnapshot()->performance)[VisualPerformanceLane::stringLight]);

    // 119.01 is just past 103 + 16, so the run completes and the performance lanes are gone.
    clock.set(119.01);
    model.step(1.0 / 60);
    EXPECT_EQ(model.performancePhase(), Phase::completed);
    EXPECT_FALSE(model.performanceSnapshot()->performance);
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::idle);
    // Jumping the clock far ahead and stepping again must leave the completed snapshot untouched.
    clock.set(200);
    const auto kept = model.performanceSnapshot();
    model.step(1.0 / 60);
    EXPECT_EQ(model.performancePhase(), Phase::completed);
    EXPECT_EQ(model.performanceSnapshot(), kept) << "a completed run is not reconciled again";
}

// Stop followed by begin still reports generation 1, so each begin starts from a new runtime
// rather than advancing the old session's generation.
TEST(GuitarModel, EveryBeginIsAFreshRuntime) {
    ManualClock clock(10);
    GuitarModel model;
    ASSERT_TRUE(model.beginVisualPerformance(13));
    model.stopVisualPerformance();
    EXPECT_EQ(model.performancePhase(), Phase::stopped);
    ASSERT_TRUE(model.beginVisualPerformance(13));
    EXPECT_EQ(model.performanceRuntime().session().generation(), 1u);
    EXPECT_EQ(model.performancePhase(), Phase::preparing);
}

// Only the idle and landing states may begin; grabbed and flying models refuse and keep the
// foundation profile and idle phase.
TEST(GuitarModel, BeginsOnlyStandingOrLanding) {
    ManualClock clock(10);
    {
        GuitarModel landing;
        throwAndLand(landing);
        EXPECT_TRUE(landing.beginVisualPerformance(13));
    }
    GuitarModel held;
    held.grab();
    EXPECT_FALSE(held.beginVisualPerformance(13));
    EXPECT_EQ(held.activeVisualPerformanceProfileID().rawValue, "guitar-foundation-synthetic") << "nothing changed";
    EXPECT_EQ(held.performancePhase(), Phase::idle);
    GuitarModel flying;
    flying.release({0, 10});
    EXPECT_FALSE(flying.beginVisualPerformance(13));
    EXPECT_EQ(flying.performancePhase(), Phase::idle);
}

// Non-finite go epochs are rejected before anything changes, so the phase stays idle.
TEST(GuitarModel, AGoEpochThatIsNotFiniteIsRefused) {
    GuitarModel model;
    EXPECT_FALSE(model.beginVisualPerformance(inf));
    EXPECT_FALSE(model.beginVisualPerformance(std::nan("")));
    EXPECT_EQ(model.performancePhase(), Phase::idle);
}

// Revision 0 fails validation, so the model falls back to the foundation profile and still enters
// preparing.
TEST(GuitarModel, AProfileThatDoesNotValidateFallsBackToTheFoundation) {
    ManualClock clock(10);
    VisualPerformanceProfile broken = GuitarIntroVisualProfile::profile();
    broken.revision = 0;
    GuitarModel model;
    ASSERT_TRUE(model.beginPerformance(broken, 13));
    EXPECT_EQ(model.activeVisualPerformanceProfileID().rawValue, "guitar-foundation-synthetic");
    EXPECT_EQ(model.performancePhase(), Phase::preparing);

    // A broken foundation profile leaves nothing to fall back to, so begin returns false.
    VisualPerformanceProfile brokenFoundation = GuitarFoundationProfile::profile();
    brokenFoundation.duration = -1;
    GuitarModel other;
    EXPECT_FALSE(other.beginPerformance(brokenFoundation, 13));
}

// Each case starts a run at clock 10 with go 13, moves to 14 so the run is active, applies one
// interaction, and checks the resulting phase, reason and guitar state.
TEST(GuitarModel, InterruptionsCancelWithTheirReason) {
    ManualClock clock(10);
    struct Case {
        const char* name;
        void (*act)(GuitarModel&);
        Reason reason;
        GuitarState state;
    };
    // A contact impulse of length 16 both throws the guitar and cancels with
    // higherPriorityInteraction rather than throwOrAirborne.
    const Case cases[] = {
        {"grab", [](GuitarModel& m) { m.grab(); }, Reason::userGrab, GuitarState::grabbed},
        {"release", [](GuitarModel& m) { m.release({30, 40}); }, Reason::throwOrAirborne, GuitarState::flying},
        {"leave support", [](GuitarModel& m) { m.leaveSupport(); }, Reason::throwOrAirborne, GuitarState::flying},
        {"impulse 16", [](GuitarModel& m) { m.applyContactImpulse({0, 16}); }, Reason::higherPriorityInteraction,
         GuitarState::flying},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuitarModel model;
        ASSERT_TRUE(model.beginVisualPerformance(13));
        clock.set(14);
        model.step(0.01);
        ASSERT_EQ(model.performancePhase(), Phase::active);
        c.act(model);
        EXPECT_EQ(model.performancePhase(), Phase::cancelled);
        EXPECT_EQ(lastReason(model), c.reason);
        EXPECT_EQ(model.state(), c.state);
        ASSERT_TRUE(model.performanceSnapshot());
        EXPECT_EQ(model.performanceSnapshot()->session.phase, Phase::cancelled);
        // Puts the clock back to 10 so the next case begins from the same countdown as this one.
        clock.set(10);
    }
}

// The go epoch equals the clock, so there is no countdown; at 30 the 16 s run is already over, yet
// a grab still turns completed into cancelled.
TEST(GuitarModel, AGrabCancelsEvenACompletedRun) {
    ManualClock clock(10);
    GuitarModel model;
    ASSERT_TRUE(model.beginVisualPerformance(10));
    clock.set(30);
    model.step(0.01);
    ASSERT_EQ(model.performancePhase(), Phase::completed);
    model.grab();
    EXPECT_EQ(model.performancePhase(), Phase::cancelled);
    EXPECT_EQ(lastReason(model), Reason::userGrab);
}

// Impulses shorter than 16 leave a standing guitar untouched; 15.9 falls just below and 16 is just
// enough to throw.
TEST(GuitarModel, AShortImpulseIsIgnoredAndALongOneThrows) {
    GuitarModel model;
    model.applyContactImpulse({0, 15.9});
    EXPECT_EQ(model.state(), GuitarState::idle);
    EXPECT_EQ(model.velocity(), (DesktopPoint{0, 0}));
    model.applyContactImpulse({16, 0});
    EXPECT_EQ(model.state(), GuitarState::flying);
    EXPECT_EQ(model.velocity(), (DesktopPoint{16, 0}));
    model.applyContactImpulse({1, 2});
    EXPECT_EQ(model.velocity(), (DesktopPoint{1, 2})) << "in flight any impulse replaces the velocity";
}

// Integration is semi-implicit: velocity is updated first, then moved by dt. With dt clamped to
// 0.05, vx becomes 100 × 0.98^0.05 and vy becomes -1700 × 0.05 = -85, so y moves -4.25.
TEST(GuitarModel, FliesUnderGravityWithDragAndBounces) {
    GuitarModel model;
    model.release({100, 0});
    const DesktopPoint moved = model.step(0.5);  // clamped to 0.05
    const double vx = 100 * std::pow(0.98, 0.05);
    EXPECT_DOUBLE_EQ(model.velocity().x, vx);
    EXPECT_DOUBLE_EQ(model.velocity().y, -1700 * 0.05);
    EXPECT_DOUBLE_EQ(moved.x, vx * 0.05);
    EXPECT_DOUBLE_EQ(moved.y, -1700 * 0.05 * 0.05);
    // A side wall reverses x velocity and keeps 0.3 of it.
    model.hitHorizontalBoundary();
    EXPECT_DOUBLE_EQ(model.velocity().x, vx * -0.3);
    model.release({0, 50});
    // Hitting the ceiling zeroes the upward velocity.
    model.hitCeiling();
    EXPECT_EQ(model.velocity().y, 0);
    // A negative step moves nothing.
    EXPECT_EQ(model.step(-1), (DesktopPoint{0, 0}));
}

// The squash lasts 0.22 s: after 0.1 s progress is 0.1 / 0.22, after 0.2 s the guitar is still
// landing, and the extra 0.02 s brings it back to idle with progress reset to 0.
TEST(GuitarModel, LandsWithASquashOfPointTwoTwoSeconds) {
    GuitarModel model;
    model.land();
    EXPECT_EQ(model.state(), GuitarState::idle) << "only a flying guitar lands";
    model.release({5, -5});
    model.land();
    EXPECT_EQ(model.state(), GuitarState::landing);
    EXPECT_EQ(model.velocity(), (DesktopPoint{0, 0}));
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, true, 0}));
    model.step(0.05);
    model.step(0.05);
    EXPECT_NEAR(model.landingProgress(), 0.1 / 0.22, 1e-12);
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::realtime);
    model.step(0.05);
    model.step(0.05);
    EXPECT_EQ(model.state(), GuitarState::landing);
    model.step(0.02);
    EXPECT_EQ(model.state(), GuitarState::idle);
    EXPECT_EQ(model.landingProgress(), 0);
}

// Stopping an idle model is a no-op. A reset returns to idle and clears the snapshot, but the
// generation stays at 1.
TEST(GuitarModel, StopAndResetFollowTheRuntime) {
    ManualClock clock(10);
    GuitarModel model;
    model.stopVisualPerformance();
    EXPECT_EQ(model.performancePhase(), Phase::idle) << "stopping nothing changes nothing";
    ASSERT_TRUE(model.beginVisualPerformance(13));
    model.cancelVisualPerformance(Reason::putAway);
    EXPECT_EQ(model.performanceSnapshot()->session.phase, Phase::cancelled);
    model.resetVisualPerformance();
    EXPECT_EQ(model.performancePhase(), Phase::idle);
    EXPECT_FALSE(model.performanceSnapshot());
    EXPECT_EQ(model.performanceRuntime().session().generation(), 1u) << "a reset keeps the generation";
}

// reconcile returns true only when the snapshot changes: the first call fills it, a repeat at the
// same time does not, and a later time does.
TEST(GuitarModel, ReconcileReportsOnlyChanges) {
    ManualClock clock(10);
    GuitarModel model;
    ASSERT_TRUE(model.beginVisualPerformance(13));
    EXPECT_TRUE(model.reconcileVisualPerformance(10));
    EXPECT_FALSE(model.reconcileVisualPerformance(10));
    EXPECT_TRUE(model.reconcileVisualPerformance(11));
}

}  // namespace
}  // namespace glimmets
