#include "VizudSnowTossCoordinator.h"
#include "OffDutyLoungerSpecies.h"
#include "VizudView.h"

#include "Characters/OffDuty/VizudModel.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Characters/OffDuty/VizudRenderer.h"
#include "Runtime/Rendering/WindowPeekPoses.h"
#include "Runtime/World/GlimmetRoster.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return Row(key)
        .own({"-idle-blink", "-grabbed-hand", "-idle-00-sheet"})
        .run("-walk", 0, 6)
        .run("-poke", 0, 2)
        .own({"-edge-chill", "-edge-chill-00-sheet", "-thermos-drink-sheet", "-snow-toss-sheet"})
        .run("-lawn-chair-deploy", 0, 4)
        .own({"-lawn-chair-lounge", "-lawn-chair-away", "-window-peek-top-sheet",
              "-window-peek-bottom-one-flipper", "-window-peek-bottom-hang-sheet", "-window-peek-right-sheet"})
        .withKit();
}

// Every pose of his canvases and his peek art.
std::vector<std::string> artStems() {
    std::vector<std::string> stems = SoftVizudRenderer::poseNames();
    for (auto pose : allWindowPeekPoses) stems.push_back(VizudWindowPeekArt::stem(pose));
    return stems;
}

bool registerVizud() {
    GlimmetSpeciesRegistration registration = offDutyLoungerSpecies<VizudModel, VizudView>(
        "VizudModel", "VizudView", preloadCandidates(std::string(VizudModel::speciesID)),
        {"vizud-grabbed-hand", "vizud-flying", "vizud-landing"}, &artStems);
    // The snow toss needs its coordinator as soon as a Vizud lives.
    registration.attachCompanions = [](GlimmetWindowController&) {
        VizudSnowTossCoordinator::installIn(GlimmetRoster::shared());
    };
    return registerSpecies(std::move(registration));
}

}  // namespace

GLIMMETS_REGISTRATION(registerVizud())

}  // namespace glimmets
