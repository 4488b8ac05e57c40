/*
 * Reads and writes the duck's persisted preferences through a PreferencesSuite: the preferred mode
 * as text, plus two booleans. Each setter loads all three values, changes one and saves all three,
 * so any setter also rewrites the other two keys. Preferred modes and user modes map one to one.
 * Clearing and the forbidden-key check work from the key lists in KeyboardDuckPersistKeys.
 */
#include "KeyboardDuckPreferences.h"

#include "Foundation/PreferencesSuite.h"
#include "Foundation/PreferencesSuiteProvider.h"
#include "Foundation/RawValueTable.h"

#include <stdexcept>

namespace glimmets {

namespace {

using Preferred = KeyboardDuckPreferredMode;
namespace Keys = KeyboardDuckPersistKeys;

// load accepts only these three exact, case-sensitive texts, and save writes the same texts.
constexpr RawValueTable<Preferred, 3> preferredNames{{
    {Preferred::off, "off"},
    {Preferred::autoplay, "autoplay"},
    {Preferred::liveSync, "liveSync"},
}};

// If the named suite cannot be opened, the standard suite is used instead; a null from that too
// reaches the main constructor, which throws.
std::shared_ptr<PreferencesSuite> openOrStandard(PreferencesSuiteProvider& provider, const std::string& suiteName) {
    if (auto suite = provider.suiteNamed(suiteName)) return suite;
    return provider.standardSuite();
}

}  // namespace

std::string_view toString(KeyboardDuckPreferredMode mode) { return rawValueOf(preferredNames, mode); }

std::optional<KeyboardDuckPreferredMode> keyboardDuckPreferredModeFromString(std::string_view raw) {
    return caseForRawValue(preferredNames, raw);
}

KeyboardDuckPreferredMode keyboardDuckPreferredMode(KeyboardDuckUserMode userMode) {
    switch (userMode) {
        case KeyboardDuckUserMode::off: return Preferred::off;
        case KeyboardDuckUserMode::autoplay: return Preferred::autoplay;
        case KeyboardDuckUserMode::liveSync: return Preferred::liveSync;
    }
    // Reached only for a value outside the listed cases, such as one produced by a cast; the same
    // holds for asUserMode below.
    return Preferred::off;
}

KeyboardDuckUserMode asUserMode(KeyboardDuckPreferredMode mode) {
    switch (mode) {
        case Preferred::off: return KeyboardDuckUserMode::off;
        case Preferred::autoplay: return KeyboardDuckUserMode::autoplay;
        case Preferred::liveSync: return KeyboardDuckUserMode::liveSync;
    }
    return KeyboardDuckUserMode::off;
}

namespace KeyboardDuckPersistKeys {

std::vector<std::string> forbiddenKeys() {
    std::vector<std::string> keys;
    keys.reserve(forbiddenSuffixes.size());
    // Each forbidden key is the prefix followed by a suffix, built fresh on every call.
    for (const auto suffix : forbiddenSuffixes) keys.push_back(std::string(prefix) + std::string(suffix));
    return keys;
}

}  // namespace KeyboardDuckPersistKeys

KeyboardDuckPreferencesStore::KeyboardDuckPreferencesStore(std::shared_ptr<PreferencesSuite> defaults)
    : defaults_(std::move(defaults)) {
    // A null suite is rejected here, so the other methods use defaults_ without checking it.
    if (!defaults_) throw std::invalid_argument("KeyboardDuckPreferencesStore needs a preferences suite");
}

KeyboardDuckPreferencesStore::KeyboardDuckPreferencesStore(PreferencesSuiteProvider& provider,
                                                           const std::string& suiteName)
    : KeyboardDuckPreferencesStore(openOrStandard(provider, suiteName)) {}

KeyboardDuckPersistedPreferences KeyboardDuckPreferencesStore::load() const {
    KeyboardDuckPersistedPreferences preferences;
    // Only the exact texts count: a value of another type, or any other text, reads as off.
    if (const auto stored = defaults_->object(Keys::preferredMode)) {
        if (const std::string* text = stored->string()) {
            const auto mode = keyboardDuckPreferredModeFromString(*text);
            if (mode) preferences.preferredMode = *mode;
        }
    }
    preferences.rearViewEnabled = defaults_->boolValue(Keys::rearViewEnabled);
    preferences.liveSyncEducationDismissed = defaults_->boolValue(Keys::liveSyncEducationDismissed);
    return preferences;
}

KeyboardDuckColdSessionPlan KeyboardDuckPreferencesStore::coldSessionPlan() const {
    return KeyboardDuckColdSessionPlan::from(load());
}

bool KeyboardDuckPreferencesStore::save(const KeyboardDuckPersistedPreferences& preferences) {
    bool stored = defaults_->set(Keys::preferredMode, std::string(toString(preferences.preferredMode)));
    // The set call comes before &&, so each write runs even after an earlier one failed; the
    // result is true only when all three succeed.
    stored = defaults_->set(Keys::rearViewEnabled, preferences.rearViewEnabled) && stored;
    stored = defaults_->set(Keys::liveSyncEducationDismissed, preferences.liveSyncEducationDismissed) && stored;
    return stored;
}

bool KeyboardDuckPreferencesStore::setPreferredMode(KeyboardDuckPreferredMode mode) {
    // Any value load could not read comes back as its loaded default, and save writes that default
    // over the stored value.
    auto preferences = load();
    preferences.preferredMode = mode;
    return save(preferences);
}

bool KeyboardDuckPreferencesStore::setRearViewEnabled(bool enabled) {
    auto preferences = load();
    preferences.rearViewEnabled = enabled;
    return save(preferences);
}

bool KeyboardDuckPreferencesStore::setLiveSyncEducationDismissed(bool dismissed) {
    auto preferences = load();
    preferences.liveSyncEducationDismissed = dismissed;
    return save(preferences);
}

void KeyboardDuckPreferencesStore::clearAllSafePreferences() {
    // Removes only the allowed keys; forbidden keys stay in place for hasAnyForbiddenKeyWritten to
    // find.
    for (const auto key : Keys::allowedKeys) defaults_->remove(key);
}

bool KeyboardDuckPreferencesStore::hasAnyForbiddenKeyWritten() const {
    // Stops at the first forbidden key found in the suite.
    for (const auto& key : Keys::forbiddenKeys()) {
        if (defaults_->contains(key)) return true;
    }
    return false;
}

}  // namespace glimmets
