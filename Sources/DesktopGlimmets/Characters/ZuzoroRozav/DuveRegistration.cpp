/*
 * Registers Duve as a Zuzoro Rozav member with a plain DuveModel and DuveView, and without any
 * world-object binding or claim. Preload candidates come from a chained row builder. Art stems
 * come from Duve's asset, wayfarer and walk stems.
 */
#include "DuveView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Characters/ZuzoroRozav/ZizodoVozadIdentity.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavMemberRegistration.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavArtStems.h"
#include "Characters/ZuzoroRozav/DuveAction.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    // Adds the large core, wayfarer and walk stems, then the "-idle-blink" and "-collection-icon"
    // suffixes. It then adds the "-walk" run from 0 to 3 and the "-wayfarer" run from 0 to 5, and
    // withKit finishes the list.
    return Row(key)
        .stems(ZizodoVozadIdentity::largePixelCoreStems(key))
        .stems(ZizodoVozadIdentity::duveLargeWayfarerStems())
        .stems(ZizodoVozadIdentity::duveLargeWalkStems())
        .own({"-idle-blink", "-collection-icon"})
        .run("-walk", 0, 3)
        .run("-wayfarer", 0, 5)
        .withKit();
}

}  // namespace

// Unlike Ame and Dizu, no world-object fields are set here.
GLIMMETS_REGISTRATION(registerZuzoroRozavMember("Duve", {
    .speciesID = "duve",
    .makeBehavior = [] { return std::make_unique<DuveModel>(); },
    .makeView = [] { return std::make_unique<DuveView>(); },
    .preloadCandidateNames = preloadCandidates("duve"),
    .artStems =
        [] {
            // Joins every asset stem with the large wayfarer and walk stems, under the "duve" key.
            return zuzoroRozavArtStems("duve", {DuveActions::allAssetStems(),
                                                ZizodoVozadIdentity::duveLargeWayfarerStems(),
                                                ZizodoVozadIdentity::duveLargeWalkStems()});
        },
}))

}  // namespace glimmets
