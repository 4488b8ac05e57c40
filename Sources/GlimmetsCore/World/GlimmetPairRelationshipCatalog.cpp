/*
 * Holds a catalogue of pair hooks, built once on first use, and filters it by member species.
 */
#include "World/GlimmetPairRelationshipCatalog.h"

namespace glimmets::GlimmetPairRelationshipCatalog {

const std::vector<GlimmetPairRelationshipHook>& hooks() {
    static const std::vector<GlimmetPairRelationshipHook> all{
        {"abuela-grandson-family", {"abuela", "grandson"}, "chancla-returning-prop"},
    };
    return all;
}

std::vector<GlimmetPairRelationshipHook> hooks(std::string_view involving) {
    std::vector<GlimmetPairRelationshipHook> found;
    for (const auto& hook : hooks()) {
        // Each hook whose members include the species is copied into the result, in catalogue
        // order.
        if (hook.memberSpeciesIds.contains(involving)) found.push_back(hook);
    }
    return found;
}

}  // namespace glimmets::GlimmetPairRelationshipCatalog
