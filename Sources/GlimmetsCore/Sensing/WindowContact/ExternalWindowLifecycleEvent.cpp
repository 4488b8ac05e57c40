#include "Sensing/WindowContact/ExternalWindowLifecycleEvent.h"

#include "Catalog/EnumRawValue.h"

namespace glimmets {

std::string_view toString(ExternalWindowDisappearanceReason reason) {
    using R = ExternalWindowDisappearanceReason;
    switch (reason) {
    case R::closedOrDestroyed: return "closedOrDestroyed";
    case R::minimizedOrHidden: return "minimizedOrHidden";
    case R::unavailableInCurrentSpace: return "unavailableInCurrentSpace";
    case R::fullScreenTransition: return "fullScreenTransition";
    case R::stageManagerTransition: return "stageManagerTransition";
    case R::displayTopologyChanged: return "displayTopologyChanged";
    case R::observationGap: return "observationGap";
    case R::unknown: return "unknown";
    }
    return "unknown";
}

std::string_view toString(ExternalWindowEligibilityChangeReason reason) {
    using R = ExternalWindowEligibilityChangeReason;
    switch (reason) {
    case R::minimizedOrHidden: return "minimizedOrHidden";
    case R::restored: return "restored";
    case R::unavailableInCurrentSpace: return "unavailableInCurrentSpace";
    case R::fullScreenTransition: return "fullScreenTransition";
    case R::stageManagerTransition: return "stageManagerTransition";
    case R::missionControl: return "missionControl";
    case R::displayUnmapped: return "displayUnmapped";
    }
    return "restored";
}

std::string_view toString(ExternalWindowObservationResetReason reason) {
    using R = ExternalWindowObservationResetReason;
    switch (reason) {
    case R::settingsDisabled: return "settingsDisabled";
    case R::sleepOrWake: return "sleepOrWake";
    case R::observationGap: return "observationGap";
    case R::serviceRecovery: return "serviceRecovery";
    case R::appTermination: return "appTermination";
    }
    return "observationGap";
}

std::string_view toString(ExternalWindowHostInterruptionReason reason) {
    switch (reason) {
    case ExternalWindowHostInterruptionReason::appWillTerminate: return "appWillTerminate";
    case ExternalWindowHostInterruptionReason::sleepOrWake: return "sleepOrWake";
    }
    return "appWillTerminate";
}

std::optional<ExternalWindowDisappearanceReason> externalWindowDisappearanceReasonFromString(
    std::string_view rawValue) {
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

std::optional<ExternalWindowID> ExternalWindowLifecycleEvent::windowID() const {
    using Event = ExternalWindowLifecycleEvent;
    if (const auto* e = std::get_if<Event::Appeared>(&value)) return e->windowID;
    if (const auto* e = std::get_if<Event::Disappeared>(&value)) return e->windowID;
    if (const auto* e = std::get_if<Event::EligibilityChanged>(&value)) return e->windowID;
    if (const auto* e = std::get_if<Event::DisplayChanged>(&value)) return e->windowID;
    return std::nullopt;
}

}  // namespace glimmets
