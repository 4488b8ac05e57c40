#include "GlimmetPanel.h"

#include "GlimmetScreens.h"
#include "GlimmetPanelWindowSystem.h"
#include "GlimmetWindowController.h"
#include "Hosting/GlimmetSettings.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <cmath>

namespace glimmets {

namespace {

constexpr int opaqueAlpha = 128;
// In a 32-bit pixel with alpha in the top byte, alpha's top bit: set exactly when alpha is 128 or more.
constexpr QRgb showsBit = 0x80000000u;
static_assert(opaqueAlpha == 0x80, "the silhouette tests alpha's top bit");

// Panels whose silhouette must be read again after they were painted. One queued pass serves every
// panel painted in the same turn of the event loop, so a frame with many repaints costs one wake-up.
struct SilhouetteQueue {
    std::vector<QPointer<GlimmetPanel>> panels;
    bool passQueued = false;
};

SilhouetteQueue& silhouetteQueue() {
    static SilhouetteQueue queue;
    return queue;
}

GlimmetPanel::LeftMouseDownHook& leftMouseDownHook() {
    static GlimmetPanel::LeftMouseDownHook hook;
    return hook;
}

int whole(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

GlimmetPanel::GlimmetPanel(const DesktopSize& contentSize)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::NoDropShadowWindowHint) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    frame_ = DesktopRect{0, 0, contentSize.width, contentSize.height};
    setGeometry(qtGeometry(frame_));
    installEventFilter(this);
    // The native window exists from the start so that moves can go straight to it.
    winId();
    GlimmetPanelWindowSystem::shared().registerPanel(this);
}

GlimmetPanel::~GlimmetPanel() { GlimmetPanelWindowSystem::shared().unregisterPanel(this); }

void GlimmetPanel::setLeftMouseDownHook(LeftMouseDownHook hook) { leftMouseDownHook() = std::move(hook); }

void GlimmetPanel::setContentView(QWidget* view) {
    if (content_ == view) return;
    if (content_) {
        content_->removeEventFilter(this);
        content_->deleteLater();
    }
    content_ = view;
    ++contentGeneration_;
    if (!view) return;
    view->setParent(this);
    view->setGeometry(0, 0, width(), height());
    view->installEventFilter(this);
    view->show();
}

QPoint GlimmetPanel::qtTopLeft(const DesktopRect& frame) const {
    const QRectF r = QtGlimmetScreenSource::desktopSpace().toQt(frame);
    return {whole(r.x()), whole(r.y())};
}

QRect GlimmetPanel::qtGeometry(const DesktopRect& frame) const {
    return {qtTopLeft(frame), QSize(whole(frame.width), whole(frame.height))};
}

QRect GlimmetPanel::globalGeometry(const QWidget& widget) {
    if (const auto* panel = qobject_cast<const GlimmetPanel*>(widget.window())) {
        return {panel->qtTopLeft(panel->frame_) + widget.mapTo(panel, QPoint(0, 0)), widget.size()};
    }
    return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

bool GlimmetPanel::setFrame(const DesktopRect& frame) {
    if (frame == frame_) return false;
    const bool resized = frame.width != frame_.width || frame.height != frame_.height;
    frame_ = frame;
    if (resized) {
        // Rare: through Qt, with the position written at the same time so that Qt's stale idea of the
        // position is never sent back to the server.
        setGeometryThroughQt(qtGeometry(frame));
        if (content_) content_->setGeometry(0, 0, width(), height());
    } else {
        GlimmetPanelWindowSystem::shared().move(this, qtTopLeft(frame));
    }
    return true;
}

void GlimmetPanel::orderFront() {
    if (!isVisible()) {
        // Qt maps the window with its own idea of the geometry; make sure it has caught up.
        setGeometryThroughQt(qtGeometry(frame_));
        GlimmetPanelWindowSystem::shared().prepareForShow(this);
        show();
    }
    raise();
    ++stackingChanges_;
}

void GlimmetPanel::order(GlimmetWindowOrdering ordering, std::uint64_t relativeTo) {
    if (relativeTo == 0 || relativeTo == windowNumber()) return;
    GlimmetPanelWindowSystem::shared().restack(this, relativeTo, ordering);
    ++stackingChanges_;
}

void GlimmetPanel::joinAllWorkspaces() {
    allWorkspaces_ = true;
    GlimmetPanelWindowSystem::shared().setWorkspace(this, std::nullopt);
}

void GlimmetPanel::joinWorkspaceOf(std::uint64_t windowNumber) {
    if (windowNumber == 0 || windowNumber == this->windowNumber()) return;
    allWorkspaces_ = false;
    GlimmetPanelWindowSystem::shared().setWorkspace(this, windowNumber);
}

void GlimmetPanel::orderOut() {
    if (!isVisible()) return;
    GlimmetPanelWindowSystem::shared().prepareForHide(this);
    hide();
}

void GlimmetPanel::setGeometryThroughQt(const QRect& wanted) {
    if (geometry() == wanted) return;
    GlimmetPanelWindowSystem::shared().prepareForResize(this, wanted.topLeft(), wanted.size());
    setGeometry(wanted);
}

void GlimmetPanel::setFloatingLevel(bool floating) {
    if (floating == floating_) return;
    floating_ = floating;
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, floating);
    // Changed on the native window directly: QWidget::setWindowFlags would recreate and hide it.
    overrideWindowFlags(flags);
    if (QWindow* window = windowHandle()) window->setFlags(flags);
}

void GlimmetPanel::setIgnoresMouseEvents(bool ignores) {
    if (ignores == ignoresMouse_) return;
    ignoresMouse_ = ignores;
    setAttribute(Qt::WA_TransparentForMouseEvents, ignores);
    applySilhouette();
}

bool GlimmetPanel::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Paint:
        if (!renderingSilhouette_) scheduleSilhouetteRefresh();
        break;
    case QEvent::MouseButtonPress:
        if (watched == content_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && host_ &&
            leftMouseDownHook() && host_->environment().settings().photoModeEnabled()) {
            leftMouseDownHook()(*host_);
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void GlimmetPanel::paintEvent(QPaintEvent*) {
    // Nothing of its own: the content view draws; the rest stays transparent.
}

void GlimmetPanel::scheduleSilhouetteRefresh() {
    if (silhouetteRefreshQueued_) return;
    silhouetteRefreshQueued_ = true;
    SilhouetteQueue& queue = silhouetteQueue();
    queue.panels.emplace_back(this);
    if (queue.passQueued) return;
    queue.passQueued = true;
    // After the paint pass, when the backing stores hold the new drawings.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &GlimmetPanel::refreshQueuedSilhouettes,
                              Qt::QueuedConnection);
}

void GlimmetPanel::refreshQueuedSilhouettes() {
    SilhouetteQueue& queue = silhouetteQueue();
    queue.passQueued = false;
    std::vector<QPointer<GlimmetPanel>> panels;
    panels.swap(queue.panels);
    for (const QPointer<GlimmetPanel>& panel : panels) {
        if (panel) panel->refreshSilhouette();
    }
    GlimmetPanelWindowSystem::shared().flushPending();
}

void GlimmetPanel::refreshSilhouette() {
    silhouetteRefreshQueued_ = false;
    std::vector<QRect> rectangles;
    QBackingStore* store = backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    auto* image = (device && device->devType() == QInternal::Image) ? static_cast<QImage*>(device) : nullptr;
    if (image && image->hasAlphaChannel() && !image->isNull()) {
        // The backing store may be larger than the window: look only at the window's pixels.
        const qreal ratio = devicePixelRatioF();
        rectangles = opaqueRectangles(*image, QRect(0, 0, qRound(width() * ratio), qRound(height() * ratio)));
    } else {
        QImage drawn(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(devicePixelRatioF());
        drawn.fill(Qt::transparent);
        // Our own drawing of the view is not a repaint that needs a new silhouette.
        renderingSilhouette_ = true;
        if (content_) content_->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        renderingSilhouette_ = false;
        rectangles = opaqueRectangles(drawn);
    }
    if (rectangles == silhouette_) return;
    silhouette_ = std::move(rectangles);
    ++silhouetteChanges_;
    applySilhouette();
}

void GlimmetPanel::applySilhouette() {
    if (!testAttribute(Qt::WA_WState_Created)) return;
    GlimmetPanelWindowSystem::shared().applySilhouette(this, silhouette_, !ignoresMouse_);
}

std::vector<QRect> GlimmetPanel::opaqueRectangles(const QImage& source, std::optional<QRect> area) {
    const bool premultiplied = source.format() == QImage::Format_ARGB32_Premultiplied ||
                               source.format() == QImage::Format_ARGB32;
    const QImage image = premultiplied ? source : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRect bounds = area ? area->intersected(image.rect()) : image.rect();
    const int left = bounds.left();
    const int right = bounds.left() + bounds.width();
    std::vector<QRect> bands;
    std::vector<std::pair<int, int>> previous;  // runs [start, end) of the band being grown
    std::vector<std::pair<int, int>> runs;
    std::size_t bandStart = 0;  // index in `bands` of the previous row's rectangles
    for (int y = bounds.top(); y < bounds.top() + bounds.height(); ++y) {
        runs.clear();
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int x = left;
        while (x < right) {
            // Eight pixels at a time while all of them are alike (the rows are mostly empty).
            while (x + 8 <= right && ((row[x] | row[x + 1] | row[x + 2] | row[x + 3] | row[x + 4] | row[x + 5] |
                                       row[x + 6] | row[x + 7]) &
                                      showsBit) == 0) {
                x += 8;
            }
            while (x < right && (row[x] & showsBit) == 0) ++x;
            const int start = x;
            while (x + 8 <= right && (row[x] & row[x + 1] & row[x + 2] & row[x + 3] & row[x + 4] & row[x + 5] &
                                      row[x + 6] & row[x + 7] & showsBit) != 0) {
                x += 8;
            }
            while (x < right && (row[x] & showsBit) != 0) ++x;
            if (x > start) runs.emplace_back(start - left, x - left);
        }
        const int rowY = y - bounds.top();
        if (!runs.empty() && runs == previous) {
            for (std::size_t i = bandStart; i < bands.size(); ++i) bands[i].setBottom(rowY);
            continue;
        }
        bandStart = bands.size();
        for (const auto& [start, end] : runs) bands.emplace_back(start, rowY, end - start, 1);
        std::swap(previous, runs);
    }
    return bands;
}

}  // namespace glimmets
