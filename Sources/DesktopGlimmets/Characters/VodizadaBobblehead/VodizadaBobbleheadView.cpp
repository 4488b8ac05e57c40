/*
 * Shows a bobblehead as a translucent Qt widget and turns pointer input into calls on the host's
 * model. `applyBehavior` copies the model's expression, facing, state and poses into `stored_`,
 * which `paintEvent` hands to a renderer chosen per species. `advanceAnimation` samples the
 * desktop pointer and primary button each frame for screen tracking, click tracking and panel
 * drags. A left press picks a hit target whose pointer role decides whether moves and the release
 * carry the panel or pull the head. The click counter then tells a tap from a multiple click.
 */
#include "VodizadaBobbleheadView.h"

#include "BobbleheadSharedHeight.h"
#include "Characters/Bobbleheads/BobbleheadHitTesting.h"
#include "LayeredVodizadaBobbleheadRenderer.h"
#include "Motion/MotionMath.h"
#include "PlaceholderVodizadaBobbleheadRenderer.h"
#include "Runtime/Core/GlimmetViewDelegate.h"
#include "Runtime/Input/GlimmetPointerSource.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// Contact insets are shares of the preferred size: 17% of the height at the top and 22% of the
// width on each side, with nothing at the bottom.
constexpr double contactTopShare = 0.17;
constexpr double contactSideShare = 0.22;
// The screen-pointer dead zone is 3% of the panel's shorter side but at least 8. A 200×300 frame
// gives max(6, 8) = 8, and a 400×500 frame gives 12.
constexpr double pointerDeadZoneShare = 0.03;
constexpr double pointerMinimumDeadZone = 8;

DesktopPoint screenPoint(const QMouseEvent& event) { return GlimmetPointerSource::desktopPoint(event.globalPosition()); }

}  // namespace

// The live readings are the shared pointer position and primary button, the system uptime and the
// platform double-click interval in milliseconds.
VodizadaBobbleheadView::Desktop VodizadaBobbleheadView::Desktop::live() {
    return Desktop{
        [] { return GlimmetPointerSource::shared().position(); },
        [] { return GlimmetPointerSource::shared().primaryButtonDown(); },
        &GlimmetPointerSource::systemUptime,
        [] { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); },
    };
}

// Starts with the Vodizada definition and default geometry; `applyBehavior` replaces them once it
// is given a model.
VodizadaBobbleheadView::VodizadaBobbleheadView(Desktop desktop)
    : desktop_(std::move(desktop)),
      definition_(BobbleheadDefinition::vodizada()),
      geometry_(VodizadaBobbleheadModel::defaultGeometry()),
      renderer_(chooseRenderer(definition_)),
      pointer_(throwTuning, [this] { return desktop_.uptime(); }) {
    // The background is translucent so only the drawn toy shows. Mouse tracking delivers moves
    // with no button held, which feed head hover.
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
}

VodizadaBobbleheadView::~VodizadaBobbleheadView() = default;

std::unique_ptr<VodizadaBobbleheadRenderer> VodizadaBobbleheadView::chooseRenderer(const BobbleheadDefinition& definition) {
    if (LayeredVodizadaBobbleheadRenderer::assetsAvailable(definition)) {
        return std::make_unique<LayeredVodizadaBobbleheadRenderer>();
    }
    return std::make_unique<PlaceholderVodizadaBobbleheadRenderer>();
}

GlimmetWindowController* VodizadaBobbleheadView::controller() const {
    return dynamic_cast<GlimmetWindowController*>(glimmetDelegate());
}

VodizadaBobbleheadModel* VodizadaBobbleheadView::model() const {
    GlimmetWindowController* host = controller();
    // Null when there is no delegate, when the delegate is no window controller, or when its
    // behaviour is no bobblehead model.
    return host ? dynamic_cast<VodizadaBobbleheadModel*>(&host->behavior()) : nullptr;
}

const BobbleheadDefinition& VodizadaBobbleheadView::activeDefinition() const {
    if (const VodizadaBobbleheadModel* m = model()) return m->definition();
    return definition_;
}

// MARK: Size

DesktopSize VodizadaBobbleheadView::preferredSize() const {
    // The design size times the shared height scale: with k = 1.5, a 100×200 design becomes
    // 150×300.
    const double k = BobbleheadSharedHeight::windowScale(activeDefinition());
    return {designSize.width * k, designSize.height * k};
}

GlimmetEdgeInsets VodizadaBobbleheadView::contactFrameInsets() const {
    const DesktopSize size = preferredSize();
    // A zero, negative or NaN size gives no insets. A 150×300 size gives a top of 51 and sides of
    // 33.
    if (!(size.width > 0 && size.height > 0)) return {};
    return {.top = contactTopShare * size.height,
            .left = contactSideShare * size.width,
            .bottom = 0,
            .right = contactSideShare * size.width};
}

// MARK: Presentation

void VodizadaBobbleheadView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* m = dynamic_cast<const VodizadaBobbleheadModel*>(&behavior);
    if (!m) return;
    const Presentation next{m->expression(), m->facing(), m->state(), m->bobblePose(), m->looseHeadPose()};
    const bool otherSpecies = m->definition().speciesID != definition_.speciesID;
    // A repeated presentation of the same species changes nothing, so calls made every frame
    // repaint only when the model has moved.
    if (next == stored_ && !otherSpecies) return;
    stored_ = next;
    ++redrawRequests_;
    update();
    geometry_ = m->geometry();
    // The only place a renderer is chosen: once per species a view shows.
    if (otherSpecies) {
        definition_ = m->definition();
        renderer_ = chooseRenderer(definition_);
    }
}

void VodizadaBobbleheadView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The renderers draw with y up.
    painter.translate(0, height());
    painter.scale(1, -1);
    renderer_->draw(painter, definition_, stored_.expression, stored_.facing, geometry_, stored_.pose,
                    stored_.looseHead, bounds());
}

// MARK: Per-frame samples

bool VodizadaBobbleheadView::advanceAnimation(double) {
    bool redraw = false;
    VodizadaBobbleheadModel* m = model();
    GlimmetWindowController* host = controller();
    const std::optional<DesktopRect> frame = host ? std::optional(host->panelFrame()) : std::nullopt;

    if (m && frame && m->isScreenPointerBobbleEnabled()) {
        const DesktopPoint pointer = desktop_.pointer();
        const double deadZone =
            std::max(pointerDeadZoneShare * std::min(frame->width, frame->height), pointerMinimumDeadZone);
        // A non-finite pointer is skipped. The model reports whether the sample changed anything,
        // and only then is the view refreshed.
        if (motion::isFinite(pointer) && m->noteScreenPointer(pointer, frame->centre(), deadZone)) {
            applyBehavior(*m);
            redraw = true;
        }
    }

    // Only the press edge of the primary button counts, once per press; an unknown button never does.
    const bool down = desktop_.primaryButton().value_or(false);
    // A press counts once, on the frame where the button first reads down. It counts only when the
    // pointer lies outside the panel.
    if (down && !wasPrimaryButtonDown_ && m && frame && m->isClickTrackEnabled()) {
        const DesktopPoint pointer = desktop_.pointer();
        if (motion::isFinite(pointer) && !motion::contains(*frame, pointer) && m->noteClickTrack()) {
            applyBehavior(*m);
            redraw = true;
        }
    }
    // Stored every frame, so a held button does not fire again until it has been released.
    wasPrimaryButtonDown_ = down;

    // While the toy is grabbed but its head is not held, the panel's origin and the time feed the
    // model's drag response. A redraw is reported only if the pose or expression moved.
    if (m && frame && m->state() == VodizadaBobbleheadState::grabbed && !m->isHeadHeld()) {
        const BobbleheadPose pose = m->bobblePose();
        const VodizadaBobbleheadExpression expression = m->expression();
        m->notePanelDrag(frame->origin(), desktop_.uptime());
        applyBehavior(*m);
        redraw = redraw || m->bobblePose() != pose || m->expression() != expression;
    }
    return redraw;
}

// MARK: Pointer

DesktopRect VodizadaBobbleheadView::bounds() const { return DesktopRect{0, 0, double(width()), double(height())}; }

DesktopPoint VodizadaBobbleheadView::localPoint(const QPointF& widgetPoint) const {
    // Flips to y up: in a 300-high widget, widget y 50 becomes 250.
    return {widgetPoint.x(), height() - widgetPoint.y()};
}

void VodizadaBobbleheadView::enterEvent(QEnterEvent* event) {
    noteHover(event->position());
    GlimmetContentView::enterEvent(event);
}

void VodizadaBobbleheadView::leaveEvent(QEvent* event) {
    // With "Track mouse" on, the frame's pointer samples keep following the pointer.
    if (VodizadaBobbleheadModel* m = model(); m && !m->isScreenPointerBobbleEnabled()) m->endHeadHover();
    GlimmetContentView::leaveEvent(event);
}

void VodizadaBobbleheadView::hideEvent(QHideEvent* event) {
    // Off the screen nothing hovers any more.
    if (VodizadaBobbleheadModel* m = model()) m->endHeadHover();
    GlimmetContentView::hideEvent(event);
}

void VodizadaBobbleheadView::noteHover(const QPointF& widgetPoint) {
    // Hover is ignored while a press holds a hit target, so dragging the head or panel does not
    // also count as hovering.
    if (gestureHitTarget_ != BobbleheadHitTarget::none) return;
    VodizadaBobbleheadModel* m = model();
    if (m && m->noteHeadHover(localPoint(widgetPoint), bounds())) applyBehavior(*m);
}

// A press continues a run when it comes within the double-click interval of the previous press and
// closer than the drag threshold to it. With a 500 ms interval, presses at 10.0 s and 10.3 s count
// 2. A third press at 10.9 s starts again at 1, because each gap is measured from the previous
// press.
int VodizadaBobbleheadView::countClick(DesktopPoint pointer, double time) {
    const double interval = desktop_.doubleClickInterval() / 1000.0;
    const bool continues = lastPressTime_ && time - *lastPressTime_ <= interval && lastPressPoint_ &&
                           std::hypot(pointer.x - lastPressPoint_->x, pointer.y - lastPressPoint_->y) <
                               GlimmetPressDragGate::threshold;
    clickCount_ = continues ? clickCount_ + 1 : 1;
    lastPressTime_ = time;
    lastPressPoint_ = pointer;
    return clickCount_;
}

void VodizadaBobbleheadView::mousePressEvent(QMouseEvent* event) {
    // Only the left button starts a gesture; other buttons keep the base view's handling.
    if (event->button() != Qt::LeftButton) {
        GlimmetContentView::mousePressEvent(event);
        return;
    }
    const DesktopPoint local = localPoint(event->position());
    pressLocalPoint_ = local;
    if (const VodizadaBobbleheadModel* m = model()) {
        gestureHitTarget_ = m->hitTarget(local, bounds());
    } else {
        gestureHitTarget_ = BobbleheadHitTesting::target(local, bounds(), geometry_, stored_.pose,
                                                         activeDefinition().skirtHitRegion, std::nullopt,
                                                         BobbleheadPose::resting());
    }
    const DesktopPoint pointer = screenPoint(*event);
    const double now = desktop_.uptime();
    pointer_.press(pointer, now);
    countClick(pointer, now);
}

void VodizadaBobbleheadView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The click counter tells double and triple clicks apart; the press is an ordinary press.
    mousePressEvent(event);
}

void VodizadaBobbleheadView::mouseMoveEvent(QMouseEvent* event) {
    // Moves without the left button count as hover. Moves after a press on a target with no
    // pointer role do nothing.
    if (!event->buttons().testFlag(Qt::LeftButton)) {
        noteHover(event->position());
        return;
    }
    const auto role = activeDefinition().pointerRole(gestureHitTarget_);
    if (!role) return;
    if (*role == BobbleheadPointerRole::carry) {
        pointer_.carryTo(*this, screenPoint(*event));
    } else {
        handleHeadDrag(localPoint(event->position()), screenPoint(*event));
    }
}

void VodizadaBobbleheadView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        GlimmetContentView::mouseReleaseEvent(event);
        return;
    }
    const auto role = activeDefinition().pointerRole(gestureHitTarget_);
    if (!role) {
        pointer_.cancel();
    } else if (*role == BobbleheadPointerRole::carry) {
        releasePanel(screenPoint(*event));
    } else {
        handleHeadMouseUp(localPoint(event->position()), screenPoint(*event));
    }
    gestureHitTarget_ = BobbleheadHitTarget::none;
    pressLocalPoint_.reset();
}

void VodizadaBobbleheadView::releasePanel(DesktopPoint pointer) {
    // Unless `releaseCarry` reports that it took the release, the delegate is told of a click
    // without a drag.
    if (pointer_.releaseCarry(*this, pointer)) return;
    if (GlimmetViewDelegate* host = glimmetDelegate()) host->glimmetViewDidClickWithoutDrag(*this);
}

void VodizadaBobbleheadView::handleHeadDrag(DesktopPoint local, DesktopPoint pointer) {
    // Nothing happens until the gate leaves its waiting phase. The phase that begins the pull
    // records the screen start and begins the head drag. Later phases update the drag and report
    // the distance pulled.
    const GlimmetPressDragGate::Phase::Kind pull = pointer_.pullTo(pointer);
    if (pull == GlimmetPressDragGate::Phase::Kind::waiting) return;
    VodizadaBobbleheadModel* m = model();
    if (pull == GlimmetPressDragGate::Phase::Kind::began) {
        headDragScreenStart_ = pointer;
        if (m) m->beginHeadDrag(local, bounds());
    } else if (m) {
        m->updateHeadDrag(local, bounds());
        // Pulled half a screen width away, the head comes off.
        if (headDragScreenStart_) {
            const DesktopPoint pulled = pointer - *headDragScreenStart_;
            m->noteHeadPullTravel(std::hypot(pulled.x, pulled.y), headPullSpan());
        }
    }
    if (m) applyBehavior(*m);
}

// The width of the screen holding the panel, or else the main screen's width, or 0 when there is
// no host or no screen.
double VodizadaBobbleheadView::headPullSpan() const {
    const GlimmetWindowController* host = controller();
    if (!host) return 0;
    const GlimmetScreenSource& screens = host->environment().screens;
    std::optional<GlimmetScreen> screen = screens.screenOfFrame(host->panelFrame());
    if (!screen) screen = screens.mainScreen();
    return screen ? screen->frame.width : 0;
}

void VodizadaBobbleheadView::handleHeadMouseUp(DesktopPoint local, DesktopPoint pointer) {
    VodizadaBobbleheadModel* m = model();
    // A release that ends a pull passes its velocity to the model. Without a pull, a first click
    // taps the head at the press point, and later clicks of a run toggle the scowl.
    if (const auto velocity = pointer_.releasePull(pointer)) {
        if (m) m->endHeadDrag(*velocity, bounds());
    } else if (clickCount_ < 2) {
        if (m) m->headTap(pressLocalPoint_.value_or(local), bounds());
    } else if (m) {
        // The second and later clicks of a multiple click; the first one tapped.
        m->toggleScowlHead();
    }
    // Cleared so the next pull measures from its own start.
    headDragScreenStart_.reset();
    if (m) applyBehavior(*m);
}

}  // namespace glimmets
