#include "Characters/PawsUp/PawsUpArt.h"
#include "Characters/PawsUp/PawsUpIdentity.h"
#include "Characters/PawsUp/PawsUpModel.h"
#include "Characters/PawsUp/PawsUpView.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Characters/PawsUp/PawsUpRenderers.h"

namespace glimmets {

namespace {

// A sticker's stems worth decoding before a first throw: the kit, blinks, knock and attention, the depth
// walk's first frames for the one that walks in depth, then its icon.
std::vector<std::string> preloadCandidates(std::string_view key, bool walksInDepth) {
    GlimmetInteractionSpritePreload::Row row(key);
    row.own({"-idle-blink"}).run("-idle-blink", 0, 3).run("-knock", 0, 1).own({"-attention"});
    if (walksInDepth) row.run("-depth-away", 0, 0).run("-depth-return", 0, 0);
    return row.own({"-collection-icon"}).withKit();
}

// The six stickers share one model, view and renderer; only their id, art and (for the tabby) the
// depth walk differ. The classes' conformance rows come with the first.
bool registerEverySticker() {
    bool accepted = true;
    bool first = true;
    for (std::string_view id : PawsUpIdentity::speciesIDs) {
        const std::string speciesID(id);
        GlimmetSpeciesRegistration registration{
            .speciesID = speciesID,
            .makeBehavior = [speciesID] {
                return std::make_unique<PawsUpModel>(speciesID, PawsUpTuning::catalogue(speciesID));
            },
            .makeView = [] { return std::make_unique<PawsUpView>(); },
            .preloadCandidateNames =
                preloadCandidates(speciesID, PawsUpTuning::catalogue(speciesID).depthWalkEnabled),
            .preloadResourceNames = PawsUpArt::resourceNames(speciesID),
            // Every frame of its figures, the model's blink and knock frames among them.
            .artStems = [speciesID] { return PixelArtPawsUpRenderer::allStems(speciesID); },
        };
        if (first) {
            registration.modelConformance = GlimmetModelConformance{.modelName = "PawsUpModel"};
            registration.viewConformance = GlimmetViewConformance{.viewName = "PawsUpView"};
            first = false;
        }
        accepted = registerSpecies(std::move(registration)) && accepted;
    }
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerEverySticker())

}  // namespace glimmets
