/*
 * Registers Razor as a species in one record passed to registerSpecies. The record holds factories
 * for his model (standard tuning) and view, conformance rows, his menu hook, two preload lists and
 * the world-object binding under the pack's razor key. It also holds a claim on the props slot for
 * bottle, baton and bin that passes other kinds on, a factory for the props family, and art stems
 * taken from the pixel-art renderer's pose list. The preload candidate list is built once, while
 * the record is filled, from his species ID.
 */
#include "Characters/NeonGauntlet/NeonGauntletWorldObjectFamily.h"
#include "Characters/NeonGauntlet/RazorView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Catalog/GlimmetPackIdentities.h"
#include "Runtime/Catalog/GlimmetConformanceRows.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Characters/NeonGauntlet/RazorRenderer.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    namespace Props = NeonGauntletGlimmetsIdentity;
    // The Row is keyed by the species ID and extended group by group: his own suffix groups, the
    // walk run from frame 0 to 5 (the same range the renderer clamps walkFrame to, six frames),
    // the state groups from idle blink through trash search, then the bottle and baton stems from
    // the pack identity, and finally the kit. The result is a flat list of names handed to the
    // registration as preloadCandidateNames.
    return Row(key)
        .own({"-idle-blink", "-collection-icon"})
        .run("-walk", 0, 5)
        .own({"-ambient-idle", "-ambient-idle-shift", "-ambient-focused", "-ambient-look-away", "-ambient-sit",
              "-ambient-watchful"})
        .own({"-combat-ready", "-combat-guard", "-combat-high-block", "-combat-low-block", "-combat-recover"})
        .own({"-kick-chamber", "-kick-contact", "-kick-recover"})
        .own({"-hit-hurt", "-hit-stagger"})
        .own({"-knock-01-stagger", "-knock-02-fall", "-knock-03-impact", "-knock-04-downed", "-knock-05-get-up",
              "-knock-06-recover"})
        .own({"-beer-01-ready", "-beer-02-pickup", "-beer-03-hold-low", "-beer-04-inspect", "-beer-05-drink",
              "-beer-06-recover"})
        .own({"-baton-01-ready", "-baton-02-pickup", "-baton-03-hold-low", "-baton-04-guard", "-baton-05-swing",
              "-baton-06-recover"})
        .own({"-trashbin-01-ready", "-trashbin-02-grab", "-trashbin-03-lift", "-trashbin-04-hoist",
              "-trashbin-05-throw", "-trashbin-06-recover"})
        .own({"-trash-01-ready", "-trash-02-approach", "-trash-03-open", "-trash-04-search", "-trash-05-inspect",
              "-trash-06-step-away"})
        .stems({Props::beerBottleGroundStem, Props::beerBottleFlyingStem, Props::beerBottleImpactStem,
                Props::beerBottleDebrisStem, Props::policeBatonGroundStem, Props::policeBatonDroppedStem})
        .withKit();
}

}  // namespace

// Razor: his menu is "Objects" (the shared tail follows), and he claims the bottle, the baton and the
// bin of the street fighters' props; as the family's first member he brings the props family itself.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(RazorModel::speciesID),
    .makeBehavior = [] { return std::make_unique<RazorModel>(RazorTuning::standard()); },
    .makeView = [] { return std::make_unique<RazorView>(); },
    .modelConformance = GlimmetConformanceRows::dragFacingAndStandStill("RazorModel"),
    .viewConformance = GlimmetConformanceRows::userResizableView("RazorView"),
    .menu = &RazorView::appendMenu,
    .preloadCandidateNames = preloadCandidates(std::string(RazorModel::speciesID)),
    .preloadResourceNames = {"razor-grabbed", "razor-flying", "razor-landing", "razor-idle-blink"},
    .worldObjectModel = GlimmetWorldObjectModelClasses::bindingOf<RazorModel>(NeonGauntletWorldObjectKeys::razor),
    .worldObjectClaim = GlimmetWorldObjectClaim{.slot = NeonGauntletWorldObjectKeys::neonGauntletProps,
                                                .kinds = {GlimmetWorldObjectKind::beerBottle,
                                                          GlimmetWorldObjectKind::policeBaton,
                                                          GlimmetWorldObjectKind::trashBin},
                                                .passesOtherKindsOn = true},
    .makeWorldObjectFamily = [] { return std::make_shared<NeonGauntletWorldObjectFamily>(); },
    // Every pose of the canvases; the flight's stand-in is the grab, itself a pose.
    .artStems = [] { return PixelArtRazorRenderer::poseNames(); },
}))

}  // namespace glimmets
