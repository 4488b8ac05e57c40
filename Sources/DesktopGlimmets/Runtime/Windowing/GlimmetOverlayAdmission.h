#pragma once

#include "Runtime/GlimmetRuntimeAdmissionPolicy.h"
#include "Runtime/GlimmetRuntimeResourceLedger.h"

#include <memory>

namespace glimmets {

// Where an overlay asks for admission and takes its lease: the process's runtime ledger, or a test's.
class GlimmetOverlayResources {
public:
    virtual ~GlimmetOverlayResources() = default;
    virtual GlimmetRuntimeAdmissionOutcome evaluateAdmission(const GlimmetRuntimeAdmissionRequest& request) = 0;
    virtual std::shared_ptr<GlimmetRuntimeResourceLease> acquire(GlimmetRuntimeResourceKind kind) = 0;

    // Over GlimmetRuntimeResourceLedger::shared(), with no explicit context.
    static GlimmetOverlayResources& shared();
};

// The admission of an effect overlay the user's own action shows (a saucer, a T-rex): asked once per
// appearance, while the overlay is hidden; a deferred or denied one shows nothing until the next
// dismissal. An admitted appearance holds one overlay lease, released exactly once when it is
// dismissed. Main thread only.
class GlimmetOverlayAdmission {
public:
    enum class Presentation { none, full, degraded };

    explicit GlimmetOverlayAdmission(GlimmetOverlayResources& resources = GlimmetOverlayResources::shared())
        : resources_(resources) {}
    ~GlimmetOverlayAdmission() { dismiss(); }
    GlimmetOverlayAdmission(const GlimmetOverlayAdmission&) = delete;
    GlimmetOverlayAdmission& operator=(const GlimmetOverlayAdmission&) = delete;

    // For a hidden overlay that wants to show: none when this appearance was already asked for or
    // is refused now; otherwise the lease is taken and the answer says how to draw.
    Presentation activate();
    // Releases the lease, if any, and allows the next appearance to ask again.
    void dismiss();

    bool activationAttempted() const { return activationAttempted_; }
    bool holdsLease() const { return lease_ != nullptr; }

    static constexpr GlimmetRuntimeAdmissionRequest request{GlimmetRuntimeResourceKind::vfxOverlayPanel,
                                                            GlimmetRuntimeAdmissionTrigger::userTriggeredLocalAction,
                                                            true};

private:
    GlimmetOverlayResources& resources_;
    std::shared_ptr<GlimmetRuntimeResourceLease> lease_;
    bool activationAttempted_ = false;
};

}  // namespace glimmets
