#include "Characters/SurvivorZombie/SurvivorSpeechBubbleOverlay.h"
#include "Characters/SurvivorZombie/SurvivorZombieView.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetConformanceRows.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Characters/SurvivorZombie/SurvivorZombieRenderer.h"

#include <type_traits>

namespace glimmets {

namespace {

// The companions each kind brings: a survivor's speech bubble; the marks and markers come with the
// first act or conversion that needs them.
void attachCompanions(SurvivorKind, GlimmetWindowController& host) {
    host.addCompanion(SurvivorSpeechBubbleOverlay::makeCompanion());
}
void attachCompanions(ZombieKind, GlimmetWindowController&) {}

// The kit, the species' own stem and its kind's shared idle pose: worth decoding before a first throw.
template <class Kind>
std::vector<std::string> preloadCandidates(std::string_view key) {
    const std::string_view sharedIdle = std::is_same_v<Kind, ZombieKind> ? "zombie-idle" : "survivor-idle";
    return GlimmetInteractionSpritePreload::Row(key).stems({key, sharedIdle}).withKit();
}

// Both species of a kind from its table: one model, view and renderer each, told apart by the profile.
// The model and view classes' conformance rows come with the first; the menu is the appearance menu.
template <class Kind>
bool registerKind() {
    bool accepted = true;
    bool first = true;
    for (const auto& [id, profile] : Kind::species) {
        std::vector<std::string> preload;
        for (GlimmetArtVariant variant : {GlimmetArtVariant::original, GlimmetArtVariant::alternate}) {
            preload.push_back(Kind::ArtSheet::grabbedAssetName(profile, variant));
            preload.push_back(Kind::ArtSheet::flyingAssetName(profile, variant));
            preload.push_back(Kind::ArtSheet::landingAssetName(profile, variant));
        }
        // A beaten zombie's mound, so that it does not stand in as an ellipse.
        if constexpr (std::is_same_v<Kind, ZombieKind>) preload.emplace_back(ZombieArtSheet::burialMoundAssetName);
        GlimmetSpeciesRegistration registration{
            .speciesID = std::string(id),
            .makeBehavior = [profile] { return std::make_unique<typename Kind::Model>(profile); },
            .makeView = [] { return std::make_unique<SurvivorZombieView<Kind>>(); },
            .menu = &GlimmetContextMenu::appendAlternateLookIfSupported,
            .preloadCandidateNames = preloadCandidates<Kind>(id),
            .preloadResourceNames = std::move(preload),
            .attachCompanions = [](GlimmetWindowController& host) { attachCompanions(Kind{}, host); },
            // Every stand-in of every state in both looks; a zombie's also the burial mound its marker shows
            // while it lies buried.
            .artStems =
                [profile] {
                    std::vector<std::string> stems = PixelArtSurvivorZombieRenderer<Kind>::allStems(profile);
                    if constexpr (std::is_same_v<Kind, ZombieKind>) {
                        stems.emplace_back(ZombieArtSheet::burialMoundAssetName);
                    }
                    return stems;
                },
        };
        if (first) {
            registration.modelConformance =
                GlimmetConformanceRows::dragFacingAndStandStill(std::string(Kind::modelName));
            registration.viewConformance =
                GlimmetViewConformance{.viewName = std::string(Kind::viewName), .adoptsAppearance = true};
            first = false;
        }
        accepted = registerSpecies(std::move(registration)) && accepted;
    }
    return accepted;
}

bool registerEverySurvivorAndZombie() {
    const bool survivors = registerKind<SurvivorKind>();
    const bool zombies = registerKind<ZombieKind>();
    return survivors && zombies;
}

}  // namespace

GLIMMETS_REGISTRATION(registerEverySurvivorAndZombie())

}  // namespace glimmets
