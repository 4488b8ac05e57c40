/*
 * Persists the companion's system snapshot and its visibility flag. Writes fan out to every write
 * suite the provider lists. Reads come from the first suite that yields a usable value. Every
 * operation asks the provider for its suites again, so nothing is held between calls apart from
 * the clock.
 */
#include "TuckitSystemSnapshotStore.h"

#include "Companion/TuckitSystemSnapshotValidator.h"
#include "Foundation/GlimmetsAppGroupDefaults.h"
#include "Foundation/GlimmetsPersistBridge.h"

#include <string>

namespace glimmets {

// A null clock is replaced by the system clock, so now() can always dereference clock_.
TuckitSystemSnapshotStore::TuckitSystemSnapshotStore(std::shared_ptr<PreferencesSuite> defaults,
                                                     PreferencesSuiteProvider& provider,
                                                     std::shared_ptr<TuckitClock> clock)
    : defaults_(std::move(defaults)),
      provider_(provider),
      clock_(clock ? std::move(clock) : std::make_shared<SystemTuckitClock>()) {}

std::shared_ptr<PreferencesSuite> TuckitSystemSnapshotStore::resolvedDefaults(PreferencesSuiteProvider& provider) {
    return GlimmetsAppGroupDefaults::primarySharedSuite(provider);
}

std::optional<TuckitSystemSnapshot> TuckitSystemSnapshotStore::load() const {
    // Suites are tried in the provider's order. A suite with no bytes, or with bytes the validator
    // rejects, is skipped, so a damaged suite does not hide a good one later in the list.
    for (const auto& suite : GlimmetsAppGroupDefaults::allWriteSuites(provider_)) {
        const auto bytes = GlimmetsPersistBridge::data(snapshotKey, snapshotLegacyKey, *suite);
        if (!bytes) continue;
        // Views the stored bytes as text without copying them; the view is used only while bytes
        // is alive in this iteration.
        const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        if (auto snapshot = TuckitSystemSnapshotValidator::load(text, now())) return snapshot;
    }
    return std::nullopt;
}

void TuckitSystemSnapshotStore::save(const TuckitSystemSnapshot& snapshot) const {
    const TuckitSystemSnapshot normalized = TuckitSystemSnapshotValidator::normalize(snapshot, now());
    const auto json = normalized.encodedJson();
    // If encoding fails, the function returns before any suite or the visibility flag is touched.
    if (!json) return;
    const PreferenceValue bytes(PreferenceValue::Data(json->begin(), json->end()));
    for (const auto& suite : GlimmetsAppGroupDefaults::allWriteSuites(provider_)) {
        GlimmetsPersistBridge::set(bytes, snapshotKey, snapshotLegacyKey, *suite);
    }
    // Visibility is written last, from the normalised snapshot rather than the caller's.
    setGlimmetVisible(normalized.isGlimmetVisible);
}

bool TuckitSystemSnapshotStore::isGlimmetVisible() const {
    for (const auto& suite : GlimmetsAppGroupDefaults::allWriteSuites(provider_)) {
        if (const auto visible = readVisibility(*suite)) return *visible;
    }
    // When no suite holds the flag under any key, the creature is shown.
    return true;
}

void TuckitSystemSnapshotStore::setGlimmetVisible(bool visible) const {
    for (const auto& suite : GlimmetsAppGroupDefaults::allWriteSuites(provider_)) {
        suite->set(visibleKey, PreferenceValue(visible));
        for (const std::string_view older : visibleLegacyGrommleKeys) suite->set(older, PreferenceValue(visible));
    }
}

std::optional<bool> TuckitSystemSnapshotStore::readVisibility(PreferencesSuite& suite) const {
    // The current key wins over the older ones in the same suite.
    if (suite.contains(visibleKey)) return suite.boolValue(visibleKey);
    for (const std::string_view older : visibleLegacyGrommleKeys) {
        if (!suite.contains(older)) continue;
        const bool visible = suite.boolValue(older);
        // Copies the older key's value to the current key so later reads find it there directly;
        // the older key itself is left in place.
        suite.set(visibleKey, PreferenceValue(visible));
        return visible;
    }
    return std::nullopt;
}

}  // namespace glimmets
