#pragma once

#include "Hosting/GlimmetModelConformance.h"
#include "Runtime/Catalog/GlimmetCreatureMakers.h"
#include "Runtime/Core/GlimmetViewConformance.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectFamily.h"
#include "WorldObjects/GlimmetWorldObjectModelClass.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

class GlimmetWindowController;

// Everything the generic host needs of one species, registered once from the species' own folder:
//     GLIMMETS_REGISTRATION(registerSpecies({.speciesID = "…", .makeBehavior = …, .makeView = …,
//                                            .modelConformance = …, .viewConformance = …, …}))
// Registering fills the maker registry, both conformance tables, the menus, the preload names, the
// world-object model classes and the prop families; a species never touches those tables itself.
struct GlimmetSpeciesRegistration {
    std::string speciesID = {};
    GlimmetBehaviorMaker makeBehavior = {};
    GlimmetViewMaker makeView = {};
    // The rows for the model and view classes the species factory table names. Families that share
    // a class register its rows with their first member; later members leave them empty.
    std::optional<GlimmetModelConformance> modelConformance = {};
    std::optional<GlimmetViewConformance> viewConformance = {};
    // The species' own context-menu items ahead of the default ones; none leaves the default menu.
    GlimmetContextMenu::Section menuSection = {};
    // A menu of the species' own standing in for the default sections (it adds those it wants
    // itself); the shared tail still follows. Takes precedence over `menuSection`.
    GlimmetContextMenu::Section menu = {};
    // Sprite names worth decoding ahead of a throw where the bundle has them, in the order they are
    // warmed: as a rule the throw kit first, then the blink and icon, walk frames, gags and props.
    std::vector<std::string> preloadCandidateNames = {};
    // Sprite names of art of the species' own to decode ahead of a throw, after the candidates; each
    // of them ships.
    std::vector<std::string> preloadResourceNames = {};
    // The species' model class as the world objects tell it apart: its exact type, tag and facing.
    std::optional<GlimmetWorldObjectModelClasses::Binding> worldObjectModel = {};
    // The prop family the model class belongs to and the kinds it makes there; its model class is the
    // binding's tag when left `other`.
    std::optional<GlimmetWorldObjectClaim> worldObjectClaim = {};
    // The prop family itself, for the claim's slot; brought by the family's first member only.
    GlimmetWorldObjectFamilies::Maker makeWorldObjectFamily = {};
    // Attaches the species' host companions to a new host of it, right after it is made.
    std::function<void(GlimmetWindowController&)> attachCompanions = {};
    // Earlier ids of the species whose saved positions it takes over.
    std::vector<std::string> legacyPositionIDs = {};
    // Every frame the species' pixel-art renderer can ask for, gathered only when asked (the shipped-art
    // check asks); empty for a figure drawn with lines.
    std::function<std::vector<std::string>()> artStems = {};
};

// Registers the species in every table; true when every table accepted it. A second registration of
// an id is refused and logged.
bool registerSpecies(GlimmetSpeciesRegistration registration);
// Registers a family's members from its one table, each even when an earlier one was refused; true
// when every table accepted every member.
bool registerSpecies(std::span<GlimmetSpeciesRegistration> registrations);
// The same for a family whose members share one model class and one view class: the classes'
// conformance rows go with the first member.
bool registerSpecies(std::span<GlimmetSpeciesRegistration> registrations, GlimmetModelConformance model,
                     GlimmetViewConformance view);

namespace GlimmetSpeciesRegistrations {

// The ids registered so far, in registration order.
std::vector<std::string> registeredIDs();
// Attaches the registered companions of the host's species, then the pair acts it takes part in
// (GlimmetPairActRegistration.h); nothing for other species.
void attachCompanions(GlimmetWindowController& host);

}  // namespace GlimmetSpeciesRegistrations

}  // namespace glimmets
