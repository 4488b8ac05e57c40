#include "Sensing/WindowContact/WindowContactReleaseReason.h"

#include "Catalog/EnumRawValue.h"

namespace glimmets {

std::string_view toString(WindowContactReleaseReason reason) {
    using R = WindowContactReleaseReason;
    switch (reason) {
    case R::resizeGestureEnded: return "resizeGestureEnded";
    case R::gripExceeded: return "gripExceeded";
    case R::supportLost: return "supportLost";
    case R::edgeMovedAway: return "edgeMovedAway";
    case R::windowDisappeared: return "windowDisappeared";
    case R::windowBecameIneligible: return "windowBecameIneligible";
    case R::observationReset: return "observationReset";
    case R::discontinuity: return "discontinuity";
    case R::settingsDisabled: return "settingsDisabled";
    case R::userDragBegan: return "userDragBegan";
    case R::magnetCaptureBegan: return "magnetCaptureBegan";
    case R::contactSuppressed: return "contactSuppressed";
    case R::supportingWindowDisappeared: return "supportingWindowDisappeared";
    case R::supportingWindowBecameIneligible: return "supportingWindowBecameIneligible";
    case R::observationSessionReset: return "observationSessionReset";
    case R::displayContinuityLost: return "displayContinuityLost";
    case R::hostSleepOrWakeReset: return "hostSleepOrWakeReset";
    case R::hostLifecycleInterrupted: return "hostLifecycleInterrupted";
    }
    return "resizeGestureEnded";
}

std::optional<WindowContactReleaseReason> windowContactReleaseReasonFromString(std::string_view rawValue) {
    return enumFromRawValue(allWindowContactReleaseReasons, rawValue);
}

bool WindowContactReleasePolicy::allowsInheritedVelocity(WindowContactReleaseReason reason) {
    switch (reason) {
    case WindowContactReleaseReason::resizeGestureEnded:
    case WindowContactReleaseReason::gripExceeded:
    case WindowContactReleaseReason::supportLost:
    case WindowContactReleaseReason::edgeMovedAway: return true;
    default: return false;
    }
}

}  // namespace glimmets
