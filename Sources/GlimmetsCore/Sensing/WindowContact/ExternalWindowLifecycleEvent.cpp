/*
 * Converts each lifecycle reason enum to and from its raw string, and reads the window that a
 * lifecycle event concerns. Formatting uses one name table per enum. Parsing walks the matching
 * all-cases array from the header, so a new case means updating the enum, its array and its table
 * together.
 */
#include "Sensing/WindowContact/ExternalWindowLifecycleEvent.h"

#include "Catalog/EnumRawValue.h"
#include "Foundation/RawValueTable.h"

namespace glimmets {

std::string_view toString(ExternalWindowDisappearanceReason reason) {
    // Names are listed in the enumerators' declaration order, and the table size matches the
    // enum's case count.
    static constexpr RawValueNames<ExternalWindowDisappearanceReason, 8> names{
        "closedOrDestroyed", "minimizedOrHidden", "unavailableInCurrentSpace", "fullScreenTransition",
        "stageManagerTransition", "displayTopologyChanged", "observationGap", "unknown"
    };
    return rawValueOf(names, reason);
}

std::string_view toString(ExternalWindowEligibilityChangeReason reason) {
    static constexpr RawValueNames<ExternalWindowEligibilityChangeReason, 7> names{
        "minimizedOrHidden", "restored", "unavailableInCurrentSpace", "fullScreenTransition", "stageManagerTransition",
        "missionControl", "displayUnmapped"
    };
    return rawValueOf(names, reason);
}

std::string_view toString(ExternalWindowObservationResetReason reason) {
    static constexpr RawValueNames<ExternalWindowObservationResetReason, 5> names{
        "settingsDisabled", "sleepOrWake", "observationGap", "serviceRecovery", "appTermination"
    };
    return rawValueOf(names, reason);
}

std::string_view toString(ExternalWindowHostInterruptionReason reason) {
    static constexpr RawValueNames<ExternalWindowHostInterruptionReason, 2> names{"appWillTerminate", "sleepOrWake"};
    return rawValueOf(names, reason);
}

std::optional<ExternalWindowDisappearanceReason> externalWindowDisappearanceReasonFromString(
    std::string_view rawValue) {
    // An empty result means the string named no case.
    return enumFromRawValue(allExternalWindowDisappearanceReasons, rawValue);
}

std::optional<ExternalWindowEligibilityChangeReason> externalWindowEligibilityChangeReasonFromString(
    std::string_view rawValue) {
    return enumFromRawValue(allExternalWindowEligibilityChangeReasons, rawValue);
}

std::optional<ExternalWindowObservationResetReason> externalWindowObservationResetReasonFromString(
    std::string_view rawValue) {
    return enumFromRawValue(allExternalWindowObservationResetReasons, rawValue);
}

std::optional<ExternalWindowHostInterruptionReason> externalWindowHostInterruptionReasonFromString(
    std::string_view rawValue) {
    return enumFromRawValue(allExternalWindowHostInterruptionReasons, rawValue);
}

// Checks the four alternatives that carry a window; ObservationReset and AppLifecycleInterrupted
// fall through to none. A new alternative that carries a window needs its own branch here.
std::optional<ExternalWindowID> ExternalWindowLifecycleEvent::windowID() const {
    using Event = ExternalWindowLifecycleEvent;
    if (const auto* e = std::get_if<Event::Appeared>(&value)) return e->windowID;
    if (const auto* e = std::get_if<Event::Disappeared>(&value)) return e->windowID;
    if (const auto* e = std::get_if<Event::EligibilityChanged>(&value)) return e->windowID;
    if (const auto* e = std::get_if<Event::DisplayChanged>(&value)) return e->windowID;
    return std::nullopt;
}

}  // namespace glimmets
