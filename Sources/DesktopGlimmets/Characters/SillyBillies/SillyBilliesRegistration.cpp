/*
 * Registers the six goats as species when the program loads. Each goat gets factories for its
 * model and view, conformance rows, the stems to decode before its first throw, and a companion
 * hook that installs the goats' group-gag coordinators. Earl, Nibbles, Plonk, Stumps and Tippy
 * share one preload recipe that differs only in faint order and signature stems. Biscuit has its
 * own list, which includes its snoot and bale hop.
 */
#include "BiscuitView.h"
#include "SillyBillyView.h"

#include "SillyBillyBaleEnsembleCoordinator.h"
#include "SillyBillyGroupStareCoordinator.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetConformanceRows.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/World/GlimmetRoster.h"

namespace glimmets {

namespace {

// This runs on every goat's companion attach; the bale ensemble's installIn returns at once for a
// roster it has already hooked.
void installGroupGags(GlimmetRoster& roster) {
    SillyBillyBaleEnsembleCoordinator::installIn(roster);
    SillyBillyGroupStareCoordinator::installIn(roster);
}

// A goat's stems worth decoding before a first throw, from its id.
using PreloadCandidates = std::vector<std::string> (*)(std::string_view key);

// The kit, the blink, walk and faint in the order the goat first needs them, then its signature gag.
std::vector<std::string> goatCandidates(std::string_view key, bool faintBeforeWalk,
                                        std::initializer_list<std::string_view> signature) {
    GlimmetInteractionSpritePreload::Row row(key);
    row.own({"-idle-blink"});
    // The idle blink always comes first. Stumps and Tippy pass true, so their faint is decoded
    // before their walk.
    if (faintBeforeWalk) {
        row.own({"-faint", "-walk"});
    } else {
        row.own({"-walk", "-faint"});
    }
    return row.stems(signature).withKit();
}

// Biscuit's eight stems come in a fixed order, followed by the shared hay bale's stem; there is no
// faint-before-walk choice here.
std::vector<std::string> biscuitCandidates(std::string_view key) {
    return GlimmetInteractionSpritePreload::Row(key)
        .own({"-idle-blink", "-walk", "-snooty", "-faint", "-bale-prep", "-bale-airborne", "-bale-perch",
              "-bale-descend"})
        .stems({"sb-hay-bale"})
        .withKit();
}

// One goat: its model and view classes over the shared goat behaviour and view.
template <class Model, class View>
bool registerGoat(const SillyBillyLook& look, std::string modelName, std::string viewName,
                  PreloadCandidates preloadCandidates) {
    // artStems keeps a pointer to `look`, so the look passed in must live as long as the registry
    // may call that lambda.
    return registerSpecies({
        .speciesID = std::string(Model::speciesID),
        .makeBehavior = [] { return std::make_unique<Model>(); },
        .makeView = [] { return std::make_unique<View>(); },
        .modelConformance = GlimmetConformanceRows::dragFacingAndStandStill(std::move(modelName)),
        .viewConformance = GlimmetConformanceRows::userResizableView(std::move(viewName)),
        .menuSection = {},
        .preloadCandidateNames = preloadCandidates(Model::speciesID),
        // The throw's poses.
        .preloadResourceNames = {look.stem("-grabbed"), look.stem("-flying"), look.stem("-landing")},
        // The goats' group gags need their coordinators as soon as a goat lives.
        .attachCompanions = [](GlimmetWindowController&) { installGroupGags(GlimmetRoster::shared()); },
        // Its poses, clip sheets and beats.
        .artStems = [look = &look] { return look->allStems(); },
    });
}

bool registerGoats() {
    // The results are joined with & rather than &&, so every goat still registers after one fails;
    // the whole result is true only when all six succeed.
    return registerGoat<EarlModel, EarlView>(
               SillyBillyLooks::earl(), "EarlModel", "EarlView",
               [](std::string_view key) { return goatCandidates(key, false, {"sb-earl-grumpy"}); }) &
           registerGoat<NibblesModel, NibblesView>(
               SillyBillyLooks::nibbles(), "NibblesModel", "NibblesView",
               [](std::string_view key) { return goatCandidates(key, false, {"sb-nibbles-chew-00"}); }) &
           registerGoat<PlonkModel, PlonkView>(
               SillyBillyLooks::plonk(), "PlonkModel", "PlonkView",
               [](std::string_view key) { return goatCandidates(key, false, {"sb-plonk-ear-scratch"}); }) &
           registerGoat<StumpsModel, StumpsView>(
               SillyBillyLooks::stumps(), "StumpsModel", "StumpsView",
               [](std::string_view key) {
                   // Stumps preloads two signature stems: its sleep and the first face-plant
                   // frame.
                   return goatCandidates(key, true, {"sb-stumps-sleep", "sb-stumps-faceplant-00"});
               }) &
           registerGoat<TippyModel, TippyView>(
               SillyBillyLooks::tippy(), "TippyModel", "TippyView",
               [](std::string_view key) { return goatCandidates(key, true, {"sb-tippy-viraze"}); }) &
           registerGoat<BiscuitModel, BiscuitView>(SillyBillyLooks::biscuit(), "BiscuitModel", "BiscuitView",
                                                   &biscuitCandidates);
}

}  // namespace

GLIMMETS_REGISTRATION(registerGoats())

}  // namespace glimmets
