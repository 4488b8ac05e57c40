/*
 * Runs the host side of a mouse-down, whether it comes from the content view or the grab pointer's
 * shield. Begin and release bracket shared per-drag state: isUserDragging_,
 * windowListPausedForThisDrag_, lastDragFacingScreenPoint_ and dragOffset_. Each move keeps the
 * press point's offset from the panel origin. At each stage the companions are asked first, and
 * one that takes the slide, release or click ends the host's handling. An untaken release goes, in
 * order, to the roster's capture offer, then a gentle Dock drop, then a throw, or a throwless
 * placement when free placement is on.
 */
#include "GlimmetWindowController.h"

#include "GlimmetPanel.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetClickReacting.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "Hosting/GlimmetPlayfieldStep.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Interaction/GlimmetGrabPointer.h"
#include "Runtime/WindowPhysics/MacWindowObservationService.h"
#include "Sensing/DockExitPlanner.h"

#include <algorithm>
#include <cmath>

// The host's half of a mouse-down's road: drag begin, drag moves (from the view or from the grab
// pointer's shield), the release with its captures and throw, and a click without a drag.

namespace glimmets {

// MARK: Begin

void GlimmetWindowController::glimmetViewDidBeginDrag(GlimmetContentView&, DesktopPoint point) { beginUserDrag(point); }

// Companions are asked about a slide before anything is grabbed. The sampling pause and hidden
// pointer apply in both paths. Grab, view sync and throw-pose warming happen only for a real grab
// outside photo pause.
void GlimmetWindowController::beginUserDrag(DesktopPoint point) {
    // A creature holding a window edge slides along it instead: a drag all the same (pointer hidden,
    // sampling paused), but the creature is neither grabbed nor moved here.
    const bool slides = std::any_of(companions_.begin(), companions_.end(),
                                    [&](const auto& c) { return c->beginsDragSlide(*this, point); });
    // any_of stops at the first companion that accepts, so later companions are not offered the
    // slide. hostWillBeginDrag is sent only when no companion takes it.
    if (!slides) forEachCompanion([&](GlimmetHostCompanion& c) { c.hostWillBeginDrag(*this); });
    isUserDragging_ = true;
    takeDragSamplingPause();
    // Cleared before constrainUserDrag so the drag's playfield floor is computed as off the Dock.
    // dockExitFloorMinY reads this flag and rewrites it.
    dockExitOnDock_ = false;
    // Seeds the facing reference so the first move measures horizontal travel from the press
    // point.
    lastDragFacingScreenPoint_ = point;
    if (environment_.grabPointer) environment_.grabPointer->hideForUserDrag(shared_from_this());
    if (slides) {
        if (environment_.roster.participantBeganDirectManipulation) {
            environment_.roster.participantBeganDirectManipulation(*this);
        }
        return;
    }
    if (!photoMode_.isPaused()) {
        behavior_->grab();
        forEachCompanion([&](GlimmetHostCompanion& c) { c.hostDidGrab(*this); });
        syncViewFromBehavior();
        if (environment_.warmThrowPoseForImminentThrow) environment_.warmThrowPoseForImminentThrow(positionStoreId_);
    }
    if (environment_.roster.participantBeganDirectManipulation) {
        environment_.roster.participantBeganDirectManipulation(*this);
    }
    // Example: the panel origin is constrained to (280,180) and the press is at (300,200), so
    // dragOffset_ is (20,20). A later move to (350,210) then asks for origin (330,190).
    const DesktopSize preferred = preferredSize();
    const DesktopRect frame = panel_->frame();
    const DesktopPoint origin = constrainUserDrag({frame.x, frame.y}, scaledSize(preferred));
    dragOffset_ = point - origin;
    // Called only for its side effect of updating activeScreen_ to the screen under the press.
    screenContaining(point);
    applyFrame(origin, preferred);
}

// The flag makes the add happen once per drag, so it stays paired with the single remove in
// endDragSamplingPause.
void GlimmetWindowController::takeDragSamplingPause() {
    if (windowListPausedForThisDrag_ || !environment_.windowObservation) return;
    windowListPausedForThisDrag_ = true;
    environment_.windowObservation->addUserDragSamplingPause();
}

void GlimmetWindowController::endDragSamplingPause() {
    if (!windowListPausedForThisDrag_) return;
    windowListPausedForThisDrag_ = false;
    if (environment_.windowObservation) environment_.windowObservation->removeUserDragSamplingPause();
}

void GlimmetWindowController::endGrabPointerHold() {
    if (environment_.grabPointer) environment_.grabPointer->restoreAfterUserDrag(*this);
}

// MARK: Move

void GlimmetWindowController::glimmetViewDidDragTo(GlimmetContentView&, DesktopPoint point) { continueUserDrag(point); }

void GlimmetWindowController::grabPointerShieldDidDrag(DesktopPoint point) { continueUserDrag(point); }

// A companion that advances its slide consumes the move entirely: no facing, frame write, cursor
// reassertion or hostDidDragMove.
void GlimmetWindowController::continueUserDrag(DesktopPoint point) {
    for (const auto& c : companions_) {
        if (c->advancesDragSlide(*this, point)) return;
    }
    applyDragFacingIfNeeded(point);
    screenContaining(point);
    const DesktopSize preferred = preferredSize();
    applyFrame(constrainUserDrag(point - dragOffset_, scaledSize(preferred)), preferred);
    if (environment_.grabPointer) environment_.grabPointer->reassertHiddenCursor();
    forEachCompanion([&](GlimmetHostCompanion& c) { c.hostDidDragMove(*this); });
}

// Facing turns by the sign of the horizontal change once it reaches facingDragEpsilon. The
// reference point is replaced on every call, so the threshold applies to each step and not to
// accumulated travel.
void GlimmetWindowController::applyDragFacingIfNeeded(DesktopPoint point) {
    if (!photoMode_.isPaused() && lastDragFacingScreenPoint_ &&
        std::fabs(point.x - lastDragFacingScreenPoint_->x) >= facingDragEpsilon) {
        if (auto* facing = dynamic_cast<GlimmetDragFacing*>(behavior_.get())) {
            facing->faceToward(point.x - lastDragFacingScreenPoint_->x);
            syncViewFromBehavior();
        }
    }
    lastDragFacingScreenPoint_ = point;
}

// With no screen for the panel's centre there is no playfield, and the requested origin is used
// unchanged.
DesktopPoint GlimmetWindowController::constrainUserDrag(DesktopPoint origin, DesktopSize size) {
    const auto field = playfield(origin, size);
    if (!field) return origin;
    return GlimmetPlayfieldStep::constrainUserDrag(origin, size, *field, dragReachableWidth,
                                                   scaledSize(dragReachableBandSize).height);
}

// MARK: Release

void GlimmetWindowController::glimmetViewDidRelease(GlimmetContentView&, DesktopPoint point, DesktopPoint velocity) {
    endUserDrag(point, velocity);
}

void GlimmetWindowController::grabPointerShieldDidRelease(DesktopPoint point) {
    // A release over the shield drops the creature without a throw.
    if (isUserDragging_) endUserDrag(point, {0, 0});
}

// The guard makes a second release a no-op. The position is persisted before any capture or throw,
// so the saved position is the drop point.
void GlimmetWindowController::endUserDrag(DesktopPoint point, DesktopPoint velocity) {
    if (!isUserDragging_) return;
    isUserDragging_ = false;
    endDragSamplingPause();
    lastDragFacingScreenPoint_.reset();
    endGrabPointerHold();
    forEachCompanion([&](GlimmetHostCompanion& c) { c.hostDidEndDrag(*this); });
    persistPosition();
    screenContaining(point);

    const DesktopSize size = scaledSize(preferredSize());
    // Reads the panel frame each time it is called rather than once here.
    auto origin = [&] {
        const DesktopRect frame = panel_->frame();
        return DesktopPoint{frame.x, frame.y};
    };
    // In photo pause the release neither throws nor offers a capture; it only pins to the floor
    // and re-derives the Dock flag.
    if (photoMode_.isPaused()) {
        applyGroundGravityIfNeeded();
        updateDockExitOnDockAfterPlacement(origin(), size);
        return;
    }
    // A window-peek slide ends, or the creature sticks to a window edge.
    for (const auto& c : companions_) {
        if (c->takesRelease(*this, point)) return;
    }
    // A zero horizontal velocity leaves the current facing.
    if (auto* facing = dynamic_cast<GlimmetDragFacing*>(behavior_.get()); facing && velocity.x != 0) {
        facing->faceToward(velocity.x);
    }

    // With no roster hook the release counts as declined and falls through to placement.
    const GlimmetReleaseCaptureOutcome captured = environment_.roster.offerUserRelease
                                                      ? environment_.roster.offerUserRelease(*this, point, velocity)
                                                      : GlimmetReleaseCaptureOutcome::declined;
    if (captured == GlimmetReleaseCaptureOutcome::takenAndSyncView) syncViewFromBehavior();
    // Any outcome other than declined means someone else now owns the creature, so the host stops
    // here.
    if (captured != GlimmetReleaseCaptureOutcome::declined) return;

    if (!environment_.settings().freePlaceEnabled()) {
        // Speed is the vector length: velocity (30,40) gives 50, compared against
        // dockExitPlaceVelocityThreshold.
        const bool slow = std::hypot(velocity.x, velocity.y) < dockExitPlaceVelocityThreshold;
        if (slow && DockExitParticipantPolicy::participates(positionStoreId_, false) &&
            dockExitWouldMount(origin(), size)) {
            // Dropped gently over the Dock: it stands there.
            placeWithoutThrow();
            dockExitOnDock_ = true;
            applyGroundGravityIfNeeded();
            persistPosition();
            return;
        }
        dockExitOnDock_ = false;
        // Otherwise a throw with the release velocity, clearing any earlier Dock standing.
        behavior_->release(velocity);
        syncViewFromBehavior();
        applyGroundGravityIfNeeded();
        return;
    }
    // Free placement sets the creature down where dropped with no throw. Gravity is applied only
    // if the drop landed it on the Dock.
    placeWithoutThrow();
    updateDockExitOnDockAfterPlacement(origin(), size);
    if (dockExitOnDock_) applyGroundGravityIfNeeded();
    persistPosition();
}

// Releasing with zero velocity and then landing if airborne leaves the creature grounded at its
// current frame.
void GlimmetWindowController::placeWithoutThrow() {
    behavior_->release({0, 0});
    if (behavior_->isAirborne()) behavior_->land();
    syncViewFromBehavior();
}

// Leaves the flag untouched while another creature holds this one or the behavior reports
// interaction control.
void GlimmetWindowController::updateDockExitOnDockAfterPlacement(DesktopPoint origin, DesktopSize size) {
    if (!DockExitParticipantPolicy::participates(positionStoreId_, false)) {
        dockExitOnDock_ = false;
        return;
    }
    const auto* controlled = dynamic_cast<const GlimmetInteractionControlled*>(behavior_.get());
    if (isHeldByAnotherCreature() || (controlled && controlled->isInteractionControlled())) return;
    dockExitOnDock_ = dockExitWouldMount(origin, size);
}

// MARK: Click

void GlimmetWindowController::glimmetViewDidClickWithoutDrag(GlimmetContentView&) {
    // A click on a creature that holds a window edge brings that window forward instead.
    for (const auto& c : companions_) {
        if (c->takesClick(*this)) return;
    }
    // Behaviors that do not react to clicks ignore a click.
    auto* reacting = dynamic_cast<GlimmetClickReacting*>(behavior_.get());
    if (!reacting) return;
    const bool guarded = reacting->isClickReactionGuarded();
    // A guarded reaction is skipped while held by another creature or while dragging. An unguarded
    // one always resyncs the view; a guarded one resyncs only when reactToClick reports a change.
    if (guarded && (isHeldByAnotherCreature() || isUserDragging_)) return;
    if (reacting->reactToClick() || !guarded) syncViewFromBehavior();
}

}  // namespace glimmets
