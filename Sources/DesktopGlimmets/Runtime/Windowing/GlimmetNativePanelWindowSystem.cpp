/*
 * Turns Qt widget calls for creature panels into PanelWindowServer requests keyed by native window
 * id. Positions and sizes are multiplied by the widget's device pixel ratio on the way in, and
 * geometry read back is divided by it. Registration gives the server two checks per panel,
 * visibility and whether a notified geometry is only a move, both through guarded pointers. A
 * resize sends a size only when it changed, and a silhouette change flushes the uncovered area
 * from the backing store.
 */
#include "Runtime/Windowing/GlimmetNativePanelWindowSystem.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace glimmets {

namespace {

std::uint64_t nativeId(QWidget* window) { return static_cast<std::uint64_t>(window->winId()); }

// Each coordinate is scaled and rounded: at ratio 2, logical (10, 7) becomes device (20, 14); at
// 1.5, logical (3, 3) gives 4.5, rounded to (5, 5).
QPoint devicePoint(QWidget* window, QPoint logical) {
    const qreal ratio = window->devicePixelRatioF();
    return {qRound(logical.x() * ratio), qRound(logical.y() * ratio)};
}

// A notified geometry Qt need not hear of: the size it knows and, with several screens, the same screen.
bool isPureMove(QWidget* widget, QRect device) {
    QWindow* window = widget ? widget->windowHandle() : nullptr;
    // A widget with no window handle yet never counts as a pure move.
    if (!window) return false;
    const qreal ratio = window->devicePixelRatio();
    const QSize known(qRound(window->geometry().width() * ratio), qRound(window->geometry().height() * ratio));
    if (known != device.size()) return false;
    // With one screen the screen test is skipped; otherwise the device origin is scaled back to
    // logical points to find the screen it lands on, which must be the window's current one.
    if (QGuiApplication::screens().size() > 1) {
        const QPoint logical(qRound(device.x() / ratio), qRound(device.y() / ratio));
        if (QGuiApplication::screenAt(logical) != window->screen()) return false;
    }
    return true;
}

}  // namespace

void GlimmetNativePanelWindowSystem::registerPanel(QWidget* window) {
    // The panel unregisters before it goes; the guard only keeps a late notification harmless.
    QPointer<QWidget> widget(window);
    server_.registerPanel(nativeId(window),
                          {[widget] { return widget && widget->isVisible(); },
                           [widget](QRect device) { return widget && isPureMove(widget, device); }});
}

void GlimmetNativePanelWindowSystem::unregisterPanel(QWidget* window) {
    // internalWinId does not create a native window the way winId does, so a widget that never got
    // one has nothing to unregister and is skipped.
    if (window->internalWinId()) server_.unregisterPanel(static_cast<std::uint64_t>(window->internalWinId()));
}

void GlimmetNativePanelWindowSystem::move(QWidget* window, QPoint topLeft) {
    server_.move(nativeId(window), devicePoint(window, topLeft));
}

void GlimmetNativePanelWindowSystem::prepareForShow(QWidget* window) { server_.prepareForShow(nativeId(window)); }

void GlimmetNativePanelWindowSystem::prepareForHide(QWidget* window) { server_.prepareForHide(nativeId(window)); }

void GlimmetNativePanelWindowSystem::prepareForResize(QWidget* window, QPoint topLeft, QSize size) {
    std::optional<QSize> newSize;
    QWindow* handle = window->windowHandle();
    // An empty newSize tells the server the size is unchanged; only a differing size, or a missing
    // handle, sends a size in device pixels.
    if (!handle || handle->geometry().size() != size) {
        const qreal ratio = window->devicePixelRatioF();
        newSize = QSize(qRound(size.width() * ratio), qRound(size.height() * ratio));
    }
    server_.prepareForResize(nativeId(window), devicePoint(window, topLeft), newSize);
}

void GlimmetNativePanelWindowSystem::restack(QWidget* window, std::uint64_t relativeTo, GlimmetWindowOrdering ordering) {
    server_.restack(nativeId(window), relativeTo, ordering == GlimmetWindowOrdering::above);
}

void GlimmetNativePanelWindowSystem::setWorkspace(QWidget* window, std::optional<std::uint64_t> ofWindow) {
    server_.setWorkspace(nativeId(window), window->isVisible(), ofWindow);
}

void GlimmetNativePanelWindowSystem::applySilhouette(QWidget* window, const std::vector<QRect>& rectangles,
                                                     bool acceptsInput) {
    const QRegion uncovered = server_.applySilhouette(nativeId(window), rectangles, acceptsInput);
    if (uncovered.isEmpty()) return;
    QBackingStore* store = window->backingStore();
    QWindow* handle = window->windowHandle();
    if (!store || !handle || !window->isVisible()) return;
    // One rectangle around it: the toolkit sends a region rectangle by rectangle, and the outline clips
    // what lies outside.
    const QRect r = uncovered.boundingRect();
    const qreal ratio = window->devicePixelRatioF();
    store->flush(QRectF(r.x() / ratio, r.y() / ratio, r.width() / ratio, r.height() / ratio).toAlignedRect(), handle);
}

std::optional<QRect> GlimmetNativePanelWindowSystem::serverGeometry(QWidget* window) {
    // No geometry known to the server gives nullopt; otherwise each device value is divided by the
    // ratio and rounded.
    const auto device = server_.serverGeometry(nativeId(window));
    if (!device) return std::nullopt;
    const qreal ratio = window->devicePixelRatioF();
    return QRect(qRound(device->x() / ratio), qRound(device->y() / ratio), qRound(device->width() / ratio),
                 qRound(device->height() / ratio));
}

std::optional<std::vector<QRect>> GlimmetNativePanelWindowSystem::serverInputShape(QWidget* window) {
    return server_.serverInputShape(nativeId(window));
}

}  // namespace glimmets
