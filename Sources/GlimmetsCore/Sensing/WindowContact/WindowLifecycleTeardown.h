#pragma once

#include "Sensing/WindowContact/ExternalWindowLifecycleEvent.h"
#include "Sensing/WindowContact/WindowAttachmentSession.h"
#include "Sensing/WindowContact/WindowContactReleaseReason.h"
#include "Sensing/WindowContact/WindowContactSession.h"

#include <optional>
#include <vector>

namespace glimmets {

// What a batch of lifecycle events did to a body's contact.
struct WindowLifecycleOutcome {
    std::optional<WindowContactReleaseReason> release;  // the release the body experiences
    bool clearedSupport = false;     // the event that set `release` removed at least one support
    bool clearedAttachment = false;  // that event removed the scoop or cling

    static const WindowLifecycleOutcome none;

    bool operator==(const WindowLifecycleOutcome&) const = default;
};

// Drops the supports and attachments that rested on windows that are gone or no longer usable.
namespace WindowLifecycleTeardown {

// The release an event causes, if any.
std::optional<WindowContactReleaseReason> releaseReason(const ExternalWindowLifecycleEvent& event);

// False for every event: a body let go by a lifecycle event never keeps the edge's velocity.
bool allowsInheritedVelocity(const ExternalWindowLifecycleEvent& event);

// Applies the resets and interruptions first, then the events of single windows, then the rest, each group
// in the given order. The first event that clears anything sets the outcome; later events still clear.
WindowLifecycleOutcome apply(const std::vector<ExternalWindowLifecycleEvent>& events, WindowContactSession& support,
                             WindowAttachmentSession& attachment);

}  // namespace WindowLifecycleTeardown

}  // namespace glimmets
