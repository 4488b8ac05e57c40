#include "GlimmetSettings.h"

#include "Foundation/GlimmetsPersistBridge.h"
#include "Foundation/GlimmetsPersistPrefixes.h"
#include "GlimmetNotificationCenter.h"

namespace glimmets {

using GlimmetsPersistPrefixes::legacyMacKey;
using GlimmetsPersistPrefixes::macKey;

namespace {

// The keys of one setting, built once: hosts read settings several times per frame.
struct SettingKeys {
    std::string canonical;
    std::string legacy;
    explicit SettingKeys(std::string_view suffix) : canonical(macKey(suffix)), legacy(legacyMacKey(suffix)) {}
};

}  // namespace

double GlimmetSettings::clampedScale(const std::optional<PreferenceValue>& stored) {
    if (!stored || !(stored->isDouble() || stored->isInteger())) return 1;
    return stored->numberValue().value_or(0) >= 1.5 ? 2 : 1;
}

double GlimmetSettings::pixelScale() const {
    static const SettingKeys keys(pixelScaleKey);
    return clampedScale(GlimmetsPersistBridge::object(keys.canonical, keys.legacy, defaults_));
}

bool GlimmetSettings::groundGravityEnabled() const {
    static const SettingKeys keys(groundGravityEnabledKey);
    return GlimmetsPersistBridge::boolValue(keys.canonical, keys.legacy, defaults_);
}

bool GlimmetSettings::alwaysOnTop() const {
    static const SettingKeys keys(alwaysOnTopKey);
    if (!GlimmetsPersistBridge::hasValue(keys.canonical, keys.legacy, defaults_)) return true;
    return GlimmetsPersistBridge::boolValue(keys.canonical, keys.legacy, defaults_);
}

bool GlimmetSettings::freePlaceEnabled() const {
    static const std::string key = macKey(freePlaceEnabledKey);
    return defaults_.boolValue(key);
}

bool GlimmetSettings::photoModeEnabled() const {
    static const std::string key = macKey(photoModeEnabledKey);
    return defaults_.boolValue(key);
}

bool GlimmetSettings::windowInteractionsEnabled() const {
    static const std::string key = macKey(windowInteractionsEnabledKey);
    return defaults_.boolValue(key);
}

void GlimmetSettings::notifyChanged() const { GlimmetNotificationCenter::defaultCenter().post(didChange, this); }

}  // namespace glimmets
