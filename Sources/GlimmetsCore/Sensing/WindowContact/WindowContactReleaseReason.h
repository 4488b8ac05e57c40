#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace glimmets {

// Why a body let go of a window edge, or lost what held it to one.
enum class WindowContactReleaseReason {
    resizeGestureEnded,    // a scoop or a gripless cling: the edge stopped moving
    gripExceeded,          // a cling: the edge moved farther in one step than the grip holds
    supportLost,
    edgeMovedAway,         // a scoop: the edge turned back
    windowDisappeared,     // the held edge is no longer observed
    windowBecameIneligible,
    observationReset,
    discontinuity,         // the held edge jumped
    settingsDisabled,      // window interactions switched off
    userDragBegan,
    magnetCaptureBegan,
    contactSuppressed,     // the host is unavailable or the creature hidden
    supportingWindowDisappeared,
    supportingWindowBecameIneligible,
    observationSessionReset,
    displayContinuityLost,
    hostSleepOrWakeReset,
    hostLifecycleInterrupted,
};

inline constexpr std::array<WindowContactReleaseReason, 18> allWindowContactReleaseReasons{
    WindowContactReleaseReason::resizeGestureEnded,
    WindowContactReleaseReason::gripExceeded,
    WindowContactReleaseReason::supportLost,
    WindowContactReleaseReason::edgeMovedAway,
    WindowContactReleaseReason::windowDisappeared,
    WindowContactReleaseReason::windowBecameIneligible,
    WindowContactReleaseReason::observationReset,
    WindowContactReleaseReason::discontinuity,
    WindowContactReleaseReason::settingsDisabled,
    WindowContactReleaseReason::userDragBegan,
    WindowContactReleaseReason::magnetCaptureBegan,
    WindowContactReleaseReason::contactSuppressed,
    WindowContactReleaseReason::supportingWindowDisappeared,
    WindowContactReleaseReason::supportingWindowBecameIneligible,
    WindowContactReleaseReason::observationSessionReset,
    WindowContactReleaseReason::displayContinuityLost,
    WindowContactReleaseReason::hostSleepOrWakeReset,
    WindowContactReleaseReason::hostLifecycleInterrupted,
};

// Raw values are the case names; parsing is exact and case-sensitive.
std::string_view toString(WindowContactReleaseReason reason);
std::optional<WindowContactReleaseReason> windowContactReleaseReasonFromString(std::string_view rawValue);

namespace WindowContactReleasePolicy {

// Whether a body let go for this reason may keep some of the edge's velocity: only after the edge itself
// ended the contact by its motion (the first four reasons).
bool allowsInheritedVelocity(WindowContactReleaseReason reason);

}  // namespace WindowContactReleasePolicy

}  // namespace glimmets
