/*
 * Checks the process-wide runtime metrics and the diagnostics that switch them on and log them.
 * Ticks and passes are recorded with durations and timestamps. Consuming a snapshot closes the
 * window, turns counts into rates and restarts the counters. Bootstrap enables metrics and the
 * shared ledger from preferences or the environment. Publishing then writes a metrics line, an
 * optional provider line and the ledger's resource line every two seconds. The fixture resets
 * shared state and captures log output, so each test starts disabled and empty.
 */
#include "Foundation/Log.h"
#include "Foundation/PreferencesSuite.h"
#include "Runtime/GlimmetRuntimeDiagnostics.h"
#include "Runtime/GlimmetRuntimeMetrics.h"
#include "Runtime/GlimmetRuntimeResourceLedger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace glimmets;
namespace Metrics = GlimmetRuntimeMetrics;

namespace {

// Metrics, the shared ledger and the log sink are process-wide: every test starts from scratch.
class GlimmetRuntimeMetricsTest : public testing::Test {
protected:
    void SetUp() override {
        resetShared();
        // Each log call is stored as "component: message" so that whole lines can be compared.
        setLogSink([this](std::string_view component, std::string_view message) {
            lines.push_back(std::string(component) + ": " + std::string(message));
        });
    }
    void TearDown() override {
        // Clearing the sink and the provider stops the lambda, which captures this, from being
        // called after the fixture is destroyed.
        setLogSink({});
        GlimmetRuntimeDiagnostics::setRareLifeLogLineProvider({});
        resetShared();
    }
    static void resetShared() {
        Metrics::reset();
        GlimmetRuntimeResourceLedger::shared().reset();
    }

    std::vector<std::string> lines;
};

}  // namespace

TEST_F(GlimmetRuntimeMetricsTest, NothingIsCountedWhileDisabled) {
    // After reset, metrics are disabled. The arguments are the duration in seconds, the visible
    // count and the current time.
    Metrics::recordClockTick(0.004, 3, 10.0);
    Metrics::recordInteractionPass(0.001);
    Metrics::recordApplyBehavior();
    EXPECT_FALSE(Metrics::shouldPublish(20.0));
    const auto snapshot = Metrics::consumeSnapshot(10.0);
    EXPECT_EQ(snapshot.clockTicks, 0);
    EXPECT_EQ(snapshot.interactionPasses, 0);
    EXPECT_EQ(snapshot.applyBehaviorCalls, 0);
    // While disabled, not even the visible level is kept.
    EXPECT_EQ(snapshot.visibleGlimmetCount, 0);
}

TEST_F(GlimmetRuntimeMetricsTest, WindowKeepsTheNewestSixHundredDurations) {
    Metrics::setEnabled(true);
    // 100 slow ticks first, then 600 fast ones: only the fast ones survive.
    for (int i = 0; i < 100; ++i) Metrics::recordClockTick(0.050, 4, 100.0);
    // These durations run from 1 to 600 microseconds and push out the 100 earlier 50 ms ticks, so
    // the max is 0.6 ms. The tick count still covers all 700.
    for (int i = 1; i <= 600; ++i) Metrics::recordClockTick(i / 1.0e6, 4, 100.0);  // 0.001 … 0.6 ms
    const auto snapshot = Metrics::consumeSnapshot(110.0);
    EXPECT_EQ(snapshot.clockTicks, 700);
    // Every tick is stamped 100.0 and the snapshot is taken at 110.0, which gives a 10-second
    // window.
    EXPECT_DOUBLE_EQ(snapshot.windowSeconds, 10.0);
    EXPECT_NEAR(snapshot.maxClockTickMilliseconds, 0.6, 1e-12);
    EXPECT_NEAR(snapshot.p95ClockTickMilliseconds, 0.57, 1e-12);  // rank 570 of 600
    // The average uses the same 600 durations: (1 + 600) / 2 = 300.5 microseconds.
    EXPECT_NEAR(snapshot.averageClockTickMilliseconds, 0.3005, 1e-12);
    EXPECT_EQ(snapshot.visibleGlimmetCount, 4);
}

TEST_F(GlimmetRuntimeMetricsTest, ConsumingRestartsCountsButKeepsTheVisibleLevel) {
    Metrics::setEnabled(true);
    Metrics::recordClockTick(0.002, 5, 50.0);
    Metrics::recordInteractionPass(0.0005);
    Metrics::recordParticipantSnapshot();
    Metrics::recordPairAssignmentEvaluation();
    Metrics::recordAnimationCacheEviction();
    auto first = Metrics::consumeSnapshot(50.0005);
    EXPECT_DOUBLE_EQ(first.windowSeconds, 0.001);  // floored so rates stay finite
    EXPECT_DOUBLE_EQ(first.averageInteractionPassMilliseconds, 0.5);
    EXPECT_EQ(first.participantSnapshots, 1);
    EXPECT_EQ(first.animationCacheEvictions, 1);
    // With the window floored to 0.001 s, one tick reads as 1000 per second.
    EXPECT_DOUBLE_EQ(first.clockTicksPerSecond(), 1000.0);

    // The next window starts where the last one was consumed: 52.0 − 50.0005 = 1.9995 s. Counts
    // and max are back to zero, but visible keeps the last recorded 5.
    const auto second = Metrics::consumeSnapshot(52.0);
    EXPECT_EQ(second.clockTicks, 0);
    EXPECT_EQ(second.participantSnapshots, 0);
    EXPECT_EQ(second.animationCacheEvictions, 0);
    EXPECT_EQ(second.maxClockTickMilliseconds, 0);
    EXPECT_EQ(second.visibleGlimmetCount, 5);
    EXPECT_NEAR(second.windowSeconds, 1.9995, 1e-9);
}

TEST_F(GlimmetRuntimeMetricsTest, PercentileIsNearestRank) {
    // Empty input gives 0, and a single value is returned for every percentile.
    EXPECT_EQ(Metrics::percentile({}, 95), 0);
    for (double p : {0.0, 50.0, 95.0, 100.0}) EXPECT_EQ(Metrics::percentile({7.5}, p), 7.5);
    std::vector<double> twenty;
    for (int i = 20; i >= 1; --i) twenty.push_back(i);
    // The input is descending, so it gets sorted. The nearest rank for 95 of 20 is ceil(19.0) =
    // 19, and for 0 the rank is held at the first element.
    EXPECT_EQ(Metrics::percentile(twenty, 95), 19);
    EXPECT_EQ(Metrics::percentile(twenty, 0), 1);
    EXPECT_EQ(Metrics::percentile(twenty, 100), 20);
}

TEST_F(GlimmetRuntimeMetricsTest, LogLineFormat) {
    GlimmetRuntimeSnapshot snapshot;
    snapshot.windowSeconds = 2.0;
    snapshot.clockTicks = 120;
    snapshot.visibleGlimmetCount = 3;
    snapshot.applyBehaviorCalls = 240;
    snapshot.participantSnapshots = 120;
    snapshot.pairAssignmentEvaluations = 60;
    snapshot.panelFrameWrites = 10;
    snapshot.animationFallbackDraws = 1;
    snapshot.averageClockTickMilliseconds = 0.123;
    snapshot.p95ClockTickMilliseconds = 0.5;
    snapshot.maxClockTickMilliseconds = 1.256;
    snapshot.averageInteractionPassMilliseconds = 0.0449;
    snapshot.interactionPasses = 119;
    // Counts are divided by the 2.00 s window and printed with one decimal: 120 ticks give 60.0/s
    // and 119 passes give 59.5/s. Durations are printed in milliseconds with two decimals, so
    // 1.256 becomes 1.26 and 0.0449 becomes 0.04.
    EXPECT_EQ(snapshot.logLine(),
              "GlimmetRuntime: 2.00s clock=60.0/s visible=3 applyBehavior=120.0/s snapshots=60.0/s "
              "assignments=30.0/s panelWrites=5.0/s contentWrites=0.0/s boundsWrites=0.0/s animAdv=0.0/s "
              "animHit=0.0/s animMiss=0.0/s animEvict=0.0/s animDecode=0.0/s animFallback=0.5/s "
              "tickAvg=0.12ms tickP95=0.50ms tickMax=1.26ms interactionAvg=0.04ms interaction=59.5/s");
}

TEST_F(GlimmetRuntimeMetricsTest, BootstrapEnablesOnlyForExactlyOneOrThePreference) {
    struct Case {
        std::optional<std::string> environment;
        bool preference;
        bool enabled;
    };
    const Case cases[] = {
        {"1", false, true}, {"true", false, false}, {"yes", false, false}, {"2", false, false},
        {std::nullopt, true, true}, {"0", true, true}, {std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment.value_or("<unset>"));
        // Shared state and captured lines are reset inside the loop, because every case is a fresh
        // bootstrap within one test.
        resetShared();
        lines.clear();
        InMemoryPreferencesSuite defaults;
        if (c.preference) defaults.set(GlimmetRuntimeDiagnostics::userDefaultsKey, true);
        std::map<std::string, std::string, std::less<>> environment;
        if (c.environment) environment[std::string(GlimmetRuntimeDiagnostics::environmentVariable)] = *c.environment;
        GlimmetRuntimeDiagnostics::bootstrap(defaults, environment);
        EXPECT_EQ(Metrics::isEnabled(), c.enabled);
        // Bootstrap switches the shared ledger together with metrics, and it logs one line only
        // when enabling.
        EXPECT_EQ(GlimmetRuntimeResourceLedger::shared().isEnabled(), c.enabled);
        if (c.enabled) {
            EXPECT_EQ(lines, std::vector<std::string>{"GlimmetRuntimeDiagnostics: enabled (local counters; not telemetry)"});
        } else {
            EXPECT_TRUE(lines.empty());
        }
    }
}

TEST_F(GlimmetRuntimeMetricsTest, PublishesThreeLinesEveryTwoSeconds) {
    Metrics::setEnabled(true);
    auto& ledger = GlimmetRuntimeResourceLedger::shared();
    ledger.setEnabled(true);
    GlimmetRuntimeDiagnostics::setRareLifeLogLineProvider([] { return std::string("GlimmetRareLife: sessions=0"); });

    GlimmetRuntimeDiagnostics::publishIfDue(100.0);  // first call only stamps the time
    EXPECT_TRUE(lines.empty());
    auto overlay = ledger.acquire(GlimmetRuntimeResourceKind::vfxOverlayPanel);
    // The 119 frames reach about 101.98, short of two seconds after the stamp, so nothing is
    // published.
    for (int frame = 1; frame <= 119; ++frame) {
        const double now = 100.0 + frame / 60.0;
        Metrics::recordClockTick(0.001, 2, now);
        GlimmetRuntimeDiagnostics::publishIfDue(now);
    }
    EXPECT_TRUE(lines.empty());
    Metrics::recordClockTick(0.001, 2, 102.0);
    // At exactly 102.0, two seconds have passed. Three lines appear: metrics, the provider's line
    // unchanged, and the ledger line showing the held overlay at current 1, peak 1.
    GlimmetRuntimeDiagnostics::publishIfDue(102.0);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("GlimmetRuntime: 2.00s clock=60.0/s visible=2 ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "GlimmetRareLife: sessions=0");
    EXPECT_EQ(lines[2], "GlimmetRuntimeRMH: vfx=1/1");

    // Next window: nothing new in the ledger beyond the level, still reported; metrics restarted.
    lines.clear();
    // One second after a publish, nothing is due yet.
    GlimmetRuntimeDiagnostics::publishIfDue(103.0);
    EXPECT_TRUE(lines.empty());
    GlimmetRuntimeDiagnostics::publishIfDue(104.0);
    ASSERT_EQ(lines.size(), 3u);
    // No ticks came in this window, so the clock reads 0.0/s. Visible stays at 2, and the ledger
    // line is still written because the overlay lease is still held.
    EXPECT_EQ(lines[0].rfind("GlimmetRuntime: 2.00s clock=0.0/s visible=2 ", 0), 0u) << lines[0];
}

TEST_F(GlimmetRuntimeMetricsTest, EmptyResourceLineIsNotLogged) {
    Metrics::setEnabled(true);
    GlimmetRuntimeResourceLedger::shared().setEnabled(true);
    GlimmetRuntimeDiagnostics::publishIfDue(10.0);
    GlimmetRuntimeDiagnostics::publishIfDue(12.0);
    // With nothing ever live, the ledger line is empty and skipped. No provider is set, so no
    // second line appears.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("GlimmetRuntime: ", 0), 0u);
}
