/*
 * Counts live runtime resources through leases. While the ledger is enabled, each acquire takes a
 * fresh ID, records it as active and raises the kind's current and peak counts. Release erases the
 * ID and lowers the current count at most once. While the ledger is disabled, acquire hands out
 * inert leases with ID 0 and no link back to a ledger. Admission requests are judged against a
 * context overwritten with the ledger's own flag and live counts, then filled with the production
 * overlay defaults.
 */
#include "GlimmetRuntimeResourceLedger.h"

#include "GlimmetRuntimeLineJoiner.h"

#include <algorithm>

namespace glimmets {

// A lease dropped without an explicit release is still counted down here.
GlimmetRuntimeResourceLease::~GlimmetRuntimeResourceLease() { release(); }

void GlimmetRuntimeResourceLease::release() {
    // The flag is set before the ledger is called, so a repeated call does nothing. It is set even
    // when the ledger is already gone.
    if (didRelease_) return;
    didRelease_ = true;
    // lock() fails once the ledger has been destroyed, and then nothing is counted down.
    if (auto ledger = ledger_.lock()) ledger->release(*this);
}

std::string GlimmetRuntimeResourceDiagnosticSnapshot::logLine() const {
    GlimmetRuntimeLineJoiner joiner;
    joiner.add(resourceSnapshot.logLine()).add(admissionCounters.logLine());
    // The prefix is added only when the joined line has content.
    if (joiner.line().empty()) return {};
    return "GlimmetRuntimeRMH: " + joiner.line();
}

// PassKey is private, so outside code cannot call the public constructor, and every ledger is
// created here as shared-owned.
std::shared_ptr<GlimmetRuntimeResourceLedger> GlimmetRuntimeResourceLedger::make(bool isEnabled) {
    return std::make_shared<GlimmetRuntimeResourceLedger>(PassKey{}, isEnabled);
}

GlimmetRuntimeResourceLedger& GlimmetRuntimeResourceLedger::shared() {
    // Leaked on purpose: leases released during static destruction must still find it.
    static auto* ledger = new std::shared_ptr<GlimmetRuntimeResourceLedger>(make(false));
    return **ledger;
}

bool GlimmetRuntimeResourceLedger::shouldEnable(std::optional<std::string_view> environmentValue,
                                                bool userDefaultsEnabled) {
    // Only the exact string "1" forces the ledger on. Values such as "true" or "yes", and a
    // missing value, fall back to the preference.
    if (environmentValue && *environmentValue == "1") return true;
    return userDefaultsEnabled;
}

std::shared_ptr<GlimmetRuntimeResourceLease> GlimmetRuntimeResourceLedger::acquire(GlimmetRuntimeResourceKind kind) {
    if (!isEnabled_) {
        // The lease has an empty weak pointer and ID 0, so releasing it never reaches a ledger.
        return std::shared_ptr<GlimmetRuntimeResourceLease>(new GlimmetRuntimeResourceLease(kind, {}, 0));
    }
    // IDs start at 1 and reset never rewinds them, so ID 0 never names a counted lease.
    const std::uint64_t id = nextLeaseID_++;
    // The active set is what makes a second decrement for the same lease impossible.
    activeLeaseIDs_.insert(id);
    increment(kind);
    return std::shared_ptr<GlimmetRuntimeResourceLease>(new GlimmetRuntimeResourceLease(kind, weak_from_this(), id));
}

void GlimmetRuntimeResourceLedger::release(const GlimmetRuntimeResourceLease& lease) {
    // A lease from before a reset, or one whose ledger was switched off meanwhile, changes nothing.
    if (!isEnabled_) return;
    // erase returns 0 for an ID that was already released or was cleared by reset.
    if (activeLeaseIDs_.erase(lease.id()) == 0) return;
    decrement(lease.kind());
}

void GlimmetRuntimeResourceLedger::increment(GlimmetRuntimeResourceKind kind) {
    auto& c = counts_[position(kind)];
    c.current += 1;
    // Example: starting from current 2 and peak 3, an acquire gives 3/3, another gives 4/4, and a
    // release gives 3/4.
    c.peak = std::max(c.peak, c.current);
}

void GlimmetRuntimeResourceLedger::decrement(GlimmetRuntimeResourceKind kind) {
    auto& c = counts_[position(kind)];
    // Clamped so that current never goes below zero.
    c.current = std::max<std::int64_t>(0, c.current - 1);
}

void GlimmetRuntimeResourceLedger::applyProductionAdmissionDefaults(GlimmetRuntimeAdmissionContext& context) {
    // try_emplace keeps any value the caller already supplied. A caller cap of 5 stays 5; an
    // absent cap becomes 2, and an absent threshold becomes 1.
    context.admissionCaps.try_emplace(GlimmetRuntimeResourceKind::vfxOverlayPanel, glimmetVfxOverlayPanelCap);
    context.admissionDegradedThresholds.try_emplace(GlimmetRuntimeResourceKind::vfxOverlayPanel,
                                                    glimmetVfxOverlayPanelDegradedThreshold);
}

GlimmetRuntimeAdmissionOutcome GlimmetRuntimeResourceLedger::evaluateAdmission(
    const GlimmetRuntimeAdmissionRequest& request, std::optional<GlimmetRuntimeAdmissionContext> context) {
    // The caller's context is moved out of the optional, and the lines below overwrite its flag
    // and snapshot.
    GlimmetRuntimeAdmissionContext effective = context ? std::move(*context) : GlimmetRuntimeAdmissionContext{};
    effective.isPolicyEnabled = isEnabled_;
    effective.ledgerSnapshot = snapshot();
    applyProductionAdmissionDefaults(effective);
    const auto outcome = admissionPolicy_.evaluate(request, effective);
    // A disabled ledger still evaluates the request but does not count the outcome.
    if (isEnabled_) admissionCounters_.count(outcome);
    return outcome;
}

GlimmetRuntimeResourceDiagnosticSnapshot GlimmetRuntimeResourceLedger::consumeDiagnosticSnapshot() {
    // Captures the counters before zeroing them. The counts themselves are kept, so peak values
    // persist across consumes.
    GlimmetRuntimeResourceDiagnosticSnapshot result{snapshot(), admissionCounters_};
    admissionCounters_ = {};
    return result;
}

void GlimmetRuntimeResourceLedger::reset() {
    // nextLeaseID_ is left untouched. Leases issued before the reset keep IDs that are no longer
    // in the active set, so their release changes nothing.
    isEnabled_ = false;
    counts_ = {};
    activeLeaseIDs_.clear();
    admissionCounters_ = {};
}

}  // namespace glimmets
