/*
 * Turns release reasons into their raw text and back, and decides which reasons let a released
 * body keep some of the edge's velocity.
 */
#include "Sensing/WindowContact/WindowContactReleaseReason.h"

#include "Catalog/EnumRawValue.h"
#include "Foundation/RawValueTable.h"

namespace glimmets {

std::string_view toString(WindowContactReleaseReason reason) {
    // The strings are listed in the enum's declaration order and spell each case name. Adding a
    // reason means extending this list and its count together.
    static constexpr RawValueNames<WindowContactReleaseReason, 18> names{
        "resizeGestureEnded", "gripExceeded", "supportLost", "edgeMovedAway", "windowDisappeared",
        "windowBecameIneligible", "observationReset", "discontinuity", "settingsDisabled", "userDragBegan",
        "magnetCaptureBegan", "contactSuppressed", "supportingWindowDisappeared", "supportingWindowBecameIneligible",
        "observationSessionReset", "displayContinuityLost", "hostSleepOrWakeReset", "hostLifecycleInterrupted"
    };
    return rawValueOf(names, reason);
}

std::optional<WindowContactReleaseReason> windowContactReleaseReasonFromString(std::string_view rawValue) {
    return enumFromRawValue(allWindowContactReleaseReasons, rawValue);
}

bool WindowContactReleasePolicy::allowsInheritedVelocity(WindowContactReleaseReason reason) {
    // Only the four reasons caused by the edge's own motion return true. Every other reason falls
    // to default, so any reason added later also yields false unless it is listed here.
    switch (reason) {
    case WindowContactReleaseReason::resizeGestureEnded:
    case WindowContactReleaseReason::gripExceeded:
    case WindowContactReleaseReason::supportLost:
    case WindowContactReleaseReason::edgeMovedAway: return true;
    default: return false;
    }
}

}  // namespace glimmets
