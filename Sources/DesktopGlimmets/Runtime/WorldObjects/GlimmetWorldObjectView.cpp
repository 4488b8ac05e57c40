#include "GlimmetWorldObjectView.h"

#include "GlimmetWorldObjectDrawing.h"
#include "Runtime/Input/GlimmetPointerSource.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetPanel.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace glimmets {

namespace {

// Every gesture reports its points in desktop space, converted from the event's global position.
DesktopPoint screenPoint(const QMouseEvent& event) { return GlimmetPointerSource::desktopPoint(event.globalPosition()); }

// A closure may be replaced while it runs (the host rewrites them when a click changes the mode), so
// it is called from a copy.
template <typename Callback, typename... Args>
void callIfSet(const Callback& callback, Args... args) {
    if (!callback) return;
    const Callback copy = callback;
    copy(args...);
}

}  // namespace

GlimmetWorldObjectView::GlimmetWorldObjectView(ReadyImage readyImage, QWidget* parent)
    : QWidget(parent), readyImage_(std::move(readyImage)) {
    // An empty lookup is replaced here, so readyImage_ is always callable in paintEvent and
    // refreshIfSpriteArrived.
    if (!readyImage_) readyImage_ = [](const std::string& stem) { return PixelArt::readyImage(stem); };
    // Qt paints no background behind the widget; only paintEvent's drawing fills it.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

GlimmetWorldObjectView::~GlimmetWorldObjectView() = default;

void GlimmetWorldObjectView::setKind(GlimmetWorldObjectKind kind) {
    if (kind == kind_) return;
    kind_ = kind;
    update();
}

void GlimmetWorldObjectView::setPresentationVariant(int variant) {
    if (variant == presentationVariant_) return;
    presentationVariant_ = variant;
    update();
}

void GlimmetWorldObjectView::setRemovalArmed(bool armed) {
    if (armed == isRemovalArmed_) return;
    isRemovalArmed_ = armed;
    update();
}

// True whenever reposition drag is allowed, even with no onRepositionDrag set.
bool GlimmetWorldObjectView::acceptsFirstMouse() const { return static_cast<bool>(onPrimaryClick) || allowsRepositionDrag; }

void GlimmetWorldObjectView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        rightMouseDown(event);
        return;
    }
    // Other buttons, and left presses with nothing to act on, go to QWidget.
    if (event->button() != Qt::LeftButton || (!onPrimaryClick && !canRepositionDrag())) {
        QWidget::mousePressEvent(event);
        return;
    }
    const DesktopPoint location = screenPoint(*event);
    // A click wins over repositioning: with both set, the press fires onPrimaryClick and records
    // no drag start.
    if (onPrimaryClick) {
        callIfSet(onPrimaryClick, location);
        return;
    }
    dragStartScreen_ = location;
    didCrossDragThreshold_ = false;
}

void GlimmetWorldObjectView::mouseMoveEvent(QMouseEvent* event) {
    if (canRepositionDrag() && dragStartScreen_) {
        trackPrimaryDrag(screenPoint(*event));
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void GlimmetWorldObjectView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) trackPrimaryRelease(screenPoint(*event));
    // The release is passed on only when the view handles neither clicks nor drags, the same test
    // as acceptsFirstMouse.
    if (!onPrimaryClick && !allowsRepositionDrag) QWidget::mouseReleaseEvent(event);
}

void GlimmetWorldObjectView::trackPrimaryDrag(DesktopPoint point) {
    if (!canRepositionDrag() || !dragStartScreen_) return;
    if (!didCrossDragThreshold_) {
        // Straight-line distance from the press: moving 3 across and 4 up gives 5, past the
        // threshold of 4; 2 and 2 gives about 2.83, still a click.
        const double moved = std::hypot(point.x - dragStartScreen_->x, point.y - dragStartScreen_->y);
        if (moved < dragThreshold) return;
        // Once crossed, the threshold is not checked again, so moving back near the start still
        // drags.
        didCrossDragThreshold_ = true;
    }
    callIfSet(onRepositionDrag, point);
}

void GlimmetWorldObjectView::trackPrimaryRelease(DesktopPoint point) {
    const bool pressed = dragStartScreen_.has_value();
    const bool dragged = didCrossDragThreshold_;
    // State is read and then cleared before any closure runs, so a closure that reenters the view
    // finds no press in progress.
    dragStartScreen_.reset();
    didCrossDragThreshold_ = false;
    if (dragged && canRepositionDrag()) {
        callIfSet(onRepositionDrag, point);
    } else if (pressed && allowsRepositionDrag && !onPrimaryClick) {
        callIfSet(onUserActivate);
    }
}

void GlimmetWorldObjectView::rightMouseDown(QMouseEvent* event) {
    // Cancel takes priority over the remove menu.
    if (onCancel) {
        callIfSet(onCancel);
        return;
    }
    if (onUserRemove) {
        QMenu* menu = userRemoveMenu().release();
        // Ownership passes to Qt: the menu deletes itself when it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPosition().toPoint());
        return;
    }
    // With nothing wired, the right press is passed on as an ordinary press.
    QWidget::mousePressEvent(event);
}

void GlimmetWorldObjectView::contextMenuEvent(QContextMenuEvent* event) {
    // The right press already acted; the menu event only reaches the panel when nothing here did.
    if (onCancel || onUserRemove) {
        event->accept();
        return;
    }
    QWidget::contextMenuEvent(event);
}

std::unique_ptr<QMenu> GlimmetWorldObjectView::userRemoveMenu() {
    auto menu = std::make_unique<QMenu>();
    menu->setTitle(QStringLiteral("Remove Object"));
    QAction* item = menu->addAction(QStringLiteral("Remove Object"));
    // The view may be gone by the time the item is chosen.
    connect(item, &QAction::triggered, this, [this] { removeObjectFromContextMenu(); });
    return menu;
}

void GlimmetWorldObjectView::removeObjectFromContextMenu() { callIfSet(onUserRemove); }

void GlimmetWorldObjectView::refreshIfSpriteArrived() {
    // Nothing to do when the last drawing used the sprite or nothing has been drawn yet.
    if (!lastDrawUsedFallback_ || lastSpriteStem_.empty()) return;
    // A change of kind or variant since the last drawing already scheduled the next one (the stem
    // follows from them; comparing them makes no text every frame).
    if (kind_ != lastDrawnKind_ || presentationVariant_ != lastDrawnVariant_) return;
    // Only a lookup, never a decode, so this can run every frame.
    if (readyImage_(lastSpriteStem_)) update();
}

void GlimmetWorldObjectView::paintEvent(QPaintEvent*) {
    auto* panel = qobject_cast<GlimmetPanel*>(window());
    // Drawings made while the panel draws its silhouette are not counted.
    if (!panel || !panel->isDrawingSilhouette()) ++paintCount_;
    QPainter painter(this);
    if (!painter.isActive()) return;
    // Pixel art is drawn with no smoothing or antialiasing, keeping hard edges when scaled.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRectF bounds = rect();
    // Recorded before the lookup, so refreshIfSpriteArrived knows which stem, kind and variant
    // this drawing was for.
    lastSpriteStem_ = GlimmetWorldObjectArt::spriteStem(kind_, presentationVariant_);
    lastDrawnKind_ = kind_;
    lastDrawnVariant_ = presentationVariant_;
    // Never decodes here: a sprite that is not ready is queued and the stand-in drawn meanwhile.
    const PixelArtImageRef image = readyImage_(lastSpriteStem_);
    lastDrawUsedFallback_ = !image;
    if (image) {
        GlimmetWorldObjectDrawing::drawSprite(painter, image, bounds, GlimmetWorldObjectArt::drawingRule(kind_),
                                              presentationVariant_);
    } else {
        GlimmetWorldObjectDrawing::drawFallback(painter, bounds,
                                                GlimmetWorldObjectArt::fallback(kind_, presentationVariant_));
    }
    if (isRemovalArmed_) GlimmetWorldObjectDrawing::drawRemovalArmedOverlay(painter, bounds);
}

}  // namespace glimmets
