/*
 * Tests the runtime that joins a session's phase machine to a profile index. reconcile takes a
 * clock time, advances the session, and adds a performance snapshot only while the session is
 * active. A run starts with prepare at a go time and ends with stop, cancel or reset, and each
 * prepare raises the session's generation. The track tests cover loading a profile with a
 * fallback, and the last test checks that reconcileInto on a reused report matches a fresh
 * reconcile.
 */
#include "VisualPerformance/VisualPerformanceRuntime.h"
#include "VisualPerformanceTestProfiles.h"

#include <gtest/gtest.h>

#include <vector>

using namespace glimmets;
using namespace glimmets::VisualPerformanceTestProfiles;

namespace {

using Phase = VisualPerformanceSessionPhase;
using Error = VisualPerformanceProfileValidationError;

// With duration 4 and a go time of 10, the position runs from 0 at 10 up to 4 at 14, where the run
// completes.
TEST(VisualPerformanceRuntime, ShowsCuesOnlyWhileActive) {
    const auto source = profile(4, {strumming(0, 2), accent(1, 1.5), strumming(2, 4)});
    const VisualPerformanceProfileIndex index(source);
    VisualPerformanceRuntime runtime(source);
    // Before any prepare the session is idle, and no performance is reported.
    EXPECT_EQ(runtime.reconcile(1).performance, std::nullopt);  // idle
    ASSERT_TRUE(runtime.prepare(10));

    struct Row {
        double now;
        Phase phase;
        std::optional<double> position;
    };
    // At 8 the run is still counting down. At 14 the position reaches the duration, so the phase
    // turns to completed with the position held at 4 and no cues shown.
    const std::vector<Row> rows{
        {8, Phase::preparing, std::nullopt}, {10, Phase::active, 0},   {11.25, Phase::active, 1.25},
        {13.5, Phase::active, 3.5},          {14, Phase::completed, 4}, {15, Phase::completed, 4},
    };
    for (const Row& row : rows) {
        const auto snapshot = runtime.reconcile(row.now);
        EXPECT_EQ(snapshot.session.phase, row.phase) << row.now;
        EXPECT_EQ(snapshot.session.position, row.position) << row.now;
        if (row.phase == Phase::active) {
            // While the session is active, the performance equals a standalone index snapshot
            // taken at the session's position.
            EXPECT_EQ(snapshot.performance, index.snapshot(*row.position)) << row.now;
        } else {
            EXPECT_EQ(snapshot.performance, std::nullopt) << row.now;
        }
    }
    // Asking for an earlier time after completion does not reactivate the run.
    EXPECT_EQ(runtime.reconcile(11.25).performance, std::nullopt);  // completed stays completed

    runtime.prepare(20);
    runtime.reconcile(21);
    // The second run is cancelled after it has started; the reason is kept and can be read from
    // the session afterwards.
    runtime.cancel(VisualPerformanceInterruptionReason::higherPriorityInteraction);
    EXPECT_EQ(runtime.reconcile(21.5).performance, std::nullopt);
    EXPECT_EQ(runtime.session().lastInterruptionReason(), VisualPerformanceInterruptionReason::higherPriorityInteraction);
    runtime.prepare(30);
    runtime.reconcile(31);
    runtime.stop();
    // The session fields are phase, generation, position, countdown and offset. Three prepares
    // give generation 3, and a stopped run reports no position or countdown.
    EXPECT_EQ(runtime.reconcile(31.5), (VisualPerformanceRuntimeSnapshot{{Phase::stopped, 3, std::nullopt, std::nullopt, 0},
                                                                          std::nullopt}));
}

TEST(VisualPerformanceRuntime, StartsFromAndReturnsToTheProfilesOffset) {
    // The profile's default offset of -1 becomes the session's offset before any prepare.
    VisualPerformanceRuntime runtime(profile(10, {strumming(0, 2)}, -1.0));
    EXPECT_EQ(runtime.session().visualOffset(), -1);
    EXPECT_EQ(runtime.session().phase(), Phase::idle);
    // setVisualOffset overrides the offset. reset restores the profile default and the idle phase
    // but keeps generation 1 from the single prepare.
    EXPECT_TRUE(runtime.setVisualOffset(0.5));
    EXPECT_EQ(runtime.session().visualOffset(), 0.5);
    runtime.prepare(1);
    runtime.reset();
    EXPECT_EQ(runtime.session().visualOffset(), -1);
    EXPECT_EQ(runtime.session().phase(), Phase::idle);
    EXPECT_EQ(runtime.session().generation(), 1u);

    // Prepare takes the current offset: -1 holds the start for a second after the go time.
    runtime.prepare(10);
    // The position is now - go + offset, clamped at 0. So 10.5 - 10 - 1 = -0.5 gives 0, and 11.5
    // gives 0.5.
    EXPECT_EQ(runtime.reconcile(10.5).session.position, 0);
    EXPECT_EQ(runtime.reconcile(11.5).session.position, 0.5);

    // For a profile without a default offset, reset returns the offset to 0.
    VisualPerformanceRuntime plain(profile(10, {}));
    plain.setVisualOffset(2);
    plain.reset();
    EXPECT_EQ(plain.session().visualOffset(), 0);
}

// The constructor validates its profile: an offset of 12 beyond a duration of 10 throws
// InvalidDefaultOffset.
TEST(VisualPerformanceRuntime, RunsOnlyValidProfiles) {
    try {
        VisualPerformanceRuntime runtime(profile(10, {}, 12.0));
        ADD_FAILURE() << "a runtime was made from an invalid profile";
    } catch (const Error& error) {
        EXPECT_EQ(error, Error(Error::InvalidDefaultOffset{12}));
    }
}

// load returns true when either the profile or the fallback validates, and installs whichever one
// was used. When it returns false, the current runtime is left as it was.
TEST(VisualPerformanceTrack, LoadsTheProfileElseTheFallbackAndRefusesWhenNeitherValidates) {
    const VisualPerformanceProfile valid = profile(10, {strumming(1, 4)});
    VisualPerformanceProfile fallback = profile(20, {});
    fallback.id = VisualPerformanceProfileID{"test.fallback"};
    const VisualPerformanceProfile invalid = profile(10, {}, 12.0);
    VisualPerformanceProfile invalidFallback = fallback;
    invalidFallback.defaultVisualOffset = 30;

    VisualPerformanceTrack track(fallback);
    EXPECT_TRUE(track.load(valid, fallback));
    EXPECT_EQ(track.runtime().profile().id, valid.id);
    EXPECT_TRUE(track.load(invalid, fallback));
    EXPECT_EQ(track.runtime().profile().id, fallback.id);

    // Neither validates: refused without a throw, the runtime as it was.
    EXPECT_TRUE(track.load(valid, fallback));
    EXPECT_FALSE(track.load(invalid, invalidFallback));
    EXPECT_EQ(track.runtime().profile().id, valid.id);
    // A broken profile of the fallback's own id is not stood in for.
    VisualPerformanceProfile brokenFallback = invalid;
    brokenFallback.id = fallback.id;
    EXPECT_FALSE(track.load(brokenFallback, fallback));
    EXPECT_EQ(track.runtime().profile().id, valid.id);
}

// Two runs with the same go time and clock show equal performance. Their snapshots still differ
// because the generation goes from 1 to 2, which lets a consumer tell the runs apart.
TEST(VisualPerformanceRuntime, SnapshotsOfTwoRunsDifferByGeneration) {
    VisualPerformanceRuntime runtime(profile(10, {strumming(0, 2)}));
    runtime.prepare(0);
    const auto first = runtime.reconcile(1);
    runtime.prepare(0);
    const auto second = runtime.reconcile(1);
    EXPECT_EQ(first.performance, second.performance);
    EXPECT_NE(first, second);
    EXPECT_EQ(second.session.generation, 2u);
}

}  // namespace

namespace {

// Reconciling into one reused report gives exactly what a fresh report gives, through lanes that
// fill, change and empty and through phases with and without cues.
TEST(VisualPerformanceRuntime, ReconcileIntoMatchesAFreshReport) {
    // Sections of different lengths and a strumming gap from 2 to 3 make lanes fill, change and
    // empty across the sampled times.
    const auto source =
        profile(6, {{0, 2, VisualPerformanceSectionID{"a-rather-long-section-name"}}, strumming(0, 2), accent(1, 1.5),
                    {2, 5, VisualPerformanceSectionID{"b"}}, strumming(3, 6)});
    VisualPerformanceRuntime fresh(source);
    VisualPerformanceRuntime reused(source);
    ASSERT_TRUE(fresh.prepare(10));
    ASSERT_TRUE(reused.prepare(10));
    // The report starts default-constructed and is reused at every step, so anything left from an
    // earlier step must be overwritten.
    VisualPerformanceRuntimeSnapshot report{};
    // The times cover the countdown at 9 and the start at 10. At 16 the position reaches the
    // duration of 6 and the run completes, and 17 falls after completion.
    for (double now : {9.0, 10.0, 11.2, 12.5, 13.1, 15.5, 16.0, 17.0}) {
        reused.reconcileInto(now, report);
        EXPECT_EQ(report, fresh.reconcile(now)) << now;
    }
}

}  // namespace
