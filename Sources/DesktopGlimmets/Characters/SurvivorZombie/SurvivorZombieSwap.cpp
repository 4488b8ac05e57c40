/*
 * Performs the survivor and zombie swaps on the creature stage. Both directions share
 * placeConverted, which stores the look preference, spawns the new form and frames it at the old
 * form's origin. The old form is put away only after the new one is shown, so a failed spawn
 * leaves the old one out. Converting marks the zombie's host companion with the survivor it came
 * from and shows the restore option. Restoring clears both on the zombie before putting it away.
 */
#include "Characters/SurvivorZombie/SurvivorZombieSwap.h"

#include "Characters/SurvivorZombie/SurvivorZombieHostCompanion.h"
#include "Foundation/Log.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetCreatureStage.h"

namespace glimmets::SurvivorZombieSwap {

namespace {

// The application's stage makes the attempt, so its lines carry the stage's name.
constexpr std::string_view logComponent = "GlimmetCreaturePresentationHost";

using ControllerPointer = GlimmetCreatureStage::ControllerPointer;

// Stores the variant for the species, then spawns it and frames it at the origin in that variant;
// not shown yet.
ControllerPointer placeConverted(GlimmetCreatureStage& stage, const std::string& id, DesktopPoint at,
                                 GlimmetArtVariant artVariant) {
    // Written first, so that a controller made now starts in this variant.
    GlimmetAppearancePreferences::setVariant(artVariant, id, stage.defaults());
    // A null controller means the stage could not make the species; the caller logs it and keeps
    // the old form.
    ControllerPointer controller = stage.spawned(id);
    if (!controller) return nullptr;
    // The frame is sized by designSizeOf, with fallbackSize (104 × 144) passed for it to fall back
    // on.
    controller->applyFrame(at, GlimmetCreatureStage::designSizeOf(*controller, fallbackSize));
    // Applies the variant stored above to the spawned controller.
    controller->applyStoredArtVariant();
    return controller;
}

}  // namespace

bool convertSurvivorToZombie(GlimmetCreatureStage& stage, const std::string& survivorSpeciesId,
                             const std::string& zombieSpeciesId, DesktopPoint at, GlimmetArtVariant artVariant) {
    ControllerPointer zombie = placeConverted(stage, zombieSpeciesId, at, artVariant);
    if (!zombie) {
        logLine(logComponent, "'" + zombieSpeciesId + "' could not be made; '" + survivorSpeciesId + "' stays out");
        return false;
    }
    // The survivor id is kept on the zombie so that a later restore knows which species to bring
    // back.
    SurvivorZombieHostCompanion& marks = SurvivorZombieHostCompanion::of(*zombie);
    marks.setConvertedFromSurvivorSpeciesId(survivorSpeciesId);
    zombie->show();
    marks.setSurvivorRestoreVisible(*zombie, true);
    // The survivor is put away last, once the zombie is already showing.
    stage.putAway(survivorSpeciesId);
    return true;
}

bool convertZombieToSurvivor(GlimmetCreatureStage& stage, const std::string& zombieSpeciesId,
                             const std::string& survivorSpeciesId, DesktopPoint at, GlimmetArtVariant artVariant) {
    ControllerPointer survivor = placeConverted(stage, survivorSpeciesId, at, artVariant);
    if (!survivor) {
        logLine(logComponent, "'" + survivorSpeciesId + "' could not be made; '" + zombieSpeciesId + "' stays out");
        return false;
    }
    survivor->show();
    // If the stage no longer has the zombie, this block is skipped, and the restore still counts
    // as made because the survivor is out.
    if (ControllerPointer zombie = stage.controller(zombieSpeciesId)) {
        SurvivorZombieHostCompanion& marks = SurvivorZombieHostCompanion::of(*zombie);
        marks.setSurvivorRestoreVisible(*zombie, false);
        // With the mark cleared, a later restore request on this zombie is skipped.
        marks.setConvertedFromSurvivorSpeciesId(std::nullopt);
        zombie->putAway();
    }
    return true;
}

}  // namespace glimmets::SurvivorZombieSwap
