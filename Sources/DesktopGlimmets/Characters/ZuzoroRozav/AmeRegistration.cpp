/*
 * Registers Ame as a Zuzoro Rozav member. Its behavior is the desktop model, which reports
 * achievements to the shared sink, and its view is AmeView. It binds the model's world objects
 * under Ame's key and claims the puddle-and-leaf slot for puddles and leaves. Leaves are excluded
 * from screen-point placement, and other kinds are passed on. The preload and art-stem lists both
 * build on Ame's large walk stems, and the art list also takes every action frame stem.
 */
#include "Characters/ZuzoroRozav/AmeDesktopAchievements.h"
#include "Characters/ZuzoroRozav/AmeView.h"
#include "Characters/ZuzoroRozav/PuddleAndLeafFamily.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavPreloadCandidates.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavMemberRegistration.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavArtStems.h"
#include "Characters/ZuzoroRozav/AmeAction.h"
#include "Characters/ZuzoroRozav/ZizodoVozadIdentity.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    // The large walk stems are the single stem list given here. The numbers 0 and 3 are passed
    // through as they stand. The four named stems are the puddle steps and the leaf.
    return zuzoroRozavPreloadCandidates(
        key, {&ZizodoVozadIdentity::ameLargeWalkStems()}, 0, 3,
        {"ame-puddle-step-00", "ame-puddle-step-01", "ame-puddle-step-02", "zuzoro-rozav-leaf"});
}

}  // namespace

// Vav records every finished extended-sword beat as an achievement.
GLIMMETS_REGISTRATION(registerZuzoroRozavMember("Ame", {
    .speciesID = "ame",
    .makeBehavior = [] { return AmeExtendedSwordAchievementBridge::makeDesktopModel(GlimmetCreatureServices::achievementSink()); },
    .makeView = [] { return std::make_unique<AmeView>(); },
    .preloadCandidateNames = preloadCandidates("ame"),
    .worldObjectModel = GlimmetWorldObjectModelClasses::bindingOf<AmeModel>(ZuzoroRozavWorldObjectKeys::ame),
    .worldObjectClaim = GlimmetWorldObjectClaim{.slot = ZuzoroRozavWorldObjectKeys::puddleAndLeaf,
                                                .kinds = {GlimmetWorldObjectKind::puddle, GlimmetWorldObjectKind::leaf},
                                                .kindsNotAtScreenPoint = {GlimmetWorldObjectKind::leaf},
                                                .passesOtherKindsOn = true},
    .makeWorldObjectFamily = [] { return std::make_shared<PuddleAndLeafFamily>(); },
    .artStems =
        [] {
            // The art stems join every Ame action frame stem with the large walk stems, under the
            // "ame" key.
            return zuzoroRozavArtStems("ame", {AmeActions::allFrameStems(), ZizodoVozadIdentity::ameLargeWalkStems()});
        },
}))

}  // namespace glimmets
