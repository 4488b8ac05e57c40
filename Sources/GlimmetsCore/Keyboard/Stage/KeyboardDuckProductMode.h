#pragma once

#include "Keyboard/KeyboardObservationLifecycle.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace glimmets {

struct KeyboardDuckColdSessionPlan;

// What the duck performs to. Stored by a raw text equal to the case name.
enum class KeyboardDuckUserMode : std::uint8_t { off, autoplay, liveSync };

inline constexpr std::array<KeyboardDuckUserMode, 3> allKeyboardDuckUserModes{
    KeyboardDuckUserMode::off, KeyboardDuckUserMode::autoplay, KeyboardDuckUserMode::liveSync};

std::string_view toString(KeyboardDuckUserMode mode);
// Exact, case-sensitive; none for any other text.
std::optional<KeyboardDuckUserMode> keyboardDuckUserModeFromString(std::string_view raw);

// Which observation this build may use for Live Sync.
enum class KeyboardDuckApprovedCapability : std::uint8_t { exact, activity, autoplayOnly };

namespace KeyboardDuckApprovedCapabilities {
inline constexpr KeyboardDuckApprovedCapability currentDesktopShipping = KeyboardDuckApprovedCapability::exact;
}  // namespace KeyboardDuckApprovedCapabilities

constexpr bool supportsLiveSync(KeyboardDuckApprovedCapability capability) {
    return capability != KeyboardDuckApprovedCapability::autoplayOnly;
}
// The observation Live Sync starts with; none where Live Sync cannot run.
std::optional<KeyboardObservationLifecycleCandidate> liveSyncLifecycleCandidate(
    KeyboardDuckApprovedCapability capability);

struct KeyboardDuckProductModeState {
    bool stageVisible = false;
    KeyboardDuckUserMode mode = KeyboardDuckUserMode::off;
    bool rearViewEnabled = false;
    bool observationWanted = false;

    static const KeyboardDuckProductModeState initial;

    bool operator==(const KeyboardDuckProductModeState&) const = default;
};
inline constexpr KeyboardDuckProductModeState KeyboardDuckProductModeState::initial{};

// The work a change of the product state asks of the application.
struct KeyboardDuckProductModeEffects {
    bool deployStage = false;
    bool teardownStage = false;
    bool startObservation = false;
    bool stopObservation = false;
    bool clearLightsAndChoreography = false;
    std::optional<bool> setRearViewEnabled;  // none: leave the rear view as it is

    static const KeyboardDuckProductModeEffects none;

    bool isNoOp() const { return *this == none; }

    bool operator==(const KeyboardDuckProductModeEffects&) const = default;
};
inline constexpr KeyboardDuckProductModeEffects KeyboardDuckProductModeEffects::none{};

// Which keyboard-stage menu items are enabled or shown.
struct KeyboardDuckProductMenuVisibility {
    bool showKeyboardEnabled = false;
    bool hideKeyboardEnabled = false;
    bool autoplayEnabled = false;
    bool liveSyncVisible = false;
    bool liveSyncEnabled = false;
    bool rearViewEnabled = false;
    bool stopPerformanceEnabled = false;

    static KeyboardDuckProductMenuVisibility forState(const KeyboardDuckProductModeState& state,
                                                      KeyboardDuckApprovedCapability capability);

    bool operator==(const KeyboardDuckProductMenuVisibility&) const = default;
};

// The keyboard stage's user-facing state: every command changes it and returns the effects the
// application carries out. A command that does not apply in the current state changes nothing and
// returns `none`.
class KeyboardDuckProductModeController {
public:
    explicit KeyboardDuckProductModeController(
        KeyboardDuckApprovedCapability capability = KeyboardDuckApprovedCapabilities::currentDesktopShipping,
        KeyboardDuckProductModeState state = KeyboardDuckProductModeState::initial)
        : capability_(capability), state_(state) {}

    KeyboardDuckApprovedCapability capability() const { return capability_; }
    void setCapability(KeyboardDuckApprovedCapability capability) { capability_ = capability; }
    const KeyboardDuckProductModeState& state() const { return state_; }
    KeyboardDuckProductMenuVisibility menuVisibility() const {
        return KeyboardDuckProductMenuVisibility::forState(state_, capability_);
    }

    KeyboardDuckProductModeEffects showKeyboard();
    KeyboardDuckProductModeEffects hideKeyboard();
    KeyboardDuckProductModeEffects putAway();
    KeyboardDuckProductModeEffects selectAutoplay();
    KeyboardDuckProductModeEffects selectLiveSync();
    KeyboardDuckProductModeEffects stopPerformance();
    KeyboardDuckProductModeEffects toggleRearView();
    // Leaves Live Sync (and Autoplay) for an idle stage that stays shown.
    KeyboardDuckProductModeEffects clearLiveSyncToNonLiveKeepingStage();
    // A restored session always starts from `initial`, whatever was remembered.
    KeyboardDuckProductModeEffects applyColdRestore(const KeyboardDuckColdSessionPlan& plan);
    KeyboardDuckProductModeEffects applyRearViewPreference(bool enabled);

    bool operator==(const KeyboardDuckProductModeController&) const = default;

private:
    KeyboardDuckApprovedCapability capability_;
    KeyboardDuckProductModeState state_;
};

enum class KeyboardDuckSystemLifecycleEvent : std::uint8_t { willSleep, didWake, appWillTerminate };

enum class KeyboardDuckSystemLifecycleDirective : std::uint8_t {
    noOp,
    stopPerformanceKeepStage,
    requireExplicitResume,
    fullTeardown,  // put the stage away and apply the effects
};

// What system sleep, wake and quitting ask of the stage.
namespace KeyboardDuckSystemLifecyclePolicy {

KeyboardDuckSystemLifecycleDirective directive(KeyboardDuckSystemLifecycleEvent event,
                                               const KeyboardDuckProductModeState& state);

}  // namespace KeyboardDuckSystemLifecyclePolicy

}  // namespace glimmets
