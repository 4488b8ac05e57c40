/*
 * Registers Vozeruzo as an off-duty lounger species when registrations run, pairing VozeruzoModel
 * with VozeruzoView. It hands over two stem lists along with three named stems. The first list
 * holds sprites worth decoding before a first throw, built from suffixes on the species ID plus
 * the shared kit. The second is a callback giving every art stem, taken from the renderer's pose
 * names and the window-peek art's stems.
 */
#include "OffDutyLoungerSpecies.h"
#include "VozeruzoView.h"

#include "Characters/OffDuty/VozeruzoModel.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Characters/OffDuty/VozeruzoRenderer.h"
#include "Runtime/Rendering/WindowPeekPoses.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    // The preload helper joins each suffix to the species key, and withKit appends the shared
    // stems; only those the bundle holds get decoded.
    return Row(key)
        .own({"-idle-blink", "-grabbed-hand", "-walk-sheet", "-poke-sheet", "-edge-chill", "-edge-chill-sheet",
              "-camouflage-still", "-lawn-chair", "-lawn-chair-lounge", "-lawn-chair-away", "-drink-sheet",
              "-window-peek-top-sheet", "-window-peek-bottom-one-flipper", "-window-peek-bottom-hang-still",
              "-window-peek-bottom-hang-sheet", "-window-peek-right-sheet"})
        .withKit();
}

// Every pose of his canvases and his peek art: each pose's sheet and the hang's still.
std::vector<std::string> artStems() {
    std::vector<std::string> stems = SoftVozeruzoRenderer::poseNames();
    // This adds one sheet stem per peek pose, asking for the playing form so that the bottom hang
    // contributes its sheet here.
    for (auto pose : allWindowPeekPoses) stems.push_back(VozeruzoWindowPeekArt::stem(pose, true));
    // The hang's still is the single peek stem that the loop above never reaches.
    stems.push_back(VozeruzoWindowPeekArt::stem(WindowPeekPose::bottomHang, false));
    return stems;
}

bool registerVozeruzo() {
    // The species is registered under its model and view type names, and the result feeds the
    // registration macro below.
    return registerSpecies(offDutyLoungerSpecies<VozeruzoModel, VozeruzoView>(
        "VozeruzoModel", "VozeruzoView", preloadCandidates(std::string(VozeruzoModel::speciesID)),
        {"vozeruzo-grabbed-hand", "vozeruzo-flying", "vozeruzo-landing"}, &artStems));
}

}  // namespace

GLIMMETS_REGISTRATION(registerVozeruzo())

}  // namespace glimmets
