/*
 * Registers Zavo as an off-duty lounger species. The shared lounger template gets his model and
 * view types with their class names, a preload list built from his species ID, the grabbed, flying
 * and landing stems, and a callback that lists every stem his art can use. GLIMMETS_REGISTRATION
 * hands registerZavo to the registration macro.
 */
#include "OffDutyLoungerSpecies.h"
#include "ZavoView.h"

#include "Characters/OffDuty/ZavoModel.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Characters/OffDuty/ZavoRenderer.h"
#include "Runtime/Rendering/WindowPeekPoses.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return Row(key)
        .own({"-idle-blink", "-grabbed-hand"})
        .run("-walk", 0, 6)
        .run("-poke", 0, 2)
        .own({"-edge-chill", "-edge-chill-drink-sheet", "-drink-sheet", "-lawn-chair-deploy-00",
              "-lawn-chair-lounge", "-lawn-chair-away"})
        .run("-mountain-mug", 0, 2)
        .run("-lunch", 0, 2)
        .own({"-snowball-impact-sheet", "-window-peek-top-sheet", "-window-peek-bottom-one-flipper",
              "-window-peek-bottom-hang-sheet", "-window-peek-right-sheet"})
        .withKit();
}

// Every frame of his states and his peek art.
std::vector<std::string> artStems() {
    // The renderer's pose images and sheets come first. One peek stem is then appended for each
    // pose in allWindowPeekPoses, so a change to either list changes what artStems reports.
    std::vector<std::string> stems = SoftZavoRenderer::allStems();
    for (auto pose : allWindowPeekPoses) stems.push_back(ZavoWindowPeekArt::stem(pose));
    return stems;
}

bool registerZavo() {
    return registerSpecies(offDutyLoungerSpecies<ZavoModel, ZavoView>(
        "ZavoModel", "ZavoView", preloadCandidates(std::string(ZavoModel::speciesID)),
        {"zavo-grabbed-hand", "zavo-flying", "zavo-landing"}, &artStems));
}

}  // namespace

GLIMMETS_REGISTRATION(registerZavo())

}  // namespace glimmets
