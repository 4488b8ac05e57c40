/*
 * Runs the single placement ghost. Begin checks that the creature can hold a ghost, closes any
 * session under way, sizes the ghost from the pixel scale, builds a view inside an overlay panel
 * and registers with the display clock. Each clock tick either moves the ghost to the owner's
 * floor line under the pointer or, once the owner can no longer hold it, dismisses. A left press
 * on the ghost runs the session's commit once and then dismisses; a right press only dismisses.
 * The view's closures hold the controller weakly, and dismiss clears them before the panel is
 * disposed.
 */
#include "GlimmetWorldObjectPlacementController.h"

#include "Hosting/GlimmetSettings.h"
#include "Runtime/Input/GlimmetPointerSource.h"
#include "Runtime/Windowing/GlimmetHostEnvironment.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "WorldObjects/GlimmetWorldObjectRules.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

using K = GlimmetWorldObjectKind;

// Edges included; a point that is not finite lies nowhere.
bool holds(const DesktopRect& rect, DesktopPoint point) {
    return point.x >= rect.minX() && point.x <= rect.maxX() && point.y >= rect.minY() && point.y <= rect.maxY();
}

// Grows the rect by the margin on every side, so each dimension grows by twice it: a 100×80 frame
// widened by 400 becomes 900×880, with its origin moved by -400 on both axes.
DesktopRect widened(const DesktopRect& rect, double by) {
    return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by};
}

}  // namespace

// Sizes for kinds with no design size of their own; any kind not named in the switch answers
// nothing.
std::optional<DesktopSize> GlimmetWorldObjectPlacementController::defaultDesignSize(GlimmetWorldObjectKind kind) {
    switch (kind) {
    case K::puddle: return DesktopSize{34, 12};
    case K::leaf: return DesktopSize{16, 12};
    case K::food: return DesktopSize{64, 46};
    case K::tea: return DesktopSize{22, 16};
    case K::gyoza: return DesktopSize{22, 14};
    case K::paperSlip: return DesktopSize{12, 18};
    case K::clueNote: return DesktopSize{24, 18};
    case K::digSite: return DesktopSize{56, 40};
    case K::coffeeMug: return DesktopSize{56, 64};
    case K::computerMouse: return DesktopSize{48, 36};
    case K::pencil: return DesktopSize{72, 24};
    case K::escKey: return DesktopSize{78, 82};
    case K::stapler: return DesktopSize{96, 52};
    case K::dovevaProp: return DesktopSize{52, 34};
    case K::doreduProp: return DesktopSize{40, 48};
    case K::vidazProp: return DesktopSize{52, 40};
    default: return std::nullopt;
    }
}

DesktopSize GlimmetWorldObjectPlacementController::ghostSize(GlimmetWorldObjectKind kind, double scale) {
    // A scale that is not a number counts as 1, like every scale below 1.
    const double s = scale > 1 ? scale : 1.0;
    // Prefers designSize, then this table, then fallbackDesignSize: a kind with neither of the
    // first two, at scale 2, gets 96×96.
    const DesktopSize size = designSize(kind).value_or(defaultDesignSize(kind).value_or(fallbackDesignSize));
    return size * s;
}

// Deleter for panel_, run whenever it is reset or replaced; it hides the panel at once and skips a
// null one.
void GlimmetWorldObjectPlacementController::PanelDisposal::operator()(GlimmetOverlayPanel* panel) const {
    if (!panel) return;
    panel->orderOut();
    // The ghost's own click may be what closes it.
    panel->deleteLater();
}

// Begin relies on the controller being held by a shared_ptr, for weak_from_this and
// shared_from_this; make provides that.
std::shared_ptr<GlimmetWorldObjectPlacementController> GlimmetWorldObjectPlacementController::make(
    Environment environment) {
    return std::make_shared<GlimmetWorldObjectPlacementController>(Token{}, std::move(environment));
}

std::shared_ptr<GlimmetWorldObjectPlacementController> GlimmetWorldObjectPlacementController::make(
    GlimmetHostEnvironment& environment) {
    // The pixel-scale closure captures the preferences by reference and reads them anew at each
    // begin, so a changed setting applies from the next placement.
    PreferencesSuite& defaults = environment.defaults;
    return make(Environment{environment.clock, environment.screens,
                            [&defaults] { return GlimmetSettings(defaults).pixelScale(); },
                            [] { return GlimmetPointerSource::shared().position(); }});
}

GlimmetWorldObjectPlacementController::GlimmetWorldObjectPlacementController(Token, Environment environment)
    : environment_(std::move(environment)) {}

GlimmetWorldObjectPlacementController::~GlimmetWorldObjectPlacementController() {
    // The clock holds its clients weakly and has already lost this one; only the ghost is left.
    session_.reset();
    view_ = nullptr;
    panel_.reset();
}

std::optional<GlimmetWorldObjectKind> GlimmetWorldObjectPlacementController::placingKind() const {
    if (!session_) return std::nullopt;
    return session_->kind;
}

GlimmetPanel* GlimmetWorldObjectPlacementController::ghostPanel() const { return panel_.get(); }

bool GlimmetWorldObjectPlacementController::canHoldGhost(const GlimmetInteractionParticipant& owner) {
    return owner.isPanelVisible() && !owner.isInteractionPresentationSuppressed() && !owner.isPreviewSession() &&
           !owner.isUserDragging() && !owner.isHeldByAnotherCreature();
}

bool GlimmetWorldObjectPlacementController::isOwnedBy(const GlimmetInteractionParticipant& creature) const {
    return session_ && session_->owner.get() == &creature;
}

bool GlimmetWorldObjectPlacementController::begin(GlimmetWorldObjectKind kind, GlimmetInteractionParticipant& owner,
                                                  std::function<bool(DesktopPoint screenPoint)> commit) {
    // A refused creature leaves a ghost already under way open; only an accepted begin closes it.
    if (!canHoldGhost(owner)) return false;
    dismiss();

    // Without a pixelScale closure the scale is 1.
    const double scale = environment_.pixelScale ? environment_.pixelScale() : 1.0;
    const DesktopSize size = ghostSize(kind, scale);
    // The owner is kept as a handle; every later read goes through owner.get(), which the tick
    // checks for null.
    session_ = Session{owner.handle(), kind, size, std::move(commit)};

    auto view = std::make_unique<GlimmetWorldObjectView>(environment_.readyImage);
    view->setKind(kind);
    // The closures capture a weak pointer, so a press that arrives after the controller is
    // destroyed does nothing.
    const std::weak_ptr<GlimmetWorldObjectPlacementController> weak = weak_from_this();
    view->onPrimaryClick = [weak](DesktopPoint point) {
        if (const auto self = weak.lock()) self->primaryClick(point);
    };
    view->onCancel = [weak] {
        if (const auto self = weak.lock()) self->dismiss();
    };
    // A raw pointer into the view, whose ownership the panel takes on the next line.
    view_ = view.get();
    panel_.reset(new GlimmetOverlayPanel(size, std::move(view), GlimmetOverlayPanel::MouseEvents::taken));
    panel_->setWindowOpacity(ghostAlpha);
    // Placed at the origin only until updateGhostPosition moves it to the floor line, or hides it
    // while the pointer is off the screen.
    panel_->setFrame(DesktopRect::at({0, 0}, size));
    updateGhostPosition();

    // Registered only after the session and panel exist, so every tick finds both or dismisses.
    environment_.clock.add(shared_from_this());
    environment_.clock.startTimerIfNeeded();
    return true;
}

void GlimmetWorldObjectPlacementController::primaryClick(DesktopPoint screenPoint) {
    // Whatever the commit answers, the overlay closes: a refused placement shows nothing.
    if (session_) {
        const auto commit = session_->commit;
        // Cleared first, so that a second press before the panel is gone commits nothing.
        session_->commit = nullptr;
        if (commit) commit(screenPoint);
    }
    dismiss();
}

// The owner is checked again each frame, which is how the overlay notices its creature being
// hidden, dragged, held or gone.
void GlimmetWorldObjectPlacementController::displayClockTick(double) {
    GlimmetInteractionParticipant* owner = session_ ? session_->owner.get() : nullptr;
    if (owner && canHoldGhost(*owner)) {
        updateGhostPosition();
    } else {
        dismiss();
    }
}

void GlimmetWorldObjectPlacementController::updateGhostPosition() {
    GlimmetInteractionParticipant* owner = session_ ? session_->owner.get() : nullptr;
    if (!owner || !panel_) return;
    // With no pointer source the point is NaN, which fails every comparison in holds, so the ghost
    // stays hidden.
    const DesktopPoint pointer = environment_.pointer ? environment_.pointer() : DesktopPoint{NAN, NAN};
    const DesktopRect ownerFrame = owner->panelFrame();
    std::optional<GlimmetScreen> screen = environment_.screens.screenOfFrame(ownerFrame);
    if (!screen) screen = environment_.screens.mainScreen();
    // With no screen at all, the pointer may roam within screenlessMargin of the creature's frame,
    // and that same rect stands in for the floor area.
    const DesktopRect bounds = screen ? screen->frame : widened(ownerFrame, screenlessMargin);
    const DesktopRect floorArea = screen ? screen->visibleFrame : bounds;
    // Off the creature's screen the ghost waits, hidden, for the pointer to come back.
    if (!holds(bounds, pointer)) {
        panel_->orderOut();
        return;
    }
    // The ghost stands on the owner's lowest y (desktop space is y up), under the pointer and
    // within the floor area.
    const DesktopRect frame =
        GlimmetWorldObjectPlacement::floorFrame(pointer, floorArea, session_->ghostSize, ownerFrame.minY());
    // For one of our window controllers, the ghost is shown stacked directly above the creature's
    // panel every frame.
    if (auto* controller = dynamic_cast<GlimmetWindowController*>(owner)) {
        panel_->showAbove(frame, controller->panel());
        return;
    }
    // A creature without a panel of ours: ordered above its window number when shown.
    panel_->setFrame(frame);
    // Ordered only when it becomes visible, so a ghost that is already showing is moved without
    // being restacked each frame.
    if (!panel_->isPanelVisible()) {
        panel_->orderFront();
        panel_->order(GlimmetWindowOrdering::above, owner->windowNumber());
    }
}

// Each step works with nothing open, which begin relies on when it calls this before opening;
// clearing the view's closures means a press reaching the panel before its deferred deletion does
// nothing.
void GlimmetWorldObjectPlacementController::dismiss() {
    environment_.clock.remove(*this);
    session_.reset();
    if (view_) {
        view_->onPrimaryClick = nullptr;
        view_->onCancel = nullptr;
        view_ = nullptr;
    }
    panel_.reset();
}

}  // namespace glimmets
