// The frame step of a creature host and the geometry rules it moves the panel by.

#include "GlimmetPanel.h"
#include "GlimmetResizeCatalog.h"
#include "GlimmetWindowController.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetHostCapabilities.h"
#include "Hosting/GlimmetHostTick.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "MacDockGeometryProbe.h"
#include "Motion/GlimmetBottomEdgePuppet.h"
#include "NormalGlimmetSharedHeight.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Core/GlimmetAnimationTicking.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Core/GlimmetUserResizable.h"
#include "Runtime/GlimmetRuntimeMetrics.h"
#include "Sensing/DockExitPlanner.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

constexpr double puppetMotionThreshold = 1e-4;
constexpr double nearDockBand = 120;
constexpr double nearDockSampleAge = 0.25;
constexpr double farDockSampleAge = 30;
constexpr double minimumDockStrip = 4;
constexpr double dockHysteresis = 8;
constexpr double dockMountSlop = 24;
constexpr double balloonRiseSpeed = 110;
constexpr double balloonTopSpeed = -40;
constexpr double balloonTopMargin = 2;

DesktopPoint centreOf(DesktopPoint origin, DesktopSize size) {
    return {origin.x + size.width / 2, origin.y + size.height / 2};
}

GlimmetBottomEdgePuppet* puppetOf(GlimmetBehavior& behavior) { return dynamic_cast<GlimmetBottomEdgePuppet*>(&behavior); }

}  // namespace

// MARK: Sizes and frame writes

DesktopSize GlimmetWindowController::preferredSize() const {
    if (auto* view = glimmetContentView()) return view->preferredSize();
    return fallbackPreferredSize;
}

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
    const double u = dynamic_cast<GlimmetUserResizable*>(contentView()) ? 1.0 : resolvedUserDisplayScale();
    return {size.width * h * u, size.height * h * u};
}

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

double GlimmetWindowController::normalVisualHeightScale(DesktopSize referenceBaseSize) const {
    if (!descriptor_ || descriptor_->visibleHeightPolicy != GlimmetVisibleHeightPolicy::standardCharacter) return 1;
    QWidget* view = contentView();
    if (!view) return 1;
    DesktopSize size = referenceBaseSize;
    if (auto* resizable = dynamic_cast<GlimmetUserResizable*>(view)) {
        const double u = std::max(resizable->userDisplayScale(), 0.0001);
        size = {size.width / u, size.height / u};
    }
    using namespace NormalGlimmetSharedHeight;
    const DisplayClass displayClass = NormalGlimmetSharedHeight::displayClass(environment_.settings().pixelScale());
    if (auto cached = cachedScale(positionStoreId_, displayClass)) return *cached;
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
    return screenContaining(centreOf(origin, size));
}

// MARK: Frame step

void GlimmetWindowController::displayClockTick(double deltaTime) {
    didSimulateThisFrame_ = false;
    if (!panel_->isPanelVisible() || isPhotoPaused_) return;
    forEachCompanion([&](GlimmetHostCompanion& c) { c.pushSettings(*this); });
    if (auto* ticking = dynamic_cast<GlimmetAnimationTicking*>(contentView())) ticking->advanceAnimation(deltaTime);

    // Cadence: the model gets the whole time gathered since its last step.
    const double minInterval = GlimmetSimulationCadence::minSimulationInterval(behavior_->simulationActivityClass());
    bool force = isUserDragging_ || isHeldByMagnet_ || isBalloonRising_;
    for (const auto& c : companions_) force = force || c->requiresRealtimeStep(*this);
    const GlimmetSimulationStepDecision decision =
        GlimmetHostTick::simulationStepDecision(deltaTime, simulationElapsedAccumulator_, minInterval, force);
    simulationElapsedAccumulator_ = decision.nextAccumulated;
    if (!decision.shouldStep) return;

    // Step.
    const double d = decision.stepDelta;
    didSimulateThisFrame_ = true;
    lastSimulationStepDelta_ = d;
    DesktopSize size = scaledSize(preferredSize());
    forEachCompanion([&](GlimmetHostCompanion& c) { c.beforeStep(*this, size); });
    std::optional<DesktopPoint> override;
    for (const auto& c : companions_) {
        if ((override = c->movementOverride(*this, d))) break;
    }
    applyBalloonClimbIfNeeded();
    const bool normalStep = !override;
    DesktopPoint movement = override ? *override : behavior_->step(d);
    if (d > 0) lastSimulationVelocity_ = {movement.x / d, movement.y / d};
    syncViewFromBehavior();
    forEachCompanion([&](GlimmetHostCompanion& c) { c.didStep(*this); });

    auto tail = [&](GlimmetFrameTailPhase phase) {
        forEachCompanion([&](GlimmetHostCompanion& c) { c.frameTail(*this, d, phase); });
        if (phase != GlimmetFrameTailPhase::full) return;
        if (normalStep) applyGroundGravityIfNeeded();
        if (onBalloonCarryFrame_) onBalloonCarryFrame_();
    };

    if (auto* stowable = dynamic_cast<GlimmetStowable*>(behavior_.get()); stowable && stowable->isStowed()) {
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
    bool moving = GlimmetHostTick::shouldApplySimulationFrame(movement, behavior_->isAirborne(),
                                                              behavior_->wantsGroundMotion(), !normalStep);
    GlimmetBottomEdgePuppet* puppet = puppetOf(*behavior_);
    const bool puppetMoving =
        puppet && (puppet->isReturningToBottomEdge() ||
                   (puppet->isBottomEdgeHomed() && std::fabs(movement.x) > puppetMotionThreshold));
    if (puppet) moving = puppet->isReturningToBottomEdge() || moving || puppetMoving;
    const DesktopRect frame = panel_->frame();
    double x = frame.x;
    double y = frame.y;
    if (size.width != frame.width || size.height != frame.height) {
        x -= (size.width - frame.width) / 2;  // the horizontal centre stays
    } else if (!moving) {
        return tail(GlimmetFrameTailPhase::full);
    }

    // Movement.
    const bool applyMovement = !normalStep || behavior_->isAirborne() || behavior_->wantsGroundMotion() || puppetMoving;
    if (applyMovement) {
        if (puppetMoving) {
            const double k = bottomEdgePuppetMotionScale();
            movement = {movement.x * k, movement.y * k};
        }
        movement = {movement.x + subpixelMovementRemainder_.x, movement.y + subpixelMovementRemainder_.y};
        const DesktopPoint resolved = collide({x + movement.x, y + movement.y}, size, movement);
        x = resolved.x;
        y = resolved.y;
        syncViewFromBehavior();
        preferred = preferredSize();
        size = scaledSize(preferred);
    }

    // Frame pass.
    if (auto* lifting = dynamic_cast<GlimmetOriginLifting*>(behavior_.get())) y += lifting->consumeOriginLift();
    DesktopPoint origin = constrain({x, y}, size);
    evaluateDockExitFall(origin, size);
    if (normalStep) origin = applyGroundGravityPin(origin, size);
    origin = applyBottomEdgePuppetDock(origin, size);
    applyFrame(origin, preferred);
    if (applyMovement) {
        // Whole points are written; the fraction carries into the next step so slow walkers still move.
        const DesktopRect written = panel_->frame();
        auto remainder = [](double wanted, double actual) {
            const double r = wanted - actual;
            return std::fabs(r) < 1 ? r : 0.0;
        };
        subpixelMovementRemainder_ = {remainder(origin.x, written.x), remainder(origin.y, written.y)};
    } else {
        subpixelMovementRemainder_ = {};
    }
    forEachCompanion([&](GlimmetHostCompanion& c) { c.afterFramePass(*this, origin, size); });
    tail(GlimmetFrameTailPhase::full);
}

void GlimmetWindowController::applyBalloonClimbIfNeeded() {
    if (!isBalloonRising_ || isUserDragging_ || behavior_->isHeld()) return;
    const DesktopRect frame = panel_->frame();
    double top = frame.maxY();
    if (auto screen = screenContaining({frame.midX(), frame.midY()})) {
        top = screen->visibleFrame.maxY();
    } else if (auto main = environment_.screens.mainScreen()) {
        top = main->visibleFrame.maxY();
    }
    if (frame.maxY() >= top - balloonTopMargin) {
        behavior_->release({0, balloonTopSpeed});
        isBalloonRising_ = false;
    } else {
        behavior_->release({0, balloonRiseSpeed});
    }
}

// MARK: Edges, floor and Dock

DesktopPoint GlimmetWindowController::collide(DesktopPoint origin, DesktopSize size, DesktopPoint movement) {
    auto screen = screenContainingCentre(origin, size);
    if (!screen) return origin;
    const DesktopRect& visible = screen->visibleFrame;
    const double floor = dockExitFloorMinY(origin, size, visible);
    const GlimmetPlayfieldLimits limits = springLoadedPlayfieldLimits(size, visible, floor)
                                              .value_or(GlimmetPlayfieldLimits{visible.minX(), visible.maxX() - size.width,
                                                                               floor, visible.maxY() - size.height});
    double x = origin.x;
    double y = origin.y;
    auto landIfArriving = [&] {
        if (behavior_->isAirborne() || (behavior_->wantsGroundMotion() && movement.y < 0)) behavior_->land();
    };
    if (roosterAllowsOffscreenHorizontal()) {
        if (y > limits.maxY) {
            behavior_->hitCeiling();
            y = limits.maxY;
        }
        if (y <= limits.minY) {
            landIfArriving();
            y = limits.minY;
        }
        return {x, y};
    }
    auto hitSide = [&](GlimmetEdgeSide side) {
        if (!GlimmetHostTick::shouldReportHorizontalBoundary(movement.x, side == GlimmetEdgeSide::left)) return;
        for (const auto& c : companions_) {
            if (c->tryEdgeExit(*this, side)) return;
        }
        behavior_->hitHorizontalBoundary();
    };
    if (x < limits.minX) {
        hitSide(GlimmetEdgeSide::left);
        x = limits.minX;
    }
    if (x > limits.maxX) {
        hitSide(GlimmetEdgeSide::right);
        x = limits.maxX;
    }
    if (y > limits.maxY) {
        behavior_->hitCeiling();
        y = limits.maxY;
    }
    if (y <= limits.minY) {
        GlimmetBottomEdgePuppet* puppet = puppetOf(*behavior_);
        if (puppet && puppet->isReturningToBottomEdge()) {
            const double lowered = limits.minY - puppetDepth(size);
            if (y <= lowered) {
                puppet->arriveAtBottomEdge();
                y = lowered;
            }
        } else {
            landIfArriving();
            y = limits.minY;
        }
    }
    return {x, y};
}

DesktopPoint GlimmetWindowController::constrain(DesktopPoint origin, DesktopSize size) {
    auto screen = screenContainingCentre(origin, size);
    if (!screen) return origin;
    const DesktopRect& visible = screen->visibleFrame;
    const double floor = dockExitFloorMinY(origin, size, visible);
    double x = origin.x;
    double y = origin.y;
    if (auto limits = springLoadedPlayfieldLimits(size, visible, floor)) {
        return {std::min(std::max(x, limits->minX), limits->maxX), std::min(std::max(y, limits->minY), limits->maxY)};
    }
    for (const auto& c : companions_) {
        if (c->isLimitedOnlyByFloor(*this)) return {x, std::max(y, floor)};
    }
    double f = floor;
    if (!roosterAllowsOffscreenHorizontal()) {
        // The right limit wins when the panel is wider than the screen.
        x = std::min(std::max(x, visible.minX()), visible.maxX() - size.width);
        GlimmetBottomEdgePuppet* puppet = puppetOf(*behavior_);
        if (puppet && (puppet->isBottomEdgeHomed() || puppet->isReturningToBottomEdge())) {
            f = std::min(floor - puppetDepth(size) - puppet->bottomEdgeBobAmplitude() - 1, floor);
        }
    }
    y = std::min(std::max(y, f), visible.maxY() - size.height);  // the top limit wins
    return {x, y};
}

double GlimmetWindowController::dockExitFloorMinY(DesktopPoint origin, DesktopSize size, const DesktopRect& visible) {
    if (!DockExitParticipantPolicy::participates(positionStoreId_, false)) return visible.minY();
    auto screen = screenContainingCentre(origin, size);
    if (!screen) return visible.minY();
    const double age = (dockExitOnDock_ || origin.y <= screen->visibleFrame.minY() + nearDockBand) ? nearDockSampleAge
                                                                                                     : farDockSampleAge;
    const MacDockGeometrySample sample =
        environment_.dockProbe.sampleCached(*screen, MacDockGeometrySamplePolicy::nearDockDecision, age);
    const bool bottom = sample.orientation == MacDockOrientation::bottom;
    bool onDock = dockExitOnDock_;
    if (onDock && (!bottom || sample.stripInset < minimumDockStrip)) {
        dockExitOnDock_ = false;
        onDock = false;
    }
    return DockExitLivePolicy::rideFloorY(onDock, sample.island, sample.screenFrame.minY(), sample.visibleFrame.minY(),
                                          visible.minY(), bottom);
}

void GlimmetWindowController::evaluateDockExitFall(DesktopPoint origin, DesktopSize size) {
    if (!DockExitParticipantPolicy::participates(positionStoreId_, false) || !dockExitOnDock_ || isUserDragging_ ||
        isHeldByMagnet_ || isPhotoPaused_ || behavior_->isHeld() || behavior_->isAirborne()) {
        return;
    }
    if (auto* controlled = dynamic_cast<GlimmetInteractionControlled*>(behavior_.get());
        controlled && controlled->isInteractionControlled()) {
        return;
    }
    auto screen = screenContainingCentre(origin, size);
    if (!screen) return;
    const MacDockGeometrySample sample =
        environment_.dockProbe.sampleCached(*screen, MacDockGeometrySamplePolicy::nearDockDecision, nearDockSampleAge);
    if (sample.orientation != MacDockOrientation::bottom || sample.stripInset < minimumDockStrip) {
        dockExitOnDock_ = false;
        return;
    }
    const DockExitCommand command =
        DockExitLivePolicy::planLive(origin.x + size.width / 2, true, sample.island, sample.screenFrame.minY(),
                                     sample.visibleFrame.minY(), dockHysteresis);
    if (command.kind == DockExitCommand::Kind::stay) return;
    dockExitOnDock_ = false;
    behavior_->release(dockExitFallImpulse);
    syncViewFromBehavior();
}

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

// MARK: Floor pin and bottom-edge puppets

bool GlimmetWindowController::shouldPinToFloor() const {
    const GlimmetSettings settings = environment_.settings();
    if (settings.freePlaceEnabled() || isHeldByMagnet_ || behavior_->isAirborne() || behavior_->isHeld() ||
        isUserDragging_) {
        return false;
    }
    if (auto* puppet = dynamic_cast<GlimmetBottomEdgePuppet*>(behavior_.get()); puppet && puppet->isBottomEdgeHomed()) {
        return true;
    }
    if (!settings.groundGravityEnabled()) return false;
    if (dynamic_cast<GlimmetFloorPinned*>(behavior_.get())) return true;
    return behavior_->wantsGroundMotion();
}

DesktopPoint GlimmetWindowController::applyGroundGravityPin(DesktopPoint origin, DesktopSize size) {
    if (!shouldPinToFloor()) return origin;
    auto screen = screenContainingCentre(origin, size);
    if (!screen) return origin;
    double y = dockExitFloorMinY(origin, size, screen->visibleFrame);
    GlimmetBottomEdgePuppet* puppet = puppetOf(*behavior_);
    if (puppet && puppet->isBottomEdgeHomed()) y -= puppetDepth(size);
    return {origin.x, y};
}

void GlimmetWindowController::applyGroundGravityIfNeeded() {
    if (!environment_.settings().groundGravityEnabled() || !shouldPinToFloor()) return;
    const DesktopSize preferred = preferredSize();
    const DesktopSize size = scaledSize(preferred);
    const DesktopRect frame = panel_->frame();
    const DesktopPoint pinned = applyGroundGravityPin({frame.x, frame.y}, size);
    if (pinned == DesktopPoint{frame.x, frame.y}) return;
    applyFrame(pinned, preferred);
    persistPosition();
}

DesktopPoint GlimmetWindowController::applyBottomEdgePuppetDock(DesktopPoint origin, DesktopSize size) {
    GlimmetBottomEdgePuppet* puppet = puppetOf(*behavior_);
    if (!puppet || !puppet->isBottomEdgeHomed()) return origin;
    auto screen = screenContainingCentre(origin, size);
    if (!screen) return origin;
    const DesktopRect& visible = screen->visibleFrame;
    // The Dock is ignored: puppets live half hidden at the screen's own bottom edge.
    return {std::min(std::max(origin.x, visible.minX()), visible.maxX() - size.width), visible.minY() - puppetDepth(size)};
}

double GlimmetWindowController::puppetDepth(DesktopSize size) const {
    GlimmetBottomEdgePuppet* puppet = puppetOf(*behavior_);
    if (!puppet) return 0;
    return GlimmetBottomEdgePuppetPresentation::dockHiddenHeight(size.height, puppet->bottomEdgeHiddenHeightFraction());
}

double GlimmetWindowController::bottomEdgePuppetMotionScale() const {
    double k = environment_.settings().pixelScale();
    if (auto* view = glimmetContentView(); view && view->usesUniformPixelScale()) {
        k = view->uniformPixelScaleOverride().value_or(k);
    }
    const double u = dynamic_cast<GlimmetUserResizable*>(contentView()) ? 1.0 : resolvedUserDisplayScale();
    return std::max(k, 1.0) * u;
}

std::optional<GlimmetPlayfieldLimits> GlimmetWindowController::springLoadedPlayfieldLimits(DesktopSize size,
                                                                                          const DesktopRect& visible,
                                                                                          double floorY) const {
    for (const auto& c : companions_) {
        if (auto limits = c->playfieldLimits(*this, size, visible, floorY)) return limits;
    }
    return std::nullopt;
}

bool GlimmetWindowController::roosterAllowsOffscreenHorizontal() const {
    return std::any_of(companions_.begin(), companions_.end(),
                       [&](const auto& c) { return c->allowsOffscreenHorizontal(*this); });
}

}  // namespace glimmets
