/*
 * Drives one workload through its phase machine. prepare moves from idle or an end state through
 * preparing to active while the host shows the roster, and markSteady records steady captures.
 * resetToBaseline and tearDown both have the host put everything away. Every phase change goes
 * through transition, which updates phase_ and appends a bounded marker, so evidenceLines replays
 * the recent history. The baseline check runs leak detection on a post-teardown resource snapshot,
 * stores that snapshot and ends in baseline or failed. Each ending path clears the scenario, so
 * later markers read none.
 */
#include "GlimmetRuntimeWorkloadHarness.h"

#include "GlimmetRuntimeResourceLedger.h"

namespace glimmets {

namespace {
// Indexed by the enum's underlying value, so this order must match GlimmetRuntimeWorkloadPhase's
// declaration exactly.
constexpr std::array<std::string_view, 8> phaseNames = {"idle",        "preparing", "active",    "steady",
                                                        "tearingDown", "baseline",  "cancelled", "failed"};
}

std::string_view toString(GlimmetRuntimeWorkloadPhase phase) { return phaseNames[static_cast<std::size_t>(phase)]; }

// Compares the raw string against the name of each of the eight phases in turn. An unknown or
// differently cased string yields nullopt: "tearingDown" maps back, "tearingdown" does not.
std::optional<GlimmetRuntimeWorkloadPhase> glimmetRuntimeWorkloadPhaseFromString(std::string_view raw) {
    for (auto phase : allGlimmetRuntimeWorkloadPhases) {
        if (toString(phase) == raw) return phase;
    }
    return std::nullopt;
}

std::string GlimmetRuntimeWorkloadPhaseMarker::description() const {
    std::string line = "GlimmetRuntimeWorkload: scenario=" + scenarioID + " phase=" + std::string(toString(phase));
    // An empty detail adds no trailing space.
    if (!detail.empty()) line.append(" ").append(detail);
    return line;
}

GlimmetRuntimeWorkloadHarness::GlimmetRuntimeWorkloadHarness(std::weak_ptr<GlimmetRuntimeWorkloadHost> host)
    : host_(std::move(host)) {}

std::vector<std::string> GlimmetRuntimeWorkloadHarness::evidenceLines() const {
    std::vector<std::string> lines;
    lines.reserve(markers_.size());
    for (const auto& marker : markers_) lines.push_back(marker.description());
    return lines;
}

std::string GlimmetRuntimeWorkloadHarness::currentScenarioID() const {
    // Used for markers written while no scenario is loaded, such as after a baseline check has
    // reset scenario_.
    return scenario_ ? scenario_->id.rawValue : std::string("none");
}

void GlimmetRuntimeWorkloadHarness::transition(GlimmetRuntimeWorkloadPhase phase, std::string detail,
                                               std::optional<std::string> scenarioID) {
    phase_ = phase;
    // Drops the oldest marker once 4096 are held, so the deque never grows past maxMarkers.
    if (markers_.size() >= maxMarkers) markers_.pop_front();
    // An explicit scenarioID takes precedence over the current one. tearDown reads the id once and
    // passes it to both of its markers.
    markers_.push_back({scenarioID ? std::move(*scenarioID) : currentScenarioID(), phase, std::move(detail)});
}

void GlimmetRuntimeWorkloadHarness::putAwayAllOnHost() {
    // A host that has been destroyed is skipped without error, and the phase still changes.
    if (auto host = host_.lock()) host->putAwayAll();
}

GlimmetRuntimeWorkloadHarnessResult GlimmetRuntimeWorkloadHarness::prepare(
    const GlimmetRuntimeWorkloadScenarioDefinition& definition) {
    using P = GlimmetRuntimeWorkloadPhase;
    // Rejected before any state changes. The reason is read from applicability, so an inapplicable
    // definition must carry one.
    if (!definition.isApplicable()) {
        return GlimmetRuntimeWorkloadHarnessError{
            GlimmetRuntimeWorkloadHarnessError::NotApplicable{*definition.applicability.notApplicableReason}};
    }
    // A new run may start only from idle or one of the three end states. From preparing, active,
    // steady or tearingDown, the call returns InvalidPhase with the current phase and "prepare".
    if (phase_ != P::idle && phase_ != P::baseline && phase_ != P::cancelled && phase_ != P::failed) {
        return GlimmetRuntimeWorkloadHarnessError{GlimmetRuntimeWorkloadHarnessError::InvalidPhase{phase_, "prepare"}};
    }
    // Stored before the first marker, so both the preparing and the active markers carry the new
    // scenario's id.
    scenario_ = definition;
    // Example: a five-species roster logs detail roster=5.
    transition(P::preparing, "roster=" + std::to_string(definition.rosterSpeciesIDs.size()));
    if (auto host = host_.lock()) host->showRoster(definition.rosterSpeciesIDs);
    // Moves to active even with no host attached, in which case nothing was shown.
    transition(P::active, "prepared");
    return std::nullopt;
}

GlimmetRuntimeWorkloadHarnessResult GlimmetRuntimeWorkloadHarness::markSteady(
    std::optional<GlimmetRuntimeResourceSnapshot> resourceSnapshot) {
    using P = GlimmetRuntimeWorkloadPhase;
    // Repeated calls are allowed, and each adds another steady marker.
    if (phase_ != P::active && phase_ != P::steady) {
        return GlimmetRuntimeWorkloadHarnessError{GlimmetRuntimeWorkloadHarnessError::InvalidPhase{phase_, "markSteady"}};
    }
    // A missing snapshot keeps the previous one rather than clearing it.
    if (resourceSnapshot) lastResourceSnapshot_ = resourceSnapshot;
    transition(P::steady, "capture");
    return std::nullopt;
}

GlimmetRuntimeWorkloadHarnessResult GlimmetRuntimeWorkloadHarness::resetToBaseline(
    std::optional<GlimmetRuntimeResourceSnapshot> resourceSnapshotAfterTeardown) {
    // From idle there is nothing to tear down, so no tearingDown marker is written and the host is
    // not called. Every other phase, failed and baseline included, tears down again.
    if (phase_ != GlimmetRuntimeWorkloadPhase::idle) {
        transition(GlimmetRuntimeWorkloadPhase::tearingDown, "putAwayAll");
        putAwayAllOnHost();
    }
    // Taken only now, after the host has put everything away.
    return assertBaseline(resourceSnapshotAfterTeardown ? *resourceSnapshotAfterTeardown
                                                        : GlimmetRuntimeResourceLedger::shared().snapshot());
}

GlimmetRuntimeWorkloadHarnessResult GlimmetRuntimeWorkloadHarness::assertBaseline(
    const GlimmetRuntimeResourceSnapshot& snapshot) {
    // Any suspect found in the afterGlobalTeardown context fails the baseline.
    auto suspects = GlimmetRuntimeLifecycleAssertion::transientLeakSuspects(
        snapshot, GlimmetRuntimeLifecycleBaseline::Context::afterGlobalTeardown);
    // Stored before the verdict, so lastResourceSnapshot holds the checked counts whether the
    // check passes or fails.
    lastResourceSnapshot_ = snapshot;
    GlimmetRuntimeWorkloadHarnessResult result;
    if (!suspects.empty()) {
        transition(GlimmetRuntimeWorkloadPhase::failed, "baseline_leaks=" + std::to_string(suspects.size()));
        result = GlimmetRuntimeWorkloadHarnessError{
            GlimmetRuntimeWorkloadHarnessError::BaselineViolations{std::move(suspects)}};
    } else {
        transition(GlimmetRuntimeWorkloadPhase::baseline, "ok");
    }
    // Cleared on both outcomes, and either resulting state permits a new prepare.
    scenario_.reset();
    return result;
}

void GlimmetRuntimeWorkloadHarness::tearDown(const std::string& detail, GlimmetRuntimeWorkloadPhase endPhase,
                                             const std::string& endDetail) {
    // Read before teardown so that both markers name the scenario being stopped.
    const std::string scenarioID = currentScenarioID();
    transition(GlimmetRuntimeWorkloadPhase::tearingDown, detail, scenarioID);
    putAwayAllOnHost();
    transition(endPhase, endDetail, scenarioID);
    scenario_.reset();
}

// Has no phase check: even from idle it logs tearingDown and cancelled markers and calls the host.
void GlimmetRuntimeWorkloadHarness::cancel() { tearDown("cancel", GlimmetRuntimeWorkloadPhase::cancelled, "stopped"); }

void GlimmetRuntimeWorkloadHarness::failSetup(const std::string& detail) {
    // The same detail text labels both the tearingDown and the failed marker.
    tearDown(detail, GlimmetRuntimeWorkloadPhase::failed, detail);
}

}  // namespace glimmets
