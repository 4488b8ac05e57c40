#pragma once

#include "GlimmetRuntimeAdmissionPolicy.h"
#include "GlimmetRuntimeResourceSnapshot.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace glimmets {

class GlimmetRuntimeResourceLedger;

// One counted resource. The lease, not its holder, counts the resource down, exactly once: on the
// first release() or when the last reference to it goes away.
class GlimmetRuntimeResourceLease {
public:
    ~GlimmetRuntimeResourceLease();
    GlimmetRuntimeResourceLease(const GlimmetRuntimeResourceLease&) = delete;
    GlimmetRuntimeResourceLease& operator=(const GlimmetRuntimeResourceLease&) = delete;

    GlimmetRuntimeResourceKind kind() const { return kind_; }
    // 0 for an inert lease (taken while the ledger was off).
    std::uint64_t id() const { return id_; }
    bool didRelease() const { return didRelease_; }
    void release();

private:
    friend class GlimmetRuntimeResourceLedger;
    GlimmetRuntimeResourceLease(GlimmetRuntimeResourceKind kind, std::weak_ptr<GlimmetRuntimeResourceLedger> ledger,
                                std::uint64_t id)
        : kind_(kind), ledger_(std::move(ledger)), id_(id) {}

    const GlimmetRuntimeResourceKind kind_;
    const std::weak_ptr<GlimmetRuntimeResourceLedger> ledger_;
    const std::uint64_t id_;
    bool didRelease_ = false;
};

struct GlimmetRuntimeResourceDiagnosticSnapshot {
    GlimmetRuntimeResourceSnapshot resourceSnapshot;
    GlimmetRuntimeAdmissionCounters admissionCounters;

    // "GlimmetRuntimeRMH: " + resource part + admission part; empty when both parts are empty.
    std::string logLine() const;

    bool operator==(const GlimmetRuntimeResourceDiagnosticSnapshot&) const = default;
};

inline constexpr std::int64_t glimmetVfxOverlayPanelCap = 2;
inline constexpr std::int64_t glimmetVfxOverlayPanelDegradedThreshold = 1;

// Counts the process's live runtime resources by kind (current and peak) and answers admission
// requests for optional work. Counts only while enabled, so that production runs pay almost nothing.
// Main thread only; no lock.
class GlimmetRuntimeResourceLedger : public std::enable_shared_from_this<GlimmetRuntimeResourceLedger> {
public:
    // Ledgers are always shared-owned: leases reach theirs weakly.
    static std::shared_ptr<GlimmetRuntimeResourceLedger> make(bool isEnabled);
    // The process's ledger, created disabled on first use and never destroyed.
    static GlimmetRuntimeResourceLedger& shared();

    // True when the environment value is exactly "1", else the preference.
    static bool shouldEnable(std::optional<std::string_view> environmentValue, bool userDefaultsEnabled);

    bool isEnabled() const { return isEnabled_; }
    void setEnabled(bool enabled) { isEnabled_ = enabled; }

    // Always returns a lease; it is counted only while the ledger is enabled.
    std::shared_ptr<GlimmetRuntimeResourceLease> acquire(GlimmetRuntimeResourceKind kind);
    GlimmetRuntimeResourceSnapshot snapshot() const { return GlimmetRuntimeResourceSnapshot{counts_}; }
    const GlimmetRuntimeAdmissionCounters& admissionCounters() const { return admissionCounters_; }

    // Whatever the caller puts into the context, the ledger's own enabled flag and live counts win,
    // and the production overlay cap and threshold fill in where the caller gave none.
    GlimmetRuntimeAdmissionOutcome evaluateAdmission(
        const GlimmetRuntimeAdmissionRequest& request,
        std::optional<GlimmetRuntimeAdmissionContext> context = std::nullopt);

    // The counts and the admission counters; the admission counters then restart at zero.
    GlimmetRuntimeResourceDiagnosticSnapshot consumeDiagnosticSnapshot();

    // Disables and clears; lease ids keep growing so that they are never reused.
    void reset();

private:
    friend class GlimmetRuntimeResourceLease;
    struct PassKey {};

public:
    GlimmetRuntimeResourceLedger(PassKey, bool isEnabled) : isEnabled_(isEnabled) {}

private:
    void increment(GlimmetRuntimeResourceKind kind);
    void decrement(GlimmetRuntimeResourceKind kind);
    void release(const GlimmetRuntimeResourceLease& lease);
    static void applyProductionAdmissionDefaults(GlimmetRuntimeAdmissionContext& context);

    bool isEnabled_;
    GlimmetRuntimeResourceSnapshot::Counts counts_{};
    std::unordered_set<std::uint64_t> activeLeaseIDs_;
    std::uint64_t nextLeaseID_ = 1;
    GlimmetRuntimeAdmissionCounters admissionCounters_;
    GlimmetRuntimeAdmissionPolicy admissionPolicy_;
};

}  // namespace glimmets
