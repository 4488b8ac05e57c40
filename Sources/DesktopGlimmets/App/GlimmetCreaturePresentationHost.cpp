/*
 * Puts the companion, ride and alternate forms of several creatures on the desktop through a
 * Shell. The Shell looks up existing window controllers, checks whether a species may spawn,
 * spawns at once, makes temporary forms and holds the defaults. Each summon first reuses the
 * controller the shell already has for an id, then makes one by one of three routes: spawned
 * without a check, gatedSpawned after canSpawn, or temporaryForm. It then confirms with
 * dynamic_cast that the behavior is the expected form, frames the panel at an origin and design
 * size, syncs the view from the behavior and shows it. Swaps such as survivor to zombie or halves
 * to combined form make and show the new creature before the old one is put away.
 */
#include "GlimmetCreaturePresentationHost.h"

#include "Characters/SurvivorZombie/SurvivorZombieHostCompanion.h"
#include "Characters/Booster/BoosterIdentity.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyIdentity.h"
#include "Characters/Zuvudo/ZuvudoBonePanel.h"
#include "Characters/Zuvudo/ZuvudoBoneSpawnPlacement.h"
#include "Characters/Zuvudo/ZuvudoGlimmetGuideIdentity.h"
#include "Foundation/Log.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetPresentationForms.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <algorithm>
#include <vector>

namespace glimmets {

namespace {

constexpr std::string_view balloonSpeciesId = "balloon";
constexpr std::string_view survivorZombieLogComponent = "GlimmetCreaturePresentationHost";

// Null when the behavior is not that form; the summons use this to refuse a controller whose
// behavior is something else.
template <class Form>
Form* formOf(GlimmetBehavior& behavior) {
    return dynamic_cast<Form*>(&behavior);
}

template <class Form>
bool hasForm(GlimmetBehavior& behavior) {
    return formOf<Form>(behavior) != nullptr;
}

// The view's design size for its pose, or the fallback for a view that does not say.
DesktopSize designSizeOf(const GlimmetWindowController& controller, DesktopSize fallback) {
    // A controller without a content view falls back to the caller's size, such as the
    // small-creature size.
    const GlimmetContentView* view = controller.glimmetContentView();
    return view ? view->preferredSize() : fallback;
}

void restorePresentation(GlimmetWindowController& controller) {
    // Only a suppressed interaction presentation is restored; an unsuppressed controller is left
    // as it is.
    if (controller.isInteractionPresentationSuppressed()) controller.restoreInteractionPresentation();
}

void present(GlimmetWindowController& controller, DesktopPoint origin, DesktopSize size) {
    // Framing precedes the sync and show, so the panel first appears at the requested origin.
    controller.applyFrame(origin, size);
    controller.syncViewFromBehavior();
    controller.show();
}

// Showing may move or resize the panel (an off-screen rescue, a view that changes its pose); the
// second framing puts it back where it was asked to go.
void presentTwice(GlimmetWindowController& controller, DesktopPoint origin, DesktopSize size) {
    present(controller, origin, size);
    controller.applyFrame(origin, size);
    controller.syncViewFromBehavior();
}

}  // namespace

GlimmetCreaturePresentationHost::GlimmetCreaturePresentationHost(Shell shell) : shell_(std::move(shell)) {}

// MARK: Shared steps

GlimmetCreaturePresentationHost::ControllerPointer GlimmetCreaturePresentationHost::spawned(const std::string& id) {
    // Any existing controller is returned, visible or hidden, and canSpawn is not consulted.
    if (auto existing = shell_.controller(id)) return existing;
    return shell_.spawnAtOnce(id);
}

GlimmetCreaturePresentationHost::ControllerPointer GlimmetCreaturePresentationHost::gatedSpawned(
    const std::string& id) {
    if (auto existing = shell_.controller(id)) return existing;
    // Only a species with no controller is checked; a refused one yields null and nothing is made.
    if (!shell_.canSpawn(id)) return nullptr;
    return shell_.spawnAtOnce(id);
}

GlimmetCreaturePresentationHost::ControllerPointer GlimmetCreaturePresentationHost::temporaryForm(
    const std::string& id) {
    if (auto existing = shell_.controller(id)) return existing;
    // Temporary forms skip the spawn gate, as the rides below rely on.
    return shell_.makeTemporaryForm(id);
}

void GlimmetCreaturePresentationHost::putAway(std::string_view id) {
    // An id with no controller is ignored.
    if (auto controller = shell_.controller(id)) controller->putAway();
}

DesktopRect GlimmetCreaturePresentationHost::visibleFrameOf(const GlimmetWindowController& controller) {
    // The screen that holds the panel frame, else the main screen, else an empty rect when no
    // screen is found.
    const GlimmetScreenSource& screens = controller.environment().screens;
    std::optional<GlimmetScreen> screen = screens.screenOfFrame(controller.panelFrame());
    if (!screen) screen = screens.mainScreen();
    return screen ? screen->visibleFrame : DesktopRect{};
}

// MARK: Survivors and zombies

GlimmetCreaturePresentationHost::ControllerPointer GlimmetCreaturePresentationHost::placeConverted(
    const std::string& id, DesktopPoint at, GlimmetArtVariant artVariant) {
    // Written first, so that a controller made now starts in this variant.
    GlimmetAppearancePreferences::setVariant(artVariant, id, *shell_.defaults);
    // Not gated: a conversion makes its target even where the spawn command would refuse it.
    ControllerPointer controller = spawned(id);
    if (!controller) return nullptr;
    controller->applyFrame(at, designSizeOf(*controller, survivorZombieFallbackSize));
    // A controller that already existed was made before the variant was written, so this applies
    // the variant to it.
    controller->applyStoredArtVariant();
    return controller;
}

bool GlimmetCreaturePresentationHost::convertSurvivorToZombie(const std::string& survivorSpeciesId,
                                                              const std::string& zombieSpeciesId, DesktopPoint at,
                                                              GlimmetArtVariant artVariant) {
    // The zombie is made and framed before the survivor is touched; if it cannot be made, the
    // survivor stays on the desktop and false is returned.
    ControllerPointer zombie = placeConverted(zombieSpeciesId, at, artVariant);
    if (!zombie) {
        logLine(survivorZombieLogComponent,
                "'" + zombieSpeciesId + "' could not be made; '" + survivorSpeciesId + "' stays out");
        return false;
    }
    SurvivorZombieHostCompanion& marks = SurvivorZombieHostCompanion::of(*zombie);
    // The zombie records the survivor it came from and, once shown, is marked to offer restoring
    // it; only then is the survivor put away.
    marks.setConvertedFromSurvivorSpeciesId(survivorSpeciesId);
    zombie->show();
    marks.setSurvivorRestoreVisible(*zombie, true);
    putAway(survivorSpeciesId);
    return true;
}

bool GlimmetCreaturePresentationHost::convertZombieToSurvivor(const std::string& zombieSpeciesId,
                                                              const std::string& survivorSpeciesId, DesktopPoint at,
                                                              GlimmetArtVariant artVariant) {
    ControllerPointer survivor = placeConverted(survivorSpeciesId, at, artVariant);
    if (!survivor) {
        logLine(survivorZombieLogComponent,
                "'" + survivorSpeciesId + "' could not be made; '" + zombieSpeciesId + "' stays out");
        return false;
    }
    survivor->show();
    // When the zombie has no controller, nothing needs undoing. An existing zombie loses its
    // survivor link and restore mark before it is put away.
    if (ControllerPointer zombie = shell_.controller(zombieSpeciesId)) {
        SurvivorZombieHostCompanion& marks = SurvivorZombieHostCompanion::of(*zombie);
        marks.setSurvivorRestoreVisible(*zombie, false);
        marks.setConvertedFromSurvivorSpeciesId(std::nullopt);
        zombie->putAway();
    }
    return true;
}

// MARK: The clown's balloon

bool GlimmetCreaturePresentationHost::isBalloonOccupyingDesktop() {
    const ControllerPointer balloon = shell_.controller(balloonSpeciesId);
    // A hidden balloon controller does not count; only a visible panel occupies the desktop.
    return balloon && balloon->isPanelVisible();
}

void GlimmetCreaturePresentationHost::presentReleasedBalloon(DesktopPoint at) {
    const ControllerPointer balloon = spawned(std::string(balloonSpeciesId));
    // A balloon already out keeps its place and motion, so a second release does not restart it.
    if (!balloon || balloon->isPanelVisible()) return;
    auto* form = formOf<GlimmetBalloonForm>(balloon->behavior());
    if (!form) return;
    balloon->applyFrame(at, designSizeOf(*balloon, smallCreatureFallbackSize));
    // Rising starts before the view sync, so the first shown frame reflects the rising state.
    form->startRising(releasedBalloonVelocity);
    balloon->syncViewFromBehavior();
    balloon->show();
}

// MARK: Peanut butter and jelly

GlimmetCreaturePresentationHost::ControllerPointer GlimmetCreaturePresentationHost::spawnTemporaryCombinedForm() {
    return temporaryForm(std::string(PeanutButterJellyIdentity::combinedFormID));
}

// The combined form is shown before the halves go, so that a combined form that cannot be made
// costs the user neither half.
GlimmetCreaturePresentationHost::ControllerPointer GlimmetCreaturePresentationHost::presentCombinedPeanutButterJelly(
    DesktopPoint at) {
    // Made through temporaryForm, so the combined form appears even where its spawn would be
    // refused.
    const ControllerPointer combined = spawnTemporaryCombinedForm();
    if (!combined) return nullptr;
    auto* form = formOf<GlimmetCombinedPeanutButterJellyForm>(combined->behavior());
    // A controller whose behavior is not the combined form counts as failure, and both halves
    // stay.
    if (!form) return nullptr;
    // Reset with the transform animation on, then framed and shown; the halves go only after that.
    form->resetAfterSpawn(/*playTransformViraze=*/true);
    present(*combined, at, designSizeOf(*combined, smallCreatureFallbackSize));
    putAway(PeanutButterJellyIdentity::peanutButterSpeciesID);
    putAway(PeanutButterJellyIdentity::jellySpeciesID);
    return combined;
}

GlimmetCreaturePresentationHost::ControllerPointer
GlimmetCreaturePresentationHost::ensurePeanutButterJellyStandaloneVisible(const std::string& speciesId,
                                                                          DesktopPoint at) {
    // Only the two standalone halves qualify; any other id returns null without spawning.
    if (!PeanutButterJellyIdentity::isStandaloneSpeciesID(speciesId)) return nullptr;
    ControllerPointer standalone = gatedSpawned(speciesId);
    if (!standalone) return nullptr;
    auto* form = formOf<GlimmetStandalonePeanutButterJellyForm>(standalone->behavior());
    if (!form) return nullptr;
    // Prepared for a fresh spawn even when an existing controller was reused.
    form->prepareForFreshSpawn();
    present(*standalone, at, designSizeOf(*standalone, smallCreatureFallbackSize));
    return standalone;
}

bool GlimmetCreaturePresentationHost::canSummonPeanutButterJellyStandalone(const std::string& speciesId) {
    if (!PeanutButterJellyIdentity::isStandaloneSpeciesID(speciesId)) return false;
    // Mirrors ensurePeanutButterJellyStandaloneVisible: an existing controller, even a hidden one,
    // makes the summon possible without the spawn gate.
    return shell_.controller(speciesId) != nullptr || shell_.canSpawn(speciesId);
}

// Both halves are made before anything is shown or put away: when either cannot be, a half made for
// the occasion goes again and the combined form stays.
bool GlimmetCreaturePresentationHost::presentSeparatedPeanutButterJelly(DesktopPoint at) {
    struct Half {
        std::string id;
        double offset;
        DesktopPoint velocity;
        ControllerPointer controller;
        GlimmetStandalonePeanutButterJellyForm* form = nullptr;
    };
    // Peanut butter goes left with its horizontal velocity mirrored; jelly goes right with the
    // velocity as given.
    Half halves[] = {
        {std::string(PeanutButterJellyIdentity::peanutButterSpeciesID), -separationHalfSpacing,
         {-separationVelocity.x, separationVelocity.y}, nullptr},
        {std::string(PeanutButterJellyIdentity::jellySpeciesID), separationHalfSpacing, separationVelocity, nullptr},
    };
    std::vector<ControllerPointer> madeNow;
    for (Half& half : halves) {
        const ControllerPointer before = shell_.controller(half.id);
        // A half counts as made for the occasion only when it was not visible before spawned and
        // is visible after; a half that was already out stays out if the other fails.
        const bool wasOut = before && before->isPanelVisible();
        half.controller = spawned(half.id);
        if (half.controller && !wasOut && half.controller->isPanelVisible()) madeNow.push_back(half.controller);
        half.form = half.controller ? formOf<GlimmetStandalonePeanutButterJellyForm>(half.controller->behavior())
                                    : nullptr;
        // Example: peanut butter was hidden and became visible, then jelly has no standalone form.
        // Peanut butter is put away again, and false leaves the combined form in place.
        if (!half.form) {
            for (const ControllerPointer& made : madeNow) made->putAway();
            return false;
        }
    }
    // Each half's panel, as wide as a small creature's, is centred on its spot.
    const double halfWidth = smallCreatureFallbackSize.width / 2;
    for (Half& half : halves) {
        tossFresh(*half.controller, *half.form, {at.x + half.offset - halfWidth, at.y}, half.velocity);
    }
    // Put away only after both halves are tossed, so the desktop is never left without either
    // form.
    putAway(PeanutButterJellyIdentity::combinedFormID);
    return true;
}

void GlimmetCreaturePresentationHost::tossFresh(GlimmetWindowController& standalone,
                                                GlimmetStandalonePeanutButterJellyForm& form, DesktopPoint at,
                                                DesktopPoint velocity) {
    // The frame is set before release, so the velocity starts from that origin; the view is synced
    // only after release.
    form.prepareForFreshSpawn();
    standalone.applyFrame(at, designSizeOf(standalone, smallCreatureFallbackSize));
    standalone.behavior().release(velocity);
    standalone.syncViewFromBehavior();
    standalone.show();
}

// MARK: Dedaz

void GlimmetCreaturePresentationHost::prepareJoyrideRide(GlimmetWindowController& /*near*/) {}

// MARK: Rirarez's rides

GlimmetCreaturePresentationHost::ControllerPointer GlimmetCreaturePresentationHost::summonRide(
    const std::string& id, GlimmetWindowController& near, DesktopSize fallback,
    const std::function<bool(GlimmetBehavior&)>& isRide,
    const std::function<DesktopPoint(const DesktopRect& nearFrame, DesktopSize panelSize)>& place) {
    // Made even where the spawn command would refuse the species: the ride belongs to Rirarez.
    const ControllerPointer ride = temporaryForm(id);
    // A controller whose behavior fails isRide is refused with null.
    if (!ride || !isRide(ride->behavior())) return nullptr;
    const DesktopSize size = designSizeOf(*ride, fallback);
    // A visible, unsuppressed ride is only resynced and shown; it keeps its position instead of
    // jumping beside the caller.
    if (ride->isPanelVisible() && !ride->isInteractionPresentationSuppressed()) {
        // Already out: it stays where it is.
        ride->syncViewFromBehavior();
        ride->show();
        return ride;
    }
    restorePresentation(*ride);
    // The placement gets the scaled size the panel will take on screen, while the frame is given
    // the design size; presentTwice reframes after show in case showing moved it.
    presentTwice(*ride, place(near.panelFrame(), ride->scaledSize(size)), size);
    return ride;
}

GlimmetCreaturePresentationHost::ControllerPointer GlimmetCreaturePresentationHost::ensureBoosterRocketVisible(
    GlimmetWindowController& near) {
    return summonRide(std::string(BoosterIdentity::rocketSpeciesID), near, rocketFallbackSize,
                      hasForm<GlimmetBoosterRocketForm>, [](const DesktopRect& k, DesktopSize) {
                          // Right of the caller, one gap past its right edge, with bottoms aligned
                          // (y runs up, so minY is the bottom).
                          return DesktopPoint{k.maxX() + summonGap, k.minY()};
                      });
}

GlimmetCreaturePresentationHost::ControllerPointer GlimmetCreaturePresentationHost::ensureBoosterSpringVisible(
    GlimmetWindowController& near) {
    return summonRide(
        std::string(BoosterIdentity::springSpeciesID), near, springFallbackSize,
        [](GlimmetBehavior& behavior) {
            const auto* spring = formOf<GlimmetSpringLoadedForm>(behavior);
            // Spring-loaded forms that are not the booster's spring are refused.
            return spring && spring->isBoosterSpring();
        },
        [](const DesktopRect& k, DesktopSize panel) {
            // Left of the caller: subtracting the panel width and the gap leaves the spring's
            // right edge one gap short of the caller's left edge.
            return DesktopPoint{k.minX() - panel.width - summonGap, k.minY()};
        });
}

// MARK: Zuvudo's bone and bobblehead

GlimmetCreaturePresentationHost::ControllerPointer GlimmetCreaturePresentationHost::fetchGuideCompanion(
    const std::string& id, const std::function<bool(GlimmetBehavior&)>& isCompanion,
    const std::function<DesktopSize(GlimmetBehavior&)>& fallback,
    const std::function<DesktopPoint(const GlimmetWindowController& companion, DesktopSize size)>& place) {
    // Unlike the rides, the guide's companions pass the spawn gate.
    const ControllerPointer companion = gatedSpawned(id);
    if (!companion || !isCompanion(companion->behavior())) return nullptr;
    const DesktopSize size = designSizeOf(*companion, fallback(companion->behavior()));
    // The origin is computed from the design size before any suppressed presentation is restored
    // and the panel is framed twice.
    const DesktopPoint origin = place(*companion, size);
    restorePresentation(*companion);
    presentTwice(*companion, origin, size);
    return companion;
}

GlimmetCreaturePresentationHost::ControllerPointer GlimmetCreaturePresentationHost::ensureGuideBoneVisible(
    GlimmetWindowController& near) {
    return fetchGuideCompanion(
        std::string(ZuvudoGlimmetGuideIdentity::boneSpeciesID), hasForm<GlimmetGuideBoneForm>,
        [](GlimmetBehavior&) { return ZuvudoBonePanel::designSize; },
        [this, &near](const GlimmetWindowController&, DesktopSize) {
            // The placement works with the bone as drawn; the panel is then framed with its design size.
            const DesktopSize bone = ZuvudoBonePanel::displaySize(GlimmetSettings(*shell_.defaults).pixelScale());
            return ZuvudoBoneSpawnPlacement::floorOrigin(near.panelFrame(), bone, visibleFrameOf(near), boneSideGap);
        });
}

GlimmetCreaturePresentationHost::ControllerPointer GlimmetCreaturePresentationHost::ensureZuvudoBobbleheadVisible(
    GlimmetWindowController& near) {
    return fetchGuideCompanion(
        std::string(ZuvudoGlimmetGuideIdentity::zuvudoBobbleheadSpeciesID), hasForm<GlimmetBobbleheadForm>,
        [](GlimmetBehavior& behavior) {
            const auto* bobblehead = formOf<GlimmetBobbleheadForm>(behavior);
            // A bobblehead with no design size of its own, or a behavior that is not one, falls
            // back to the small-creature size.
            return bobblehead ? bobblehead->designSize().value_or(smallCreatureFallbackSize)
                              : smallCreatureFallbackSize;
        },
        [&near](const GlimmetWindowController& bobblehead, DesktopSize size) {
            // Uses the scaled size, since the placement must fit the panel as it will appear on
            // screen.
            return bobbleheadOrigin(near.panelFrame(), bobblehead.scaledSize(size), visibleFrameOf(near));
        });
}

DesktopPoint GlimmetCreaturePresentationHost::bobbleheadOrigin(const DesktopRect& zuvudoFrame, DesktopSize size,
                                                               const DesktopRect& visibleFrame) {
    const DesktopRect& k = zuvudoFrame;
    const DesktopRect& v = visibleFrame;
    // First choice: right of Zuvudo, one gap past its right edge, with bottoms aligned.
    DesktopPoint origin{k.maxX() + summonGap, k.minY()};
    // Example: Zuvudo spans x 900–1000 on a screen visible to 1024, and the bobblehead is 80 wide.
    // Since 1000 + gap + 80 passes 1024, x becomes the larger of the visible left edge and 820 −
    // gap, which puts it on Zuvudo's left.
    if (v.maxX() < origin.x + size.width) origin.x = std::max(v.minX(), k.minX() - size.width - summonGap);
    // Then y is kept inside the visible frame: raised to its bottom, or lowered so the top fits,
    // but never below the bottom.
    if (origin.y < v.minY()) origin.y = v.minY();
    if (v.maxY() < origin.y + size.height) origin.y = std::max(v.minY(), v.maxY() - size.height);
    return origin;
}

}  // namespace glimmets
