#include "RepairDroneClipPreviewView.h"

#include "Characters/RepairDrone/RepairDroneClipPreviewClips.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Catalog/RepairDroneClipPreviewIdentity.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return Row(key)
        .run("-arm", 0, 3)
        .run("-lens", 0, 2)
        .own({"-arm-cycle", "-lens-scan", "-collection-icon"})
        .withKit();
}

}  // namespace

// The repair drone: rests of 4 to 8 s (the first 2 s), then the lens scan and the arm cycle in turn. Its
// catalogue listing is hidden; the preview definition spawns it by any of its names. The shared menu.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(RepairDroneClipPreviewIdentity::speciesId),
    .makeBehavior =
        [] {
            return std::make_unique<RepairDroneClipPreviewModel>(
                RepairDroneClipPreviewModel::uniformRestGap(), 2.0,
                std::vector{RepairDroneIdleActivity::scanning, RepairDroneIdleActivity::repairing});
        },
    .makeView = [] { return std::make_unique<RepairDroneClipPreviewView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "RepairDroneClipPreviewModel"},
    .viewConformance = GlimmetViewConformance{.viewName = "RepairDroneClipPreviewView",
                                              .group = GlimmetViewConformanceGroup::own},
    .preloadCandidateNames = preloadCandidates(std::string(RepairDroneClipPreviewIdentity::speciesId)),
    .preloadResourceNames = RepairDroneClipPreviewClips::allResourceNames(),
    // Its view draws whichever frame its model names: its rest, clip and pose frames.
    .artStems =
        [] {
            std::vector<std::string> stems{std::string(RepairDroneClipPreviewClips::restFrameID)};
            namespace Clips = RepairDroneClipPreviewClips;
            stems.insert(stems.end(), Clips::frameIDs.begin(), Clips::frameIDs.end());
            stems.insert(stems.end(), Clips::lensFrameIDs.begin(), Clips::lensFrameIDs.end());
            stems.insert(stems.end(), Clips::poseFrameIDs.begin(), Clips::poseFrameIDs.end());
            return stems;
        },
}))

}  // namespace glimmets
