/*
 * Keeps five tables keyed by creature id: behaviour makers, view makers, preload candidate names,
 * preload resource names and art-stem makers. Each register call hands its entry to the matching
 * table's addOrLog, whose refusal of a repeated id becomes the call's false. Lookups turn a
 * missing id into an empty maker or list. registerCreature fills the two maker tables of the
 * shared registry in one call.
 */
#include "Runtime/Catalog/GlimmetCreatureMakers.h"

#include "Hosting/GlimmetBehavior.h"
#include "Runtime/Core/GlimmetContentView.h"

namespace glimmets {

GlimmetCreatureMakerRegistry& GlimmetCreatureMakerRegistry::shared() {
    static GlimmetCreatureMakerRegistry registry;
    return registry;
}

bool GlimmetCreatureMakerRegistry::registerBehaviorMaker(std::string id, GlimmetBehaviorMaker maker) {
    // An empty maker is refused before the table is touched, so it never claims the id and a later
    // non-empty maker can still take it.
    if (!maker) return false;
    return behaviors_.addOrLog(std::move(id), std::move(maker), "behaviour makers");
}

bool GlimmetCreatureMakerRegistry::registerViewMaker(std::string id, GlimmetViewMaker maker) {
    if (!maker) return false;
    return views_.addOrLog(std::move(id), std::move(maker), "view makers");
}

bool GlimmetCreatureMakerRegistry::registerPreloadCandidateNames(std::string id, std::vector<std::string> names) {
    // Unlike the makers, an empty list is accepted here and claims the id.
    return preloadCandidates_.addOrLog(std::move(id), std::move(names), "preload candidates");
}

bool GlimmetCreatureMakerRegistry::registerPreloadResourceNames(std::string id, std::vector<std::string> names) {
    return preloadNames_.addOrLog(std::move(id), std::move(names), "preload names");
}

bool GlimmetCreatureMakerRegistry::registerArtStems(std::string id, GlimmetArtStemsMaker artStems) {
    if (!artStems) return false;
    return artStems_.addOrLog(std::move(id), std::move(artStems), "art stems");
}

GlimmetBehaviorMaker GlimmetCreatureMakerRegistry::behaviorMaker(std::string_view id) const {
    // An unknown id gives an empty function, which GlimmetDefinition::isConstructible reads as not
    // yet built.
    return behaviors_.find(id).value_or(GlimmetBehaviorMaker{});
}

GlimmetViewMaker GlimmetCreatureMakerRegistry::viewMaker(std::string_view id) const {
    return views_.find(id).value_or(GlimmetViewMaker{});
}

std::vector<std::string> GlimmetCreatureMakerRegistry::preloadCandidateNames(std::string_view id) const {
    return preloadCandidates_.find(id).value_or(std::vector<std::string>{});
}

std::vector<std::string> GlimmetCreatureMakerRegistry::preloadResourceNames(std::string_view id) const {
    return preloadNames_.find(id).value_or(std::vector<std::string>{});
}

std::optional<std::vector<std::string>> GlimmetCreatureMakerRegistry::artStems(std::string_view id) const {
    // The stored maker runs on every lookup, so the list is gathered afresh; an unregistered id
    // gives none, unlike a maker that returns an empty list.
    if (auto artStems = artStems_.find(id)) return (*artStems)();
    return std::nullopt;
}

bool registerCreature(const std::string& id, GlimmetBehaviorMaker makeBehavior, GlimmetViewMaker makeView) {
    auto& registry = GlimmetCreatureMakerRegistry::shared();
    // Both makers are offered even when the first is refused, so a refused behaviour does not keep
    // the view out; the result is true only when both were accepted.
    const bool behaviorAccepted = registry.registerBehaviorMaker(id, std::move(makeBehavior));
    const bool viewAccepted = registry.registerViewMaker(id, std::move(makeView));
    return behaviorAccepted && viewAccepted;
}

}  // namespace glimmets
