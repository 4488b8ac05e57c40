/*
 * Keeps a map from contact-effect ID to the contactFX lease taken for it, so leases can be
 * released by ID. The shared instance wraps the shared ledger and, like that ledger, is never
 * destroyed.
 */
#include "GlimmetRuntimeResourceMirror.h"

#include <utility>

namespace glimmets {

GlimmetRuntimeResourceMirror::GlimmetRuntimeResourceMirror(std::shared_ptr<GlimmetRuntimeResourceLedger> ledger)
    : ledger_(std::move(ledger)) {}

GlimmetRuntimeResourceMirror& GlimmetRuntimeResourceMirror::shared() {
    static auto* mirror =
        new GlimmetRuntimeResourceMirror(GlimmetRuntimeResourceLedger::shared().shared_from_this());
    return *mirror;
}

void GlimmetRuntimeResourceMirror::acquireContactFX(std::uint64_t id) {
    if (!ledger_->isEnabled()) return;
    // Releasing any lease already held first means acquiring the same ID twice leaves the count at
    // 1, not 2.
    releaseContactFX(id);
    contactFXLeases_[id] = ledger_->acquire(GlimmetRuntimeResourceKind::contactFX);
}

void GlimmetRuntimeResourceMirror::releaseContactFX(std::uint64_t id) {
    // The entry leaves the map before it is released. An unknown ID does nothing.
    auto node = contactFXLeases_.extract(id);
    if (!node.empty()) node.mapped()->release();
}

void GlimmetRuntimeResourceMirror::releaseAllContactFX() {
    // Empty the table first so that a release that calls back in finds a consistent mirror.
    auto leases = std::exchange(contactFXLeases_, {});
    // The leases are also released explicitly, so they count down even if something else still
    // references them.
    for (auto& [id, lease] : leases) lease->release();
}

}  // namespace glimmets
