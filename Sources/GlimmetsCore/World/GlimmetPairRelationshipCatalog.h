#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// A planned relationship between species and the interaction that plays it.
struct GlimmetPairRelationshipHook {
    std::string id;
    std::set<std::string, std::less<>> memberSpeciesIds;
    std::string plannedInteractionId;

    bool operator==(const GlimmetPairRelationshipHook&) const = default;
};

namespace GlimmetPairRelationshipCatalog {

const std::vector<GlimmetPairRelationshipHook>& hooks();
// The hooks whose members include the species, in catalogue order.
std::vector<GlimmetPairRelationshipHook> hooks(std::string_view involving);

}  // namespace GlimmetPairRelationshipCatalog

}  // namespace glimmets
