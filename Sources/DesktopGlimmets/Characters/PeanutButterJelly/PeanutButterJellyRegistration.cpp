#include "Characters/PeanutButterJelly/PeanutButterJellyContextMenu.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyIdentity.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyViews.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

// Every frame a standalone sandwich can show, decoded ahead so that its view's lookups find them ready.
std::vector<std::string> standaloneFrames(PeanutButterJellyStandaloneKind kind) {
    static constexpr const char* suffixes[] = {"-idle",   "-idle-blink", "-grabbed", "-flying",          "-landing",
                                               "-notice", "-approach",   "-reach",   "-fingertip-touch"};
    std::vector<std::string> stems;
    for (const char* suffix : suffixes) stems.push_back(std::string(speciesID(kind)) + suffix);
    return stems;
}

// Every frame of the sandwich, and nothing else.
std::vector<std::string> combinedFrames() {
    return GlimmetInteractionSpritePreload::Row(PeanutButterJellyIdentity::combinedFormID)
        .own({"-idle", "-viraze", "-waddle-00", "-waddle-01", "-grabbed", "-flying", "-landing", "-click",
              "-separate-sag", "-separate-break"})
        .asGathered();
}

// The frame of every presentation a standalone sandwich's view can hold.
std::vector<std::string> standaloneArtStems(PeanutButterJellyStandaloneKind kind) {
    std::vector<std::string> stems;
    for (int state = 0; state <= static_cast<int>(WalkerState::landing); ++state) {
        for (int pose = 0; pose <= static_cast<int>(PeanutButterJellyPairPose::fingertipTouch); ++pose) {
            for (bool eyesClosed : {false, true}) {
                stems.push_back(PeanutButterJellyStandaloneView::stem(
                    kind,
                    {static_cast<WalkerState>(state), static_cast<PeanutButterJellyPairPose>(pose), 1, eyesClosed}));
            }
        }
    }
    return stems;
}

// The frame of every presentation the sandwich's view can hold.
std::vector<std::string> combinedArtStems() {
    std::vector<std::string> stems;
    for (int state = 0; state <= static_cast<int>(PeanutButterJellyCombinedState::separating); ++state) {
        for (int phase = 0; phase <= static_cast<int>(PeanutButterJellySeparationPhase::complete); ++phase) {
            for (int waddle : {0, 1}) {
                for (bool viraze : {false, true}) {
                    stems.push_back(PeanutButterJellyCombinedView::stem(
                        {static_cast<PeanutButterJellyCombinedState>(state),
                         static_cast<PeanutButterJellySeparationPhase>(phase), waddle, viraze}));
                }
            }
        }
    }
    return stems;
}

// Peanut Butter and Jelly on their own, and the sandwich they make together (its frames are its only
// preload names; as a temporary form it has no factory row, so no conformance rows).
// The standalone classes' rows come with Peanut Butter.
bool registerSandwiches() {
    bool accepted = true;
    for (const auto kind : {PeanutButterJellyStandaloneKind::peanutButter, PeanutButterJellyStandaloneKind::jelly}) {
        const bool first = kind == PeanutButterJellyStandaloneKind::peanutButter;
        GlimmetSpeciesRegistration registration{
            .speciesID = std::string(speciesID(kind)),
            .makeBehavior = [kind] { return std::make_unique<PeanutButterJellyStandaloneModel>(kind); },
            .makeView = [kind] { return std::make_unique<PeanutButterJellyStandaloneView>(kind); },
            .menuSection = &PeanutButterJellyContextMenu::appendStandaloneItems,
            .preloadCandidateNames = GlimmetInteractionSpritePreload::blinkAndIcon(speciesID(kind)),
            .preloadResourceNames = standaloneFrames(kind),
            .artStems = [kind] { return standaloneArtStems(kind); },
        };
        if (first) {
            registration.modelConformance = GlimmetModelConformance{.modelName = "PeanutButterJellyStandaloneModel",
                                                                    .adoptsDragFacing = true,
                                                                    .adoptsStandStillControlling = true};
            registration.viewConformance = GlimmetViewConformance{.viewName = "PeanutButterJellyStandaloneView"};
        }
        accepted = registerSpecies(std::move(registration)) && accepted;
    }
    accepted = registerSpecies({
                   .speciesID = std::string(PeanutButterJellyIdentity::combinedFormID),
                   .makeBehavior = [] { return std::make_unique<PeanutButterJellyCombinedModel>(); },
                   .makeView = [] { return std::make_unique<PeanutButterJellyCombinedView>(); },
                   .menuSection = &PeanutButterJellyContextMenu::appendCombinedItems,
                   .preloadCandidateNames = combinedFrames(),
                   .artStems = &combinedArtStems,
               }) &&
               accepted;
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerSandwiches())

}  // namespace glimmets
