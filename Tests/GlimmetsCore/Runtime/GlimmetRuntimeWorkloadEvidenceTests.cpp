/*
 * Checks workload evidence records, the mixed roster fixtures and the optimization trigger matrix.
 * A record joins a scenario identity with optional parts (runtime metrics, architectural
 * evaluation, resource counts, admission tallies, lifecycle result, capture reference) and renders
 * them as one line that skips absent or empty parts. Capture builds a record either from a
 * request, consuming the shared metrics and ledger tallies when asked, or from a workload harness,
 * which supplies the scenario and phase. The fixture resets the shared metrics and ledger so
 * consumed counters from one test do not carry into the next.
 */
#include "Runtime/GlimmetRuntimeMetrics.h"
#include "Runtime/GlimmetRuntimeMixedRosterAcceptance.h"
#include "Runtime/GlimmetRuntimeOptimizationTriggerMatrix.h"
#include "Runtime/GlimmetRuntimeResourceLedger.h"
#include "Runtime/GlimmetRuntimeWorkloadEvidence.h"

#include <gtest/gtest.h>

using namespace glimmets;
using Kind = GlimmetRuntimeResourceKind;
using EvidenceKind = GlimmetRuntimeWorkloadEvidenceKind;
namespace Evidence = GlimmetRuntimeWorkloadEvidence;
namespace Acceptance = GlimmetRuntimeMixedRosterAcceptance;
namespace Matrix = GlimmetRuntimeOptimizationTriggerMatrix;

namespace {

class GlimmetRuntimeWorkloadEvidenceTest : public testing::Test {
protected:
    void SetUp() override { resetShared(); }
    void TearDown() override { resetShared(); }
    static void resetShared() {
        GlimmetRuntimeMetrics::reset();
        GlimmetRuntimeResourceLedger::shared().reset();
    }
};

GlimmetRuntimeWorkloadEvidenceRecord bareRecord() {
    // The identity fields come first, then an empty resource snapshot and notes. Every other
    // optional part is absent.
    return {"RMH4-W0-A-v1", GlimmetRuntimeWorkloadPhase::steady, EvidenceKind::steady, "abc123", "lab-1",
            std::nullopt, std::nullopt, GlimmetRuntimeResourceSnapshot{}, std::nullopt, std::nullopt, {}, "notes",
            std::nullopt};
}

const std::string identity =
    "GlimmetRuntimeEvidence: scenario=RMH4-W0-A-v1 kind=steady phase=steady build=abc123 machine=lab-1";

}  // namespace

TEST_F(GlimmetRuntimeWorkloadEvidenceTest, LogLineShowsOnlyPresentParts) {
    auto record = bareRecord();
    // The empty resource snapshot gives an empty ledger line, so only the identity is printed.
    EXPECT_EQ(record.logLine(), identity);

    record.resources->counts[position(Kind::vfxOverlayPanel)] = {1, 2};
    record.resources->counts[position(Kind::oneShotAudio)] = {0, 1};
    record.architectural = GlimmetRuntimeBudgetEvaluation{};  // no violations: no part
    record.admissions = GlimmetRuntimeAdmissionCounters{};    // empty line: no part
    record.lifecycleBaselineOK = false;
    // Lifecycle leaks are printed as a count of violations, not listed one by one.
    record.lifecycleViolations = {{Kind::vfxOverlayPanel, 1, 0}, {Kind::contactFX, 2, 0}};
    // An empty capture reference adds no part.
    record.systemCaptureRef = "";
    // Parts are joined with " | ", and the resource part keeps the ledger's prefix.
    EXPECT_EQ(record.logLine(), identity + " | GlimmetRuntimeRMH: vfx=1/2 audio=0/1 | lifecycle=fail | lifecycleLeaks=2");

    record.systemCaptureRef = "trace-7";
    record.admissions = GlimmetRuntimeAdmissionCounters{2, 0, 0, 1};
    record.architectural->violations.push_back(
        {GlimmetRuntimeBudgetViolation::ClockRateOutOfBounds{50, 55, 65}});
    GlimmetRuntimeSnapshot runtime;
    runtime.windowSeconds = 2;
    record.runtime = runtime;
    const auto line = record.logLine();
    EXPECT_NE(line.find(" | GlimmetRuntime: 2.00s clock=0.0/s"), std::string::npos);
    // Part order: runtime line, architectural violation count, resources, admissions, lifecycle
    // result, leak count, capture reference. Notes are never printed.
    EXPECT_NE(line.find(" | archViolations=1 | GlimmetRuntimeRMH: vfx=1/2 audio=0/1 | adm=2 deny=1 | lifecycle=fail"
                        " | lifecycleLeaks=2 | sys=trace-7"),
              std::string::npos)
        << line;
    EXPECT_EQ(line.find("notes"), std::string::npos);
}

TEST_F(GlimmetRuntimeWorkloadEvidenceTest, ExplicitCaptureConsumesTheSharedCounters) {
    GlimmetRuntimeMetrics::setEnabled(true);
    auto& ledger = GlimmetRuntimeResourceLedger::shared();
    ledger.setEnabled(true);
    auto overlay = ledger.acquire(Kind::vfxOverlayPanel);
    // One overlay is live when this request is judged, so it is tallied as degraded and shows up
    // as {0, 1, 0, 0} below.
    ledger.evaluateAdmission({Kind::vfxOverlayPanel, GlimmetRuntimeAdmissionTrigger::optionalAmbient, true});
    // 120 ticks at 60 per second, each with one participant snapshot, stay inside the band and the
    // ratio limit, so the architecture checks pass.
    for (int frame = 1; frame <= 120; ++frame) {
        GlimmetRuntimeMetrics::recordClockTick(0.001, 5, 10.0 + frame / 60.0);
        GlimmetRuntimeMetrics::recordParticipantSnapshot();
    }

    GlimmetRuntimeWorkloadEvidenceCapture request;
    request.scenarioID = "RMH4-W0-A-v1";
    request.phase = GlimmetRuntimeWorkloadPhase::steady;
    request.kind = EvidenceKind::steady;
    request.consumeRuntimeMetrics = true;
    request.now = 10.0 + 121 / 60.0;
    request.evaluateArchitecture = true;
    request.resources = GlimmetRuntimeResourceSnapshot{};  // ignored: the ledger is consumed
    request.consumeAdmissionCounters = true;
    request.evaluateLifecycleBaseline = true;
    const auto record = Evidence::capture(request);
    ASSERT_TRUE(record.runtime);
    EXPECT_EQ(record.runtime->clockTicks, 120);
    ASSERT_TRUE(record.architectural);
    EXPECT_TRUE(record.architectural->isArchitecturallySound());
    EXPECT_EQ(record.resources->current(Kind::vfxOverlayPanel), 1);
    EXPECT_EQ(record.admissions, (GlimmetRuntimeAdmissionCounters{0, 1, 0, 0}));
    // The held overlay is the only nonzero count, so it accounts for the single lifecycle
    // violation.
    EXPECT_EQ(record.lifecycleBaselineOK, false);
    EXPECT_EQ(record.lifecycleViolations.size(), 1u);

    // Capturing again with the same request finds the metrics and tallies already consumed. That
    // gives zero ticks and empty tallies, so no "adm=" part appears.
    const auto second = Evidence::capture(request);
    EXPECT_EQ(second.admissions, GlimmetRuntimeAdmissionCounters{});
    EXPECT_EQ(second.runtime->clockTicks, 0);
    EXPECT_EQ(second.logLine().find("adm="), std::string::npos);

    GlimmetRuntimeWorkloadEvidenceCapture plain;  // no snapshot given: the ledger's counts are read
    const auto third = Evidence::capture(plain);
    // A default request asks for nothing except resources, so every other optional part stays
    // absent.
    EXPECT_EQ(third.runtime, std::nullopt);
    EXPECT_EQ(third.architectural, std::nullopt);
    EXPECT_EQ(third.resources->current(Kind::vfxOverlayPanel), 1);
    EXPECT_EQ(third.admissions, std::nullopt);
    EXPECT_EQ(third.lifecycleBaselineOK, std::nullopt);
}

TEST_F(GlimmetRuntimeWorkloadEvidenceTest, HarnessCaptureAfterBaselineReportsNoScenario) {
    GlimmetRuntimeWorkloadHarness harness;
    // prepare returns nullopt on success.
    ASSERT_EQ(harness.prepare(*GlimmetRuntimeWorkloadScenarioCatalog::definition(GlimmetRuntimeWorkloadScenarioID::w0Av1)),
              std::nullopt);
    // Mid-scenario, the scenario ID and the active phase come from the harness. Architecture is
    // not evaluated because that argument is false.
    auto during = Evidence::capture(harness, EvidenceKind::setup, "b", "m", std::nullopt, false, "", std::nullopt);
    EXPECT_EQ(during.scenarioID, "RMH4-W0-A-v1");
    EXPECT_EQ(during.phase, GlimmetRuntimeWorkloadPhase::active);
    EXPECT_EQ(during.architectural, std::nullopt);

    // After the harness resets to baseline, records report scenario "none" and the baseline phase.
    ASSERT_EQ(harness.resetToBaseline(GlimmetRuntimeResourceSnapshot{}), std::nullopt);
    GlimmetRuntimeSnapshot runtime;  // no frames: breaks the clock band
    runtime.windowSeconds = 2;
    // The zero-frame runtime gives a clock rate of 0 and so one band violation, while the
    // lifecycle baseline passes. The last argument becomes the sys= part.
    const auto after = Evidence::capture(harness, EvidenceKind::teardown, "b", "m", runtime, true, "", "ref");
    EXPECT_EQ(after.scenarioID, "none");
    EXPECT_EQ(after.phase, GlimmetRuntimeWorkloadPhase::baseline);
    ASSERT_TRUE(after.architectural);
    EXPECT_FALSE(after.architectural->isArchitecturallySound());
    EXPECT_EQ(after.lifecycleBaselineOK, true);
    EXPECT_NE(after.logLine().find(" | archViolations=1 | lifecycle=ok | sys=ref"), std::string::npos) << after.logLine();
}

TEST(GlimmetRuntimeMixedRosterAcceptance, FixturesMatchTheirTiers) {
    using Role = GlimmetRuntimeMixedRosterRole;
    ASSERT_EQ(Acceptance::all().size(), 3u);
    for (const auto& fixture : Acceptance::all()) {
        // Each fixture's member count must equal its tier's expected visible count.
        EXPECT_EQ(static_cast<std::int64_t>(fixture.members.size()), expectedVisibleGlimmetCount(fixture.budgetTier))
            << fixture.id;
    }
    EXPECT_EQ(Acceptance::normal5().windowPeekFollowerCount(), 2);
    EXPECT_EQ(Acceptance::heavy10().windowPeekFollowerCount(), 3);
    EXPECT_EQ(Acceptance::full32().windowPeekFollowerCount(), 7);
    EXPECT_EQ(Acceptance::full32().count(Role::bobblehead), 7);
    EXPECT_EQ(Acceptance::full32().count(Role::normal), 18);
    EXPECT_EQ(Acceptance::heavy10().members[4], (GlimmetRuntimeMixedRosterMember{"vodizada-bobblehead", Role::bobblehead}));
    EXPECT_EQ(Acceptance::full32().id, "ZDQ5-mixed-C-v1");

    GlimmetRuntimeSnapshot nine;
    nine.windowSeconds = 20;
    nine.clockTicks = 1200;
    nine.visibleGlimmetCount = 9;
    for (bool idle : {true, false}) {
        // Nine visible against ten expected: 1200 ticks over 20 s is inside the band and no passes
        // are counted, so the mismatch is the only violation whether idle or not.
        const auto evaluation = Acceptance::heavy10().evaluate(nine, idle);
        ASSERT_EQ(evaluation.violations.size(), 1u);
        EXPECT_EQ(evaluation.violations[0], (GlimmetRuntimeBudgetViolation{GlimmetRuntimeBudgetViolation::VisibleCountMismatch{10, 9}}));
    }
}

TEST(GlimmetRuntimeOptimizationTriggerMatrix, RowsAndGates) {
    ASSERT_EQ(Matrix::rows().size(), 6u);
    // Rows are looked up by symptom string, and an unknown symptom gives nullptr.
    const auto* decode = Matrix::row("decode-hitch");
    ASSERT_NE(decode, nullptr);
    EXPECT_EQ(decode->largerChange, std::nullopt);
    EXPECT_EQ(decode->bottleneckClass, GlimmetRuntimeBottleneckClass::b3AssetDecodeCache);
    EXPECT_EQ(Matrix::row("no-such-symptom"), nullptr);
    EXPECT_EQ(Matrix::row("spectacle-over-budget")->largerChange, GlimmetRuntimeLargerOptimization::resourceBudgetRetune);
    EXPECT_EQ(toString(GlimmetRuntimeLargerOptimization::kwt6SpatialBroadPhase), "KWT-6");
    EXPECT_EQ(summary(GlimmetRuntimeBottleneckClass::b4WindowServerPanel), "WindowServer / AppKit panel overhead");

    const auto closed = GlimmetRuntimeOptimizationEvidenceFlags::postRMH4Deterministic;
    // The post-RMH4 flags keep all three larger changes closed.
    EXPECT_FALSE(Matrix::isKWT6Open(closed));
    EXPECT_FALSE(Matrix::isRendererOrHostMigrationOpen(closed));
    EXPECT_FALSE(Matrix::isResourceBudgetRetuneOpen(closed));
    // Of the four flags, renderer or host migration needs the second and third together. KWT-6
    // opens on the first alone, and the budget retune opens on the fourth alone.
    EXPECT_FALSE(Matrix::isRendererOrHostMigrationOpen({false, true, false, false}));
    EXPECT_TRUE(Matrix::isRendererOrHostMigrationOpen({false, true, true, false}));
    EXPECT_TRUE(Matrix::isKWT6Open({true, false, false, false}));
    EXPECT_TRUE(Matrix::isResourceBudgetRetuneOpen({false, false, false, true}));
    // Catalog size alone never opens a larger optimization, whether it is 0, 32 or 1000.
    for (std::int64_t count : {0, 32, 1000}) EXPECT_FALSE(Matrix::catalogCountAloneOpensLargerOptimization(count));
}
