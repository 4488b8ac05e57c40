#include "GlimmetSettings.h"

#include "Foundation/GlimmetsPersistBridge.h"
#include "Foundation/GlimmetsPersistPrefixes.h"
#include "GlimmetNotificationCenter.h"

namespace glimmets {

using GlimmetsPersistPrefixes::legacyMacKey;
using GlimmetsPersistPrefixes::macKey;

double GlimmetSettings::clampedScale(const std::optional<PreferenceValue>& stored) {
    if (!stored || !(stored->isDouble() || stored->isInteger())) return 1;
    return stored->numberValue().value_or(0) >= 1.5 ? 2 : 1;
}

double GlimmetSettings::pixelScale() const {
    return clampedScale(GlimmetsPersistBridge::object(macKey(pixelScaleKey), legacyMacKey(pixelScaleKey), defaults_));
}

bool GlimmetSettings::groundGravityEnabled() const {
    return GlimmetsPersistBridge::boolValue(macKey(groundGravityEnabledKey), legacyMacKey(groundGravityEnabledKey),
                                            defaults_);
}

bool GlimmetSettings::alwaysOnTop() const {
    const std::string canonical = macKey(alwaysOnTopKey);
    const std::string legacy = legacyMacKey(alwaysOnTopKey);
    if (!GlimmetsPersistBridge::hasValue(canonical, legacy, defaults_)) return true;
    return GlimmetsPersistBridge::boolValue(canonical, legacy, defaults_);
}

bool GlimmetSettings::plainBool(std::string_view suffix) const { return defaults_.boolValue(macKey(suffix)); }
bool GlimmetSettings::freePlaceEnabled() const { return plainBool(freePlaceEnabledKey); }
bool GlimmetSettings::photoModeEnabled() const { return plainBool(photoModeEnabledKey); }
bool GlimmetSettings::windowInteractionsEnabled() const { return plainBool(windowInteractionsEnabledKey); }

void GlimmetSettings::notifyChanged() const { GlimmetNotificationCenter::defaultCenter().post(didChange, this); }

}  // namespace glimmets
