#include "BottomEdgePuppetHostCompanion.h"
#include "BottomEdgePuppetView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

#include <algorithm>

namespace glimmets {

namespace {

namespace Preload = GlimmetInteractionSpritePreload;

// A puppet's stems worth decoding before a first throw, from its id.
using PreloadCandidates = std::vector<std::string> (*)(std::string_view key);

// The kit, blink and icon, then the click reaction's frames.
template <class Model>
std::vector<std::string> clickReactionCandidates(std::string_view key) {
    return Preload::Row(key).own({"-idle-blink", "-collection-icon"}).stems(Model::clickReactionFrameStems()).withKit();
}

// One puppet: its own model and view classes over the shared machine, its look and gag rows.
template <class Model>
bool registerPuppet(std::string modelName, std::string viewName, PreloadCandidates preloadCandidates) {
    using View = BottomEdgePuppetSpeciesView<Model>;
    const BottomEdgePuppetLook& look = View::speciesLook();
    std::vector<std::string> preload{look.stem("-grabbed"), look.stem("-flying"), look.stem("-landing")};
    for (const std::string& stem : look.allStems()) {
        if (stem.find("-idle") == std::string::npos && std::find(preload.begin(), preload.end(), stem) == preload.end()) {
            preload.push_back(stem);
        }
    }
    return registerSpecies({
        .speciesID = look.speciesID,
        .makeBehavior = [] { return std::make_unique<Model>(); },
        .makeView = [] { return std::make_unique<View>(); },
        .modelConformance = GlimmetModelConformance{.modelName = std::move(modelName), .adoptsDragFacing = true},
        .viewConformance = GlimmetViewConformance{.viewName = std::move(viewName),
                                                  .group = GlimmetViewConformanceGroup::largePixel,
                                                  .adoptsAnimationTicking = true},
        .preloadCandidateNames = preloadCandidates(look.speciesID),
        // The throw's poses and the gag's art.
        .preloadResourceNames = std::move(preload),
        .attachCompanions = &BottomEdgePuppetHostCompanion::attachTo,
        // Its poses, blink and gag art.
        .artStems = [] { return View::speciesLook().allStems(); },
    });
}

}  // namespace

GLIMMETS_REGISTRATION(
    registerPuppet<CaptainCrayonModel>("CaptainCrayonModel", "CaptainCrayonView",
                                       &clickReactionCandidates<CaptainCrayonModel>) &
    registerPuppet<GhostieModel>("GhostieModel", "GhostieView", &clickReactionCandidates<GhostieModel>) &
    registerPuppet<PrincessDazovovModel>("PrincessDazovovModel", "PrincessDazovovView",
                                         &clickReactionCandidates<PrincessDazovovModel>) &
    registerPuppet<ProfessorScribblesModel>("ProfessorScribblesModel", "ProfessorScribblesView",
                                            &clickReactionCandidates<ProfessorScribblesModel>) &
    // Rex Tape's reaction is one pose of his own.
    registerPuppet<RexTapeModel>("RexTapeModel", "RexTapeView",
                                 [](std::string_view key) { return Preload::blinkIconAnd(key, "-reaction"); }) &
    registerPuppet<SirLudwigModel>("SirLudwigModel", "SirLudwigView", &clickReactionCandidates<SirLudwigModel>))

}  // namespace glimmets
