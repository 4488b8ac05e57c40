/*
 * Replaces the washer's movement while Slime stains exist, steering him to the nearest stain and
 * holding him still while he wipes. movementOverride decides each step. It returns no override
 * when he cannot or need not seek, a zero step while wiping, or a seek step toward a padded aim
 * beside the stain. startWipe records the stain's core and display frames and plays the
 * WasherSplash. When the model reports that the clean has finished, finishWipe removes the stains
 * around both frames and around his body. didStep ticks the splash, and putting the host away
 * clears everything.
 */
#include "Characters/WindowWasher/WasherStainSeekCompanion.h"

#include "Characters/Magnet/MagnetModel.h"
#include "Characters/Slime/SlimeStainCompanion.h"
#include "Characters/WindowWasher/WindowWasherModel.h"
#include "Hosting/GlimmetSettings.h"
#include "Motion/MotionMath.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <cmath>
#include <limits>

namespace glimmets {

namespace {

// Straight-line distance between two points.
double distance(DesktopPoint a, DesktopPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

// Reuses an existing companion, so splashResources only matters on the first call for a host.
WasherStainSeekCompanion& WasherStainSeekCompanion::of(GlimmetWindowController& washerHost,
                                                       GlimmetOverlayResources* splashResources) {
    if (auto* seek = washerHost.companion<WasherStainSeekCompanion>()) return *seek;
    auto seek = std::make_unique<WasherStainSeekCompanion>(splashResources);
    // The reference is taken before ownership moves to the host, which keeps the companion alive.
    auto& attached = *seek;
    washerHost.addCompanion(std::move(seek));
    return attached;
}

// Callers treat a null result as "not a washer" and stand aside.
WindowWasherModel* WasherStainSeekCompanion::washerOf(const GlimmetWindowController& host) {
    return host.behaviorAs<WindowWasherModel>();
}

// Wiping needs a visible panel, and the washer must be neither held by the user nor in the air.
bool WasherStainSeekCompanion::mayWipe(const GlimmetWindowController& host, const WindowWasherModel& washer) const {
    return host.isPanelVisible() && washer.state() != WindowWasherState::grabbed && !washer.isAirborne();
}

bool WasherStainSeekCompanion::requiresRealtimeStep(const GlimmetWindowController& host) const {
    const WindowWasherModel* washer = washerOf(host);
    if (!washer || !host.isPanelVisible()) return false;
    // While he is cleaning, the stain list is not fetched, and the stain flag stays false.
    const bool hasStains = !washer->isCleaningSplat() && !SlimeStainCompanion::stainFrames(host).empty();
    return WindowWasherModel::requiresRealtimeSeekSimulation(washer->isCleaningSplat(), hasStains,
                                                             washer->state() == WindowWasherState::grabbed,
                                                             washer->isAirborne());
}

// std::nullopt hands the step back to the host's normal movement. A DesktopPoint value replaces
// it, and a zero point holds him still.
std::optional<DesktopPoint> WasherStainSeekCompanion::movementOverride(GlimmetWindowController& host, double deltaTime) {
    WindowWasherModel* washer = washerOf(host);
    if (!washer || !mayWipe(host, *washer) || host.isUserDragging() || host.isHeldByAnotherCreature()) {
        return std::nullopt;
    }
    if (washer->isCleaningSplat()) {
        // The model advances the clean by deltaTime and reports true once it is done, which
        // triggers the wipe's removals.
        if (washer->advanceSplatClean(deltaTime)) finishWipe(host, *washer);
        return DesktopPoint{};
    }
    const std::vector<DesktopRect> cores = SlimeStainCompanion::stainFrames(host);
    if (cores.empty()) return std::nullopt;
    const double scale = host.environment().settings().pixelScale();
    std::vector<DesktopRect> displays;
    displays.reserve(cores.size());
    // Stains are matched by their display frames at the current pixel scale, while cores are kept
    // by index for the wipe.
    for (const DesktopRect& core : cores) displays.push_back(SlimeStain::displayFrame(core, scale));

    const DesktopRect body = host.panelFrame();
    for (size_t i = 0; i < displays.size(); ++i) {
        // A stain already touching his body is wiped at once, taking the first in list order.
        if (WindowWasherModel::bodyIntersectsSplat(displays[i], body)) return startWipe(host, *washer, cores[i], displays[i]);
    }
    size_t nearest = 0;
    double best = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < displays.size(); ++i) {
        const double d = distance(displays[i].centre(), body.centre());
        // The strict comparison keeps the earlier stain when two are equally near.
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    const DesktopPoint aim = WindowWasherModel::splatSeekAim(body, displays[nearest], aimPadding);
    // Facing only changes when the aim is more than 1 point to either side, so he does not flip
    // while directly above or below it.
    if (std::fabs(aim.x - body.midX()) > 1) washer->faceToward(aim.x - body.midX());
    const DesktopPoint step = MagnetField::displacement(body.centre(), aim, deltaTime, seekSpeed, 0);
    const double intended = std::hypot(step.x, step.y);
    // The host's constraint shows how much of the intended step the screen allows. A big shortfall
    // means an edge is stopping him.
    const DesktopPoint constrained = host.constrain(body.origin() + step, body.size());
    const double moved = distance(constrained, body.origin());
    // The model decides whether to start wiping from the remaining distance to the aim, the
    // intended step and the step actually allowed. Otherwise he takes the unconstrained step.
    if (!WindowWasherModel::shouldStartSplatClean(false, distance(aim, body.centre()), intended, moved)) return step;
    return startWipe(host, *washer, cores[nearest], displays[nearest]);
}

DesktopPoint WasherStainSeekCompanion::startWipe(GlimmetWindowController& host, WindowWasherModel& washer,
                                                 const DesktopRect& core, const DesktopRect& display) {
    // If the model refuses to begin, nothing is recorded and no splash plays, but he still holds
    // still for this step.
    if (washer.beginSplatClean()) {
        pendingWipe_ = core;
        pendingDisplay_ = display;
        splash_.play(display, host.panel());
        host.syncViewFromBehavior();
    }
    return {};
}

void WasherStainSeekCompanion::finishWipe(GlimmetWindowController& host, WindowWasherModel& washer) {
    if (pendingWipe_) {
        // pendingDisplay_ is always set together with pendingWipe_, so dereferencing it here is
        // valid.
        SlimeStainCompanion::wipeStains(host, motion::outset(*pendingWipe_, coreWipePadding, coreWipePadding));
        SlimeStainCompanion::wipeStains(host, motion::outset(*pendingDisplay_, displayWipePadding, displayWipePadding));
    }
    // His body's padded reach is wiped even when no stain was recorded.
    SlimeStainCompanion::wipeStains(host, WindowWasherModel::splatWipeRect(host.panelFrame(), bodyWipePadding));
    pendingWipe_.reset();
    pendingDisplay_.reset();
    washer.endSplatClean();
    // He floated up to the stain: a washer left above the floor falls back to it rather than hang there.
    const DesktopRect body = host.panelFrame();
    // Checks whether his bottom edge sits more than half a point above the visible frame's minimum
    // y.
    if (auto screen = host.screenContaining(body.centre()); screen && body.minY() > screen->visibleFrame.minY() + 0.5) {
        washer.leaveSupport();
    }
    host.syncViewFromBehavior();
}

// Stops the splash and forgets any half-done wipe so nothing carries over when the host is shown
// again.
void WasherStainSeekCompanion::hostDidPutAway(GlimmetWindowController&) {
    splash_.dismiss();
    pendingWipe_.reset();
    pendingDisplay_.reset();
}

}  // namespace glimmets
