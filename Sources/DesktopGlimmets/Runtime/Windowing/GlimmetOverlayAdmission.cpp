/*
 * Sends admission and lease requests to the shared runtime ledger by default, and limits each
 * overlay appearance to one admission attempt until dismiss clears the flag.
 */
#include "GlimmetOverlayAdmission.h"

namespace glimmets {

namespace {

class LedgerResources final : public GlimmetOverlayResources {
public:
    GlimmetRuntimeAdmissionOutcome evaluateAdmission(const GlimmetRuntimeAdmissionRequest& request) override {
        return GlimmetRuntimeResourceLedger::shared().evaluateAdmission(request);
    }
    std::shared_ptr<GlimmetRuntimeResourceLease> acquire(GlimmetRuntimeResourceKind kind) override {
        return GlimmetRuntimeResourceLedger::shared().acquire(kind);
    }
};

}  // namespace

GlimmetOverlayResources& GlimmetOverlayResources::shared() {
    static LedgerResources resources;
    return resources;
}

GlimmetOverlayAdmission::Presentation GlimmetOverlayAdmission::activate() {
    // The flag is set before the ledger is asked, so a refused or deferred answer also blocks
    // further attempts until dismiss.
    if (activationAttempted_) return Presentation::none;
    activationAttempted_ = true;
    const GlimmetRuntimeAdmissionOutcome outcome = resources_.evaluateAdmission(request);
    if (!permitsVFXActivation(outcome)) return Presentation::none;
    // A lease still held is released before the new one replaces it, so the appearance never holds
    // two.
    if (lease_) lease_->release();
    lease_ = resources_.acquire(GlimmetRuntimeResourceKind::vfxOverlayPanel);
    return usesDegradedPresentation(outcome) ? Presentation::degraded : Presentation::full;
}

void GlimmetOverlayAdmission::dismiss() {
    if (lease_) {
        lease_->release();
        lease_.reset();
    }
    activationAttempted_ = false;
}

}  // namespace glimmets
