/*
 * Declares the workload phase machine, its marker and error types, and the host interface that a
 * harness drives. The harness keeps only a weak reference to the host that shows and puts away
 * rosters, so it never keeps that host alive. Operations return an optional error whose variant
 * names the rule that was broken. Phase names convert both ways through a fixed-order table tied
 * to the enum order.
 */
#pragma once

#include "GlimmetRuntimeLifecycleBaseline.h"
#include "GlimmetRuntimeResourceSnapshot.h"
#include "GlimmetRuntimeWorkloadScenario.h"

#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace glimmets {

// Declaration order is the index into the name table and into allGlimmetRuntimeWorkloadPhases, so
// reordering or adding values means changing all three together.
enum class GlimmetRuntimeWorkloadPhase { idle, preparing, active, steady, tearingDown, baseline, cancelled, failed };

// The only list the string parser searches, so a phase left out here can never be parsed.
inline constexpr std::array<GlimmetRuntimeWorkloadPhase, 8> allGlimmetRuntimeWorkloadPhases = {
    GlimmetRuntimeWorkloadPhase::idle,        GlimmetRuntimeWorkloadPhase::preparing,
    GlimmetRuntimeWorkloadPhase::active,      GlimmetRuntimeWorkloadPhase::steady,
    GlimmetRuntimeWorkloadPhase::tearingDown, GlimmetRuntimeWorkloadPhase::baseline,
    GlimmetRuntimeWorkloadPhase::cancelled,   GlimmetRuntimeWorkloadPhase::failed};

std::string_view toString(GlimmetRuntimeWorkloadPhase phase);
std::optional<GlimmetRuntimeWorkloadPhase> glimmetRuntimeWorkloadPhaseFromString(std::string_view raw);

struct GlimmetRuntimeWorkloadPhaseMarker {
    std::string scenarioID;  // "none" when the harness had no scenario
    GlimmetRuntimeWorkloadPhase phase = GlimmetRuntimeWorkloadPhase::idle;
    std::string detail;

    // "GlimmetRuntimeWorkload: scenario=<id> phase=<phase>[ <detail>]"
    std::string description() const;

    bool operator==(const GlimmetRuntimeWorkloadPhaseMarker&) const = default;
};

// Wraps a variant so callers can match on the rule that failed: NotApplicable from prepare,
// InvalidPhase from a call made in the wrong phase, BaselineViolations from the leak check.
struct GlimmetRuntimeWorkloadHarnessError {
    struct NotApplicable {
        std::string reason;
        bool operator==(const NotApplicable&) const = default;
    };
    struct InvalidPhase {
        // The phase the harness was in when the call was refused.
        GlimmetRuntimeWorkloadPhase from;
        // The refused method's name, such as "prepare" or "markSteady".
        std::string action;
        bool operator==(const InvalidPhase&) const = default;
    };
    struct BaselineViolations {
        std::vector<GlimmetRuntimeLifecycleBaselineViolation> violations;
        bool operator==(const BaselineViolations&) const = default;
    };
    struct Cancelled {
        bool operator==(const Cancelled&) const = default;
    };

    std::variant<NotApplicable, InvalidPhase, BaselineViolations, Cancelled> value;

    bool operator==(const GlimmetRuntimeWorkloadHarnessError&) const = default;
};

// No value on success.
using GlimmetRuntimeWorkloadHarnessResult = std::optional<GlimmetRuntimeWorkloadHarnessError>;

// Shows and puts away the creatures of a workload.
class GlimmetRuntimeWorkloadHost {
public:
    virtual ~GlimmetRuntimeWorkloadHost() = default;
    // Called once per successful prepare, with the definition's roster in catalog order.
    virtual void showRoster(const std::vector<std::string>& speciesIDs) = 0;
    // Called on every teardown path, whatever was shown.
    virtual void putAwayAll() = 0;
};

// Walks one workload through its phases, records phase markers and checks after teardown that no
// transient runtime resource was left behind. Not synchronised: one thread only.
class GlimmetRuntimeWorkloadHarness {
public:
    // Markers kept; older ones are dropped so that a long-lived harness stays bounded.
    static constexpr std::size_t maxMarkers = 4096;

    // With the default empty host, every host call does nothing until setHost attaches one.
    explicit GlimmetRuntimeWorkloadHarness(std::weak_ptr<GlimmetRuntimeWorkloadHost> host = {});

    GlimmetRuntimeWorkloadPhase phase() const { return phase_; }
    const std::optional<GlimmetRuntimeWorkloadScenarioDefinition>& scenario() const { return scenario_; }
    const std::deque<GlimmetRuntimeWorkloadPhaseMarker>& markers() const { return markers_; }
    const std::optional<GlimmetRuntimeResourceSnapshot>& lastResourceSnapshot() const { return lastResourceSnapshot_; }
    // Returns null once the host has been destroyed.
    std::shared_ptr<GlimmetRuntimeWorkloadHost> host() const { return host_.lock(); }
    void setHost(std::weak_ptr<GlimmetRuntimeWorkloadHost> host) { host_ = std::move(host); }

    std::vector<std::string> evidenceLines() const;

    // Fails without changing state when the definition is not applicable or when a run is still in
    // progress.
    [[nodiscard]] GlimmetRuntimeWorkloadHarnessResult prepare(const GlimmetRuntimeWorkloadScenarioDefinition& definition);
    [[nodiscard]] GlimmetRuntimeWorkloadHarnessResult markSteady(
        std::optional<GlimmetRuntimeResourceSnapshot> resourceSnapshot = std::nullopt);
    // Without a snapshot, the shared ledger's counts are taken after the host put everything away.
    [[nodiscard]] GlimmetRuntimeWorkloadHarnessResult resetToBaseline(
        std::optional<GlimmetRuntimeResourceSnapshot> resourceSnapshotAfterTeardown = std::nullopt);
    // Never fails: from any phase it passes through tearingDown and ends in cancelled.
    void cancel();
    void failSetup(const std::string& detail);

private:
    std::string currentScenarioID() const;
    void transition(GlimmetRuntimeWorkloadPhase phase, std::string detail,
                    std::optional<std::string> scenarioID = std::nullopt);
    void putAwayAllOnHost();
    void tearDown(const std::string& detail, GlimmetRuntimeWorkloadPhase endPhase, const std::string& endDetail);
    GlimmetRuntimeWorkloadHarnessResult assertBaseline(const GlimmetRuntimeResourceSnapshot& snapshot);

    GlimmetRuntimeWorkloadPhase phase_ = GlimmetRuntimeWorkloadPhase::idle;
    std::optional<GlimmetRuntimeWorkloadScenarioDefinition> scenario_;
    std::deque<GlimmetRuntimeWorkloadPhaseMarker> markers_;
    // The last snapshot given to markSteady or checked at baseline. Harness-based evidence capture
    // prefers it over a live ledger read.
    std::optional<GlimmetRuntimeResourceSnapshot> lastResourceSnapshot_;
    std::weak_ptr<GlimmetRuntimeWorkloadHost> host_;
};

}  // namespace glimmets
