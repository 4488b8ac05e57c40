/*
 * Stands in as the hunt's interaction coordinator for Monkey hosts. beginWorldInteractionPass
 * starts a tree search for every visible, undragged, idle Monkey that has no banana and no hunt,
 * as long as grantsTree is set. Each tick reads the Monkey's hunt phase and does one step of it.
 * The step either moves the panel toward the tree, the edge foot position or the perch or floor
 * origin, at the tuning's walk or climb speed times speedScale, or calls the model's next begin…
 * method once the tuning's radius or slop is met. Across ticks, that carries the phases in order
 * from seeking the tree to climbing down. tick returns false only when there is no hunt, and while
 * eating when no interrupt is pending.
 */
#pragma once

// A stand-in for the act that drives the Monkey's banana hunt: one tree at a fixed place on the floor,
// granted to every idle Monkey without a banana, and the hunt's tick per phase (walk to the tree, pick,
// carry the banana to the nearer top corner, climb, perch, eat, take up a click, sulk, climb down),
// moving the Monkey's panel with the speeds and radii of its tuning on the given visible frame.

#include "Characters/Monkey/MonkeyModel.h"
#include "Characters/Monkey/MonkeyPerchGeometry.h"
#include "Hosting/GlimmetHostTick.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace glimmets::monkeytest {

struct MonkeyHuntTestDriver final : GlimmetInteractionCoordinator {
    // The tree identity handed to beginSeekingTree and passed on through the phases.
    std::string treeId = "tree-1";
    // Horizontal middle of the tree; the walk ends once the panel's midX is within the tuning's
    // pickupRadius of it.
    double treeMidX = 0;
    // Used both to pick the perch corner and to lay out the perch and floor origins.
    DesktopRect visibleFrame;
    // Cleared to stop new hunts from starting; a hunt already under way still runs to its end.
    bool grantsTree = true;
    // Walks and climbs this many times faster than the tuning, so that a test need not wait for them.
    double speedScale = 1;
    // Counts every tick call in every phase, so a failing test can report how far the driver got.
    int ticks = 0;

    MonkeyHuntTestDriver(double treeMidX, DesktopRect visibleFrame) : treeMidX(treeMidX), visibleFrame(visibleFrame) {}

    // Null for any participant whose behaviour is not a MonkeyModel.
    static MonkeyModel* monkeyOf(const GlimmetInteractionParticipant& p) {
        return dynamic_cast<MonkeyModel*>(&p.behavior());
    }
    // Built from the visible frame, the panel's current size and the perch geometry's insets, so
    // it follows the panel if its size changes.
    MonkeyPerchLayout layoutFor(const GlimmetInteractionParticipant& p) const {
        return {visibleFrame, p.panelFrame().size(), MonkeyPerchGeometry::edgeInset, MonkeyPerchGeometry::topInset};
    }

    // tick dereferences monkeyOf without a check, which depends on this returning true only for
    // Monkeys.
    bool handles(const GlimmetInteractionParticipant& source) override { return monkeyOf(source) != nullptr; }
    void beginWorldInteractionPass(std::span<GlimmetInteractionParticipant* const> participants) override {
        for (GlimmetInteractionParticipant* p : participants) {
            MonkeyModel* monkey = monkeyOf(*p);
            if (!monkey || !grantsTree || !p->isPanelVisible() || p->isUserDragging()) continue;
            if (monkey->state() == MonkeyState::idle && monkey->huntPhase().kind == MonkeyHuntPhase::Kind::none &&
                !monkey->hasBanana()) {
                monkey->beginSeekingTree(treeId);
            }
        }
    }

    bool tick(const GlimmetInteractionContext& context, double deltaTime) override {
        ++ticks;
        GlimmetInteractionParticipant& p = context.source;
        MonkeyModel& monkey = *monkeyOf(p);
        const MonkeyTuning& tuning = monkey.tuning();
        // Movement uses the clamped step, while the pick beat and the reaction further down are
        // advanced with the raw deltaTime.
        const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
        const DesktopRect frame = p.panelFrame();
        using Kind = MonkeyHuntPhase::Kind;
        const MonkeyHuntPhase phase = monkey.huntPhase();
        const MonkeyPerchCorner corner = phase.corner;
        // +1 for the top right corner, -1 for any other corner; used only as a facing direction.
        const double outward = corner == MonkeyPerchCorner::topRight ? 1 : -1;
        switch (phase.kind) {
        case Kind::none: return false;
        case Kind::seekingTree: monkey.beginWalkingToTree(phase.treeId); return true;
        case Kind::walkingToTree: {
            const double dx = treeMidX - frame.midX();
            // A gap of 0.001 or less leaves the facing as it is, so a zero dx never flips it.
            if (std::abs(dx) > 0.001) monkey.faceToward(dx);
            if (std::abs(dx) <= tuning.pickupRadius) monkey.beginPickingBanana(phase.treeId);
            else p.nudgeFrame({std::copysign(std::min(std::abs(dx), dt * tuning.walkSpeed * speedScale), dx), 0});
            return true;
        }
        case Kind::pickingBanana:
            // Only when the pick beat reports completion does the journey start, toward the corner
            // selectCorner picks for the panel's current midX.
            if (monkey.advancePickBeat(deltaTime)) {
                monkey.beginSnackJourney(
                    MonkeyPerchGeometry::selectCorner(frame.midX(), visibleFrame, MonkeyPerchCorner::topLeft));
            }
            return true;
        case Kind::walkingToEdge: {
            monkey.faceToward(outward);
            const double target = MonkeyPerchGeometry::edgeFeetX(corner, layoutFor(p));
            const double dx = target - frame.midX();
            // Arrival needs to come only within edgeArrivalRadius; the climb then starts from
            // wherever the feet are.
            if (std::abs(dx) <= tuning.edgeArrivalRadius) monkey.beginClimbing(corner);
            else p.nudgeFrame({std::copysign(std::min(std::abs(dx), dt * tuning.walkSpeed * speedScale), dx), 0});
            return true;
        }
        case Kind::climbing:
        case Kind::descending: {
            monkey.faceToward(outward);
            const bool down = phase.kind == Kind::descending;
            const MonkeyPerchLayout layout = layoutFor(p);
            // The corner's origin, on the perch or on the floor as down says, is clamped so that
            // the whole panel stays inside the visible frame.
            const DesktopPoint target = MonkeyPerchGeometry::clampedPanelOrigin(
                MonkeyPerchGeometry::panelOrigin(corner, layout, down), layout.panelSize, visibleFrame);
            // y grows upward here: a climb is done once minY is at or above the target less the
            // slop, and a descent once it is at or below the target plus the slop.
            const bool arrived = down ? frame.minY() <= target.y + tuning.perchArrivalSlop
                                      : frame.minY() >= target.y - tuning.perchArrivalSlop;
            if (arrived) {
                if (down) monkey.finishDescentRecovery();
                else monkey.beginPerching(corner);
                // Snapping to the exact target after the phase change removes whatever the slop
                // let through.
                p.setPanelOrigin(target);
            } else {
                // Capped at the remaining vertical gap, so a step never passes the target.
                const double step = std::min(std::abs(target.y - frame.minY()), dt * tuning.climbSpeed * speedScale);
                p.setPanelOrigin({frame.x, frame.minY() + (down ? -step : step)});
            }
            return true;
        }
        // Perching needs no movement, so it turns straight into eating in the same tick.
        case Kind::perching: monkey.beginEating(corner); return true;
        case Kind::eating:
            // Returns false on each eating tick until a click asks for the banana; the request is
            // then consumed in that one tick.
            if (!monkey.bananaInterruptRequested()) return false;
            monkey.consumeBananaInterruptIfNeeded();
            return true;
        case Kind::reacting: monkey.advanceReaction(deltaTime); return true;
        case Kind::awaitingDescent: monkey.beginDescending(corner); return true;
        }
        return false;
    }

    // The driver keeps no per-participant state, so a removal has nothing to clear.
    void participantRemoved(const GlimmetInteractionParticipant&) override {}
    void participantBeganDirectManipulation(GlimmetInteractionParticipant&) override {}
    void dismiss() override {}
};

}  // namespace glimmets::monkeytest
