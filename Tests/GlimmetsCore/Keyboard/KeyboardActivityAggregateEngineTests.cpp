/*
 * Exercises two keyboard activity components: an aggregate engine that turns successive cumulative
 * press and release counter snapshots into counted events and cadence buckets, and a cadence
 * projector that turns timed pulses or key edges into an intensity tier. The engine treats its
 * first snapshot, and the first after a reset, as a baseline and counts only later differences.
 * The projector keeps a smoothed interval between escalating pulses, a capped burst count and the
 * last pulse time, and recordPulse, recordAggregateUpdate, recordExactEdge and tick all move the
 * same cached tier. Reading intensity at a given time leaves that state alone, while tick expires
 * it.
 */
#include "Keyboard/KeyboardActivityAggregateEngine.h"
#include "Keyboard/KeyboardActivityCadenceProjector.h"

#include <gtest/gtest.h>

#include <vector>

using namespace glimmets;
using Snapshot = KeyboardActivityAggregateEngine::Snapshot;
using Result = KeyboardActivityAggregateEngine::ApplyResult;
using Tier = KeyboardSemanticActivityIntensityTier;
using Projector = KeyboardActivityCadenceProjector;
using Buckets = KeyboardObservationCadenceBuckets;

// Each label is checked as an exact string, with its numeric prefix from 1 to 3, so renaming any
// label fails here.
TEST(KeyboardActivitySyncClassification, AuditLabels) {
    EXPECT_EQ(auditLabel(KeyboardActivitySyncClassification::lowerPrivilegePlatformPath),
              "1-lower-privilege-platform-path");
    EXPECT_EQ(auditLabel(KeyboardActivitySyncClassification::privacyProjectionOfExactSync),
              "2-privacy-projection-of-exact");
    EXPECT_EQ(auditLabel(KeyboardActivitySyncClassification::rejected), "3-rejected");
}

// The first two snapshot fields act as cumulative press and release counters and the last as the
// time; the third field goes from 0.5 to 0.0 to 9.0 without ever making a call count.
TEST(KeyboardActivityAggregateEngine, CountsCounterDeltasAfterTheFirstSnapshot) {
    KeyboardActivityAggregateEngine engine;
    // The first snapshot only sets the baseline, so nothing is counted yet, though the capability
    // already reads available.
    EXPECT_EQ(engine.apply({100, 90, 0.5, 1.0}), Result::unchanged);
    EXPECT_EQ(engine.sample().eventCount, 0);
    EXPECT_EQ(engine.sample().capability, KeyboardObservationCapability::available);

    // 103 minus 100 gives 3 presses and 92 minus 90 gives 2 releases, so 5 events.
    EXPECT_EQ(engine.apply({103, 92, 0.0, 1.25}), Result::updated);
    EXPECT_EQ(engine.sample().pressCount, 3);
    EXPECT_EQ(engine.sample().releaseCount, 2);
    EXPECT_EQ(engine.sample().eventCount, 5);
    EXPECT_EQ(engine.sample().cadenceBuckets, Buckets::empty);  // the first change records no interval

    // Both counters equal the previous snapshot, so the call is unchanged even though the third
    // field differs.
    EXPECT_EQ(engine.apply({103, 92, 9.0, 1.5}), Result::unchanged);
    EXPECT_EQ(engine.sample().eventCount, 5);

    EXPECT_EQ(engine.apply({104, 92, 0.0, 1.6}), Result::updated);  // 0.35 s after the last change
    // The 0.35 s interval lands in the third of the four buckets.
    EXPECT_EQ(engine.sample().cadenceBuckets, (Buckets{0, 0, 1, 0}));
    EXPECT_EQ(engine.sample().eventCount, 6);
}

TEST(KeyboardActivityAggregateEngine, CountersThatWrapCountTheSmallTrueDelta) {
    KeyboardActivityAggregateEngine engine;
    // The baseline sits at the very top of the unsigned 32-bit range.
    engine.apply({4294967295u, 4294967294u, 0, 0});
    // 4294967295 to 1 is 2 steps modulo 2^32, and 4294967294 to 0 is also 2, so 4 events are
    // counted rather than a huge negative or wrapped delta.
    EXPECT_EQ(engine.apply({1u, 0u, 0, 0.1}), Result::updated);
    EXPECT_EQ(engine.sample().pressCount, 2);
    EXPECT_EQ(engine.sample().releaseCount, 2);
    EXPECT_EQ(engine.sample().eventCount, 4);
}

TEST(KeyboardActivityAggregateEngine, NeverClaimsKeyIdentityAndResetsToCleared) {
    KeyboardObservationSample start = KeyboardObservationSample::cleared;
    start.hasOpaqueKeyIdentity = true;
    start.capability = KeyboardObservationCapability::secureInputActive;
    KeyboardActivityAggregateEngine engine(start);
    // Even the baseline call clears hasOpaqueKeyIdentity, although the start sample claimed it.
    engine.apply({1, 1, 0, 0});
    EXPECT_FALSE(engine.sample().hasOpaqueKeyIdentity);
    EXPECT_EQ(engine.sample().capability, KeyboardObservationCapability::secureInputActive);  // only unknown moves
    // Presses go from 1 to 2, a counted change, and with it the capability becomes available.
    engine.apply({2, 1, 0, 0.2});
    EXPECT_EQ(engine.sample().capability, KeyboardObservationCapability::available);

    engine.reset();
    // Reset returns to a default-constructed engine, not to the custom start sample passed in.
    EXPECT_EQ(engine, KeyboardActivityAggregateEngine{});
    EXPECT_EQ(engine.apply({7, 7, 0, 3.0}), Result::unchanged);  // a new baseline after a reset
    EXPECT_EQ(engine.sample().eventCount, 0);
}

// Interval minimums shrink from slow to fast, and frenzy also needs a count of escalating pulses.
TEST(KeyboardActivityCadenceProjector, DefaultThresholds) {
    const auto& t = Projector::Thresholds::defaultThresholds;
    EXPECT_EQ(t.idleSilence, 1.0);
    EXPECT_EQ(t.slowMinInterval, 0.4);
    EXPECT_EQ(t.mediumMinInterval, 0.15);
    EXPECT_EQ(t.fastMinInterval, 0.05);
    EXPECT_EQ(t.frenzyMinEscalatingPulses, 3);
    EXPECT_EQ(t.emaAlpha, 0.55);
    EXPECT_EQ(t.maxRepeatTier, Tier::fast);
    EXPECT_EQ(t.maxEscalatingBurstCount, 8);
    // A default-constructed projector uses these thresholds and starts idle, with no pulse and a
    // zero burst count.
    const Projector projector;
    EXPECT_EQ(projector.thresholds(), t);
    EXPECT_EQ(projector.cachedTier(), Tier::idle);
    EXPECT_EQ(projector.lastAnyPulseAt(), std::nullopt);
    EXPECT_EQ(projector.escalatingBurstCount(), 0);
}

TEST(KeyboardActivityCadenceProjector, EscalatingPulsesFollowTheSmoothedInterval) {
    struct Row {
        const char* name;
        double spacing;
        std::vector<Tier> tiers;  // after each pulse
    };
    const Row rows[] = {
        {"every 0.1 s", 0.1, {Tier::singleTap, Tier::fast, Tier::fast}},
        {"every 0.03 s", 0.03, {Tier::singleTap, Tier::fast, Tier::frenzy, Tier::frenzy}},
        {"every 0.5 s", 0.5, {Tier::singleTap, Tier::slow, Tier::slow}},
        {"every 0.2 s", 0.2, {Tier::singleTap, Tier::medium, Tier::medium}},
    };
    for (const auto& row : rows) {
        Projector projector;
        for (std::size_t i = 0; i < row.tiers.size(); ++i) {
            projector.recordPulse(static_cast<double>(i) * row.spacing);
            EXPECT_EQ(projector.cachedTier(), row.tiers[i]) << row.name << " pulse " << i;
        }
    }

    // The first interval is taken raw, smoothing starts with the second.
    Projector projector;
    // Aggregate updates drive the same escalation path as pulses.
    projector.recordAggregateUpdate(0.0);
    projector.recordAggregateUpdate(0.3);
    EXPECT_DOUBLE_EQ(*projector.smoothedEscalatingInterval(), 0.3);
    EXPECT_EQ(projector.cachedTier(), Tier::medium);
    projector.recordAggregateUpdate(0.32);
    // 0.55 times 0.02 plus 0.45 times 0.3 is 0.146, below the 0.15 medium minimum but above the
    // 0.05 fast one, so fast.
    EXPECT_DOUBLE_EQ(*projector.smoothedEscalatingInterval(), 0.55 * 0.02 + 0.45 * 0.3);
    EXPECT_EQ(projector.escalatingBurstCount(), 3);
    EXPECT_EQ(projector.cachedTier(), Tier::fast);  // raw, 0.02 s at the third pulse would be frenzy

    // Frenzy needs three escalating pulses.
    EXPECT_EQ(Projector::tier(0.01, 2, Projector::Thresholds::defaultThresholds), Tier::fast);
    // With only 2 escalating pulses, 0.01 stays fast; the third pulse unlocks frenzy. The rows
    // after show that an interval equal to a minimum falls into that tier, so the minimums are
    // inclusive.
    EXPECT_EQ(Projector::tier(0.01, 3, Projector::Thresholds::defaultThresholds), Tier::frenzy);
    EXPECT_EQ(Projector::tier(0.05, 9, Projector::Thresholds::defaultThresholds), Tier::fast);
    EXPECT_EQ(Projector::tier(0.15, 9, Projector::Thresholds::defaultThresholds), Tier::medium);
    EXPECT_EQ(Projector::tier(0.4, 9, Projector::Thresholds::defaultThresholds), Tier::slow);
}

TEST(KeyboardActivityCadenceProjector, SilenceRestartsAndTheBurstCountIsCapped) {
    Projector projector;
    const double spacing = 1.0 / 32;  // exact in binary, so that the silence boundary is exact too
    // 1/32 s spacing is below the fast minimum; the burst count climbs to 8 and stays there for
    // the remaining pulses.
    for (int i = 0; i < 40; ++i) {
        projector.recordPulse(i * spacing);
        EXPECT_LE(projector.escalatingBurstCount(), 8);
    }
    EXPECT_EQ(projector.escalatingBurstCount(), 8);
    EXPECT_EQ(projector.cachedTier(), Tier::frenzy);

    const double last = 39 * spacing;
    // 0.999 s of silence is still under idleSilence, so the tier holds.
    EXPECT_EQ(projector.intensity(last + 0.999), Tier::frenzy);
    EXPECT_EQ(projector.intensity(last + 1.0), Tier::idle);  // exactly the idle silence
    EXPECT_EQ(projector.cachedTier(), Tier::frenzy);          // reading changes nothing

    // A pulse after a silence equal to idleSilence starts a fresh burst: singleTap, a count of 1
    // and no smoothed interval.
    projector.recordPulse(last + 1.0);
    EXPECT_EQ(projector.cachedTier(), Tier::singleTap);
    EXPECT_EQ(projector.escalatingBurstCount(), 1);
    EXPECT_EQ(projector.smoothedEscalatingInterval(), std::nullopt);
}

TEST(KeyboardActivityCadenceProjector, RepeatsRiseOnlyToTheRepeatCap) {
    Projector projector;
    projector.recordExactEdge(0.0, true);  // a repeat as the very first input
    // A repeat still lights singleTap but leaves the burst count at 0, so repeats are not
    // escalating pulses.
    EXPECT_EQ(projector.cachedTier(), Tier::singleTap);
    EXPECT_EQ(projector.escalatingBurstCount(), 0);

    Projector held;
    held.recordExactEdge(0.0, false);
    EXPECT_EQ(held.cachedTier(), Tier::singleTap);
    // Repeats 0.03 s apart would be below the fast minimum, but they rise only to the fast cap.
    for (int i = 1; i <= 20; ++i) {
        held.recordExactEdge(i * 0.03, true);
        EXPECT_EQ(held.cachedTier(), Tier::fast) << i;
    }
    EXPECT_EQ(held.escalatingBurstCount(), 1);  // repeats leave the escalation alone
    EXPECT_EQ(held.lastEscalatingAt(), 0.0);

    Projector frenzied;
    // Four non-repeat edges 0.02 s apart escalate to frenzy.
    for (int i = 0; i < 4; ++i) frenzied.recordExactEdge(i * 0.02, false);
    ASSERT_EQ(frenzied.cachedTier(), Tier::frenzy);
    // A repeat pulls even a higher tier down to the repeat cap.
    frenzied.recordExactEdge(0.1, true);
    EXPECT_EQ(frenzied.cachedTier(), Tier::fast);

    // A slow repeat never lowers the tier, and a cap of idle keeps repeats silent.
    Projector medium;
    medium.recordExactEdge(0.0, false);
    medium.recordExactEdge(0.2, false);
    ASSERT_EQ(medium.cachedTier(), Tier::medium);
    // This repeat comes 0.7 s after the last edge, inside idleSilence, and the tier stays medium.
    medium.recordExactEdge(0.9, true);
    EXPECT_EQ(medium.cachedTier(), Tier::medium);

    // Capping repeats at idle makes a lone repeat leave the projector idle.
    Projector::Thresholds silent = Projector::Thresholds::defaultThresholds;
    silent.maxRepeatTier = Tier::idle;
    Projector quiet(silent);
    quiet.recordExactEdge(0.0, true);
    EXPECT_EQ(quiet.cachedTier(), Tier::idle);
}

TEST(KeyboardActivityCadenceProjector, TickExpiresTheWholeHistory) {
    Projector projector;
    projector.recordPulse(0.0);
    projector.recordPulse(0.1);
    // 0.4 s since the last pulse is under idleSilence, so fast holds.
    EXPECT_EQ(projector.tick(0.5), Tier::fast);
    // 1.4 s reaches idleSilence, and the whole state returns to that of a default projector.
    EXPECT_EQ(projector.tick(1.5), Tier::idle);
    EXPECT_EQ(projector, Projector{});

    // Ticking while the tier is idle clears the last pulse too, so the next repeat has no predecessor.
    Projector::Thresholds silent = Projector::Thresholds::defaultThresholds;
    silent.maxRepeatTier = Tier::idle;
    Projector quiet(silent);
    quiet.recordExactEdge(0.0, true);
    ASSERT_EQ(quiet.cachedTier(), Tier::idle);
    // Only 0.1 s has passed, yet because the tier is already idle the last pulse time is cleared,
    // leaving a fresh projector with the same thresholds.
    EXPECT_EQ(quiet.tick(0.1), Tier::idle);
    EXPECT_EQ(quiet.lastAnyPulseAt(), std::nullopt);
    EXPECT_EQ(quiet, Projector(silent));
}

TEST(KeyboardSemanticActivityIntensityTier, RawValuesAndOrder) {
    EXPECT_LT(Tier::idle, Tier::singleTap);
    EXPECT_LT(Tier::singleTap, Tier::slow);
    EXPECT_LT(Tier::medium, Tier::fast);
    EXPECT_LT(Tier::fast, Tier::frenzy);
    // Six tiers, raw values 0 to 5 in rising order, and each value round-trips; values outside
    // that range give nullopt.
    for (int raw = 0; raw <= 5; ++raw) {
        ASSERT_TRUE(keyboardSemanticActivityIntensityTierFromRawValue(raw).has_value());
        EXPECT_EQ(rawValue(*keyboardSemanticActivityIntensityTierFromRawValue(raw)), raw);
    }
    EXPECT_EQ(keyboardSemanticActivityIntensityTierFromRawValue(-1), std::nullopt);
    EXPECT_EQ(keyboardSemanticActivityIntensityTierFromRawValue(6), std::nullopt);
}
