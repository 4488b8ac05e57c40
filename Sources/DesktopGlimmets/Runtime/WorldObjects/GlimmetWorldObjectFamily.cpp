/*
 * Keeps the process-wide registry of world-object families: a maker for each family slot, and
 * claims that tie a model class to its slot, the kinds it makes and its placement flags. A claim
 * also records each of its kinds' slots, so the kind lookup answers without scanning the claims.
 * Every public call takes the mutex, so registration and lookups can run from any thread; claimOf
 * is the one helper that expects the lock already held.
 */
#include "Runtime/WorldObjects/GlimmetWorldObjectFamily.h"

#include "Foundation/Log.h"

#include <algorithm>
#include <string>

namespace glimmets {

// A function-local static is built once, thread-safely, on first use.
GlimmetWorldObjectFamilies& GlimmetWorldObjectFamilies::shared() {
    static GlimmetWorldObjectFamilies families;
    return families;
}

bool GlimmetWorldObjectFamilies::add(GlimmetWorldObjectFamilySlot slot, Maker maker) {
    std::lock_guard lock(mutex_);
    // A linear scan over the makers; the first registration of a slot wins and later ones are
    // refused.
    const bool taken = std::ranges::any_of(makers_, [slot](const auto& entry) { return entry.first == slot; });
    // A duplicate, an empty slot or an empty maker is logged and ignored rather than replacing
    // anything.
    if (taken || slot.empty() || !maker) {
        logLine("GlimmetWorldObjectFamilies", "family slot " + std::string(slot.name()) + ": registration ignored");
        return false;
    }
    makers_.emplace_back(slot, std::move(maker));
    return true;
}

std::shared_ptr<GlimmetWorldObjectFamily> GlimmetWorldObjectFamilies::make(GlimmetWorldObjectFamilySlot slot) const {
    // The maker is copied under the lock and called after it is released, so a maker can call back
    // into the registry.
    Maker maker;
    {
        std::lock_guard lock(mutex_);
        const auto found = std::ranges::find(makers_, slot, &std::pair<GlimmetWorldObjectFamilySlot, Maker>::first);
        if (found != makers_.end()) maker = found->second;
    }
    // An unknown slot yields a null family.
    return maker ? maker() : nullptr;
}

std::vector<GlimmetWorldObjectFamilySlot> GlimmetWorldObjectFamilies::registeredSlots() const {
    std::lock_guard lock(mutex_);
    std::vector<GlimmetWorldObjectFamilySlot> registered;
    for (const auto& entry : makers_) registered.push_back(entry.first);
    return registered;
}

bool GlimmetWorldObjectFamilies::claim(const GlimmetWorldObjectClaim& claim) {
    std::lock_guard lock(mutex_);
    // A claim is refused when its slot or model class is empty, or when its model class already
    // has a claim.
    bool refused = claim.slot.empty() || claim.modelClass.empty() || claims_.contains(claim.modelClass);
    for (const GlimmetWorldObjectKind kind : claim.kinds) {
        const auto& slot = kindSlots_[static_cast<std::size_t>(kind)];
        // A kind already tied to a different slot refuses the whole claim; the same slot is
        // accepted, so two model classes of one family can share kinds.
        if (slot && *slot != claim.slot) refused = true;
    }
    if (refused) {
        logLine("GlimmetWorldObjectFamilies", "claim of " + std::string(claim.modelClass.name()) + " ignored");
        return false;
    }
    // Writes happen only after every check has passed, so a refused claim leaves no kind slots
    // half set.
    claims_.emplace(claim.modelClass, claim);
    for (const GlimmetWorldObjectKind kind : claim.kinds) kindSlots_[static_cast<std::size_t>(kind)] = claim.slot;
    return true;
}

// Called with the mutex held.
const GlimmetWorldObjectClaim* GlimmetWorldObjectFamilies::claimOf(GlimmetWorldObjectModelClass modelClass) const {
    const auto found = claims_.find(modelClass);
    return found == claims_.end() ? nullptr : &found->second;
}

std::optional<GlimmetWorldObjectFamilySlot> GlimmetWorldObjectFamilies::slotOf(
    GlimmetWorldObjectModelClass modelClass) const {
    std::lock_guard lock(mutex_);
    const auto* claim = claimOf(modelClass);
    // A model class with no claim has no slot.
    return claim ? std::optional(claim->slot) : std::nullopt;
}

std::optional<GlimmetWorldObjectFamilySlot> GlimmetWorldObjectFamilies::slotOf(GlimmetWorldObjectKind kind) const {
    std::lock_guard lock(mutex_);
    // The kind's slot, set by the first accepted claim that listed it; empty if no claim has.
    return kindSlots_[static_cast<std::size_t>(kind)];
}

bool GlimmetWorldObjectFamilies::makes(GlimmetWorldObjectModelClass modelClass, GlimmetWorldObjectKind kind) const {
    std::lock_guard lock(mutex_);
    const auto* claim = claimOf(modelClass);
    return claim && std::ranges::find(claim->kinds, kind) != claim->kinds.end();
}

bool GlimmetWorldObjectFamilies::placesAtScreenPoint(GlimmetWorldObjectModelClass modelClass,
                                                     GlimmetWorldObjectKind kind) const {
    std::lock_guard lock(mutex_);
    const auto* claim = claimOf(modelClass);
    // Without a claim, or when the kind is not listed as excluded, placement goes at the screen
    // point.
    return !claim || std::ranges::find(claim->kindsNotAtScreenPoint, kind) == claim->kindsNotAtScreenPoint.end();
}

bool GlimmetWorldObjectFamilies::placedThroughCoordinator(GlimmetWorldObjectModelClass modelClass) const {
    std::lock_guard lock(mutex_);
    const auto* claim = claimOf(modelClass);
    // A model class with no claim is not placed through the coordinator.
    return claim && claim->placedThroughCoordinator;
}

bool GlimmetWorldObjectFamilies::passesOtherKindsOn(GlimmetWorldObjectModelClass modelClass) const {
    std::lock_guard lock(mutex_);
    const auto* claim = claimOf(modelClass);
    return claim && claim->passesOtherKindsOn;
}

}  // namespace glimmets
