/*
 * Wires the circus acts into a roster. installIn fills the roster's cannon payload, cannon carry
 * and prank coordinator slots and its cannon load and balloon return release captures, creating
 * only what its lookups report missing. The attach and menu functions then add hooks to single
 * windows. The cannon payload and carry coordinators are made as a pair that share one payload
 * object, and the carry reaches the prank coordinator through a callback. The companions and
 * lambdas hold the roster by reference and look coordinators up on every call rather than storing
 * them, so whatever sits in a slot at that moment is the one used.
 */
#include "Interactions/Circus/CircusJointActs.h"

#include "Characters/Balloon/ClownBalloonRelease.h"
#include "Characters/Circus/CannonLoadRules.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "Interactions/Circus/CannonPayloadInteractionCoordinator.h"
#include "Interactions/Circus/ClownBalloonCoordinator.h"
#include "Interactions/Circus/ClownCannonCarryInteractionCoordinator.h"
#include "Interactions/Circus/ClownPrankInteractionCoordinator.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetHostCompanion.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetCreatureStage.h"
#include "Runtime/World/GlimmetRoster.h"
#include "World/GlimmetRosterSlots.h"

#include <QMenu>

namespace glimmets {

namespace {

using Participant = GlimmetInteractionParticipant;
using Slot = GlimmetInteractionCoordinatorSlot;

// Strips ownership from the roster's live list so coordinators can take a span of raw pointers.
// The pointers are only as good as the live list's entries, so the result is used within the same
// call.
std::vector<Participant*> raw(const GlimmetRoster::ParticipantList& live) {
    std::vector<Participant*> participants;
    participants.reserve(live.size());
    for (const auto& p : live) participants.push_back(p.get());
    return participants;
}

// Host companion on a cannon window: takesClick reports true only when a cannon payload
// coordinator exists and actually fires a loaded cannon.
class CannonClickCompanion final : public GlimmetHostCompanion {
public:
    explicit CannonClickCompanion(GlimmetRoster& roster) : roster_(roster) {}
    bool takesClick(GlimmetWindowController& cannon) override {
        // Looked up on every click rather than stored, so a coordinator installed or replaced
        // after attaching is the one asked.
        CannonPayloadInteractionCoordinator* loads = CircusJointActs::cannonPayload(roster_);
        return loads && loads->tryFireLoadedCannon(cannon);
    }

private:
    GlimmetRoster& roster_;
};

// Host companion on a clown window. It forwards each view sync to the balloon release check and
// each put-away to forget, so a clown that comes back counts its next release afresh. Both do
// nothing while no balloon coordinator is registered.
class ClownBalloonCompanion final : public GlimmetHostCompanion {
public:
    explicit ClownBalloonCompanion(GlimmetRoster& roster) : roster_(roster) {}
    void hostDidSyncView(GlimmetWindowController& clown) override {
        if (ClownBalloonCoordinator* balloons = CircusJointActs::clownBalloonReturn(roster_)) balloons->process(clown);
    }
    void hostDidPutAway(GlimmetWindowController& clown) override {
        if (ClownBalloonCoordinator* balloons = CircusJointActs::clownBalloonReturn(roster_)) balloons->forget(clown);
    }

private:
    GlimmetRoster& roster_;
};

}  // namespace

namespace CircusJointActs {

// Yields null both for an empty slot and for a slot holding another coordinator type. installIn
// relies on that null to decide what to create.
CannonPayloadInteractionCoordinator* cannonPayload(const GlimmetRoster& roster) {
    return dynamic_cast<CannonPayloadInteractionCoordinator*>(roster.coordinator(Slot::cannonPayload));
}

ClownCannonCarryInteractionCoordinator* clownCannonCarry(const GlimmetRoster& roster) {
    return dynamic_cast<ClownCannonCarryInteractionCoordinator*>(roster.coordinator(Slot::clownCannonCarry));
}

ClownPrankInteractionCoordinator* clownPrank(const GlimmetRoster& roster) {
    return dynamic_cast<ClownPrankInteractionCoordinator*>(roster.coordinator(Slot::clownPrank));
}

ClownBalloonCoordinator* clownBalloonReturn(const GlimmetRoster& roster) {
    // The release capture owns it; the roster's weak host slot finds it again.
    return roster.presentationHost<ClownBalloonCoordinator>().get();
}

// Each group is created only when its lookup comes back null, so a second call with everything
// present changes nothing. If only one of the cannon pair is present, a fresh pair replaces both
// and the cannon load capture is set again with them.
void installIn(GlimmetRoster& roster) {
    // The carry hands its sea lion to this very cannon coordinator, so the two are installed together.
    if (!cannonPayload(roster) || !clownCannonCarry(roster)) {
        auto loads = std::make_shared<CannonPayloadInteractionCoordinator>();
        auto carry = std::make_shared<ClownCannonCarryInteractionCoordinator>(loads);
        // The prank coordinator is looked up each time the carry calls this, not now, because the
        // prank slot is filled only further down. The lambda holds the roster by reference, so the
        // roster has to outlive the carry.
        carry->yieldHideBehindForClown = [&roster](Participant& clown) {
            if (ClownPrankInteractionCoordinator* pranks = clownPrank(roster)) pranks->yieldClownToCannonCarry(clown);
        };
        roster.setCoordinator(Slot::cannonPayload, loads);
        roster.setCoordinator(Slot::clownCannonCarry, carry);
        roster.setReleaseCapture(GlimmetReleaseCaptureSlot::cannonLoad,
                                 [&roster](Participant& released, const GlimmetRoster::ParticipantList& live) {
                                     // Reads the slot at release time instead of capturing loads,
                                     // so the capture follows whichever payload coordinator is
                                     // installed then.
                                     CannonPayloadInteractionCoordinator* current = cannonPayload(roster);
                                     // Declines before building the participant list unless the
                                     // released creature is an eligible payload species, can be
                                     // loaded right now, and has a behavior that supports
                                     // interaction control.
                                     if (!current || !CannonLoadCatch::isEligiblePayloadSpecies(released.positionStoreId()) ||
                                         !GlimmetCannonPayloadAdapter::canLoadNow(released.positionStoreId()) ||
                                         !dynamic_cast<GlimmetInteractionControlled*>(&released.behavior())) {
                                         return GlimmetReleaseCaptureOutcome::declined;
                                     }
                                     const std::vector<Participant*> participants = raw(live);
                                     return current->tryLoadOnUserRelease(released, participants)
                                                ? GlimmetReleaseCaptureOutcome::taken
                                                : GlimmetReleaseCaptureOutcome::declined;
                                 });
    }
    // The prank coordinator does not depend on the cannon pair and is installed on its own; the
    // carry reaches it only through the callback above.
    if (!clownPrank(roster)) roster.setCoordinator(Slot::clownPrank, std::make_shared<ClownPrankInteractionCoordinator>());
    if (!clownBalloonReturn(roster)) {
        // The host lookup runs on every release check, so it uses whatever creature stage is the
        // roster's presentation host at that moment.
        auto balloons = std::make_shared<ClownBalloonCoordinator>(
            [&roster] { return ClownBalloonRelease::over(roster.presentationHost<GlimmetCreatureStage>()); });
        roster.setPresentationHost<ClownBalloonCoordinator>(balloons);
        roster.setReleaseCapture(GlimmetReleaseCaptureSlot::clownBalloonReturn,
                                 [balloons](Participant& released, const GlimmetRoster::ParticipantList& live) {
                                     const std::vector<Participant*> participants = raw(live);
                                     return balloons->tryReturnOnUserRelease(released, participants)
                                                ? GlimmetReleaseCaptureOutcome::taken
                                                : GlimmetReleaseCaptureOutcome::declined;
                                 });
    }
}

void attachToCannon(GlimmetWindowController& cannon, GlimmetRoster& roster) {
    cannon.addCompanion(std::make_unique<CannonClickCompanion>(roster));
}

void attachToClown(GlimmetWindowController& clown, GlimmetRoster& roster) {
    clown.addCompanion(std::make_unique<ClownBalloonCompanion>(roster));
}

// Adds the command only when the carry says a launch could start now. The command looks the carry
// up again when chosen, because the roster may have changed since the menu was built.
// requestClownLaunch only queues the request for the next pass.
void appendSeaLionMenu(QMenu& menu, GlimmetWindowController& seaLion, GlimmetRoster& roster) {
    ClownCannonCarryInteractionCoordinator* carry = clownCannonCarry(roster);
    if (!carry) return;
    const std::vector<Participant*> participants = raw(roster.interactionParticipants());
    if (!carry->canOfferClownLaunch(seaLion, participants)) return;
    GlimmetContextMenu::addCommand(menu, QStringLiteral("Clown Launch"), seaLion,
                                   [&roster](GlimmetWindowController& target, const QAction*) {
                                       if (auto* current = clownCannonCarry(roster)) current->requestClownLaunch(target);
                                   });
}

}  // namespace CircusJointActs

}  // namespace glimmets
