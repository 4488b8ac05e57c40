#pragma once

#include <string>
#include <vector>

namespace glimmets {

// One creature on the desktop, as the application shell sees it.
struct GlimmetDesktopPresence {
    std::string speciesId;
    bool isVisible = false;  // its panel is shown

    bool operator==(const GlimmetDesktopPresence&) const = default;
};

namespace GlimmetDesktopPresenceProjection {

// The species of the visible creatures, each once (ids trimmed, blank ids dropped): first those
// of `preferredOrder` in that order, then the rest in ascending order.
std::vector<std::string> visibleCatalogSpeciesIds(const std::vector<GlimmetDesktopPresence>& presences,
                                                  const std::vector<std::string>& preferredOrder);

}  // namespace GlimmetDesktopPresenceProjection

}  // namespace glimmets
