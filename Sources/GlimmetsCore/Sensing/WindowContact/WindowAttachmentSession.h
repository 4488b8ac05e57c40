#pragma once

#include "Foundation/DesktopVector.h"
#include "Sensing/ExternalWindowIdentity.h"
#include "Sensing/WindowContact/WindowContactBody.h"
#include "Sensing/WindowContact/WindowContactEdge.h"
#include "Sensing/WindowContact/WindowContactMode.h"
#include "Sensing/WindowContact/WindowContactReleaseReason.h"
#include "Sensing/WindowContact/WindowContactTolerance.h"
#include "Sensing/WindowContact/WindowReleaseImpulse.h"

#include <optional>
#include <utility>
#include <vector>

namespace glimmets {

// The answer of one attachment step.
struct WindowAttachmentResolution {
    DesktopVector translation;                          // how far to move the body in this step
    std::optional<WindowContactReleaseReason> release;  // set when the body was let go in this step
    std::optional<WindowReleaseImpulse> impulse;        // only with a release
    std::optional<WindowScoopState> scooped;            // held after the step
    std::optional<WindowClingState> clinging;           // held after the step

    // Nothing held, nothing happened.
    static const WindowAttachmentResolution idle;

    bool operator==(const WindowAttachmentResolution&) const = default;
};

// The scoop or cling one body holds between observation steps. Its own rules never hold both at once; one
// made with both advances the cling and passes the scoop through. One caller owns a session.
class WindowAttachmentSession {
public:
    WindowAttachmentSession() = default;
    explicit WindowAttachmentSession(std::optional<WindowScoopState> scoop,
                                     std::optional<WindowClingState> cling = std::nullopt)
        : scoop_(std::move(scoop)), cling_(std::move(cling)) {}

    const std::optional<WindowScoopState>& scoop() const { return scoop_; }
    const std::optional<WindowClingState>& cling() const { return cling_; }

    // Advances the held attachment against this step's edges (in the observer's order), or catches the body
    // anew: a sweeping edge before a touched one. A step that lets go never catches. `edgeVelocity` is the
    // held edge's velocity on its normal axis, used only for the release impulse; `discontinuous` marks a
    // step that does not follow on from the previous one (no impulse then).
    WindowAttachmentResolution resolve(const WindowContactBody& body, const std::vector<WindowContactEdge>& edges,
                                       bool globalEnabled, double edgeVelocity, bool discontinuous,
                                       const WindowContactTolerance& tolerance);

    void clear();
    // Whether anything was held; nothing is afterwards.
    bool invalidateAll();
    // Drops what is held on the window, whatever its observation session or edge; whether anything was dropped.
    bool invalidate(ExternalWindowID windowID);

    bool operator==(const WindowAttachmentSession&) const = default;

private:
    // The release that the body's availability forces on a held attachment.
    std::optional<WindowContactReleaseReason> administrativeRelease(const WindowContactBody& body) const;
    // Clears both and reports the release.
    WindowAttachmentResolution releaseAll(WindowContactReleaseReason reason,
                                          std::optional<WindowReleaseImpulse> impulse = std::nullopt);

    std::optional<WindowScoopState> scoop_;
    std::optional<WindowClingState> cling_;
};

}  // namespace glimmets
