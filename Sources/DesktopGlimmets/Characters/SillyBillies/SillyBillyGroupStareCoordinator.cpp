/*
 * Drives the goats' group stare as a roster coordinator. beginWorldInteractionPass resets the
 * per-pass flags. The first goat tick of a pass samples every goat, steps the engine once and
 * turns the starers it names, and each tick then answers whether its own goat was turned. samples
 * fills controllers_ and goats_ in step, so the same index finds a goat in both. Removal and
 * direct manipulation interrupt the engine for that goat, and dismiss starts it over.
 */
#include "SillyBillyGroupStareCoordinator.h"

#include "Characters/SillyBillies/SillyBillyFloorGoat.h"
#include "Runtime/Accessibility/GlimmetReducedMotionSnapshot.h"
#include "Runtime/World/GlimmetRoster.h"
#include "World/GlimmetRosterSlots.h"

#include <algorithm>

namespace glimmets {

namespace {

using Participant = GlimmetInteractionParticipant;


}  // namespace

SillyBillyGroupStareCoordinator::SillyBillyGroupStareCoordinator(ReducedMotion reducedMotion)
    : reducedMotion_(reducedMotion ? std::move(reducedMotion)
                                   : ReducedMotion([] { return GlimmetReducedMotionSnapshot::shared().isEnabled(); })) {}

void SillyBillyGroupStareCoordinator::installIn(GlimmetRoster& roster) {
    // Installing twice keeps the first coordinator; a new one reads the desktop's reduce-motion
    // setting.
    if (installed(roster)) return;
    roster.setCoordinator(GlimmetInteractionCoordinatorSlot::sillyBillyGroupStare,
                          std::make_shared<SillyBillyGroupStareCoordinator>());
}

SillyBillyGroupStareCoordinator* SillyBillyGroupStareCoordinator::installed(const GlimmetRoster& roster) {
    // Null when the slot is empty or holds another kind of coordinator.
    return dynamic_cast<SillyBillyGroupStareCoordinator*>(
        roster.coordinator(GlimmetInteractionCoordinatorSlot::sillyBillyGroupStare));
}

// Any floor goat is handled; ticks for other creatures return false at once.
bool SillyBillyGroupStareCoordinator::handles(const Participant& source) {
    return SillyBillyFloorGoat::of(source).has_value();
}

void SillyBillyGroupStareCoordinator::beginWorldInteractionPass(std::span<Participant* const>) {
    // Must run before the pass's ticks, or the engine would not advance and last pass's aimed list
    // would still answer.
    advancedThisPass_ = false;
    aimedThisPass_.clear();
}

bool SillyBillyGroupStareCoordinator::tick(const GlimmetInteractionContext& context, double deltaTime) {
    if (!handles(context.source)) return false;
    // Only the first goat's tick in a pass advances the engine, with that goat's deltaTime; later
    // ticks only read the result.
    if (!advancedThisPass_) {
        advancedThisPass_ = true;
        samples(context.participants);
        // A null result means there is nothing to aim this pass, so no goat reports a change.
        if (const SillyBillyGroupStare* stare = engine_.tick(goats_, deltaTime, reducedMotion_())) aim(stare->faces);
    }
    // Compares pointers against the turned controllers; a starer that was being dragged was
    // skipped in aim and answers false.
    return std::find(aimedThisPass_.begin(), aimedThisPass_.end(), &context.source) != aimedThisPass_.end();
}

void SillyBillyGroupStareCoordinator::samples(std::span<Participant* const> participants) {
    // controllers_ gets one entry per goat, in the same order as goats_, so aim maps a found goat
    // back by its index.
    controllers_.clear();
    std::size_t count = 0;
    for (Participant* participant : participants) {
        const auto goat = SillyBillyFloorGoat::of(*participant);
        if (!goat) continue;
        controllers_.push_back(participant);
        if (goats_.size() <= count) goats_.emplace_back();
        SillyBillyGroupStareGoat& sampled = goats_[count++];
        // Only the user's drag counts here; a magnet's hold does not.
        const bool dragged = participant->isUserDragging();
        sampled.id = SillyBillyGroupGag::goatID(participant->participantId());
        sampled.speciesID.assign(goat->speciesID());
        sampled.x = participant->panelFrame().midX();
        sampled.isIdle = goat->isIdle() && !dragged;
        // A dragged goat is reported as grabbed whatever its model's phase, so the engine never
        // counts it as idle or fainting.
        sampled.isGrabbed = dragged || goat->isGrabbed();
        sampled.isFainting = goat->isFainting() && !dragged;
    }
    // Drops the slots of goats that have left since the last pass.
    goats_.resize(count);
}

void SillyBillyGroupStareCoordinator::aim(const std::vector<SillyBillyGroupStareFace>& faces) {
    for (const SillyBillyGroupStareFace& face : faces) {
        const auto found = std::find_if(goats_.begin(), goats_.end(),
                                        [&](const SillyBillyGroupStareGoat& goat) { return goat.id == face.starerID; });
        if (found == goats_.end()) continue;
        Participant* controller = controllers_[static_cast<std::size_t>(found - goats_.begin())];
        // A goat the user starts dragging mid-stare is neither turned nor reported.
        if (controller->isUserDragging()) continue;
        if (const auto goat = SillyBillyFloorGoat::of(*controller)) goat->face(face.horizontalDirection);
        aimedThisPass_.push_back(controller);
    }
}

void SillyBillyGroupStareCoordinator::participantRemoved(const Participant& participant) {
    engine_.interrupt(SillyBillyGroupGag::goatID(participant.participantId()));
}

void SillyBillyGroupStareCoordinator::participantBeganDirectManipulation(Participant& participant) {
    // Grabbing a goat interrupts its stare just as removing it does.
    participantRemoved(participant);
}

void SillyBillyGroupStareCoordinator::dismiss() {
    // A fresh engine drops every stare in progress; the sample buffers are kept and refilled on
    // the next pass.
    engine_ = SillyBillyGroupStareEngine();
    advancedThisPass_ = false;
    aimedThisPass_.clear();
}

}  // namespace glimmets
