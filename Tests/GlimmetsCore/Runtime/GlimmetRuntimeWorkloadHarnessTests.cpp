/*
 * Exercises the workload harness and its scenario catalogue through a recording host that logs
 * each roster shown and counts put-away calls. A harness is built from a shared host pointer and
 * moves through phases via prepare, markSteady, resetToBaseline, cancel and failSetup, logging a
 * marker line for each transition. Tests read those markers and the host's records to check which
 * calls the harness made and in what order. One test also drives the process-wide resource ledger,
 * so it resets that ledger before and after use to keep other tests unaffected.
 */
#include "Runtime/GlimmetRuntimeResourceLedger.h"
#include "Runtime/GlimmetRuntimeWorkloadHarness.h"

#include <gtest/gtest.h>

#include <set>

using namespace glimmets;
using Phase = GlimmetRuntimeWorkloadPhase;
using Kind = GlimmetRuntimeResourceKind;
using Error = GlimmetRuntimeWorkloadHarnessError;
namespace Catalog = GlimmetRuntimeWorkloadScenarioCatalog;

namespace {

// Test double that stores each roster it is asked to show, in call order, and counts put-away
// calls, so tests can assert how often the harness cleared the scene.
class RecordingHost final : public GlimmetRuntimeWorkloadHost {
public:
    void showRoster(const std::vector<std::string>& speciesIDs) override { shown.push_back(speciesIDs); }
    void putAwayAll() override { ++putAwayCount; }

    std::vector<std::vector<std::string>> shown;
    int putAwayCount = 0;
};

// Looks up a catalogue entry by id, recording a non-fatal failure that names the raw id when the
// lookup returns null.
const GlimmetRuntimeWorkloadScenarioDefinition& definition(const GlimmetRuntimeWorkloadScenarioID& id) {
    const auto* found = Catalog::definition(id);
    EXPECT_NE(found, nullptr) << id.rawValue;
    return *found;
}

// Builds a snapshot in which only the given kind has a count, with both values of its pair set to
// current; position(kind) selects that kind's slot, and every other slot keeps its default.
GlimmetRuntimeResourceSnapshot snapshotWith(Kind kind, std::int64_t current) {
    GlimmetRuntimeResourceSnapshot snapshot;
    snapshot.counts[position(kind)] = {current, current};
    return snapshot;
}

std::vector<std::string> lines(const GlimmetRuntimeWorkloadHarness& harness) { return harness.evidenceLines(); }

// The catalogue read while this file starts up, before the catalogue's own file has (test files link first).
const std::vector<std::string> idsReadAtStartUp = [] {
    // Runs during this file's dynamic initialisation; a later test compares these ids with a fresh
    // read to show the catalogue is already filled in that early.
    std::vector<std::string> ids;
    for (const auto& entry : Catalog::all()) ids.push_back(entry.id.rawValue);
    return ids;
}();

}  // namespace

// Ids are collected into a set, so a duplicate would leave it smaller than 18; the three ids
// checked below must be left out of the 15 applicable entries.
TEST(GlimmetRuntimeWorkloadScenarioCatalog, Catalogue) {
    ASSERT_EQ(Catalog::all().size(), 18u);
    ASSERT_EQ(Catalog::applicable().size(), 15u);
    std::set<std::string> ids;
    for (const auto& d : Catalog::all()) ids.insert(d.id.rawValue);
    EXPECT_EQ(ids.size(), 18u);
    for (const auto& d : Catalog::applicable()) {
        EXPECT_NE(d.id, GlimmetRuntimeWorkloadScenarioID::w3DCTv1);
        EXPECT_NE(d.id, GlimmetRuntimeWorkloadScenarioID::w3CompositeSwarmv1);
        EXPECT_NE(d.id, GlimmetRuntimeWorkloadScenarioID::w6KbdLiveSyncv1);
    }
    // The full roster holds 32 species ids with no repeats, checked the same way through a set.
    EXPECT_EQ(Catalog::fullRosterV1().size(), 32u);
    EXPECT_EQ(std::set<std::string>(Catalog::fullRosterV1().begin(), Catalog::fullRosterV1().end()).size(), 32u);
    EXPECT_EQ(Catalog::w0BRosterV1().size(), 10u);
    // Index 5 of the w0B roster is pinned, so reordering that list fails here.
    EXPECT_EQ(Catalog::w0BRosterV1()[5], "dragon");
    // An unknown id yields null rather than a default entry.
    EXPECT_EQ(Catalog::definition({"RMH4-W9-unknown"}), nullptr);

    // Tiered workloads show exactly the tier's expected roster size.
    for (const auto& d : Catalog::all()) {
        // Entries without a budget tier are skipped; for the rest, the roster length must equal
        // expectedVisibleGlimmetCount for that tier.
        if (!d.budgetTier) continue;
        EXPECT_EQ(static_cast<std::int64_t>(d.rosterSpeciesIDs.size()), expectedVisibleGlimmetCount(*d.budgetTier))
            << d.id.rawValue;
    }
    // Pins one entry's text fields exactly, including the non-ASCII character in its setup notes,
    // and checks that its family prints as w0.
    const auto& c = definition(GlimmetRuntimeWorkloadScenarioID::w0Cv1);
    EXPECT_EQ(c.purpose, "Idle full-catalog budget roster (C)");
    EXPECT_EQ(c.setupNotes, "Show fullRosterV1 (32); idle ≥20s; enforce budget C. Not stress tier.");
    EXPECT_EQ(toString(c.family), "w0");
}

// Compares, position by position, the ids captured during static start-up with ids read now; an
// empty id at start-up would show the catalogue was read before its own data was built.
TEST(GlimmetRuntimeWorkloadScenarioCatalog, IdsReadDuringAnotherFilesStartUpAreWhole) {
    ASSERT_EQ(idsReadAtStartUp.size(), Catalog::all().size());
    for (std::size_t i = 0; i < idsReadAtStartUp.size(); ++i) {
        EXPECT_EQ(idsReadAtStartUp[i], Catalog::all()[i].id.rawValue);
        EXPECT_FALSE(idsReadAtStartUp[i].empty());
    }
}

// prepare checks applicability first: a not-applicable scenario returns an error carrying the
// reason text, leaves the phase idle and writes no marker.
TEST(GlimmetRuntimeWorkloadHarness, PrepareShowsTheRosterAndRefusesWrongPhases) {
    auto host = std::make_shared<RecordingHost>();
    GlimmetRuntimeWorkloadHarness harness(host);

    const auto refused = harness.prepare(definition(GlimmetRuntimeWorkloadScenarioID::w3DCTv1));
    EXPECT_EQ(refused, (Error{Error::NotApplicable{"DCT not in GlimmetSpeciesCatalog"}}));
    EXPECT_EQ(harness.phase(), Phase::idle);
    EXPECT_TRUE(harness.markers().empty());

    // markSteady is valid only once a scenario is active; from idle it returns InvalidPhase naming
    // both the idle phase and the method.
    EXPECT_EQ(harness.markSteady(), (Error{Error::InvalidPhase{Phase::idle, "markSteady"}}));

    // A successful prepare shows the scenario's roster once through the host and logs two markers:
    // preparing with the roster size, then active.
    ASSERT_EQ(harness.prepare(definition(GlimmetRuntimeWorkloadScenarioID::w0Av1)), std::nullopt);
    EXPECT_EQ(harness.phase(), Phase::active);
    ASSERT_EQ(host->shown.size(), 1u);
    EXPECT_EQ(host->shown[0], Catalog::w0ARosterV1());
    EXPECT_EQ(lines(harness), (std::vector<std::string>{
                                  "GlimmetRuntimeWorkload: scenario=RMH4-W0-A-v1 phase=preparing roster=5",
                                  "GlimmetRuntimeWorkload: scenario=RMH4-W0-A-v1 phase=active prepared"}));

    // A second prepare while active is refused with InvalidPhase; neither this refusal nor the
    // next one adds a marker, so the count stays at 2.
    EXPECT_EQ(harness.prepare(definition(GlimmetRuntimeWorkloadScenarioID::w0Bv1)),
              (Error{Error::InvalidPhase{Phase::active, "prepare"}}));
    // Not applicable is reported before the phase is looked at.
    EXPECT_EQ(harness.prepare(definition(GlimmetRuntimeWorkloadScenarioID::w6KbdLiveSyncv1)),
              (Error{Error::NotApplicable{"Vorureru Vevi Live Sync product UI parked (ADR-027)"}}));
    EXPECT_EQ(harness.markers().size(), 2u);
}

// markSteady may take a resource snapshot, which becomes lastResourceSnapshot; the later call
// without a snapshot keeps the stored one, as the check after it shows.
TEST(GlimmetRuntimeWorkloadHarness, BaselineFailsOnlyOnTransientLeaks) {
    auto host = std::make_shared<RecordingHost>();
    GlimmetRuntimeWorkloadHarness harness(host);
    ASSERT_EQ(harness.prepare(definition(GlimmetRuntimeWorkloadScenarioID::w3VfxDragonv1)), std::nullopt);
    ASSERT_EQ(harness.markSteady(snapshotWith(Kind::vfxOverlayPanel, 2)), std::nullopt);
    ASSERT_EQ(harness.markSteady(), std::nullopt);
    EXPECT_EQ(harness.lastResourceSnapshot(), snapshotWith(Kind::vfxOverlayPanel, 2));

    // A vfx overlay panel still held counts as a baseline leak and is reported as the triple kind,
    // 1, 0; the harness then puts the roster away, clears the scenario and ends in failed with one
    // leak in its marker.
    const auto leaked = harness.resetToBaseline(snapshotWith(Kind::vfxOverlayPanel, 1));
    EXPECT_EQ(leaked, (Error{Error::BaselineViolations{{{Kind::vfxOverlayPanel, 1, 0}}}}));
    EXPECT_EQ(harness.phase(), Phase::failed);
    EXPECT_EQ(harness.scenario(), std::nullopt);
    EXPECT_EQ(host->putAwayCount, 1);
    EXPECT_EQ(harness.markers().back().description(),
              "GlimmetRuntimeWorkload: scenario=RMH4-W3-vfx-dragon-v1 phase=failed baseline_leaks=1");

    // prepare is accepted again from failed; ordinary panels and the display clock are not counted
    // as leaks, so a snapshot holding only those resets cleanly to the baseline phase.
    ASSERT_EQ(harness.prepare(definition(GlimmetRuntimeWorkloadScenarioID::w0A1v1)), std::nullopt);
    auto structuralOnly = snapshotWith(Kind::ordinaryPanel, 3);
    structuralOnly.counts[position(Kind::displayClock)] = {1, 1};
    EXPECT_EQ(harness.resetToBaseline(structuralOnly), std::nullopt);
    EXPECT_EQ(harness.phase(), Phase::baseline);
    EXPECT_EQ(harness.markers().back().description(), "GlimmetRuntimeWorkload: scenario=RMH4-W0-A1-v1 phase=baseline ok");
}

// Without an argument, resetToBaseline reads the process-wide ledger; it is reset and enabled
// first so that the one acquired one-shot audio handle is the only live resource.
TEST(GlimmetRuntimeWorkloadHarness, BaselineFromIdleReadsTheSharedLedgerWithoutTeardown) {
    auto& ledger = GlimmetRuntimeResourceLedger::shared();
    ledger.reset();
    ledger.setEnabled(true);
    auto audio = ledger.acquire(Kind::oneShotAudio);

    auto host = std::make_shared<RecordingHost>();
    GlimmetRuntimeWorkloadHarness harness(host);
    // From idle there is no scenario to tear down: the host is not asked to put anything away, and
    // only the failed marker is logged, with scenario none.
    EXPECT_EQ(harness.resetToBaseline(), (Error{Error::BaselineViolations{{{Kind::oneShotAudio, 1, 0}}}}));
    EXPECT_EQ(host->putAwayCount, 0);
    EXPECT_EQ(lines(harness),
              std::vector<std::string>{"GlimmetRuntimeWorkload: scenario=none phase=failed baseline_leaks=1"});
    // Once the handle is released the ledger is clean; resetting from failed logs a tearingDown
    // marker and then the baseline marker, three markers in all.
    audio->release();
    EXPECT_EQ(harness.resetToBaseline(), std::nullopt);  // from failed: a teardown marker first
    EXPECT_EQ(harness.markers().size(), 3u);
    EXPECT_EQ(harness.markers()[1].phase, Phase::tearingDown);
    // Leaves the shared ledger reset so later tests start without this test's state.
    ledger.reset();
}

// cancel works even from idle, logging tearingDown with detail cancel and then cancelled.
TEST(GlimmetRuntimeWorkloadHarness, CancelAndFailSetupTearDownFromAnyPhase) {
    auto host = std::make_shared<RecordingHost>();
    GlimmetRuntimeWorkloadHarness harness(host);
    harness.cancel();
    EXPECT_EQ(harness.phase(), Phase::cancelled);
    EXPECT_EQ(lines(harness), (std::vector<std::string>{"GlimmetRuntimeWorkload: scenario=none phase=tearingDown cancel",
                                                        "GlimmetRuntimeWorkload: scenario=none phase=cancelled stopped"}));

    // cancel from idle already called putAwayAll once, so failSetup from active brings the count
    // to 2; it tears down with the given detail, clears the scenario and ends in failed.
    ASSERT_EQ(harness.prepare(definition(GlimmetRuntimeWorkloadScenarioID::w5Churnv1)), std::nullopt);
    harness.failSetup("spawn_failed");
    EXPECT_EQ(harness.phase(), Phase::failed);
    EXPECT_EQ(harness.scenario(), std::nullopt);
    EXPECT_EQ(host->putAwayCount, 2);
    const auto all = lines(harness);
    EXPECT_EQ(all[all.size() - 2], "GlimmetRuntimeWorkload: scenario=RMH4-W5-churn-v1 phase=tearingDown spawn_failed");
    EXPECT_EQ(all.back(), "GlimmetRuntimeWorkload: scenario=RMH4-W5-churn-v1 phase=failed spawn_failed");
}

// The harness keeps only a weak reference: once the test drops its shared pointer, host() returns
// null, yet prepare still succeeds with no host to show the roster.
TEST(GlimmetRuntimeWorkloadHarness, HostIsHeldWeaklyAndMarkersStayBounded) {
    auto host = std::make_shared<RecordingHost>();
    GlimmetRuntimeWorkloadHarness harness(host);
    host.reset();
    EXPECT_EQ(harness.host(), nullptr);
    ASSERT_EQ(harness.prepare(definition(GlimmetRuntimeWorkloadScenarioID::w0A1v1)), std::nullopt);

    // Writes maxMarkers steady markers on top of the two from prepare; the log keeps only the
    // newest maxMarkers, so the oldest entries are dropped and the front is a steady marker.
    for (std::size_t i = 0; i < GlimmetRuntimeWorkloadHarness::maxMarkers; ++i) ASSERT_EQ(harness.markSteady(), std::nullopt);
    EXPECT_EQ(harness.markers().size(), GlimmetRuntimeWorkloadHarness::maxMarkers);
    EXPECT_EQ(harness.markers().front().phase, Phase::steady);  // the oldest were dropped
}

// An empty detail adds nothing after the phase name, and the string-to-phase lookup accepts the
// camel-case name exactly as markers print it.
TEST(GlimmetRuntimeWorkloadPhaseMarker, DescriptionOmitsEmptyDetail) {
    EXPECT_EQ((GlimmetRuntimeWorkloadPhaseMarker{"none", Phase::idle, ""}).description(),
              "GlimmetRuntimeWorkload: scenario=none phase=idle");
    EXPECT_EQ(glimmetRuntimeWorkloadPhaseFromString("tearingDown"), Phase::tearingDown);
}
