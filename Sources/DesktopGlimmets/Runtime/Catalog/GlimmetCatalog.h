#pragma once

#include "Runtime/Catalog/GlimmetCreatureMakers.h"
#include "Runtime/Catalog/GlimmetDefinition.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// How the existence of a sprite name worth decoding before a throw is checked.
struct GlimmetPreloadNameSources {
    // Whether a sprite resource of this stem exists.
    std::function<bool(const std::string& name)> resourceExists;
};

// Definitions for one list of species listings and one maker registry. Species ids match exactly
// everywhere (case-sensitive, no trimming); only the debug preview definitions accept other names.
class GlimmetDefinitionCatalog {
public:
    struct Listing {
        std::string id;
        std::string displayName;
    };

    GlimmetDefinitionCatalog(const std::vector<Listing>& listings, const GlimmetCreatureMakerRegistry& makers);

    // One definition per listing, in listing order.
    const std::vector<GlimmetDefinition>& all() const { return all_; }
    // The listed species first, then the temporary runtime creatures, then the debug previews.
    std::optional<GlimmetDefinition> definition(std::string_view id) const;
    // The three creatures that exist only as part of another creature's act.
    std::optional<GlimmetDefinition> temporaryRuntimeDefinition(std::string_view id) const;
    // The prototypes and the Repair Drone under its alternative names; the id is always canonical.
    std::optional<GlimmetDefinition> debugPreviewDefinition(std::string_view id) const;
    // definition(id) when its model and view can be made now. A known species whose model or view
    // has not been built yet is written to the log and gives none, so a spawn does nothing.
    std::optional<GlimmetDefinition> constructibleDefinition(std::string_view id) const;
    // Sprite names to decode ahead of a throw, as the species registered them (its candidates, then the
    // names of its own art), without repeats, each known to exist.
    std::vector<std::string> preloadResourceNames(std::string_view id, const GlimmetPreloadNameSources& sources) const;

private:
    GlimmetDefinition withMakers(std::string id, std::string displayName, double defaultXOffset,
                                 std::string_view behaviorKey, std::string_view viewKey) const;

    const GlimmetCreatureMakerRegistry& makers_;
    std::vector<GlimmetDefinition> all_;
};

// The application's catalogue: the species catalogue's listings with the shared maker registry,
// built once on first use.
namespace GlimmetCatalog {

const GlimmetDefinitionCatalog& shared();
const std::vector<GlimmetDefinition>& all();
std::optional<GlimmetDefinition> definition(std::string_view id);
std::optional<GlimmetDefinition> temporaryRuntimeDefinition(std::string_view id);
std::optional<GlimmetDefinition> debugPreviewDefinition(std::string_view id);
std::optional<GlimmetDefinition> constructibleDefinition(std::string_view id);
std::vector<std::string> preloadResourceNames(std::string_view id);

// The application's sources: the sprite names resolve against the PNGs of the resource bundles.
const GlimmetPreloadNameSources& defaultPreloadNameSources();

}  // namespace GlimmetCatalog

}  // namespace glimmets
