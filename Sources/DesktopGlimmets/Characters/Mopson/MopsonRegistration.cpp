#include "Characters/Mopson/MopsonContextMenu.h"
#include "Characters/Mopson/MopsonFloorPropsCompanion.h"
#include "Characters/Mopson/MopsonModel.h"
#include "Characters/Mopson/MopsonView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Characters/Mopson/MopsonFloorProp.h"
#include "Characters/Mopson/MopsonRenderer.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return Row(key)
        .own({"-idle-blink", "-collection-icon"})
        .run("-walk", 0, 5)
        .own({"-inspect", "-deadpan", "-salute", "-dustbunny", "-suspicious", "-wetfloor", "-duck-notice",
              "-duck-idle", "-duck-idle-blink", "-duck-grabbed", "-duck-flying", "-duck-landing",
              "-duck-squeak", "-prop-dust", "-prop-sign"})
        .withKit();
}

}  // namespace

// Mopson: his acts come from his own menu, the duck gag also from the rare-life host (never from his own
// walk), and his floor props live in panels his host companion keeps.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "mopson",
    .makeBehavior = [] { return MopsonModel::catalogued(); },
    .makeView = [] { return std::make_unique<MopsonView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "MopsonModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "MopsonView", .adoptsAnimationTicking = true},
    .menu = &MopsonContextMenu::appendMopsonItems,
    .preloadCandidateNames = preloadCandidates("mopson"),
    .preloadResourceNames = {"mopson-grabbed", "mopson-flying", "mopson-landing"},
    .attachCompanions = [](GlimmetWindowController& host) { MopsonFloorPropsCompanion::attachTo(host); },
    // Every frame of his states and the pictures of his floor props.
    .artStems =
        [] {
            std::vector<std::string> stems = PixelArtMopsonRenderer::allStems();
            for (auto kind : {MopsonFloorPropKind::dustBait, MopsonFloorPropKind::wetFloorSign}) {
                stems.emplace_back(MopsonFloorProp::imageStem(kind));
            }
            return stems;
        },
}))

}  // namespace glimmets
