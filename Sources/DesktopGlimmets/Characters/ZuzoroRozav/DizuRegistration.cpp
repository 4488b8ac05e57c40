/*
 * Registers Dizu as a Zuzoro Rozav member with a plain DizuModel and DizuView. It binds world
 * objects under Dizu's key and claims tea in the food-tea-gyoza-and-paper-slip slot. The preload
 * and art-stem lists both build on the large pixel stems and the large walk stems.
 */
#include "Characters/ZuzoroRozav/DizuView.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavPreloadCandidates.h"
#include "Characters/ZuzoroRozav/DizuAction.h"
#include "Characters/ZuzoroRozav/FoodTeaGyozaAndPaperSlipFamily.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavMemberRegistration.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavArtStems.h"
#include "Characters/ZuzoroRozav/ZizodoVozadIdentity.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    // Held in a named local so that its address can be passed next to the walk stems, which a
    // temporary would not allow.
    const std::vector<std::string> actions = dizuLargePixelStems();
    // The extra named stems cover the personality beats, the sore back, the tea sip, the nap and
    // the tea bowl.
    return zuzoroRozavPreloadCandidates(
        key, {&ZizodoVozadIdentity::dizuLargeWalkStems(), &actions}, 0, 5,
        {"dizu-personality-staff-lean", "dizu-personality-beard-stroke", "dizu-personality-glance",
         "dizu-back-hurts", "dizu-tea-sip", "dizu-sleep", "dizu-tea-bowl"});
}

}  // namespace

// Unlike Ame, the model is created without an achievement sink.
GLIMMETS_REGISTRATION(registerZuzoroRozavMember("Dizu", {
    .speciesID = "dizu",
    .makeBehavior = [] { return std::make_unique<DizuModel>(); },
    .makeView = [] { return std::make_unique<DizuView>(); },
    .preloadCandidateNames = preloadCandidates("dizu"),
    .worldObjectModel = GlimmetWorldObjectModelClasses::bindingOf<DizuModel>(ZuzoroRozavWorldObjectKeys::dizu),
    .worldObjectClaim = GlimmetWorldObjectClaim{.slot = ZuzoroRozavWorldObjectKeys::foodTeaGyozaAndPaperSlip,
                                                .kinds = {GlimmetWorldObjectKind::tea}},
    .artStems =
        [] { return zuzoroRozavArtStems("dizu", {dizuLargePixelStems(), ZizodoVozadIdentity::dizuLargeWalkStems()}); },
}))

}  // namespace glimmets
