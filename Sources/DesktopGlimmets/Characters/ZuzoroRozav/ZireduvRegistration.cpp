/*
 * Registers Zireduv as a Zuzoro Rozav member: makers for its model and view, its preload names,
 * its world object binding, and a claim in the shared food, tea, gyoza and paper slip slot. It
 * claims paper slips and also names all four kinds of that slot under kindsNotAtScreenPoint, the
 * three it doesn't claim among them; it makes no family of its own.
 */
#include "Characters/ZuzoroRozav/ZireduvView.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavPreloadCandidates.h"
#include "Characters/ZuzoroRozav/ZireduvAction.h"
#include "Characters/ZuzoroRozav/FoodTeaGyozaAndPaperSlipFamily.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavMemberRegistration.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavArtStems.h"
#include "Characters/ZuzoroRozav/ZizodoVozadIdentity.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    // Named local because its address goes into the list, so it must outlive the call.
    const std::vector<std::string> actions = zireduvLargePixelStems();
    return zuzoroRozavPreloadCandidates(
        key, {&ZizodoVozadIdentity::zireduvLargeWalkStems(), &actions}, 0, 5,
        {"zireduv-personality-mask-peek", "zireduv-personality-shush", "zireduv-personality-innocent",
         "zireduv-personality-giggle", "zireduv-personality-tease", "zireduv-rest", "zireduv-paper-slip",
         "zireduv-pounce", "zireduv-ofuda-inspect"});
}

}  // namespace

// preloadCandidates runs as this argument list is built; the lambdas run later, on demand.
GLIMMETS_REGISTRATION(registerZuzoroRozavMember("Zireduv", {
    .speciesID = "zireduv",
    .makeBehavior = [] { return std::make_unique<ZireduvModel>(); },
    .makeView = [] { return std::make_unique<ZireduvView>(); },
    .preloadCandidateNames = preloadCandidates("zireduv"),
    .worldObjectModel = GlimmetWorldObjectModelClasses::bindingOf<ZireduvModel>(ZuzoroRozavWorldObjectKeys::zireduv),
    .worldObjectClaim = GlimmetWorldObjectClaim{.slot = ZuzoroRozavWorldObjectKeys::foodTeaGyozaAndPaperSlip,
                                                .kinds = {GlimmetWorldObjectKind::paperSlip},
                                                .kindsNotAtScreenPoint = {GlimmetWorldObjectKind::food, GlimmetWorldObjectKind::tea,
                                                                          GlimmetWorldObjectKind::gyoza, GlimmetWorldObjectKind::paperSlip}},
    .artStems =
        [] {
            // Large beat stems and the large walk only, as for Zadi.
            return zuzoroRozavArtStems("zireduv",
                                       {zireduvLargePixelStems(), ZizodoVozadIdentity::zireduvLargeWalkStems()});
        },
}))

}  // namespace glimmets
