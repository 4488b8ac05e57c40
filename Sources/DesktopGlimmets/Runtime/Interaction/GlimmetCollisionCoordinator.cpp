/*
 * Resolves overlaps between the ticked creature and every other creature in play by moving only
 * the ticked one, sweeping up to a pass count from the contact work until a sweep changes nothing.
 * Horizontal contacts also bounce an airborne source and, through the stack coordinator, detach
 * both creatures from their supports and knock off their riders.
 */
#include "Runtime/Interaction/GlimmetCollisionCoordinator.h"

#include "Hosting/GlimmetBehavior.h"
#include "Motion/GlimmetContactGeometry.h"
#include "Runtime/Interaction/GlimmetStackCoordinator.h"

#include <vector>

namespace glimmets {

namespace {

// Out of play means hidden, dragged by the user, or held or carried by another creature; such
// creatures neither move nor get pushed against.
bool isOutOfPlay(const GlimmetInteractionParticipant& p) {
    return !p.isPanelVisible() || p.isUserDragging() || p.isHeldByAnotherCreature() || p.isCarriedByAnotherCreature();
}

}  // namespace

bool GlimmetCollisionCoordinator::handles(const GlimmetInteractionParticipant& source) {
    // Unlike isOutOfPlay this does not exclude a carried creature; tick then returns false for it
    // at once.
    return source.isPanelVisible() && !source.isUserDragging() && !source.isHeldByAnotherCreature();
}

bool GlimmetCollisionCoordinator::knockOffItsSupport(GlimmetInteractionParticipant& creature, DesktopPoint impulse) {
    // Changes nothing and returns false when there is no link to break or the creature is being
    // dragged or held.
    if (!stack_.hasLink(creature) || creature.isUserDragging() || creature.isHeldByAnotherCreature()) return false;
    stack_.removeLink(creature);
    creature.behavior().applyContactImpulse(impulse);
    return true;
}

bool GlimmetCollisionCoordinator::tick(const GlimmetInteractionContext& context, double) {
    auto& source = context.source;
    if (isOutOfPlay(source)) return false;
    std::vector<GlimmetInteractionParticipant*> others;
    for (auto* p : context.participants) {
        if (p != &source && !isOutOfPlay(*p)) others.push_back(p);
    }
    if (others.empty()) return false;

    // The pass count depends on how many others are in play, and the loop may stop sooner.
    const int passes = GlimmetContactWork::separationPasses(static_cast<int>(others.size()));
    bool changedAny = false;
    for (int pass = 0; pass < passes; ++pass) {
        bool changedThisSweep = false;
        for (auto* other : others) {
            const DesktopRect before = source.panelFrame();
            const auto r = GlimmetContactGeometry::resolution(source.contactFrame(), other->contactFrame());
            if (!r) continue;
            if (r->translation != DesktopPoint{}) source.nudgeFrame(r->translation);
            // Compared with the frame from before the nudge, so a translation that leaves the
            // frame where it was counts as no move.
            const bool moved = source.panelFrame() != before;
            bool pairChanged = moved;
            if (r->axis == GlimmetContactAxis::horizontal) {
                if (source.behavior().isAirborne()) {
                    source.behavior().applyContactImpulse(GlimmetContactReaction::bounceVelocity(
                        source.lastSimulationVelocity(), r->axis, GlimmetContactReaction::restitution,
                        GlimmetContactReaction::minBounceSpeed));
                    pairChanged = true;
                }
                const DesktopPoint impulse = GlimmetContactReaction::knockVelocity(
                    r->translation, GlimmetContactReaction::knockSpeed, GlimmetContactReaction::knockLift);
                // Both creatures get the same impulse, derived from the source's translation.
                pairChanged = knockOffItsSupport(source, impulse) || pairChanged;
                pairChanged = knockOffItsSupport(*other, impulse) || pairChanged;
                const bool sourceRiders = stack_.knockRiders(source, impulse);
                const bool otherRiders = stack_.knockRiders(*other, impulse);
                pairChanged = pairChanged || sourceRiders || otherRiders;
            }
            if (pairChanged) changedThisSweep = changedAny = true;
        }
        // Stops as soon as a whole sweep leaves every pair unchanged.
        if (!changedThisSweep) break;
    }
    return changedAny;
}

}  // namespace glimmets
