#include "DesktopGlimmetsPersistSchema.h"

#include "GlimmetsPersistBridge.h"
#include "GlimmetsPersistPrefixes.h"

#include <cstdint>

namespace glimmets {

namespace {

// Only a stored whole number above zero is a version; text, booleans and anything else mean "none".
std::int64_t storedVersion(const PreferencesSuite& defaults) {
    const auto value = defaults.object(DesktopGlimmetsPersistSchema::versionKey);
    if (!value || value->isBool()) return 0;
    const auto version = GlimmetsPersistBridge::losslessInteger(*value);
    return version && *version > 0 ? *version : 0;
}

}  // namespace

void DesktopGlimmetsPersistSchema::apply(PreferencesSuite& defaults) {
    const std::int64_t version = storedVersion(defaults);
    if (version >= currentVersion) return;
    if (version < 1) {
        GlimmetsPersistBridge::copyLegacyPrefix(defaults, GlimmetsPersistPrefixes::legacyMac,
                                                GlimmetsPersistPrefixes::mac);
        defaults.set(versionKey, 1);
    }
    // Appearance keys may have been written under the legacy prefix after a version-1 migration.
    GlimmetsPersistBridge::copyLegacyPrefix(defaults, GlimmetsPersistPrefixes::legacyMacKey("appearance"),
                                            GlimmetsPersistPrefixes::macKey("appearance"));
    defaults.set(versionKey, currentVersion);
}

PreferenceValue::Dictionary DesktopGlimmetsPersistSchema::migrate(const PreferenceValue::Dictionary& values) {
    InMemoryPreferencesSuite scratch("schema-migration");
    for (const auto& [key, value] : values) scratch.seed(key, value);
    apply(scratch);
    return scratch.dictionaryRepresentation();
}

}  // namespace glimmets
