#include "Characters/PawsUp/PawsUpArt.h"
#include "Characters/PawsUp/PawsUpIdentity.h"
#include "Characters/PawsUp/PawsUpModel.h"
#include "Characters/PawsUp/PawsUpView.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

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
            .preloadResourceNames = PawsUpArt::resourceNames(speciesID),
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
