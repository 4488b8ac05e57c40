/*
 * Turns presentation intents into per-key lights and keeps the history that lets released keys
 * fade. apply stamps a release time for each key that left the pressed set, prunes old fades,
 * stores the inputs and rebuilds lastSnapshot_; tick only prunes and rebuilds, so fades advance
 * between intents. buildExactSnapshot also serves the history-free mapImmediate. Activity-mode
 * intents skip key state and give only a board glow chosen by intensity tier.
 */
#include "KeyboardLightStateEngine.h"

#include "Foundation/RawValueTable.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace glimmets {

namespace {

using Role = KeyboardLightPresentationRole;
using Tier = KeyboardSemanticActivityIntensityTier;
using Phase = KeyboardHighlightPhase;

// Shared by toString and parsing; highlights store these texts, not the enum, as their colour
// role.
constexpr RawValueTable<Role, 6> roleNames{{
    {Role::neutral, "neutral"},
    {Role::pressed, "pressed"},
    {Role::held, "held"},
    {Role::repeatAccent, "repeatAccent"},
    {Role::releaseFade, "releaseFade"},
    {Role::specialAccent, "specialAccent"},
}};

// The key struck last glows at full strength and other held keys at 0.85, so the newest stroke
// stands out in a chord.
constexpr double latestTargetIntensity = 1.0;
constexpr double heldIntensity = 0.85;

std::string roleName(Role role) { return std::string(toString(role)); }

// How far a fade has come at `at`: 1 at the release, falling linearly to 0; none outside the fade.
std::optional<double> fadeIntensity(double releasedAt, double at) {
    const double elapsed = at - releasedAt;
    // The negated test also rejects NaN, and a release stamped after `at` gives negative elapsed
    // and no fade. Example: released at 1.00, at 1.06 gives 1 − 0.06/0.15 = 0.6; from 1.15 on,
    // none.
    if (!(elapsed >= 0 && elapsed < KeyboardLightStateEngine::releaseFadeDuration)) return std::nullopt;
    return std::clamp(1 - elapsed / KeyboardLightStateEngine::releaseFadeDuration, 0.0, 1.0);
}

void buildExactSnapshot(const std::unordered_set<KeyboardKeyID>& pressed, const std::optional<KeyboardKeyID>& target,
                        bool reinforceHeld, const std::unordered_map<KeyboardKeyID, double>& fades, double at,
                        KeyboardPresentationSnapshot& snapshot) {
    // Rebuilt from scratch each time; the board glow is zeroed because exact input lights keys,
    // never the whole board.
    snapshot.highlights.clear();
    snapshot.boardIntensity = 0;
    for (const auto& keyID : pressed) {
        // A target that is no longer pressed lights nothing, since only pressed keys are visited
        // here.
        if (target && keyID == *target) {
            // A repeating key is held, not struck anew: it keeps its glow in the accent colour.
            if (reinforceHeld) {
                snapshot.set(KeyboardHighlight(latestTargetIntensity, Phase::held, roleName(Role::repeatAccent)),
                             keyID);
            } else {
                snapshot.set(KeyboardHighlight(latestTargetIntensity, Phase::pressed, roleName(Role::pressed)), keyID);
            }
        } else {
            snapshot.set(KeyboardHighlight(heldIntensity, Phase::held, roleName(Role::held)), keyID);
        }
    }
    for (const auto& [keyID, releasedAt] : fades) {
        // A pressed key keeps the highlight set above; a stale fade must not overwrite it.
        if (pressed.contains(keyID)) continue;
        const auto fade = fadeIntensity(releasedAt, at);
        if (!fade || !(*fade > 0)) continue;
        snapshot.set(KeyboardHighlight(std::min(*fade, 1.0), Phase::released, roleName(Role::releaseFade)), keyID);
    }
}

}  // namespace

std::string_view toString(KeyboardLightPresentationRole role) { return rawValueOf(roleNames, role); }

std::optional<KeyboardLightPresentationRole> keyboardLightPresentationRoleFromString(std::string_view raw) {
    return caseForRawValue(roleNames, raw);
}

// isnan is tested first because std::clamp passes NaN through unchanged.
KeyboardHighlight::KeyboardHighlight(double intensity, KeyboardHighlightPhase phase,
                                     std::optional<std::string> colorRole)
    : intensity_(std::isnan(intensity) ? 0.0 : std::clamp(intensity, 0.0, 1.0)),
      phase_(phase),
      colorRole_(std::move(colorRole)) {}

std::optional<KeyboardHighlight> KeyboardPresentationSnapshot::operator[](const KeyboardKeyID& keyID) const {
    const auto found = highlights.find(keyID);
    if (found == highlights.end()) return std::nullopt;
    return found->second;
}

void KeyboardPresentationSnapshot::set(KeyboardHighlight highlight, const KeyboardKeyID& keyID) {
    highlights.insert_or_assign(keyID, std::move(highlight));
}

void KeyboardPresentationSnapshot::clear(const KeyboardKeyID& keyID) { highlights.erase(keyID); }

void KeyboardPresentationSnapshot::clear() {
    highlights.clear();
    boardIntensity = 0;
}

const KeyboardPresentationSnapshot& KeyboardLightStateEngine::apply(const KeyboardInputPresentationIntent& intent,
                                                                    double at) {
    // Keys of an older generation neither stay lit nor fade.
    if (lastGeneration_ && *lastGeneration_ != intent.generation) {
        // Clearing previousPressed_ too means the release loop below stamps no fades for keys of
        // the old generation.
        fadingReleaseTimes_.clear();
        previousPressed_.clear();
    }
    // Set before the activity branch so the generation is tracked for activity intents too.
    lastGeneration_ = intent.generation;

    // Activity input has no key identity: all key history is dropped so nothing fades in
    // afterwards, and only the board glow remains, for example 0.75 for fast.
    if (intent.sourceMode == KeyboardSemanticInputSourceMode::activity) {
        fadingReleaseTimes_.clear();
        previousPressed_.clear();
        lastLatestTarget_.reset();
        lastReinforceHeld_ = false;
        lastSnapshot_.clear();
        lastSnapshot_.boardIntensity = boardIntensity(intent.intensityTier);
        return lastSnapshot_;
    }

    // Pressed last time but not now means just released; its fade starts at this intent's time.
    for (const auto& keyID : previousPressed_) {
        if (!intent.pressedKeyIDs.contains(keyID)) fadingReleaseTimes_.insert_or_assign(keyID, at);
    }
    // Pressing a key again cancels its fade, even one stamped by an earlier intent.
    for (const auto& keyID : intent.pressedKeyIDs) fadingReleaseTimes_.erase(keyID);
    pruneFades(at);
    previousPressed_ = intent.pressedKeyIDs;
    lastLatestTarget_ = intent.latestExactTargetKeyID;
    lastReinforceHeld_ = intent.choreographyIntent.reinforceHeld;
    rebuildExactSnapshot(at);
    return lastSnapshot_;
}

const KeyboardPresentationSnapshot& KeyboardLightStateEngine::tick(double at) {
    // Without fades nothing moves; an activity glow stays until the next intent.
    if (fadingReleaseTimes_.empty()) return lastSnapshot_;
    // When the last fade expires this rebuild removes it from the snapshot, and later ticks return
    // early.
    pruneFades(at);
    rebuildExactSnapshot(at);
    return lastSnapshot_;
}

// Clears every member at once, including lastGeneration_, so the next apply sees no generation
// change.
void KeyboardLightStateEngine::reset() { *this = KeyboardLightStateEngine(); }

// No fades and time 0, so released keys never show; being static, it neither reads nor changes any
// engine's history.
KeyboardPresentationSnapshot KeyboardLightStateEngine::mapImmediate(const KeyboardInputPresentationIntent& intent) {
    KeyboardPresentationSnapshot snapshot;
    if (intent.sourceMode == KeyboardSemanticInputSourceMode::activity) {
        snapshot.boardIntensity = boardIntensity(intent.intensityTier);
        return snapshot;
    }
    buildExactSnapshot(intent.pressedKeyIDs, intent.latestExactTargetKeyID, intent.choreographyIntent.reinforceHeld,
                       {}, 0, snapshot);
    return snapshot;
}

double KeyboardLightStateEngine::boardIntensity(KeyboardSemanticActivityIntensityTier tier) {
    switch (tier) {
        case Tier::idle:
            return 0.0;
        case Tier::singleTap:
            return 0.25;
        case Tier::slow:
            return 0.4;
        case Tier::medium:
            return 0.55;
        case Tier::fast:
            return 0.75;
        case Tier::frenzy:
            return 1.0;
    }
    return 0.0;
}

// Removes fades that have run releaseFadeDuration or longer, or whose time is NaN, then trims to
// maxFadingKeyCount.
void KeyboardLightStateEngine::pruneFades(double at) {
    // A release stamped later than `at` is kept: it has not begun to fade.
    std::erase_if(fadingReleaseTimes_,
                  [at](const auto& entry) { return !(at - entry.second < releaseFadeDuration); });
    if (fadingReleaseTimes_.size() <= maxFadingKeyCount) return;

    // Oldest releases go first; equal times in key order, so that the outcome does not depend on hashing.
    std::vector<std::pair<double, const KeyboardKeyID*>> byAge;
    byAge.reserve(fadingReleaseTimes_.size());
    for (const auto& [keyID, releasedAt] : fadingReleaseTimes_) byAge.emplace_back(releasedAt, &keyID);
    std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return *a.second < *b.second;
    });
    // Example: 20 fading keys give excess 4, so the four earliest releases go and 16 remain.
    const std::size_t excess = fadingReleaseTimes_.size() - maxFadingKeyCount;
    std::vector<KeyboardKeyID> oldest;
    oldest.reserve(excess);
    // Ids are copied out first because erasing from the map would invalidate the pointers in
    // byAge.
    for (std::size_t index = 0; index < excess; ++index) oldest.push_back(*byAge[index].second);
    for (const auto& keyID : oldest) fadingReleaseTimes_.erase(keyID);
}

// Uses the pressed set, target and repeat flag stored by the last exact apply, at a new time.
void KeyboardLightStateEngine::rebuildExactSnapshot(double at) {
    buildExactSnapshot(previousPressed_, lastLatestTarget_, lastReinforceHeld_, fadingReleaseTimes_, at,
                       lastSnapshot_);
}

}  // namespace glimmets
