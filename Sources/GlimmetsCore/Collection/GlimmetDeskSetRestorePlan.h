#pragma once

#include "GlimmetDesktopPresence.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace glimmets {

struct GlimmetDeskSetMemberState {
    std::string speciesId;
    bool isCustomerVisible = false;   // may be shown to the user under the publication rules
    bool canSpawn = false;            // the shell would spawn it now
    bool isVisibleOnDesktop = false;  // a creature of it is on the desktop now

    bool operator==(const GlimmetDeskSetMemberState&) const = default;
};

// What bringing a desk set back takes. Creatures that are not members stay where they are.
struct GlimmetDeskSetRestorePlan {
    std::vector<std::string> keepVisibleIds;  // restorable and already on the desktop
    std::vector<std::string> spawnIds;        // restorable, to be spawned
    std::vector<std::string> skippedIds;      // not restorable now

    std::size_t restoredCount() const { return keepVisibleIds.size() + spawnIds.size(); }
    std::size_t skippedCount() const { return skippedIds.size(); }

    // Members in saved order, trimmed, blank and repeated ids ignored; `members` is keyed by trimmed id.
    static GlimmetDeskSetRestorePlan resolve(const std::vector<std::string>& memberSpeciesIds,
                                             const std::map<std::string, GlimmetDeskSetMemberState>& members);

    bool operator==(const GlimmetDeskSetRestorePlan&) const = default;
};

namespace GlimmetDeskSetSnapshot {

// The species a desk set saved now would hold: visible creatures' species that the catalogue
// lists, in catalogue order, each once.
std::vector<std::string> memberSpeciesIds(const std::vector<GlimmetDesktopPresence>& presences,
                                          const std::vector<std::string>& catalogSpeciesIds);

}  // namespace GlimmetDeskSetSnapshot

}  // namespace glimmets
