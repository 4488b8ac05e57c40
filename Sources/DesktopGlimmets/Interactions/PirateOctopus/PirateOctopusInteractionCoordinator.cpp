/*
 * Runs short pair scenes between a Pirate and the nearest Octopus, ticked with the Pirate as
 * source. Each tick finds the closest visible Octopus, checks that both are free and not flying,
 * then either advances the running scene or starts a new one when the pair is close, off cooldown
 * and not in quiet mode. Scenes rotate through hat theft, map theft and sword tug. The pair is
 * held through roster handles, and the current scene and its elapsed time are shared by tick,
 * drive and finishCurrent. Ending a scene for any reason notifies both models and restarts the
 * cooldown.
 */
#include "Interactions/PirateOctopus/PirateOctopusInteractionCoordinator.h"

#include "Characters/Octopus/OctopusModel.h"
#include "Characters/Pirate/PirateModel.h"
#include "Hosting/GlimmetSettings.h"
#include "Motion/GlimmetInteractionGeometry.h"
#include "Runtime/Interaction/GlimmetCoordinatorInstall.h"
#include "Runtime/Interaction/GlimmetExactModel.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "World/GlimmetRosterSlots.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

using Participant = GlimmetInteractionParticipant;

PirateModel* pirateOf(const Participant& p) { return exactModel<PirateModel>(p); }
OctopusModel* octopusOf(const Participant& p) { return exactModel<OctopusModel>(p); }

// A creature counts as free only when its panel is shown, the user is not dragging it and no other
// creature holds it.
bool isFree(const Participant& p) { return p.isPanelVisible() && !p.isUserDragging() && !p.isHeldByAnotherCreature(); }

double distance(const Participant& a, const Participant& b) {
    return GlimmetInteractionGeometry::centerDistance(a.panelFrame(), b.panelFrame());
}

// The visible Octopus nearest the Pirate within the search radius (the earlier one on a tie). Walks the
// list itself so that the pass allocates nothing.
Participant* nearestOctopus(const Participant& pirate, std::span<Participant* const> participants, double within) {
    // nearestDistance is read only after nearest is set, so its starting value never matters.
    Participant* nearest = nullptr;
    double nearestDistance = 0;
    const DesktopRect from = pirate.panelFrame();
    // x + w/2 is the centre for either sign of the width; cheaper than midX on the pass over everyone.
    const double fromCentreX = from.x + from.width * 0.5;
    for (Participant* p : participants) {
        if (!p || p == &pirate || !p->isPanelVisible()) continue;
        const DesktopRect to = p->panelFrame();
        // Most creatures are farther apart sideways alone.
        if (std::abs(to.x + to.width * 0.5 - fromCentreX) > within) continue;
        const double d = GlimmetInteractionGeometry::centerDistance(from, to);
        // Non-finite distances are skipped, so a malformed frame never wins.
        if (!std::isfinite(d) || d > within || !octopusOf(*p)) continue;
        // The strict comparison keeps the earlier participant when two are equally near.
        if (!nearest || d < nearestDistance) {
            nearest = p;
            nearestDistance = d;
        }
    }
    return nearest;
}

GlimmetActivityMode hostActivityMode(const Participant& p) {
    // A participant not hosted by a window controller counts as normal mode, so it never blocks a
    // start for being quiet.
    const auto* host = dynamic_cast<const GlimmetWindowController*>(&p);
    return host ? host->environment().settings().activityMode() : GlimmetActivityMode::normal;
}

}  // namespace

// With no source given, the mode is read from the Pirate's own window settings.
PirateOctopusInteractionCoordinator::PirateOctopusInteractionCoordinator(ActivityModeSource activityMode)
    : activityMode_(activityMode ? std::move(activityMode) : ActivityModeSource(&hostActivityMode)) {}

void PirateOctopusInteractionCoordinator::installIn(GlimmetRoster& roster) {
    GlimmetCoordinatorInstall::installIn<PirateOctopusInteractionCoordinator>(roster, GlimmetInteractionCoordinatorSlot::pirateOctopus);
}

PirateOctopusInteractionCoordinator* PirateOctopusInteractionCoordinator::installed(const GlimmetRoster& roster) {
    return GlimmetCoordinatorInstall::installed<PirateOctopusInteractionCoordinator>(roster, GlimmetInteractionCoordinatorSlot::pirateOctopus);
}

bool PirateOctopusInteractionCoordinator::handles(const Participant& source) { return pirateOf(source) != nullptr; }

bool PirateOctopusInteractionCoordinator::tick(const GlimmetInteractionContext& context, double deltaTime) {
    Participant& pirateHost = context.source;
    PirateModel* pirate = pirateOf(pirateHost);
    // A non-Pirate source drops the pair bookkeeping and returns false. Models are not notified
    // and the cooldown is left untouched.
    if (!pirate) {
        interaction_ = Interaction::none;
        interactionElapsed_ = 0;
        activePirate_ = {};
        activeOctopus_ = {};
        return false;
    }
    // The search uses resetDistance rather than maximumDistance, so a running pair stays found
    // until it drifts past the reset range.
    Participant* octopusHost = nearestOctopus(pirateHost, context.participants, resetDistance);
    OctopusModel* octopus = octopusHost ? octopusOf(*octopusHost) : nullptr;
    const bool eligible = isFree(pirateHost) && pirate->state() != PirateState::flying && octopus &&
                          isFree(*octopusHost) && octopus->state() != OctopusState::flying;
    // finishCurrent runs even when nothing is active, and it resets the cooldown. So the countdown
    // below only makes progress while an eligible pair stays in place.
    if (!eligible) {
        finishCurrent(false);
        return true;
    }
    const double d = distance(pirateHost, *octopusHost);
    // Signed horizontal offset, positive when the Octopus is to the right. The Pirate gets it as
    // is and the Octopus gets it negated, so each faces the other.
    const double towardOctopus = octopusHost->panelFrame().midX() - pirateHost.panelFrame().midX();
    if (interaction_ != Interaction::none) {
        // A scene is tied to one exact pair. If a different Octopus becomes nearest, or the pair
        // moves past resetDistance, the scene ends unsuccessfully.
        if (activePirate_.get() != &pirateHost || activeOctopus_.get() != octopusHost || d > resetDistance) {
            finishCurrent(false);
            return true;
        }
        // A stalled frame advances the scene by at most 0.05 s, so a 0.3 s hitch counts as 0.05. A
        // negative delta counts as zero.
        interactionElapsed_ += std::clamp(deltaTime, 0.0, 0.05);
        drive(*pirate, *octopus, towardOctopus);
        return true;
    }
    // The cooldown only counts down while idle, and never drops below zero.
    cooldownRemaining_ = std::max(0.0, cooldownRemaining_ - std::max(0.0, deltaTime));
    if (d > maximumDistance || cooldownRemaining_ > 0 || activityMode_(pirateHost) == GlimmetActivityMode::quiet) {
        return false;
    }
    start(pirateHost, *octopusHost, towardOctopus);
    return true;
}

void PirateOctopusInteractionCoordinator::start(Participant& pirateHost, Participant& octopusHost, double f) {
    PirateModel& pirate = *pirateOf(pirateHost);
    OctopusModel& octopus = *octopusOf(octopusHost);
    activePirate_ = pirateHost.handle();
    activeOctopus_ = octopusHost.handle();
    interactionElapsed_ = 0;
    // Rotates by start count: the first start is hat theft, the second map theft, the third sword
    // tug, and the fourth hat theft again.
    switch (sequenceIndex_ % 3) {
    case 0:
        interaction_ = Interaction::hatTheft;
        pirate.beginHatTheftReaction(f);
        octopus.beginTentacleReach(-f);
        break;
    case 1:
        interaction_ = Interaction::mapTheft;
        pirate.beginMapTheftReaction(f);
        octopus.beginTentacleReach(-f);
        break;
    default:
        interaction_ = Interaction::swordTug;
        pirate.beginSwordTug(f);
        octopus.beginSwordTug(-f);
        break;
    }
    ++sequenceIndex_;
}

// Every call is repeated on each tick of its window: a model that was busy for a moment joins in late.
void PirateOctopusInteractionCoordinator::drive(PirateModel& pirate, OctopusModel& octopus, double f) {
    const double t = interactionElapsed_;
    // The sword tug has no success ending. Reaching its duration always finishes with false.
    if (interaction_ == Interaction::swordTug) {
        if (t >= swordTugDuration) {
            finishCurrent(false);
            return;
        }
        pirate.beginSwordTug(f);
        octopus.beginSwordTug(-f);
        return;
    }
    const bool hat = interaction_ == Interaction::hatTheft;
    const double snatchEnd = hat ? hatSnatchEnd : mapSnatchEnd;
    const double end = hat ? hatTheftDuration : mapTheftDuration;
    // Theft phases by elapsed time: the Octopus reaches, then steals and flees with the Pirate
    // reacting, then the Pirate chases while the Octopus teases, and finally the scene finishes
    // successfully.
    if (t < reachEnd) {
        octopus.beginTentacleReach(-f);
    } else if (t < snatchEnd) {
        if (hat) {
            pirate.beginHatTheftReaction(f);
            octopus.stealHat(-f);
        } else {
            pirate.beginMapTheftReaction(f);
            octopus.stealMap(-f);
        }
        octopus.beginFlee(f);
    } else if (t < end) {
        pirate.beginChase(f);
        octopus.tease(-f);
        octopus.beginFlee(f);
    } else {
        finishCurrent(true);
    }
}

void PirateOctopusInteractionCoordinator::participantRemoved(const Participant& participant) {
    // With no scene running, removal needs no cleanup and the cooldown is left as is.
    if (interaction_ == Interaction::none) return;
    if (activePirate_.get() == &participant || activeOctopus_.get() == &participant) finishCurrent(false);
}

void PirateOctopusInteractionCoordinator::finishCurrent(bool success) {
    // A handle yields nothing once its creature is gone, so only surviving models are notified.
    // The Pirate gets success and the Octopus its negation.
    if (Participant* p = activePirate_.get()) {
        if (PirateModel* pirate = pirateOf(*p)) pirate->endPairInteraction(success);
    }
    if (Participant* o = activeOctopus_.get()) {
        if (OctopusModel* octopus = octopusOf(*o)) octopus->endPairInteraction(!success);
    }
    interaction_ = Interaction::none;
    interactionElapsed_ = 0;
    activePirate_ = {};
    activeOctopus_ = {};
    // Every ending restarts the full cooldown, whatever the outcome.
    cooldownRemaining_ = cooldownDuration;
}

}  // namespace glimmets
