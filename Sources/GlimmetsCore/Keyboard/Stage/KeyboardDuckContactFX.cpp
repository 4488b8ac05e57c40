/*
 * Implements the bounded store of contact effects. onLanding and onHardContact check an action
 * against the suggests tables and pass qualifying ones to spawn. spawn first runs tick to retire
 * expired effects, then evicts the oldest until there is room, then appends the new effect under
 * the next rising id. Each insertion acquires one contactFX lease on the shared runtime resource
 * mirror. Each removal, whether by expiry, eviction or clear, releases one, so the mirror's count
 * follows the size of active.
 */
#include "KeyboardDuckContactFX.h"

#include "Foundation/RawValueTable.h"
#include "Runtime/GlimmetRuntimeResourceMirror.h"

#include <algorithm>

namespace glimmets {

namespace {

using Action = KeyboardDuckActionID;
using Kind = KeyboardDuckContactFXKind;

// Each kind's raw text equals its case name, and toString and parsing both read this one table.
constexpr RawValueTable<Kind, 2> kindNames{{
    {Kind::landingDust, "landingDust"},
    {Kind::contactFuzz, "contactFuzz"},
}};

}  // namespace

std::string_view toString(KeyboardDuckContactFXKind kind) { return rawValueOf(kindNames, kind); }

std::optional<KeyboardDuckContactFXKind> keyboardDuckContactFXKindFromString(std::string_view raw) {
    return caseForRawValue(kindNames, raw);
}

// Clamped at zero once the end has passed: spawned at 1.0 with lifetime 0.28, at now 1.30 the raw
// value is -0.02 and 0 is returned.
double KeyboardDuckContactFXIntent::remainingLifetime(double now) const {
    return std::max(0.0, spawnedAt + lifetimeSeconds - now);
}

// Any kind other than contactFuzz gets the landing-dust lifetime, which with two kinds means only
// landingDust.
double KeyboardDuckContactFX::lifetime(KeyboardDuckContactFXKind kind) {
    return kind == Kind::contactFuzz ? contactFuzzLifetime : landingDustLifetime;
}

bool KeyboardDuckContactFX::suggestsLandingDust(KeyboardDuckActionID actionID) {
    switch (actionID) {
        case Action::awkwardSideLanding:
        case Action::bellyFlopLanding:
        case Action::returnHeroLanding:
            return true;
        default:
            return false;
    }
}

// Every action that raises landing dust is also listed here; rebound, both wing slaps,
// alternatingStomp and multiKeySprawl are hard contact only.
bool KeyboardDuckContactFX::suggestsHardContact(KeyboardDuckActionID actionID) {
    switch (actionID) {
        case Action::awkwardSideLanding:
        case Action::bellyFlopLanding:
        case Action::rebound:
        case Action::wingSlapLeft:
        case Action::wingSlapRight:
        case Action::alternatingStomp:
        case Action::multiKeySprawl:
        case Action::returnHeroLanding:
            return true;
        default:
            return false;
    }
}

std::optional<KeyboardDuckContactFXIntent> KeyboardDuckContactFX::spawn(
    KeyboardDuckContactFXKind kind, double at, KeyboardDuckSecondaryMotionFlags secondaryMotion,
    std::optional<KeyboardDuckActionID> sourceActionID) {
    // Returning before tick means that while effects are disabled, nothing expires and no lease is
    // released, however much time has passed.
    if (!fxEnabled) return std::nullopt;
    // Expired effects are retired first, so they free slots before any live effect is evicted.
    tick(at);
    auto& mirror = GlimmetRuntimeResourceMirror::shared();
    // Erasing the front evicts the oldest, since active is kept oldest first; with six live
    // effects, a seventh evicts the one with the lowest id. The loop also trims a store that holds
    // more than maxConcurrent.
    while (active.size() >= maxConcurrent) {
        const std::uint64_t evicted = active.front().id;
        active.erase(active.begin());
        mirror.releaseContactFX(evicted);
    }
    // Ids rise from 1 and are not reused, because clear leaves nextID as it is.
    const std::uint64_t id = nextID++;
    KeyboardDuckContactFXIntent intent{id, kind, at, lifetime(kind), secondaryMotion, sourceActionID};
    active.push_back(intent);
    // The lease is taken once the effect is in the list, one lease for each entry of active.
    mirror.acquireContactFX(id);
    return intent;
}

void KeyboardDuckContactFX::tick(double now) {
    if (active.empty()) return;
    // Releasing a lease never reaches back into the store, so each expired effect's lease goes as the
    // list closes up, in the order the effects had.
    auto& mirror = GlimmetRuntimeResourceMirror::shared();
    // A stable in-place compaction: kept marks the slot for the next survivor, so the survivors
    // keep their oldest-first order.
    auto kept = active.begin();
    for (auto it = active.begin(); it != active.end(); ++it) {
        if (it->isExpired(now)) {
            mirror.releaseContactFX(it->id);
        } else {
            // No move is made while nothing has been removed yet, because kept and it are then the
            // same slot.
            if (kept != it) *kept = std::move(*it);
            ++kept;
        }
    }
    // Only the tail past the last survivor is dropped; its leases were already released in the
    // loop.
    active.erase(kept, active.end());
}

std::optional<KeyboardDuckContactFXIntent> KeyboardDuckContactFX::onLanding(KeyboardDuckActionID actionID, double at) {
    if (!suggestsLandingDust(actionID)) return std::nullopt;
    return spawn(Kind::landingDust, at, KeyboardDuckSecondaryMotionFlags::landingSquash, actionID);
}

std::optional<KeyboardDuckContactFXIntent> KeyboardDuckContactFX::onHardContact(KeyboardDuckActionID actionID,
                                                                                double at) {
    if (!suggestsHardContact(actionID)) return std::nullopt;
    return spawn(Kind::contactFuzz, at, KeyboardDuckSecondaryMotionFlags::hardContactFollowThrough, actionID);
}

void KeyboardDuckContactFX::clear() {
    // All leases are released in one call, then the list is emptied; nextID and fxEnabled are left
    // untouched.
    GlimmetRuntimeResourceMirror::shared().releaseAllContactFX();
    active.clear();
}

}  // namespace glimmets
