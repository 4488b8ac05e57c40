#include "Characters/Guitar/GuitarMenu.h"
#include "Characters/Guitar/GuitarModel.h"
#include "Characters/Guitar/GuitarView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return Row(key).own({"-idle", "-hand-fret", "-hand-strum-up", "-hand-strum-down"}).unique();
}

}  // namespace

// The felt Guitar: registered with its model, view and menu, but the catalogue does not list it, so
// nothing in the app spawns it yet.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(GuitarIdentity::speciesID),
    .makeBehavior = [] { return std::make_unique<GuitarModel>(GuitarTuning{-1700, 0.22, 0.02}); },
    .makeView = [] { return std::make_unique<GuitarView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "GuitarModel"},
    .viewConformance = GlimmetViewConformance{.viewName = "GuitarView", .group = GlimmetViewConformanceGroup::own},
    .menu = GuitarMenu::append,
    .preloadCandidateNames = preloadCandidates(std::string(GuitarIdentity::speciesID)),
    .artStems =
        [] {
            return std::vector<std::string>{GuitarView::bodyStem, GuitarView::fretHandStem, GuitarView::strumUpStem,
                                            GuitarView::strumDownStem};
        },
}))

}  // namespace glimmets
