/*
 * Projects the desktop presences onto a list of visible species ids. A sorted set first collects
 * the trimmed, non-blank ids of visible creatures. Then preferredOrder picks its ids out of the
 * set in order, and the leftovers follow in the set's ascending order.
 */
#include "GlimmetDesktopPresence.h"

#include "GlimmetTextTrimming.h"

#include <set>

namespace glimmets::GlimmetDesktopPresenceProjection {

std::vector<std::string> visibleCatalogSpeciesIds(const std::vector<GlimmetDesktopPresence>& presences,
                                                  const std::vector<std::string>& preferredOrder) {
    std::set<std::string> visible;
    for (const auto& presence : presences) {
        if (!presence.isVisible) continue;
        std::string id = trimmingWhitespaceAndNewlines(presence.speciesId);
        if (!id.empty()) visible.insert(std::move(id));
    }
    std::vector<std::string> ordered;
    ordered.reserve(visible.size());
    for (const auto& id : preferredOrder) {
        auto found = visible.find(id);
        if (found == visible.end()) continue;
        ordered.push_back(id);
        // Erasing the match stops a repeated id in preferredOrder from being added twice; for
        // example, visible {b, a, c} with preferred [c, x, c] gives [c, a, b].
        visible.erase(found);
    }
    ordered.insert(ordered.end(), visible.begin(), visible.end());  // already ascending
    return ordered;
}

}  // namespace glimmets::GlimmetDesktopPresenceProjection
