// The frame step of a creature host and the geometry rules it moves the panel by.

#include "GlimmetPanel.h"
#include "Catalog/GlimmetResizeCatalog.h"
#include "GlimmetWindowController.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetHostCapabilities.h"
#include "Hosting/GlimmetHostTick.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "Hosting/GlimmetPlayfieldStep.h"
#include "Hosting/GlimmetSettings.h"
#include "MacDockGeometryProbe.h"
#include "NormalGlimmetSharedHeight.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Core/GlimmetAnimationTicking.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Core/GlimmetUserResizable.h"
#include "Runtime/GlimmetRuntimeMetrics.h"
#include "Sensing/DockExitPlanner.h"
#include "WorldObjects/GlimmetWorldObjectApproaching.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace glimmets {

namespace {

// Within this distance above the visible frame's bottom, or while on the Dock, Dock samples may be
// at most nearDockSampleAge seconds old; elsewhere farDockSampleAge is allowed.
constexpr double nearDockBand = 120;
constexpr double nearDockSampleAge = 0.25;
constexpr double farDockSampleAge = 30;
// A bottom Dock strip inset below this counts as no Dock strip in evaluateDockExitFall and in the
// dockFloor rule.
constexpr double minimumDockStrip = 4;
// Hysteresis passed to both the live Dock-exit plan and the drag-placement mount check.
constexpr double dockHysteresis = 8;
constexpr double dockMountSlop = 24;

}  // namespace

// MARK: Sizes and frame writes

DesktopSize GlimmetWindowController::preferredSize() const {
    // Without a content view of the expected kind the controller falls back to a fixed size.
    if (auto* view = glimmetContentView()) return view->preferredSize();
    return fallbackPreferredSize;
}

// Example: preferred 40x30 with a uniform scale of 2 gives 80x60. A height scale of 1.1 then gives
// 88x66. Resizable content takes u as 1; other content is multiplied by resolvedUserDisplayScale.
DesktopSize GlimmetWindowController::scaledSize(DesktopSize preferred) const {
    const double pixelScale = environment_.settings().pixelScale();
    DesktopSize size;
    auto* view = glimmetContentView();
    if (view && view->usesUniformPixelScale()) {
        const double k = view->uniformPixelScaleOverride().value_or(pixelScale);
        size = {preferred.width * k, preferred.height * k};
    } else {
        size = GlimmetCharacterPanel::displaySize(preferred, pixelScale);
    }
    const double h = normalVisualHeightScale(size);
    const double u = contentRoles().resizable ? 1.0 : resolvedUserDisplayScale();
    return {size.width * h * u, size.height * h * u};
}

// Only the origin is rounded to whole points; the size stays fractional. Panel and content writes
// happen only on change, so the metrics count real writes, while companions are notified on every
// call.
void GlimmetWindowController::applyFrame(DesktopPoint origin, DesktopSize preferred) {
    const DesktopSize size = scaledSize(preferred);
    const DesktopRect frame{std::round(origin.x), std::round(origin.y), size.width, size.height};
    if (panel_->frame() != frame) {
        panel_->setFrame(frame);
        GlimmetRuntimeMetrics::recordPanelFrameWrite();
    }
    if (QWidget* view = contentView()) {
        const QRect wanted(0, 0, panel_->width(), panel_->height());
        if (view->geometry() != wanted) {
            view->setGeometry(wanted);
            GlimmetRuntimeMetrics::recordContentFrameWrite();
        }
    }
    forEachCompanion([&](GlimmetHostCompanion& c) { c.hostDidApplyFrame(*this); });
}

// Applies only to the standardCharacter visible-height policy. A resizable view's user scale is
// divided out (guarded against zero) so the measurement is at base size. The result is cached per
// positionStoreId_ and display class.
double GlimmetWindowController::normalVisualHeightScale(DesktopSize referenceBaseSize) const {
    if (!descriptor_ || descriptor_->visibleHeightPolicy != GlimmetVisibleHeightPolicy::standardCharacter) return 1;
    QWidget* view = contentView();
    if (!view) return 1;
    DesktopSize size = referenceBaseSize;
    if (auto* resizable = contentRoles().resizable) {
        const double u = std::max(resizable->userDisplayScale(), 0.0001);
        size = {size.width / u, size.height / u};
    }
    using namespace NormalGlimmetSharedHeight;
    const DisplayClass displayClass = NormalGlimmetSharedHeight::displayClass(environment_.settings().pixelScale());
    if (auto cached = cachedScale(positionStoreId_, displayClass)) return *cached;
    // Measuring only while the creature stands still and is not dragged or suppressed avoids
    // caching a transient pose. Unmeasurable frames return 1 without caching, so a later still
    // frame measures.
    const bool measurable = !behavior_->isAirborne() && !behavior_->wantsGroundMotion() &&
                            !behavior_->presentation().landing && !isUserDragging_ &&
                            !isInteractionPresentationSuppressed_;
    if (!measurable) return 1;
    auto measured = visibleHeight(*view, size);
    if (!measured) return 1;
    const double s = scale(measured, targetHeight(displayClass));
    storeScale(positionStoreId_, displayClass, s);
    return s;
}

// MARK: Screens

std::optional<GlimmetScreen> GlimmetWindowController::screenContaining(DesktopPoint point) {
    // Lookup order: the screen under the point, then the one under the mouse (either becomes
    // activeScreen_), then the last active screen, then the panel's screen, then the main screen.
    const GlimmetScreenSource& screens = environment_.screens;
    auto found = screens.screenWithFrameContaining(point);
    if (!found) found = screens.screenWithFrameContaining(screens.mouseLocation());
    if (found) {
        activeScreen_ = found;
        return found;
    }
    if (activeScreen_) return activeScreen_;
    // The screen the panel is on, else the main screen; neither is remembered.
    std::optional<GlimmetScreen> panelScreen = screens.screenOfFrame(panel_->frame());
    return panelScreen ? panelScreen : screens.mainScreen();
}

std::optional<GlimmetScreen> GlimmetWindowController::screenContainingCentre(DesktopPoint origin, DesktopSize size) {
    return screenContaining(DesktopRect::at(origin, size).centre());
}

// MARK: Frame step

bool GlimmetWindowController::stepsEveryFrame() const {
    // Dragging or being held forces a step every frame; otherwise any companion may ask for
    // realtime steps.
    if (isUserDragging_ || isHeldByAnotherCreature()) return true;
    return std::any_of(companions_.begin(), companions_.end(),
                       [&](const auto& c) { return c->requiresRealtimeStep(*this); });
}

// Infinity means not due while hidden or photo-paused. Zero covers per-frame stepping and a
// non-positive or NaN interval. Example: interval 0.1 with 0.04 gathered gives 0.06, lowered to
// 0.02 if an animation changes sooner.
double GlimmetWindowController::secondsUntilDue() const {
    if (!panel_->isPanelVisible() || photoMode_.isPaused()) return std::numeric_limits<double>::infinity();
    if (stepsEveryFrame()) return 0;
    const double minInterval = GlimmetSimulationCadence::minSimulationInterval(behavior_->simulationActivityClass());
    if (!(minInterval > 0)) return 0;
    double due = std::max(0.0, minInterval - simulationElapsedAccumulator_);
    if (const GlimmetAnimationTicking* ticking = contentRoles().ticking) {
        due = std::min(due, ticking->secondsUntilAnimationChange());
    }
    return due;
}

void GlimmetWindowController::displayClockTick(double deltaTime) {
    // Reset before the early returns so skipped frames read as not simulated.
    didSimulateThisFrame_ = false;
    if (!panel_->isPanelVisible() || photoMode_.isPaused()) return;
    forEachCompanion([&](GlimmetHostCompanion& c) { c.pushSettings(*this); });
    // Animation advances on every visible tick, even when the simulation step below is skipped.
    if (auto* ticking = contentRoles().ticking) ticking->advanceAnimation(deltaTime);

    // Cadence: the model gets the whole time gathered since its last step.
    const double minInterval = GlimmetSimulationCadence::minSimulationInterval(behavior_->simulationActivityClass());
    const bool force = stepsEveryFrame();
    const GlimmetSimulationStepDecision decision =
        GlimmetHostTick::simulationStepDecision(deltaTime, simulationElapsedAccumulator_, minInterval, force);
    simulationElapsedAccumulator_ = decision.nextAccumulated;
    if (!decision.shouldStep) return;

    // Step.
    const double d = decision.stepDelta;
    didSimulateThisFrame_ = true;
    lastSimulationStepDelta_ = d;
    DesktopSize size = scaledSize(preferredSize());
    // Edge pull is reported from the pre-step frame.
    reportScreenEdgePull(panel_->frame().origin(), size);
    syncRoamingContext(size);
    prepareWorldGeometry();
    if (environment_.roster.prepareReservedApproach && roles_.worldObjectApproaching) {
        environment_.roster.prepareReservedApproach(*this);
    }
    forEachCompanion([&](GlimmetHostCompanion& c) { c.beforeStep(*this, size); });
    // The first companion offering an override wins, and its movement replaces behavior_->step for
    // this frame.
    std::optional<DesktopPoint> override;
    for (const auto& c : companions_) {
        if ((override = c->movementOverride(*this, d))) break;
    }
    forEachCompanion([&](GlimmetHostCompanion& c) { c.beforeModelStep(*this); });
    const bool normalStep = !override;
    // Read before the step: a step may use up the last of a creature's own motion (a short slide) and
    // still return that last piece of it.
    const bool wantedGroundMotion = behavior_->wantsGroundMotion();
    DesktopPoint movement = override ? *override : behavior_->step(d);
    // Velocity is movement per second of the step; a zero delta keeps the previous velocity.
    if (d > 0) lastSimulationVelocity_ = {movement.x / d, movement.y / d};
    syncViewFromBehavior();
    forEachCompanion([&](GlimmetHostCompanion& c) { c.didStep(*this); });

    // The dragging and window-peek phases only notify companions. The full phase also pins to the
    // floor on normal steps and ends the frame for companions.
    auto tail = [&](GlimmetFrameTailPhase phase) {
        forEachCompanion([&](GlimmetHostCompanion& c) { c.frameTail(*this, d, phase); });
        if (phase != GlimmetFrameTailPhase::full) return;
        if (normalStep) applyGroundGravityIfNeeded();
        forEachCompanion([&](GlimmetHostCompanion& c) { c.frameDidEnd(*this); });
    };

    // A stowed creature saves its position, leaves the display clock and hides, with no tail.
    if (roles_.stowable && roles_.stowable->isStowed()) {
        persistPosition();
        leaveClock();
        panel_->orderOut();
        return;
    }
    if (isUserDragging_) return tail(GlimmetFrameTailPhase::dragging);  // the drag places the panel
    if (isWindowPeekAttached()) return tail(GlimmetFrameTailPhase::windowPeek);

    // Moving test.
    DesktopSize preferred = preferredSize();
    size = scaledSize(preferred);
    // Counts the desire read before the step when that step still produced movement.
    const bool wantsGroundMotion =
        behavior_->wantsGroundMotion() || (wantedGroundMotion && (movement.x != 0 || movement.y != 0));
    bool moving = GlimmetHostTick::shouldApplySimulationFrame(movement, behavior_->isAirborne(), wantsGroundMotion,
                                                              !normalStep);
    std::optional<double> ownMovementScale;
    // The first companion returning a scale marks the creature as moving on its own.
    for (const auto& c : companions_) {
        if ((ownMovementScale = c->ownMovementScale(*this, movement))) break;
    }
    const bool movesOnItsOwn = ownMovementScale.has_value();
    moving = moving || movesOnItsOwn;
    const DesktopRect frame = panel_->frame();
    double x = frame.x;
    double y = frame.y;
    // On a size change the horizontal centre is kept: width 80 to 100 with x 200 gives x 190. Same
    // size with no movement skips the frame pass.
    if (size.width != frame.width || size.height != frame.height) {
        x -= (size.width - frame.width) / 2;  // the horizontal centre stays
    } else if (!moving) {
        return tail(GlimmetFrameTailPhase::full);
    }

    // Movement.
    const bool applyMovement = !normalStep || behavior_->isAirborne() || wantsGroundMotion || movesOnItsOwn;
    if (applyMovement) {
        if (ownMovementScale) movement = movement * *ownMovementScale;
        // The sub-point remainder from the last write is added back before collision.
        movement += subpixelMovementRemainder_;
        // Collision can land or bounce the behavior, so the view is resynced and the size
        // recomputed from the possibly changed pose.
        const DesktopPoint resolved = collide(DesktopPoint{x, y} + movement, size, movement);
        x = resolved.x;
        y = resolved.y;
        syncViewFromBehavior();
        preferred = preferredSize();
        size = scaledSize(preferred);
    }

    // Frame pass.
    if (roles_.originLifting) y += roles_.originLifting->consumeOriginLift();
    // Order: clamp to the playfield, check for a fall off the Dock, pin to the floor on normal
    // steps, then let companions settle the origin before the single frame write.
    DesktopPoint origin = constrain({x, y}, size);
    evaluateDockExitFall(origin, size);
    if (normalStep) origin = applyGroundGravityPin(origin, size);
    origin = settledOrigin(origin, size);
    applyFrame(origin, preferred);
    if (applyMovement) {
        // Whole points are written; the fraction carries into the next step so slow walkers still move.
        const DesktopRect written = panel_->frame();
        // Example: wanted 100.4 and written 100 carries 0.4. A difference of a whole point or more
        // is dropped rather than carried.
        auto remainder = [](double wanted, double actual) {
            const double r = wanted - actual;
            return std::fabs(r) < 1 ? r : 0.0;
        };
        subpixelMovementRemainder_ = {remainder(origin.x, written.x), remainder(origin.y, written.y)};
    } else {
        // Frames without applied movement carry no remainder forward.
        subpixelMovementRemainder_ = {};
    }
    reportScreenEdges(origin, size);
    forEachCompanion([&](GlimmetHostCompanion& c) { c.afterFramePass(*this, origin, size); });
    tail(GlimmetFrameTailPhase::full);
}

// MARK: Edges, floor and Dock

std::optional<GlimmetPlayfield> GlimmetWindowController::playfield(DesktopPoint origin, DesktopSize size) {
    // No screen means no playfield, and callers keep the origin unchanged. The first companion's
    // limits are used, while each flag is true if any companion asks.
    auto screen = screenContainingCentre(origin, size);
    if (!screen) return std::nullopt;
    GlimmetPlayfield field;
    field.visible = screen->visibleFrame;
    field.floorY = dockExitFloorMinY(origin, size, field.visible);
    for (const auto& c : companions_) {
        if ((field.ownLimits = c->playfieldLimits(*this, size, field.visible, field.floorY))) break;
    }
    field.allowsOffscreenHorizontal = std::any_of(companions_.begin(), companions_.end(),
                                                  [&](const auto& c) { return c->allowsOffscreenHorizontal(*this); });
    field.isLimitedOnlyByFloor = std::any_of(companions_.begin(), companions_.end(),
                                             [&](const auto& c) { return c->isLimitedOnlyByFloor(*this); });
    field.bottomEdge = GlimmetBottomEdgeDock::of(*behavior_, size.height);
    return field;
}

// A side hit is offered to companions as an edge exit, and the first to accept stops the boundary
// bounce. A floor hit lands the creature only when airborne or when in ground motion toward the
// floor (negative y).
DesktopPoint GlimmetWindowController::collide(DesktopPoint origin, DesktopSize size, DesktopPoint movement) {
    const auto field = playfield(origin, size);
    if (!field) return origin;
    const GlimmetPlayfieldCollision collision = GlimmetPlayfieldStep::collide(origin, size, movement, *field);
    const GlimmetPlayfieldHits& hits = collision.hits;
    auto hitSide = [&](GlimmetEdgeSide side) {
        for (const auto& c : companions_) {
            if (c->tryEdgeExit(*this, side)) return;
        }
        behavior_->hitHorizontalBoundary();
    };
    if (hits.leftSide) hitSide(GlimmetEdgeSide::left);
    if (hits.rightSide) hitSide(GlimmetEdgeSide::right);
    if (hits.ceiling) behavior_->hitCeiling();
    if (hits.bottomEdgeArrival) forEachCompanion([&](GlimmetHostCompanion& c) { c.bottomEdgeReached(*this); });
    if (hits.floor && (behavior_->isAirborne() || (behavior_->wantsGroundMotion() && movement.y < 0))) behavior_->land();
    return collision.origin;
}

DesktopPoint GlimmetWindowController::constrain(DesktopPoint origin, DesktopSize size) {
    const auto field = playfield(origin, size);
    return field ? GlimmetPlayfieldStep::constrain(origin, size, *field) : origin;
}

// Non-participants use the visible bottom. Dock samples may be 0.25 s old near the bottom or while
// on the Dock, else 30 s. Every playfield call rewrites dockExitOnDock_ from the result.
double GlimmetWindowController::dockExitFloorMinY(DesktopPoint origin, DesktopSize size, const DesktopRect& visible) {
    if (!DockExitParticipantPolicy::participates(positionStoreId_, false)) return visible.minY();
    auto screen = screenContainingCentre(origin, size);
    if (!screen) return visible.minY();
    const double age = (dockExitOnDock_ || origin.y <= screen->visibleFrame.minY() + nearDockBand) ? nearDockSampleAge
                                                                                                     : farDockSampleAge;
    const MacDockGeometrySample sample =
        environment_.dockProbe.sampleCached(*screen, MacDockGeometrySamplePolicy::nearDockDecision, age);
    const GlimmetPlayfieldStep::DockFloor floor = GlimmetPlayfieldStep::dockFloor(
        dockExitOnDock_,
        {sample.orientation == MacDockOrientation::bottom, sample.stripInset, sample.island, sample.screenFrame.minY(),
         sample.visibleFrame.minY()},
        visible.minY(), minimumDockStrip);
    dockExitOnDock_ = floor.onDock;
    return floor.floorY;
}

// Only a participant standing on the Dock, and not dragged, held, photo-paused, airborne or
// interaction-controlled, can fall off.
void GlimmetWindowController::evaluateDockExitFall(DesktopPoint origin, DesktopSize size) {
    if (!DockExitParticipantPolicy::participates(positionStoreId_, false) || !dockExitOnDock_ || isUserDragging_ ||
        isHeldByAnotherCreature() || photoMode_.isPaused() || behavior_->isHeld() || behavior_->isAirborne()) {
        return;
    }
    if (roles_.interactionControlled && roles_.interactionControlled->isInteractionControlled()) {
        return;
    }
    auto screen = screenContainingCentre(origin, size);
    if (!screen) return;
    const MacDockGeometrySample sample =
        environment_.dockProbe.sampleCached(*screen, MacDockGeometrySamplePolicy::nearDockDecision, nearDockSampleAge);
    // A Dock that is not at the bottom, or whose strip is too thin, just clears the flag without a
    // fall.
    if (sample.orientation != MacDockOrientation::bottom || sample.stripInset < minimumDockStrip) {
        dockExitOnDock_ = false;
        return;
    }
    const DockExitCommand command =
        DockExitLivePolicy::planLive(origin.x + size.width / 2, true, sample.island, sample.screenFrame.minY(),
                                     sample.visibleFrame.minY(), dockHysteresis);
    // Any command other than stay clears the flag and releases the creature with the fall impulse.
    if (command.kind == DockExitCommand::Kind::stay) return;
    dockExitOnDock_ = false;
    behavior_->release(dockExitFallImpulse);
    syncViewFromBehavior();
}

// Uses the panel's horizontal centre and bottom edge with the same sample-age rule as
// dockExitFloorMinY; any Dock not at the bottom never mounts.
bool GlimmetWindowController::dockExitWouldMount(DesktopPoint origin, DesktopSize size) {
    auto screen = screenContainingCentre(origin, size);
    if (!screen) return false;
    const double age = (dockExitOnDock_ || origin.y <= screen->visibleFrame.minY() + nearDockBand) ? nearDockSampleAge
                                                                                                     : farDockSampleAge;
    const MacDockGeometrySample sample =
        environment_.dockProbe.sampleCached(*screen, MacDockGeometrySamplePolicy::nearDockDecision, age);
    if (sample.orientation != MacDockOrientation::bottom) return false;
    return DockExitPlanner::shouldMountFromDragPlacement(origin.x + size.width / 2, origin.y, sample.island,
                                                         sample.visibleFrame.minY(), dockMountSlop, dockHysteresis);
}

// MARK: Floor pin and settling

bool GlimmetWindowController::shouldPinToFloor() const {
    // Gathers settings, hold, drag and motion state for the shared pin rule; a single exempt
    // companion exempts the creature.
    const GlimmetSettings settings = environment_.settings();
    const bool exempt = std::any_of(companions_.begin(), companions_.end(),
                                    [&](const auto& c) { return c->isExemptFromFloorPin(*this); });
    return GlimmetPlayfieldStep::shouldPinToFloor({settings.freePlaceEnabled(), settings.groundGravityEnabled(),
                                                   isHeldByAnotherCreature(), behavior_->isAirborne(),
                                                   behavior_->isHeld(), isUserDragging_,
                                                   exempt,
                                                   roles_.floorPinned != nullptr,
                                                   behavior_->wantsGroundMotion()});
}

DesktopPoint GlimmetWindowController::applyGroundGravityPin(DesktopPoint origin, DesktopSize size) {
    if (!shouldPinToFloor()) return origin;
    const auto field = playfield(origin, size);
    return field ? GlimmetPlayfieldStep::groundGravityPin(origin, *field) : origin;
}

// Writes and persists only when the pin actually moves the current origin.
void GlimmetWindowController::applyGroundGravityIfNeeded() {
    if (!environment_.settings().groundGravityEnabled() || !shouldPinToFloor()) return;
    const DesktopSize preferred = preferredSize();
    const DesktopSize size = scaledSize(preferred);
    const DesktopRect frame = panel_->frame();
    const DesktopPoint pinned = applyGroundGravityPin(frame.origin(), size);
    if (pinned == frame.origin()) return;
    applyFrame(pinned, preferred);
    persistPosition();
}

// Each companion transforms the origin in turn, so later companions see earlier ones' results.
DesktopPoint GlimmetWindowController::settledOrigin(DesktopPoint origin, DesktopSize size) {
    forEachCompanion([&](GlimmetHostCompanion& c) { origin = c.settledOrigin(*this, origin, size); });
    return origin;
}

double GlimmetWindowController::pixelMotionScale() const {
    double k = environment_.settings().pixelScale();
    if (auto* view = glimmetContentView(); view && view->usesUniformPixelScale()) {
        k = view->uniformPixelScaleOverride().value_or(k);
    }
    const double u = contentRoles().resizable ? 1.0 : resolvedUserDisplayScale();
    // The pixel scale is floored at 1: a scale of 0.5 gives 1 before the user display scale.
    return std::max(k, 1.0) * u;
}

bool GlimmetWindowController::isHeldByAnotherCreature() const {
    return std::any_of(companions_.begin(), companions_.end(), [&](const auto& c) { return c->holdsCreature(*this); });
}

bool GlimmetWindowController::isCarriedByAnotherCreature() const {
    return std::any_of(companions_.begin(), companions_.end(), [&](const auto& c) { return c->carriesCreature(*this); });
}

}  // namespace glimmets
