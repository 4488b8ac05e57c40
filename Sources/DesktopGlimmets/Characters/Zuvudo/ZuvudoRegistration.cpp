/*
 * Registers Zuvudo as a species through GLIMMETS_REGISTRATION. The record says how to make her
 * model and view, which model and view capabilities they adopt, and where her context-menu section
 * comes from. It also lists the sprite names worth preloading and every art stem she can use.
 * Attaching a host gives it a speech-bubble companion built from speechBubbleRow and installs the
 * bone-fetch coordinator in the shared roster. The helpers in the anonymous namespace build the
 * preload list and the bubble row that the record captures.
 */
#include "ZuvudoBoneFetchInteractionCoordinator.h"
#include "ZuvudoSpeechBubbleOverlay.h"
#include "ZuvudoView.h"
#include "Characters/Zuvudo/ZuvudoGlimmetGuideIdentity.h"
#include "Characters/Zuvudo/ZuvudoModel.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Characters/Zuvudo/PixelArtZuvudoRenderer.h"
#include "Runtime/Rendering/WindowPeekPoses.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    // The row is built once, when the registration record is made, from the species ID passed in
    // below. It combines her own names, two walk runs and the shared kit.
    return Row(key)
        .own({"-idle-blink", "-fetch-mouth"})
        .run("-walk", 0, 5)
        .run("-walk-bone", 0, 5)
        .own({"-window-peek-top", "-window-peek-bottom"})
        .withKit();
}

// Her bubble shows the model's current tip while her panel is visible.
GlimmetSpeechBubbleRow speechBubbleRow() {
    GlimmetSpeechBubbleRow row;
    // isOfKind and text both test for a ZuvudoModel, so a host with another behaviour gets no text
    // from this row.
    row.isOfKind = [](const GlimmetBehavior& behavior) { return dynamic_cast<const ZuvudoModel*>(&behavior) != nullptr; };
    row.text = [](const GlimmetWindowController& host) -> std::optional<std::string> {
        const auto* model = dynamic_cast<const ZuvudoModel*>(&host.behavior());
        if (!model) return std::nullopt;
        const std::optional<std::string>& text = model->speechBubble().text();
        // An absent tip and an empty tip both count as nothing to say, so this row never offers an
        // empty string.
        if (!text || text->empty()) return std::nullopt;
        return text;
    };
    row.makeOverlay = [] { return std::make_unique<ZuvudoSpeechBubbleOverlay>(); };
    return row;
}

}  // namespace

GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(ZuvudoGlimmetGuideIdentity::zuvudoSpeciesID),
    .makeBehavior = [] {
        // Each new model gets default tuning and the shared activity policy source.
        return std::make_unique<ZuvudoModel>(ZuvudoTuning{}, GlimmetCreatureServices::activityPolicySource());
    },
    .makeView = [] { return std::make_unique<ZuvudoView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "ZuvudoModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "ZuvudoView", .adoptsAnimationTicking = true},
    .menuSection = &ZuvudoView::appendSpeciesSection,
    .preloadCandidateNames = preloadCandidates(std::string(ZuvudoGlimmetGuideIdentity::zuvudoSpeciesID)),
    .attachCompanions = [](GlimmetWindowController& host) {
        // This runs for each host attached, so installIn is called once per Zuvudo attached.
        host.addCompanion(std::make_unique<GlimmetSpeechBubbleCompanion>(speechBubbleRow()));
        // She fetches her bone through the roster's coordinator, made with the first Zuvudo or bone.
        ZuvudoBoneFetchInteractionCoordinator::installIn(GlimmetRoster::shared());
    },
    .artStems =
        [] {
            // Six states × six frames × eyes open or closed × bone or not gives 144 frameStem
            // calls. One window-peek stem per pose follows them.
            std::vector<std::string> stems;
            for (auto state : {ZuvudoState::idle, ZuvudoState::walking, ZuvudoState::petting, ZuvudoState::grabbed,
                               ZuvudoState::flying, ZuvudoState::landing}) {
                for (int frame = 0; frame < 6; ++frame) {
                    for (bool closed : {false, true}) {
                        for (bool bone : {false, true}) {
                            stems.push_back(PixelArtZuvudoRenderer::frameStem(
                                {.state = state, .eyesClosed = closed, .walkFrame = frame, .mouthHoldingBone = bone}));
                        }
                    }
                }
            }
            // windowPeekStem gives bottom and bottomHang the same name.
            for (auto pose : allWindowPeekPoses) stems.push_back(ZuvudoView::windowPeekStem(pose));
            return stems;
        },
}))

}  // namespace glimmets
