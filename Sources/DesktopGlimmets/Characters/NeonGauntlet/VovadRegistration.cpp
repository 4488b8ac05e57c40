#include "Characters/NeonGauntlet/VovadView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Catalog/GlimmetPackIdentities.h"
#include "Characters/NeonGauntlet/NeonGauntletWorldObjectFamily.h"
#include "Runtime/Catalog/GlimmetConformanceRows.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Characters/NeonGauntlet/VovadRenderer.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    namespace Props = NeonGauntletGlimmetsIdentity;
    // The Row is keyed by the species ID. It adds his suffix groups, the walk run from frame 0 to
    // 5 (the range the renderer clamps walkFrame to), his state groups from ambient through trash
    // bin, the bottle, baton and bin prop stems from the pack identity, the bin's flight stems
    // again, and then the kit.
    return Row(key)
        .own({"-idle-blink", "-collection-icon"})
        .run("-walk", 0, 5)
        .own({"-ambient-arms-crossed", "-ambient-idle-front", "-ambient-idle-three-quarter", "-ambient-look-right",
              "-ambient-stretch", "-ambient-weight-shift"})
        .own({"-combat-close-guard", "-combat-high-guard", "-combat-orthodox-guard", "-combat-point",
              "-combat-side-stance", "-combat-wide-low-stance"})
        .own({"-kick-front-knee", "-kick-high", "-kick-low", "-kick-low-front-knee", "-kick-cross-knee",
              "-kick-back-knee"})
        .own({"-grabbed"})
        .own({"-block-high", "-block-mid", "-block-low"})
        .own({"-knockdown-01-stagger", "-knockdown-02-falling", "-knockdown-03-impact", "-knockdown-04-down",
              "-knockdown-05-rise", "-knockdown-06-ready"})
        .own({"-hit-light", "-hit-heavy", "-hit-stunned"})
        .own({"-beer-01-pickup", "-beer-02-ready", "-beer-03-drink", "-beer-04-swing", "-beer-05-throw",
              "-beer-06-follow"})
        .own({"-baton-01-guard", "-baton-02-swing", "-baton-03-hit", "-baton-04-second-hit", "-baton-06-recovery"})
        .own({"-trashbin-01-ready", "-trashbin-02-grab-bin", "-trashbin-03-lift-overhead", "-trashbin-04-swing",
              "-trashbin-05-throw", "-trashbin-06-recovery"})
        .stems({Props::beerBottleGroundStem, Props::beerBottleFlyingStem, Props::beerBottleImpactStem,
                Props::beerBottleDebrisStem, Props::policeBatonGroundStem, Props::policeBatonDroppedStem,
                Props::trashBinIdleStem, Props::trashBinAirborneStem, Props::trashBinImpactStem,
                Props::trashBinBounceStem})
        // The bin's flight states once more; the kit's uniquing keeps the first copies.
        .stems({Props::trashBinIdleStem, Props::trashBinAirborneStem, Props::trashBinImpactStem,
                Props::trashBinBounceStem})
        .withKit();
}

}  // namespace

// Vovad: his menu is "Objects" (the shared tail follows), and he claims the bottle and the bin of the
// street fighters' props.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(VovadModel::speciesID),
    .makeBehavior = [] { return std::make_unique<VovadModel>(VovadTuning::standard()); },
    .makeView = [] { return std::make_unique<VovadView>(); },
    .modelConformance = GlimmetConformanceRows::dragFacingAndStandStill("VovadModel"),
    .viewConformance = GlimmetConformanceRows::userResizableView("VovadView"),
    .menu = &VovadView::appendMenu,
    .preloadCandidateNames = preloadCandidates(std::string(VovadModel::speciesID)),
    .preloadResourceNames = {"vovad-grabbed", "vovad-flying", "vovad-landing", "vovad-idle-blink"},
    .worldObjectModel = GlimmetWorldObjectModelClasses::bindingOf<VovadModel>(NeonGauntletWorldObjectKeys::vovad),
    .worldObjectClaim = GlimmetWorldObjectClaim{.slot = NeonGauntletWorldObjectKeys::neonGauntletProps,
                                                .kinds = {GlimmetWorldObjectKind::beerBottle,
                                                          GlimmetWorldObjectKind::trashBin},
                                                .passesOtherKindsOn = true},
    // The street fight with Razor, as soon as either lives.
    // Every pose of the canvases and the grab's stand-in.
    .artStems =
        [] {
            // Assigning the renderer's cached list copies it, so appending below leaves the shared
            // pose list unchanged.
            std::vector<std::string> stems = PixelArtVovadRenderer::poseNames();
            // stems() names this stem second in the grabbed chain, so it is added here to count
            // among his art stems.
            stems.emplace_back(VovadPoses::grabbedLegacyFallbackStem);
            return stems;
        },
}))

}  // namespace glimmets
