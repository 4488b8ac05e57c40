/*
 * Registers Zira as a Zuzoro Rozav member whose model sends finished meals to the shared
 * achievement sink. Of the registrations here, only this one creates the
 * FoodTeaGyozaAndPaperSlipFamily for the shared slot, while claiming just food for itself. It also
 * lists its preloads by hand instead of through the shared candidate helper that Zadi and Zireduv
 * use.
 */
#include "Characters/ZuzoroRozav/FoodTeaGyozaAndPaperSlipFamily.h"
#include "Characters/ZuzoroRozav/ZiraDesktopAchievements.h"
#include "Characters/ZuzoroRozav/ZiraView.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Characters/ZuzoroRozav/ZizodoVozadIdentity.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavMemberRegistration.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavArtStems.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    // Large art first, then the small frames; the numbered runs mirror the small walk frames, 01
    // to 06, and the four grabbed frames the renderer draws.
    return Row(key)
        .stems(ZizodoVozadIdentity::largePixelCoreStems(key))
        .own({"-400-personality-watchful", "-400-personality-arms-folded", "-400-personality-hand-on-hilt",
              "-400-personality-chin-scratch", "-400-personality-stoic-lookaway"})
        .stems(ZizodoVozadIdentity::ziraLargeWalkStems())
        .own({"-400-eating-pixel", "-400-sleep-pixel", "-400-idle", "-400-idle-pixel", "-400-blink", "-400-grabbed",
              "-400-flying", "-400-landing"})
        .own({"-idle-blink", "-collection-icon"})
        .run("-walk", 1, 6)
        .run("-grabbed", 0, 3)
        .own({"-food-onigiri"})
        .withKit();
}

}  // namespace

// Zira records every finished meal as an achievement.
GLIMMETS_REGISTRATION(registerZuzoroRozavMember("Zira", {
    .speciesID = "zira",
    .makeBehavior = [] { return ZiraMealAchievementBridge::makeDesktopModel(GlimmetCreatureServices::achievementSink()); },
    .makeView = [] { return std::make_unique<ZiraView>(); },
    .preloadCandidateNames = preloadCandidates("zira"),
    .worldObjectModel = GlimmetWorldObjectModelClasses::bindingOf<ZiraModel>(ZuzoroRozavWorldObjectKeys::zira),
    .worldObjectClaim = GlimmetWorldObjectClaim{.slot = ZuzoroRozavWorldObjectKeys::foodTeaGyozaAndPaperSlip,
                                                .kinds = {GlimmetWorldObjectKind::food}},
    .makeWorldObjectFamily = [] { return std::make_shared<FoodTeaGyozaAndPaperSlipFamily>(); },
    .artStems =
        [] {
            // Unlike Zadi and Zireduv, Zira hands over its small walk frames and pose names as
            // well as the large walk.
            return zuzoroRozavArtStems("zira", {PixelArtZiraRenderer::walkStems(), PixelArtZiraRenderer::poseNames(),
                                                ZizodoVozadIdentity::ziraLargeWalkStems()});
        },
}))

}  // namespace glimmets
