/*
 * Declares the vocabulary of window lifecycle events: four reason enums, each paired with an array
 * that lists every case in declaration order for parsing, plus their raw-string conversions. The
 * event itself is a variant over six alternatives, built through static factories. kind() maps the
 * variant's index straight onto Kind, so the alternatives and Kind's enumerators must stay in the
 * same order. Four alternatives carry a window number, which windowID() reads; the reset and
 * interruption alternatives concern the whole observation.
 */
#pragma once

#include "Sensing/ExternalWindowIdentity.h"

#include <array>
#include <optional>
#include <string_view>
#include <variant>

namespace glimmets {

// Why a window is gone from the observation.
enum class ExternalWindowDisappearanceReason {
    closedOrDestroyed,
    minimizedOrHidden,
    unavailableInCurrentSpace,
    fullScreenTransition,
    stageManagerTransition,
    displayTopologyChanged,
    observationGap,
    unknown,
};

// Lists each case once, in declaration order. The parser searches this array, so a case left out
// could be formatted but never parsed back.
inline constexpr std::array<ExternalWindowDisappearanceReason, 8> allExternalWindowDisappearanceReasons{
    ExternalWindowDisappearanceReason::closedOrDestroyed,
    ExternalWindowDisappearanceReason::minimizedOrHidden,
    ExternalWindowDisappearanceReason::unavailableInCurrentSpace,
    ExternalWindowDisappearanceReason::fullScreenTransition,
    ExternalWindowDisappearanceReason::stageManagerTransition,
    ExternalWindowDisappearanceReason::displayTopologyChanged,
    ExternalWindowDisappearanceReason::observationGap,
    ExternalWindowDisappearanceReason::unknown,
};

// Why a window became usable for contact, or stopped being usable.
enum class ExternalWindowEligibilityChangeReason {
    minimizedOrHidden,
    restored,
    unavailableInCurrentSpace,
    fullScreenTransition,
    stageManagerTransition,
    missionControl,
    displayUnmapped,
};

// Seven entries, one for each enumerator, matching the seven names in the formatting table.
inline constexpr std::array<ExternalWindowEligibilityChangeReason, 7> allExternalWindowEligibilityChangeReasons{
    ExternalWindowEligibilityChangeReason::minimizedOrHidden,
    ExternalWindowEligibilityChangeReason::restored,
    ExternalWindowEligibilityChangeReason::unavailableInCurrentSpace,
    ExternalWindowEligibilityChangeReason::fullScreenTransition,
    ExternalWindowEligibilityChangeReason::stageManagerTransition,
    ExternalWindowEligibilityChangeReason::missionControl,
    ExternalWindowEligibilityChangeReason::displayUnmapped,
};

// Why the whole observation of windows restarts.
enum class ExternalWindowObservationResetReason {
    settingsDisabled,
    sleepOrWake,
    observationGap,
    serviceRecovery,
    appTermination,
};

// Five entries, one for each reset reason, in declaration order.
inline constexpr std::array<ExternalWindowObservationResetReason, 5> allExternalWindowObservationResetReasons{
    ExternalWindowObservationResetReason::settingsDisabled, ExternalWindowObservationResetReason::sleepOrWake,
    ExternalWindowObservationResetReason::observationGap,   ExternalWindowObservationResetReason::serviceRecovery,
    ExternalWindowObservationResetReason::appTermination,
};

// Why the host application is interrupted.
enum class ExternalWindowHostInterruptionReason { appWillTerminate, sleepOrWake };

// Both interruption reasons, in declaration order.
inline constexpr std::array<ExternalWindowHostInterruptionReason, 2> allExternalWindowHostInterruptionReasons{
    ExternalWindowHostInterruptionReason::appWillTerminate, ExternalWindowHostInterruptionReason::sleepOrWake};

// Raw values are the case names; parsing is exact and case-sensitive.
std::string_view toString(ExternalWindowDisappearanceReason reason);
std::string_view toString(ExternalWindowEligibilityChangeReason reason);
std::string_view toString(ExternalWindowObservationResetReason reason);
std::string_view toString(ExternalWindowHostInterruptionReason reason);
std::optional<ExternalWindowDisappearanceReason> externalWindowDisappearanceReasonFromString(std::string_view rawValue);
std::optional<ExternalWindowEligibilityChangeReason> externalWindowEligibilityChangeReasonFromString(
    std::string_view rawValue);
std::optional<ExternalWindowObservationResetReason> externalWindowObservationResetReasonFromString(
    std::string_view rawValue);
std::optional<ExternalWindowHostInterruptionReason> externalWindowHostInterruptionReasonFromString(
    std::string_view rawValue);

// Something that happened to other applications' windows, to their observation or to the host.
struct ExternalWindowLifecycleEvent {
    // A window became known.
    struct Appeared {
        ExternalWindowID windowID;
        bool operator==(const Appeared&) const = default;
    };
    // A window is gone from the observation.
    struct Disappeared {
        ExternalWindowID windowID;
        // Stays unknown when a Disappeared is built without naming a reason.
        ExternalWindowDisappearanceReason reason = ExternalWindowDisappearanceReason::unknown;
        bool operator==(const Disappeared&) const = default;
    };
    // A window became usable for contact, or stopped being usable.
    struct EligibilityChanged {
        ExternalWindowID windowID;
        // True when the window became usable for contact, false when it stopped being usable.
        bool isEligible = false;
        ExternalWindowEligibilityChangeReason reason = ExternalWindowEligibilityChangeReason::restored;
        bool operator==(const EligibilityChanged&) const = default;
    };
    // A window moved between displays; `continuous` when its motion can be followed across the change.
    struct DisplayChanged {
        ExternalWindowID windowID;
        // The display before the move; absent when none was known.
        std::optional<ExternalDisplayID> from;
        // The display after the move; absent when none is known.
        std::optional<ExternalDisplayID> to;
        // False when the window's motion cannot be followed across the display change.
        bool continuous = false;
        bool operator==(const DisplayChanged&) const = default;
    };
    // The whole observation restarts.
    struct ObservationReset {
        ExternalWindowObservationResetReason reason = ExternalWindowObservationResetReason::observationGap;
        bool operator==(const ObservationReset&) const = default;
    };
    // The host application is interrupted.
    struct AppLifecycleInterrupted {
        ExternalWindowHostInterruptionReason reason = ExternalWindowHostInterruptionReason::appWillTerminate;
        bool operator==(const AppLifecycleInterrupted&) const = default;
    };

    // In the order of the alternatives.
    enum class Kind {
        appeared,
        disappeared,
        eligibilityChanged,
        displayChanged,
        observationReset,
        appLifecycleInterrupted,
    };

    // A default-constructed event holds an Appeared, the first alternative.
    std::variant<Appeared, Disappeared, EligibilityChanged, DisplayChanged, ObservationReset, AppLifecycleInterrupted>
        value;

    // Each factory wraps its own alternative in the variant, so the event's kind follows from
    // which factory built it.
    static ExternalWindowLifecycleEvent appeared(ExternalWindowID windowID) { return {Appeared{windowID}}; }
    static ExternalWindowLifecycleEvent disappeared(ExternalWindowID windowID,
                                                    ExternalWindowDisappearanceReason reason) {
        return {Disappeared{windowID, reason}};
    }
    static ExternalWindowLifecycleEvent eligibilityChanged(ExternalWindowID windowID, bool isEligible,
                                                           ExternalWindowEligibilityChangeReason reason) {
        return {EligibilityChanged{windowID, isEligible, reason}};
    }
    static ExternalWindowLifecycleEvent displayChanged(ExternalWindowID windowID, std::optional<ExternalDisplayID> from,
                                                       std::optional<ExternalDisplayID> to, bool continuous) {
        return {DisplayChanged{windowID, from, to, continuous}};
    }
    static ExternalWindowLifecycleEvent observationReset(ExternalWindowObservationResetReason reason) {
        return {ObservationReset{reason}};
    }
    static ExternalWindowLifecycleEvent appLifecycleInterrupted(ExternalWindowHostInterruptionReason reason) {
        return {AppLifecycleInterrupted{reason}};
    }

    // Example: an event built by disappeared() holds index 1, which casts to Kind::disappeared;
    // reordering either list would mislabel events.
    Kind kind() const { return static_cast<Kind>(value.index()); }
    // The window the event concerns; none for the resets and interruptions, which concern every window.
    std::optional<ExternalWindowID> windowID() const;

    // Two events are equal only when they hold the same alternative with equal fields.
    bool operator==(const ExternalWindowLifecycleEvent&) const = default;
};

}  // namespace glimmets
