#pragma once

#include "Hosting/GlimmetModelConformance.h"
#include "Runtime/Catalog/GlimmetCreatureMakers.h"
#include "Runtime/Core/GlimmetViewConformance.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

class GlimmetWindowController;

// Everything the generic host needs of one species, registered once from the species' own folder:
//     GLIMMETS_REGISTRATION(registerSpecies({.speciesID = "duve", .makeBehavior = …, .makeView = …,
//                                            .modelConformance = …, .viewConformance = …, …}))
// Registering fills the maker registry, both conformance tables, the menu sections and the preload
// names; a species never touches those tables itself.
struct GlimmetSpeciesRegistration {
    std::string speciesID = {};
    GlimmetBehaviorMaker makeBehavior = {};
    GlimmetViewMaker makeView = {};
    // The rows for the model and view classes the species factory table names. Families that share
    // a class register its rows with their first member; later members leave them empty.
    std::optional<GlimmetModelConformance> modelConformance = {};
    std::optional<GlimmetViewConformance> viewConformance = {};
    // The species' own context-menu items; none leaves the default menu.
    GlimmetContextMenu::Section menuSection = {};
    // Sprite names of art of the species' own to decode ahead of a throw.
    std::vector<std::string> preloadResourceNames = {};
    // Attaches the species' host companions to a new host of it, right after it is made.
    std::function<void(GlimmetWindowController&)> attachCompanions = {};
};

// Registers the species in every table; true when every table accepted it. A second registration of
// an id is refused and logged.
bool registerSpecies(GlimmetSpeciesRegistration registration);

namespace GlimmetSpeciesRegistrations {

// The ids registered so far, in registration order.
std::vector<std::string> registeredIDs();
// Attaches the registered companions of the host's species; nothing for other species.
void attachCompanions(GlimmetWindowController& host);

}  // namespace GlimmetSpeciesRegistrations

}  // namespace glimmets
