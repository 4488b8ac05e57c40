/*
 * Keys each species' display scale by the prefix plus the species id, and loads it clamped to that
 * species' resize profile. Every load first runs a migration, which a marker key in the suite
 * stops from repeating.
 */
#include "GlimmetUserScaleStore.h"

#include "Catalog/GlimmetPresentationRegistry.h"
#include "Catalog/GlimmetResizeCatalog.h"

#include <algorithm>
#include <cmath>

namespace glimmets::GlimmetUserScaleStore {

namespace {
constexpr double formerNamedStep = 1.15;
constexpr double formerNamedStepTolerance = 0.005;
}  // namespace

std::string key(std::string_view speciesID) { return std::string(keyPrefix) + std::string(speciesID); }

void migrateFormerNamedStepsIfNeeded(PreferencesSuite& defaults) {
    // Once the marker exists, the migration is a single lookup.
    if (defaults.contains(migrationMarkerKey)) return;
    for (const auto& [storedKey, value] : defaults.dictionaryRepresentation()) {
        if (!storedKey.starts_with(keyPrefix)) continue;
        const std::string_view species = std::string_view(storedKey).substr(keyPrefix.size());
        // The booster spring, desk-toy species and ids with no registration are skipped, so their
        // stored values stay as they are.
        if (species == GlimmetResizeCatalog::boosterSpringSpeciesID) continue;
        auto registration = GlimmetPresentationRegistry::registration(species);
        if (!registration || registration->resizeProfileID == GlimmetPresentationResizeProfileID::deskToy) continue;
        // For example, 1.152 differs by 0.002 and becomes 1.0, while 1.16 differs by 0.01 and
        // stays. A non-number reads as 0 and is left alone.
        if (std::fabs(value.numberValue().value_or(0) - formerNamedStep) <= formerNamedStepTolerance) {
            defaults.set(storedKey, 1.0);
        }
    }
    // The marker is set even when nothing matched, so the scan never runs again on this suite.
    defaults.set(migrationMarkerKey, true);
}

double load(std::string_view speciesID, const GlimmetResizeProfile& profile, PreferencesSuite& defaults) {
    migrateFormerNamedStepsIfNeeded(defaults);
    auto stored = defaults.object(key(speciesID));
    // Nothing usable stored (absent, not a number, not finite): the default size, never the smallest.
    const std::optional<double> value = stored ? stored->numberValue() : std::nullopt;
    if (!value || !std::isfinite(*value)) return profile.recommendedScale;
    // For example, with a profile from 0.5 to 2, a stored 3 loads as 2 and a stored 0.1 loads as
    // 0.5.
    return std::clamp(*value, profile.minimumScale, profile.maximumScale);
}

}  // namespace glimmets::GlimmetUserScaleStore
