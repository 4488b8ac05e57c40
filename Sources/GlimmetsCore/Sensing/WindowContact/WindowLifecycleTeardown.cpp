/*
 * Turns a batch of external window lifecycle events into cleared supports and attachments. Each
 * event maps to a release reason, or to none. Resets and host interruptions wipe both sessions
 * outright, while single-window events invalidate only that window. `apply` orders the batch so
 * the global events run first, and it records in the outcome the first event that actually removed
 * something.
 */
#include "Sensing/WindowContact/WindowLifecycleTeardown.h"

#include <algorithm>
#include <functional>

namespace glimmets {

namespace {

using Event = ExternalWindowLifecycleEvent;
using Release = WindowContactReleaseReason;

// Global resets before the events of single windows.
int priority(const Event& event) {
    // Priority 0 marks the events that clear everything; `appeared` sorts last and never yields a
    // release anyway.
    switch (event.kind()) {
    case Event::Kind::observationReset:
    case Event::Kind::appLifecycleInterrupted: return 0;
    case Event::Kind::disappeared:
    case Event::Kind::eligibilityChanged:
    case Event::Kind::displayChanged: return 1;
    case Event::Kind::appeared: return 2;
    }
    return 2;
}

bool clearsEverything(const Event& event) { return priority(event) == 0; }

Release disappearanceRelease(ExternalWindowDisappearanceReason reason) {
    switch (reason) {
    // Windows that are hidden, in another Space or mid-transition count as ineligible rather than
    // gone; a display change is its own reason; anything else, unknown included, counts as
    // disappeared.
    case ExternalWindowDisappearanceReason::minimizedOrHidden:
    case ExternalWindowDisappearanceReason::unavailableInCurrentSpace:
    case ExternalWindowDisappearanceReason::fullScreenTransition:
    case ExternalWindowDisappearanceReason::stageManagerTransition: return Release::supportingWindowBecameIneligible;
    case ExternalWindowDisappearanceReason::displayTopologyChanged: return Release::displayContinuityLost;
    case ExternalWindowDisappearanceReason::closedOrDestroyed:
    case ExternalWindowDisappearanceReason::observationGap:
    case ExternalWindowDisappearanceReason::unknown: return Release::supportingWindowDisappeared;
    }
    return Release::supportingWindowDisappeared;
}

Release resetRelease(ExternalWindowObservationResetReason reason) {
    switch (reason) {
    case ExternalWindowObservationResetReason::settingsDisabled: return Release::settingsDisabled;
    case ExternalWindowObservationResetReason::sleepOrWake: return Release::hostSleepOrWakeReset;
    case ExternalWindowObservationResetReason::observationGap:
    case ExternalWindowObservationResetReason::serviceRecovery:
    case ExternalWindowObservationResetReason::appTermination: return Release::observationSessionReset;
    }
    return Release::observationSessionReset;
}

Release interruptionRelease(ExternalWindowHostInterruptionReason reason) {
    switch (reason) {
    case ExternalWindowHostInterruptionReason::appWillTerminate: return Release::hostLifecycleInterrupted;
    case ExternalWindowHostInterruptionReason::sleepOrWake: return Release::hostSleepOrWakeReset;
    }
    return Release::hostLifecycleInterrupted;
}

}  // namespace

const WindowLifecycleOutcome WindowLifecycleOutcome::none{};

std::optional<WindowContactReleaseReason> WindowLifecycleTeardown::releaseReason(const Event& event) {
    if (const auto* e = std::get_if<Event::Disappeared>(&event.value)) return disappearanceRelease(e->reason);
    if (const auto* e = std::get_if<Event::EligibilityChanged>(&event.value)) {
        // Becoming eligible, like a continuous display change, releases nothing.
        if (e->isEligible) return std::nullopt;
        return Release::supportingWindowBecameIneligible;
    }
    if (const auto* e = std::get_if<Event::DisplayChanged>(&event.value)) {
        if (e->continuous) return std::nullopt;
        return Release::displayContinuityLost;
    }
    if (const auto* e = std::get_if<Event::ObservationReset>(&event.value)) return resetRelease(e->reason);
    if (const auto* e = std::get_if<Event::AppLifecycleInterrupted>(&event.value)) {
        return interruptionRelease(e->reason);
    }
    return std::nullopt;  // appeared
}

bool WindowLifecycleTeardown::allowsInheritedVelocity(const Event& event) {
    // An event with no release answers false without consulting the policy.
    const auto reason = releaseReason(event);
    return reason && WindowContactReleasePolicy::allowsInheritedVelocity(*reason);
}

WindowLifecycleOutcome WindowLifecycleTeardown::apply(const std::vector<Event>& events,
                                                      WindowContactSession& support,
                                                      WindowAttachmentSession& attachment) {
    // References keep the events uncopied, and the stable sort keeps the given order inside each
    // priority group.
    std::vector<std::reference_wrapper<const Event>> ordered(events.begin(), events.end());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Event& a, const Event& b) { return priority(a) < priority(b); });

    WindowLifecycleOutcome outcome = WindowLifecycleOutcome::none;
    for (const Event& event : ordered) {
        const auto reason = releaseReason(event);
        // Events without a release, such as `appeared` or a window becoming eligible, touch
        // neither session.
        if (!reason) continue;
        bool clearedSupport = false;
        bool clearedAttachment = false;
        if (clearsEverything(event)) {
            // Both sessions are invalidated in separate statements, so an attachment is cleared
            // even when support was also cleared.
            clearedSupport = support.invalidateAll();
            clearedAttachment = attachment.invalidateAll();
        } else if (const auto window = event.windowID()) {
            clearedSupport = support.invalidate(*window);
            clearedAttachment = attachment.invalidate(*window);
        }
        // Only the first event that cleared something sets the outcome: a reset for an observation
        // gap that clears a support, followed by a window's disappearance, reports
        // observationSessionReset. An event that cleared nothing leaves the outcome open for later
        // ones.
        if (!outcome.release && (clearedSupport || clearedAttachment)) {
            outcome = WindowLifecycleOutcome{reason, clearedSupport, clearedAttachment};
        }
    }
    return outcome;
}

}  // namespace glimmets
