#pragma once

#include "KeyboardDuckProductMode.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

class PreferencesSuite;
class PreferencesSuiteProvider;

// The performance mode the user last chose. Stored by its raw text.
enum class KeyboardDuckPreferredMode : std::uint8_t { off, autoplay, liveSync };

inline constexpr std::array<KeyboardDuckPreferredMode, 3> allKeyboardDuckPreferredModes{
    KeyboardDuckPreferredMode::off, KeyboardDuckPreferredMode::autoplay, KeyboardDuckPreferredMode::liveSync};

std::string_view toString(KeyboardDuckPreferredMode mode);
// Exact, case-sensitive; none for any other text.
std::optional<KeyboardDuckPreferredMode> keyboardDuckPreferredModeFromString(std::string_view raw);
KeyboardDuckPreferredMode keyboardDuckPreferredMode(KeyboardDuckUserMode userMode);
KeyboardDuckUserMode asUserMode(KeyboardDuckPreferredMode mode);

// The three choices the stage remembers across launches.
struct KeyboardDuckPersistedPreferences {
    KeyboardDuckPreferredMode preferredMode = KeyboardDuckPreferredMode::off;
    bool rearViewEnabled = false;
    bool liveSyncEducationDismissed = false;

    static const KeyboardDuckPersistedPreferences safeDefaults;

    bool operator==(const KeyboardDuckPersistedPreferences&) const = default;
};
inline constexpr KeyboardDuckPersistedPreferences KeyboardDuckPersistedPreferences::safeDefaults{};

// What a fresh launch does with the remembered choices: it restores none of the live state. The stage
// starts hidden, off and without observation, whatever was remembered.
struct KeyboardDuckColdSessionPlan {
    KeyboardDuckPersistedPreferences preferences;

    static KeyboardDuckColdSessionPlan from(const KeyboardDuckPersistedPreferences& preferences) {
        return {preferences};
    }

    KeyboardDuckProductModeState sessionState() const { return KeyboardDuckProductModeState::initial; }
    bool mustStartObservation() const { return false; }
    bool mustDeployStage() const { return false; }

    bool operator==(const KeyboardDuckColdSessionPlan&) const = default;
};

// The stage's preference keys, and the keys that must never be written: keyboard contents, key and
// cadence histories, permission grants, observer and session tokens.
namespace KeyboardDuckPersistKeys {

inline constexpr std::string_view prefix = "desktopglimmets.keyboardDuck.";
inline constexpr std::string_view preferredMode = "desktopglimmets.keyboardDuck.preferredMode";
inline constexpr std::string_view rearViewEnabled = "desktopglimmets.keyboardDuck.rearViewEnabled";
inline constexpr std::string_view liveSyncEducationDismissed =
    "desktopglimmets.keyboardDuck.liveSyncEducationDismissed";

inline constexpr std::array<std::string_view, 3> allowedKeys{preferredMode, rearViewEnabled,
                                                             liveSyncEducationDismissed};

inline constexpr std::array<std::string_view, 14> forbiddenSuffixes{
    "pressedKeys",     "heldKeys",       "lastPhysicalKey",     "opaqueKeyIdentity", "activityHistory",
    "cadenceHistory",  "inputEvents",    "permissionGranted",   "listenAccessGranted", "tccGranted",
    "observerToken",   "activeSession",  "observationWanted",   "sessionToken",
};

// The 14 full keys, in the order of the suffixes.
std::vector<std::string> forbiddenKeys();

}  // namespace KeyboardDuckPersistKeys

// Reads and writes the stage's three choices in one preferences suite, and nothing else.
class KeyboardDuckPreferencesStore {
public:
    // `defaults` must not be null.
    explicit KeyboardDuckPreferencesStore(std::shared_ptr<PreferencesSuite> defaults);
    // The suite of that name; the standard suite when it cannot be opened.
    KeyboardDuckPreferencesStore(PreferencesSuiteProvider& provider, const std::string& suiteName);

    PreferencesSuite& defaults() const { return *defaults_; }

    // Unreadable or unknown values read as the safe defaults, key by key.
    KeyboardDuckPersistedPreferences load() const;
    KeyboardDuckColdSessionPlan coldSessionPlan() const;
    // Writes all three keys; false when the suite refused any of them.
    bool save(const KeyboardDuckPersistedPreferences& preferences);
    // Each setter loads, replaces its value and writes all three keys back.
    bool setPreferredMode(KeyboardDuckPreferredMode mode);
    bool setRearViewEnabled(bool enabled);
    bool setLiveSyncEducationDismissed(bool dismissed);
    // Removes the three keys and leaves every other key of the suite alone.
    void clearAllSafePreferences();
    // True when any forbidden key holds a value of any type.
    bool hasAnyForbiddenKeyWritten() const;

private:
    std::shared_ptr<PreferencesSuite> defaults_;
};

}  // namespace glimmets
