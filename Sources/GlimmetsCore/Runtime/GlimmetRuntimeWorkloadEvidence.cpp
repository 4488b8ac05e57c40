/*
 * Builds workload evidence records and renders each one as a single log line. A capture copies the
 * identity fields, fills in runtime metrics, judges them against the postKWT architectural budget
 * and takes resource counts and admission counters. When asked, it also checks those resources for
 * transient leaks in the after-global-teardown context. The request overload can drain both the
 * metrics window and the shared ledger's diagnostic snapshot, so calling it consumes state that a
 * later capture would otherwise see. The harness overload reads the harness's scenario, phase and
 * last resource snapshot instead, and leaves admissions unset.
 */
#include "GlimmetRuntimeWorkloadEvidence.h"

#include "GlimmetRuntimeLineJoiner.h"
#include "GlimmetRuntimeMetrics.h"
#include "GlimmetRuntimeResourceLedger.h"

namespace glimmets {

std::string_view toString(GlimmetRuntimeWorkloadEvidenceKind kind) {
    switch (kind) {
        case GlimmetRuntimeWorkloadEvidenceKind::setup: return "setup";
        case GlimmetRuntimeWorkloadEvidenceKind::steady: return "steady";
        case GlimmetRuntimeWorkloadEvidenceKind::teardown: return "teardown";
    }
    // Reached only for a value outside the three enumerators, which then reads as setup.
    return "setup";
}

// Example: scenarioID "RMH4-W0-A-v1" with kind steady and phase steady yields
// "GlimmetRuntimeEvidence: scenario=RMH4-W0-A-v1 kind=steady phase=steady build=… machine=…".
// Empty strings still produce their bare key=.
std::string GlimmetRuntimeWorkloadEvidenceRecord::identityLine() const {
    return "GlimmetRuntimeEvidence: scenario=" + scenarioID + " kind=" + std::string(toString(kind)) +
           " phase=" + std::string(toString(phase)) + " build=" + buildCommit + " machine=" + machineManifestRef;
}

std::string GlimmetRuntimeWorkloadEvidenceRecord::logLine() const {
    GlimmetRuntimeLineJoiner joiner(" | ");
    joiner.add(identityLine());
    if (runtime) joiner.add(runtime->logLine());
    // Only a nonzero violation count is written. A present evaluation with no violations adds
    // nothing, so a passing verdict does not show in the line.
    if (architectural && !architectural->violations.empty()) {
        joiner.add("archViolations=" + std::to_string(architectural->violations.size()));
    }
    if (resources) {
        // An empty resource line is skipped, so the prefix never appears on its own.
        if (const auto line = resources->logLine(); !line.empty()) joiner.add("GlimmetRuntimeRMH: " + line);
    }
    if (admissions) joiner.add(admissions->logLine());
    // An absent verdict means it was not evaluated and adds nothing. A present one writes ok or
    // fail.
    if (lifecycleBaselineOK) joiner.add(*lifecycleBaselineOK ? "lifecycle=ok" : "lifecycle=fail");
    if (!lifecycleViolations.empty()) joiner.add("lifecycleLeaks=" + std::to_string(lifecycleViolations.size()));
    // An empty reference is treated the same as an absent one.
    if (systemCaptureRef && !systemCaptureRef->empty()) joiner.add("sys=" + *systemCaptureRef);
    return joiner.line();
}

namespace GlimmetRuntimeWorkloadEvidence {

namespace {

// No metrics means no verdict, so the record's architectural field stays empty rather than holding
// a judgement of a zeroed snapshot.
std::optional<GlimmetRuntimeBudgetEvaluation> architecturalVerdict(const std::optional<GlimmetRuntimeSnapshot>& runtime) {
    if (!runtime) return std::nullopt;
    return GlimmetRuntimeBudget::evaluateArchitecturalInvariants(*runtime, GlimmetRuntimeArchitecturalBudget::postKWT);
}

void applyLifecycleVerdict(GlimmetRuntimeWorkloadEvidenceRecord& record, bool evaluate) {
    // Without resources there is nothing to check, so lifecycleBaselineOK stays absent rather than
    // false. The check always uses the afterGlobalTeardown context, whatever the record's kind.
    if (!evaluate || !record.resources) return;
    record.lifecycleViolations = GlimmetRuntimeLifecycleAssertion::transientLeakSuspects(
        *record.resources, GlimmetRuntimeLifecycleBaseline::Context::afterGlobalTeardown);
    record.lifecycleBaselineOK = record.lifecycleViolations.empty();
}

}  // namespace

GlimmetRuntimeWorkloadEvidenceRecord capture(const GlimmetRuntimeWorkloadEvidenceCapture& request) {
    GlimmetRuntimeWorkloadEvidenceRecord record;
    record.scenarioID = request.scenarioID;
    record.phase = request.phase;
    record.kind = request.kind;
    record.buildCommit = request.buildCommit;
    record.machineManifestRef = request.machineManifestRef;
    // Consuming closes the metrics window at request.now and replaces request.runtime entirely; a
    // runtime supplied in the request is ignored in that case.
    record.runtime = request.consumeRuntimeMetrics ? GlimmetRuntimeMetrics::consumeSnapshot(request.now) : request.runtime;
    // Runs after runtime is settled, so it judges the consumed window whenever consumption was
    // requested.
    if (request.evaluateArchitecture) record.architectural = architecturalVerdict(record.runtime);
    auto& ledger = GlimmetRuntimeResourceLedger::shared();
    if (request.consumeAdmissionCounters) {
        // Draining path: resources and admissions both come from one diagnostic snapshot, and
        // request.resources and request.admissions are ignored.
        auto diagnostic = ledger.consumeDiagnosticSnapshot();
        record.resources = diagnostic.resourceSnapshot;
        record.admissions = diagnostic.admissionCounters;
    } else {
        // Without an explicit snapshot, the shared ledger is read live at capture time.
        record.resources = request.resources ? *request.resources : ledger.snapshot();
        record.admissions = request.admissions;
    }
    // Must follow the resources step, because the verdict is computed from record.resources.
    applyLifecycleVerdict(record, request.evaluateLifecycleBaseline);
    record.notes = request.notes;
    record.systemCaptureRef = request.systemCaptureRef;
    return record;
}

GlimmetRuntimeWorkloadEvidenceRecord capture(const GlimmetRuntimeWorkloadHarness& harness,
                                             GlimmetRuntimeWorkloadEvidenceKind kind, std::string buildCommit,
                                             std::string machineManifestRef,
                                             std::optional<GlimmetRuntimeSnapshot> runtime,
                                             bool evaluateLifecycleBaseline, std::string notes,
                                             std::optional<std::string> systemCaptureRef) {
    GlimmetRuntimeWorkloadEvidenceRecord record;
    // Example: after resetToBaseline the harness has cleared its scenario, so evidence captured
    // then carries scenario=none.
    record.scenarioID = harness.scenario() ? harness.scenario()->id.rawValue : std::string("none");
    record.phase = harness.phase();
    record.kind = kind;
    record.buildCommit = std::move(buildCommit);
    record.machineManifestRef = std::move(machineManifestRef);
    record.runtime = std::move(runtime);
    // Always evaluated here whenever runtime is present, unlike the request overload, where the
    // check is opt-in.
    record.architectural = architecturalVerdict(record.runtime);
    // Prefers the harness's stored snapshot, set by markSteady or the baseline check, and reads
    // the shared ledger only when there is none. Admissions are left unset here.
    record.resources = harness.lastResourceSnapshot() ? *harness.lastResourceSnapshot()
                                                      : GlimmetRuntimeResourceLedger::shared().snapshot();
    applyLifecycleVerdict(record, evaluateLifecycleBaseline);
    record.notes = std::move(notes);
    record.systemCaptureRef = std::move(systemCaptureRef);
    return record;
}

}  // namespace GlimmetRuntimeWorkloadEvidence

}  // namespace glimmets
