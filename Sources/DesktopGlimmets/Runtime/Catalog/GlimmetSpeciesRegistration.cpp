/*
 * Spreads one species registration over every table the host reads. These are the maker registry,
 * the conformance rows, the menus, the preload names and art stems, the world-object classes and
 * families, the host companions and the legacy position ids. The id is first claimed in a table of
 * registered species, and a repeated id stops there before any other table changes. Each later
 * step still runs when an earlier one was refused, and the result is true only if all of them
 * accepted. When a host is made, attachCompanions looks up its species' companions by
 * positionStoreId, then attaches the pair acts that species takes part in.
 */
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

#include "Hosting/GlimmetPositionRules.h"
#include "Hosting/GlimmetRegistrationTable.h"
#include "Runtime/Catalog/GlimmetPairActRegistration.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

namespace glimmets {

namespace {

GlimmetRegistrationTable<std::function<void(GlimmetWindowController&)>>& companionTable() {
    static GlimmetRegistrationTable<std::function<void(GlimmetWindowController&)>> table;
    return table;
}

GlimmetRegistrationTable<bool>& registeredTable() {
    static GlimmetRegistrationTable<bool> table;
    return table;
}

}  // namespace

bool registerSpecies(GlimmetSpeciesRegistration registration) {
    const std::string id = registration.speciesID;
    // A repeated id returns false here, so nothing of the second registration reaches any other
    // table.
    if (!registeredTable().addOrLog(id, true, "species registrations")) return false;
    bool accepted = registerCreature(id, std::move(registration.makeBehavior), std::move(registration.makeView));
    // The call stands left of && so it runs even when accepted is already false; put the other way
    // round it would be skipped after the first refusal.
    if (registration.modelConformance) accepted = registerModelConformance(*registration.modelConformance) && accepted;
    if (registration.viewConformance) accepted = registerViewConformance(*registration.viewConformance) && accepted;
    // The menu registrations return nothing and do not count toward the result; a species may
    // register both a section and a menu.
    if (registration.menuSection) GlimmetContextMenu::registerSpeciesSection(id, std::move(registration.menuSection));
    if (registration.menu) GlimmetContextMenu::registerSpeciesMenu(id, std::move(registration.menu));
    // Empty lists are skipped, so they never claim the id in the preload tables.
    if (!registration.preloadCandidateNames.empty()) {
        accepted = GlimmetCreatureMakerRegistry::shared().registerPreloadCandidateNames(
                       id, std::move(registration.preloadCandidateNames)) &&
                   accepted;
    }
    if (!registration.preloadResourceNames.empty()) {
        accepted = GlimmetCreatureMakerRegistry::shared().registerPreloadResourceNames(
                       id, std::move(registration.preloadResourceNames)) &&
                   accepted;
    }
    if (registration.artStems) {
        accepted = GlimmetCreatureMakerRegistry::shared().registerArtStems(id, std::move(registration.artStems)) &&
                   accepted;
    }
    if (registration.worldObjectModel) {
        accepted = GlimmetWorldObjectModelClasses::registerClass(*registration.worldObjectModel) && accepted;
    }
    if (auto claim = registration.worldObjectClaim) {
        // claim is a copy, so filling an empty modelClass from the binding's tag leaves the
        // registration itself unchanged.
        if (claim->modelClass.empty() && registration.worldObjectModel) {
            claim->modelClass = registration.worldObjectModel->tag;
        }
        accepted = GlimmetWorldObjectFamilies::shared().claim(*claim) && accepted;
        // A family maker is added only with a claim, since the claim's slot is its key; without
        // one it is dropped.
        if (registration.makeWorldObjectFamily) {
            accepted = GlimmetWorldObjectFamilies::shared().add(claim->slot, std::move(registration.makeWorldObjectFamily)) &&
                       accepted;
        }
    }
    if (registration.attachCompanions) {
        accepted = companionTable().addOrLog(id, std::move(registration.attachCompanions), "host companions") && accepted;
    }
    if (!registration.legacyPositionIDs.empty()) {
        accepted = GlimmetPositionRules::registerLegacyIDs(id, std::move(registration.legacyPositionIDs)) && accepted;
    }
    return accepted;
}

bool registerSpecies(std::span<GlimmetSpeciesRegistration> registrations) {
    bool accepted = true;
    // Each element is moved from, so the caller's span holds moved-from registrations afterwards;
    // a refused member does not stop the rest.
    for (GlimmetSpeciesRegistration& registration : registrations) {
        accepted = registerSpecies(std::move(registration)) && accepted;
    }
    return accepted;
}

bool registerSpecies(std::span<GlimmetSpeciesRegistration> registrations, GlimmetModelConformance model,
                     GlimmetViewConformance view) {
    // The shared rows overwrite any rows the first member carried. An empty span registers nothing
    // and returns true.
    if (!registrations.empty()) {
        registrations.front().modelConformance = std::move(model);
        registrations.front().viewConformance = std::move(view);
    }
    return registerSpecies(registrations);
}

namespace GlimmetSpeciesRegistrations {

std::vector<std::string> registeredIDs() {
    std::vector<std::string> ids;
    // Each entry's key is a species id; the boolean value is ignored.
    for (const auto& entry : registeredTable().entries()) ids.push_back(entry.first);
    return ids;
}

void attachCompanions(GlimmetWindowController& host) {
    // The species' own companions come first, then every matching pair act.
    if (auto attach = companionTable().find(host.positionStoreId())) (*attach)(host);
    GlimmetPairActs::attach(host);
}

}  // namespace GlimmetSpeciesRegistrations

}  // namespace glimmets
