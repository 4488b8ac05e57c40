/*
 * Registers Zadi as a Zuzoro Rozav member: makers for its ZadiModel and ZadiView, the sprite names
 * to preload, its world object model binding, and a claim on gyoza in the shared food, tea, gyoza
 * and paper slip slot. It makes no family of its own, so the family behind that slot comes from
 * another member's registration, as Zira's does.
 */
#include "Characters/ZuzoroRozav/ZadiView.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavPreloadCandidates.h"
#include "Characters/ZuzoroRozav/ZadiAction.h"
#include "Characters/ZuzoroRozav/FoodTeaGyozaAndPaperSlipFamily.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavMemberRegistration.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavArtStems.h"
#include "Characters/ZuzoroRozav/ZizodoVozadIdentity.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    // Kept in a named local because the list takes its address, which a temporary can't give; it
    // only has to outlive the call.
    const std::vector<std::string> actions = zadiLargePixelStems();
    return zuzoroRozavPreloadCandidates(
        key, {&ZizodoVozadIdentity::zadiLargeWalkStems(), &actions}, 0, 5,
        {"zadi-personality-stir", "zadi-personality-sniff", "zadi-personality-hungry-look",
         "zadi-personality-empty-bowl", "zadi-personality-wipe", "zadi-slurp", "zadi-sleep", "zadi-gyoza"});
}

}  // namespace

// preloadCandidates runs when this argument list is built, while the model, view and art-stem
// lambdas run later, on demand.
GLIMMETS_REGISTRATION(registerZuzoroRozavMember("Zadi", {
    .speciesID = "zadi",
    .makeBehavior = [] { return std::make_unique<ZadiModel>(); },
    .makeView = [] { return std::make_unique<ZadiView>(); },
    .preloadCandidateNames = preloadCandidates("zadi"),
    .worldObjectModel = GlimmetWorldObjectModelClasses::bindingOf<ZadiModel>(ZuzoroRozavWorldObjectKeys::zadi),
    .worldObjectClaim = GlimmetWorldObjectClaim{.slot = ZuzoroRozavWorldObjectKeys::foodTeaGyozaAndPaperSlip,
                                                .kinds = {GlimmetWorldObjectKind::gyoza}},
    .artStems =
        [] { return zuzoroRozavArtStems("zadi", {zadiLargePixelStems(), ZizodoVozadIdentity::zadiLargeWalkStems()}); },
}))

}  // namespace glimmets
