/*
 * Builds the species catalogue and answers lookups by id. Each listed species becomes a definition
 * whose behaviour and view makers come from the maker registry under the species id. A lookup
 * tries the listed species first, then temporary runtime creatures, then debug prototypes and clip
 * previews; the last three are built fresh on each call. The GlimmetCatalog namespace wraps one
 * shared catalogue built on first use. Its preload names keep only stems for which the application
 * or core bundle has a png.
 */
#include "Runtime/Catalog/GlimmetCatalog.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Catalog/GlimmetSpeciesCatalog.h"
#include "Catalog/GlimmetDefinitionTables.h"
#include "Foundation/Log.h"
#include "ResourceBundle.h"
#include "Catalog/GlimmetSpeciesFactoryTable.h"

#include <array>

namespace glimmets {

namespace {

constexpr std::string_view logComponent = "GlimmetCatalog";

}  // namespace

GlimmetDefinitionCatalog::GlimmetDefinitionCatalog(const std::vector<Listing>& listings,
                                                   const GlimmetCreatureMakerRegistry& makers)
    : makers_(makers) {
    all_.reserve(listings.size());
    for (const auto& listing : listings) {
        // The row supplies only the default x offset; a species without a row gets offset 0.
        const auto row = GlimmetSpeciesFactoryTable::row(listing.id);
        if (!row) {
            // Kept, but without makers: a spawn of it reports it cannot be made instead of vanishing.
            logLine(logComponent, "species " + listing.id + " has no factory row");
        }
        // The id serves as both the behaviour key and the view key, so the registry must hold
        // makers under the species id itself.
        all_.push_back(withMakers(listing.id, listing.displayName, row ? row->defaultXOffset : 0, listing.id,
                                  listing.id));
        // Only listed species and clip previews get a presentation registration; temporary and
        // prototype definitions are left without one.
        all_.back().presentation = GlimmetPresentationRegistry::registration(listing.id);
    }
}

GlimmetDefinition GlimmetDefinitionCatalog::withMakers(std::string id, std::string displayName, double defaultXOffset,
                                                       std::string_view behaviorKey, std::string_view viewKey) const {
    GlimmetDefinition definition;
    definition.id = std::move(id);
    definition.displayName = std::move(displayName);
    definition.defaultXOffset = defaultXOffset;
    definition.makeBehavior = makers_.behaviorMaker(behaviorKey);
    definition.makeView = makers_.viewMaker(viewKey);
    return definition;
}

std::optional<GlimmetDefinition> GlimmetDefinitionCatalog::definition(std::string_view id) const {
    for (const auto& d : all_) {
        // Returns a copy. A listed species shadows any temporary or preview definition with the
        // same id.
        if (d.id == id) return d;
    }
    if (auto temporary = temporaryRuntimeDefinition(id)) return temporary;
    return debugPreviewDefinition(id);
}

std::optional<GlimmetDefinition> GlimmetDefinitionCatalog::temporaryRuntimeDefinition(std::string_view id) const {
    for (const auto& t : GlimmetDefinitionTables::temporaryRuntimeCreatures()) {
        // Built anew on each call rather than stored, so its makers are looked up every time.
        if (t.id == id) return withMakers(std::string(t.id), std::string(t.displayName), t.defaultXOffset, t.id, t.id);
    }
    return std::nullopt;
}

std::optional<GlimmetDefinition> GlimmetDefinitionCatalog::debugPreviewDefinition(std::string_view id) const {
    for (const auto& p : GlimmetDefinitionTables::prototypes()) {
        // A prototype matches by its full id or by its short name, but the definition always
        // carries the full id.
        if (id == p.definition.id || id == p.shortName) {
            // All prototypes share one behaviour key, while their view is keyed by their own id.
            return withMakers(std::string(p.definition.id), std::string(p.definition.displayName),
                              p.definition.defaultXOffset, GlimmetDefinitionTables::prototypeBehaviorKey,
                              p.definition.id);
        }
    }
    if (const auto found = GlimmetDefinitionTables::clipPreview(id)) {
        const std::string canonical(found->id);
        // The definition takes the table's id, which may differ from the id that was asked for.
        auto preview = withMakers(canonical, std::string(found->displayName), found->defaultXOffset, canonical, canonical);
        preview.presentation = GlimmetPresentationRegistry::registration(canonical);
        return preview;
    }
    return std::nullopt;
}

std::optional<GlimmetDefinition> GlimmetDefinitionCatalog::constructibleDefinition(std::string_view id) const {
    auto found = definition(id);
    // A missing id, or a definition that can be constructed, is returned as is. Only a definition
    // that is found but incomplete is logged and turned into none.
    if (!found || found->isConstructible()) return found;
    // Name the missing classes where the factory knows them.
    const auto row = GlimmetSpeciesFactoryTable::row(found->id);
    std::vector<std::string> missing;
    if (!found->makeBehavior) missing.push_back(row ? row->modelClass : "its model");
    // For example, with no row and both makers absent the log reads "its model and view are not
    // built"; with only the view absent it reads "its view is not built".
    if (!found->makeView) missing.push_back(row ? row->viewClass : (missing.empty() ? "its view" : "view"));
    const std::string what = missing.size() == 2 ? missing[0] + " and " + missing[1] + " are" : missing[0] + " is";
    logLine(logComponent, "cannot make " + found->id + " yet: " + what + " not built");
    return std::nullopt;
}

std::vector<std::string> GlimmetDefinitionCatalog::preloadResourceNames(std::string_view id,
                                                                        const GlimmetPreloadNameSources& sources) const {
    // Candidate names and declared resource names are merged into one list before the repeats are
    // removed and the list is filtered.
    std::vector<std::string> names = makers_.preloadCandidateNames(id);
    for (auto& name : makers_.preloadResourceNames(id)) names.push_back(std::move(name));

    // Repeats go first, so that no name is looked up twice.
    std::vector<std::string> kept;
    for (auto& name : GlimmetInteractionSpritePreload::uniqued(names)) {
        // With no resourceExists function every name is dropped, so empty sources give an empty
        // list.
        if (sources.resourceExists && sources.resourceExists(name)) kept.push_back(std::move(name));
    }
    return kept;
}

namespace GlimmetCatalog {

const GlimmetDefinitionCatalog& shared() {
    // Built once from the species catalogue's ids and display names; the registry is fixed at that
    // moment.
    static const GlimmetDefinitionCatalog catalog = [] {
        std::vector<GlimmetDefinitionCatalog::Listing> listings;
        for (const auto& listing : GlimmetSpeciesCatalog::all()) listings.push_back({listing.id, listing.displayName});
        return GlimmetDefinitionCatalog(listings, GlimmetCreatureMakerRegistry::shared());
    }();
    return catalog;
}

const std::vector<GlimmetDefinition>& all() { return shared().all(); }

std::optional<GlimmetDefinition> definition(std::string_view id) { return shared().definition(id); }

std::optional<GlimmetDefinition> temporaryRuntimeDefinition(std::string_view id) {
    return shared().temporaryRuntimeDefinition(id);
}

std::optional<GlimmetDefinition> debugPreviewDefinition(std::string_view id) {
    return shared().debugPreviewDefinition(id);
}

std::optional<GlimmetDefinition> constructibleDefinition(std::string_view id) {
    return shared().constructibleDefinition(id);
}

std::vector<std::string> preloadResourceNames(std::string_view id) {
    // Each call filters against the default sources, so existence is checked afresh for every name
    // on every call.
    return shared().preloadResourceNames(id, defaultPreloadNameSources());
}

const GlimmetPreloadNameSources& defaultPreloadNameSources() {
    static const GlimmetPreloadNameSources sources{
        .resourceExists =
            [](const std::string& name) {
                // The bundles are located once, on the first existence check, and kept for the
                // life of the process. A bundle that cannot be located is skipped and never tried
                // again.
                static const std::vector<ResourceBundle> bundles = [] {
                    std::vector<ResourceBundle> found;
                    for (const char* bundleName : {ResourceBundle::appBundleName, ResourceBundle::coreBundleName}) {
                        auto located = ResourceBundle::locate(bundleName);
                        if (auto* bundle = std::get_if<ResourceBundle>(&located)) found.push_back(std::move(*bundle));
                    }
                    return found;
                }();
                for (const auto& bundle : bundles) {
                    // Only png files count, and a name is kept if any bundle's lookup finds it.
                    if (bundle.path(name, "png")) return true;
                }
                return false;
            },
    };
    return sources;
}

}  // namespace GlimmetCatalog

}  // namespace glimmets
