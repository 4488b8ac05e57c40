#pragma once

#include "GlimmetRuntimeAdmissionPolicy.h"
#include "GlimmetRuntimeBudget.h"
#include "GlimmetRuntimeLifecycleBaseline.h"
#include "GlimmetRuntimeResourceSnapshot.h"
#include "GlimmetRuntimeSnapshot.h"
#include "GlimmetRuntimeWorkloadHarness.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

enum class GlimmetRuntimeWorkloadEvidenceKind { setup, steady, teardown };

inline constexpr std::array<GlimmetRuntimeWorkloadEvidenceKind, 3> allGlimmetRuntimeWorkloadEvidenceKinds = {
    GlimmetRuntimeWorkloadEvidenceKind::setup, GlimmetRuntimeWorkloadEvidenceKind::steady,
    GlimmetRuntimeWorkloadEvidenceKind::teardown};

std::string_view toString(GlimmetRuntimeWorkloadEvidenceKind kind);

// One capture of a workload: metrics, their architectural verdict, resource counts, admission
// outcomes and the lifecycle-baseline verdict.
struct GlimmetRuntimeWorkloadEvidenceRecord {
    std::string scenarioID;
    GlimmetRuntimeWorkloadPhase phase = GlimmetRuntimeWorkloadPhase::idle;
    GlimmetRuntimeWorkloadEvidenceKind kind = GlimmetRuntimeWorkloadEvidenceKind::setup;
    std::string buildCommit;
    std::string machineManifestRef;
    std::optional<GlimmetRuntimeSnapshot> runtime;
    std::optional<GlimmetRuntimeBudgetEvaluation> architectural;
    std::optional<GlimmetRuntimeResourceSnapshot> resources;
    std::optional<GlimmetRuntimeAdmissionCounters> admissions;
    std::optional<bool> lifecycleBaselineOK;  // absent: not evaluated
    std::vector<GlimmetRuntimeLifecycleBaselineViolation> lifecycleViolations;
    std::string notes;  // never part of the log line
    std::optional<std::string> systemCaptureRef;

    std::string identityLine() const;
    // The identity line and every present part, joined by " | ".
    std::string logLine() const;

    bool operator==(const GlimmetRuntimeWorkloadEvidenceRecord&) const = default;
};

// What to capture, in the explicit form.
struct GlimmetRuntimeWorkloadEvidenceCapture {
    std::string scenarioID;
    GlimmetRuntimeWorkloadPhase phase = GlimmetRuntimeWorkloadPhase::idle;
    GlimmetRuntimeWorkloadEvidenceKind kind = GlimmetRuntimeWorkloadEvidenceKind::setup;
    std::string buildCommit;
    std::string machineManifestRef;
    std::optional<GlimmetRuntimeSnapshot> runtime;
    // Take the metrics window instead of `runtime`; `now` is the system uptime that closes it.
    bool consumeRuntimeMetrics = false;
    double now = 0;
    bool evaluateArchitecture = false;
    std::optional<GlimmetRuntimeResourceSnapshot> resources;
    std::optional<GlimmetRuntimeAdmissionCounters> admissions;
    // Take the shared ledger's diagnostic snapshot instead of `resources` and `admissions`.
    bool consumeAdmissionCounters = false;
    bool evaluateLifecycleBaseline = false;
    std::string notes;
    std::optional<std::string> systemCaptureRef;
};

namespace GlimmetRuntimeWorkloadEvidence {

GlimmetRuntimeWorkloadEvidenceRecord capture(const GlimmetRuntimeWorkloadEvidenceCapture& request);

GlimmetRuntimeWorkloadEvidenceRecord capture(const GlimmetRuntimeWorkloadHarness& harness,
                                             GlimmetRuntimeWorkloadEvidenceKind kind, std::string buildCommit,
                                             std::string machineManifestRef,
                                             std::optional<GlimmetRuntimeSnapshot> runtime,
                                             bool evaluateLifecycleBaseline, std::string notes,
                                             std::optional<std::string> systemCaptureRef);

}  // namespace GlimmetRuntimeWorkloadEvidence

}  // namespace glimmets
