#include "Runtime/WorldObjects/GlimmetWorldObjectFamily.h"

#include "Foundation/Log.h"

#include <algorithm>
#include <string>

namespace glimmets {

GlimmetWorldObjectFamilies& GlimmetWorldObjectFamilies::shared() {
    static GlimmetWorldObjectFamilies families;
    return families;
}

bool GlimmetWorldObjectFamilies::add(GlimmetWorldObjectFamilySlot slot, Maker maker) {
    std::lock_guard lock(mutex_);
    Maker& existing = makers_[static_cast<std::size_t>(slot)];
    if (existing || !maker) {
        logLine("GlimmetWorldObjectFamilies",
                "family slot " + std::to_string(static_cast<std::size_t>(slot)) + ": registration ignored");
        return false;
    }
    existing = std::move(maker);
    return true;
}

std::shared_ptr<GlimmetWorldObjectFamily> GlimmetWorldObjectFamilies::make(GlimmetWorldObjectFamilySlot slot) const {
    Maker maker;
    {
        std::lock_guard lock(mutex_);
        maker = makers_[static_cast<std::size_t>(slot)];
    }
    return maker ? maker() : nullptr;
}

bool GlimmetWorldObjectFamilies::claim(const GlimmetWorldObjectClaim& claim) {
    std::lock_guard lock(mutex_);
    const auto classIndex = static_cast<std::size_t>(claim.modelClass);
    bool refused = claim.slot == GlimmetWorldObjectFamilySlot::count ||
                   claim.modelClass == GlimmetWorldObjectModelClass::other || claims_[classIndex].has_value();
    for (const GlimmetWorldObjectKind kind : claim.kinds) {
        const auto& slot = kindSlots_[static_cast<std::size_t>(kind)];
        if (slot && *slot != claim.slot) refused = true;
    }
    if (refused) {
        logLine("GlimmetWorldObjectFamilies",
                "claim of " + std::string(GlimmetWorldObjectModelClasses::modelName(claim.modelClass)) + " ignored");
        return false;
    }
    claims_[classIndex] = claim;
    for (const GlimmetWorldObjectKind kind : claim.kinds) kindSlots_[static_cast<std::size_t>(kind)] = claim.slot;
    return true;
}

std::optional<GlimmetWorldObjectFamilySlot> GlimmetWorldObjectFamilies::slotOf(
    GlimmetWorldObjectModelClass modelClass) const {
    std::lock_guard lock(mutex_);
    const auto& claim = claims_[static_cast<std::size_t>(modelClass)];
    return claim ? std::optional(claim->slot) : std::nullopt;
}

std::optional<GlimmetWorldObjectFamilySlot> GlimmetWorldObjectFamilies::slotOf(GlimmetWorldObjectKind kind) const {
    std::lock_guard lock(mutex_);
    return kindSlots_[static_cast<std::size_t>(kind)];
}

bool GlimmetWorldObjectFamilies::makes(GlimmetWorldObjectModelClass modelClass, GlimmetWorldObjectKind kind) const {
    std::lock_guard lock(mutex_);
    const auto& claim = claims_[static_cast<std::size_t>(modelClass)];
    return claim && std::ranges::find(claim->kinds, kind) != claim->kinds.end();
}

bool GlimmetWorldObjectFamilies::placesAtScreenPoint(GlimmetWorldObjectModelClass modelClass,
                                                     GlimmetWorldObjectKind kind) const {
    std::lock_guard lock(mutex_);
    const auto& claim = claims_[static_cast<std::size_t>(modelClass)];
    return !claim || std::ranges::find(claim->kindsNotAtScreenPoint, kind) == claim->kindsNotAtScreenPoint.end();
}

bool GlimmetWorldObjectFamilies::placedThroughCoordinator(GlimmetWorldObjectModelClass modelClass) const {
    std::lock_guard lock(mutex_);
    const auto& claim = claims_[static_cast<std::size_t>(modelClass)];
    return claim && claim->placedThroughCoordinator;
}

bool GlimmetWorldObjectFamilies::passesOtherKindsOn(GlimmetWorldObjectModelClass modelClass) const {
    std::lock_guard lock(mutex_);
    const auto& claim = claims_[static_cast<std::size_t>(modelClass)];
    return claim && claim->passesOtherKindsOn;
}

}  // namespace glimmets
