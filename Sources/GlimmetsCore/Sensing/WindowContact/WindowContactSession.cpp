/*
 * Keeps each body's support between observations and runs the solver against it. resolve looks up
 * the stored state and hands it to WindowContactSolver. It then writes back whatever state the
 * solver's transition carries, or erases the entry when it carries none. invalidate, invalidateAll
 * and clear only drop entries.
 */
#include "Sensing/WindowContact/WindowContactSession.h"

#include "Sensing/WindowContact/WindowContactSolver.h"

#include <optional>
#include <utility>

namespace glimmets {

WindowContactResolution WindowContactSession::resolve(const WindowContactBody& body,
                                                      const std::vector<WindowContactEdge>& edges, bool globalEnabled,
                                                      const WindowContactTolerance& tolerance) {
    const auto entry = supportByBody.find(body.bodyID);
    const bool hadSupport = entry != supportByBody.end();

    // Only a body that had support is erased and reported as lost. One without support gets none,
    // so no loss transition appears for something never held.
    const auto dropWith = [&](WindowSupportLossReason reason) {
        if (!hadSupport) return WindowContactResolution::none;
        supportByBody.erase(entry);
        return WindowContactResolution::lost(reason);
    };
    if (!globalEnabled) return dropWith(WindowSupportLossReason::observationReset);
    if (!body.availability.isAvailable()) return dropWith(WindowSupportLossReason::userOwnershipChanged);

    const std::optional<WindowSupportState> existing =
        hadSupport ? std::optional<WindowSupportState>(entry->second) : std::nullopt;
    WindowContactSolveResult result = WindowContactSolver::solve(body, edges, existing, tolerance);
    // A transition carrying a state stores it, overwriting an existing entry or inserting a new
    // one. Any other transition removes the stored entry.
    if (const auto& state = result.resolution.supportTransition.state()) {
        if (hadSupport) {
            entry->second = *state;
        } else {
            supportByBody.emplace(body.bodyID, *state);
        }
    } else if (hadSupport) {
        supportByBody.erase(entry);
    }
    return std::move(result.resolution);
}

bool WindowContactSession::invalidate(ExternalWindowID windowID) {
    // std::erase_if on a map returns how many entries it removed.
    const auto removed =
        std::erase_if(supportByBody, [windowID](const auto& item) { return item.second.key.windowID == windowID; });
    return removed > 0;
}

bool WindowContactSession::invalidateAll() {
    const bool hadAny = !supportByBody.empty();
    supportByBody.clear();
    return hadAny;
}

void WindowContactSession::clear() { supportByBody.clear(); }

}  // namespace glimmets
