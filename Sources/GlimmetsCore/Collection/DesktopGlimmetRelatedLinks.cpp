/*
 * Lists the species related to one species for its detail card, capped at maxCount. Partners from
 * implemented interactions come first, in edge order, followed by fellow members of every pack
 * that contains the species. A single consider step filters every candidate the same way.
 */
#include "Collection/DesktopGlimmetRelatedLinks.h"

#include "Collection/GlimmetTextTrimming.h"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace glimmets::DesktopGlimmetRelatedLinks {

std::vector<DesktopGlimmetRelatedLink> links(std::string_view speciesId,
                                             const std::vector<GlimmetSpeciesListing>& catalog,
                                             const std::vector<GlimmetPackListing>& packs,
                                             const std::vector<CuriologInteractionEdge>& edges) {
    std::unordered_map<std::string_view, const GlimmetSpeciesListing*> index;
    for (const auto& listing : catalog) index.try_emplace(listing.id, &listing);  // the first listing wins

    std::vector<DesktopGlimmetRelatedLink> result;
    std::set<std::string, std::less<>> considered;
    const auto consider = [&](const std::string& candidate) {
        if (result.size() >= maxCount || candidate == speciesId) return;
        // An id is recorded before the lookup, so an id rejected as unlisted, hidden or unnamed is
        // not tried again, and a duplicate keeps its first position.
        if (!considered.insert(candidate).second) return;
        const auto found = index.find(candidate);
        if (found == index.end() || found->second->publication == GlimmetPublicationStatus::hidden) return;
        std::string name = trimmingWhitespaceAndNewlines(found->second->displayName);
        if (name.empty()) return;
        result.push_back({candidate, std::move(name)});
    };

    for (const auto& edge : edges) {
        // Planned edges add no link, though the same species can still enter through a pack.
        if (edge.status != CuriologInteractionStatus::implemented) continue;
        if (edge.fromSpeciesId == speciesId) {
            consider(edge.toSpeciesId);
        } else if (edge.toSpeciesId == speciesId) {
            consider(edge.fromSpeciesId);
        }
    }
    for (const auto& pack : packs) {
        // Packs that do not contain the species are skipped; the species itself is filtered out
        // inside consider.
        if (std::ranges::find(pack.memberSpeciesIds, speciesId) == pack.memberSpeciesIds.end()) continue;
        for (const auto& member : pack.memberSpeciesIds) consider(member);
    }
    return result;
}

}  // namespace glimmets::DesktopGlimmetRelatedLinks
