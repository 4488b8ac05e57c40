/*
 * Turns a request from a survivor's or zombie's window into a swap on the roster's creature stage.
 * Each request first finds the partner species: for a survivor, from the conversion table; for a
 * zombie, from the mark its host companion keeps. It then looks up the stage and asks
 * SurvivorZombieSwap to swap at the requesting panel's origin, in that panel's current look. Every
 * early exit logs why and changes nothing; only a swap that succeeded is recorded in the activity
 * log.
 */
#include "Characters/SurvivorZombie/SurvivorZombieRequests.h"

#include "Characters/SurvivorZombie/SurvivorZombieActivityLog.h"
#include "Characters/SurvivorZombie/SurvivorZombieConversion.h"
#include "Characters/SurvivorZombie/SurvivorZombieHostCompanion.h"
#include "Characters/SurvivorZombie/SurvivorZombieSwap.h"
#include "Foundation/Log.h"
#include "Runtime/Core/GlimmetAppearanceContentView.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetCreatureStage.h"
#include "Runtime/World/GlimmetRoster.h"

#include <QWidget>

namespace glimmets::SurvivorZombieRequests {

namespace {

// Every log line from these requests is tagged with the roster's name.
constexpr std::string_view component = "GlimmetRoster";

GlimmetArtVariant artVariantOf(const GlimmetWindowController& controller) {
    // A content view that does not take appearances counts as the original look.
    const auto* view = dynamic_cast<const GlimmetAppearanceContentView*>(controller.contentView());
    return view ? view->artVariant() : GlimmetArtVariant::original;
}

}  // namespace

void requestSurvivorConversion(GlimmetRoster& roster, GlimmetWindowController& survivor) {
    // The position store id serves as the species id for the table lookup and the swap.
    const std::string survivorId = survivor.positionStoreId();
    const std::optional<std::string_view> zombieId = SurvivorZombieConversion::zombieSpeciesId(survivorId);
    if (!zombieId) {
        logLine(component, "survivor conversion skipped: '" + survivorId + "' has no zombie form");
        return;
    }
    // When the roster has no creature stage as its host, the request ends with only a log line.
    auto stage = roster.presentationHost<GlimmetCreatureStage>();
    if (!stage) {
        logLine(component, "survivor conversion skipped: no host for '" + survivorId + "'");
        return;
    }
    const std::string zombie(*zombieId);
    // The new form appears at this panel's origin, in this panel's look.
    if (!SurvivorZombieSwap::convertSurvivorToZombie(*stage, survivorId, zombie, survivor.panelFrame().origin(),
                                                     artVariantOf(survivor))) {
        logLine(component, "survivor conversion refused: '" + survivorId + "' stays");
        return;
    }
    SurvivorZombieActivityLog::record(SurvivorZombieActivityEvent::survivorConverted(survivorId, zombie));
    logLine(component, "survivor conversion: '" + survivorId + "' became '" + zombie + "'");
}

void requestSurvivorRestore(GlimmetRoster& roster, GlimmetWindowController& zombie) {
    const std::string zombieId = zombie.positionStoreId();
    // The mark is the survivor species id that a conversion stored on the zombie's companion; a
    // zombie with no companion or no mark cannot be restored.
    const auto* marks = zombie.companion<SurvivorZombieHostCompanion>();
    const std::optional<std::string> survivorId = marks ? marks->convertedFromSurvivorSpeciesId() : std::nullopt;
    if (!survivorId) {
        logLine(component, "survivor restore skipped: '" + zombieId + "' was not made from a survivor");
        return;
    }
    auto stage = roster.presentationHost<GlimmetCreatureStage>();
    if (!stage) {
        logLine(component, "survivor restore skipped: no host for '" + zombieId + "'");
        return;
    }
    if (!SurvivorZombieSwap::convertZombieToSurvivor(*stage, zombieId, *survivorId, zombie.panelFrame().origin(),
                                                     artVariantOf(zombie))) {
        logLine(component, "survivor restore refused: '" + zombieId + "' stays");
        return;
    }
    // Recorded only after the swap succeeded, zombie first and survivor second, so each event
    // lists the old form before the new one.
    SurvivorZombieActivityLog::record(SurvivorZombieActivityEvent::survivorRestored(zombieId, *survivorId));
    logLine(component, "survivor restore: '" + zombieId + "' became '" + *survivorId + "'");
}

}  // namespace glimmets::SurvivorZombieRequests
