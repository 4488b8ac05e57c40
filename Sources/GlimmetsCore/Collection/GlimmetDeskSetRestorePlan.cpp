/*
 * Turns a saved member list into a restore plan. Each trimmed, first-seen id is kept as visible,
 * marked for spawn, or skipped. An id counts as restorable only if the members map has it as both
 * customer-visible and spawnable; the desktop flag then decides between keep and spawn. The
 * snapshot helper builds the member list that a new desk set would hold.
 */
#include "GlimmetDeskSetRestorePlan.h"

#include "GlimmetTextTrimming.h"

#include <set>
#include <unordered_set>

namespace glimmets {

GlimmetDeskSetRestorePlan GlimmetDeskSetRestorePlan::resolve(
    const std::vector<std::string>& memberSpeciesIds, const std::map<std::string, GlimmetDeskSetMemberState>& members) {
    GlimmetDeskSetRestorePlan plan;
    std::unordered_set<std::string> handled;
    for (const auto& raw : memberSpeciesIds) {
        std::string id = trimmingWhitespaceAndNewlines(raw);
        if (id.empty() || !handled.insert(id).second) continue;
        auto state = members.find(id);
        // Ids missing from the map are skipped, the same as ids that cannot be shown or spawned.
        if (state != members.end() && state->second.isCustomerVisible && state->second.canSpawn) {
            (state->second.isVisibleOnDesktop ? plan.keepVisibleIds : plan.spawnIds).push_back(std::move(id));
        } else {
            plan.skippedIds.push_back(std::move(id));
        }
    }
    return plan;
}

namespace GlimmetDeskSetSnapshot {

// Keeps only the ids returned by visibleCatalogSpeciesIds that are also in the catalogue list, in
// the order that call returns them.
std::vector<std::string> memberSpeciesIds(const std::vector<GlimmetDesktopPresence>& presences,
                                          const std::vector<std::string>& catalogSpeciesIds) {
    const std::set<std::string> catalog(catalogSpeciesIds.begin(), catalogSpeciesIds.end());
    std::vector<std::string> members;
    for (auto& id : GlimmetDesktopPresenceProjection::visibleCatalogSpeciesIds(presences, catalogSpeciesIds)) {
        if (catalog.count(id) != 0) members.push_back(std::move(id));
    }
    return members;
}

}  // namespace GlimmetDeskSetSnapshot

}  // namespace glimmets
