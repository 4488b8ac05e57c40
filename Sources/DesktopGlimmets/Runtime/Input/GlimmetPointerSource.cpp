#include "Runtime/Input/GlimmetPointerSource.h"

#include "DesktopCoordinateSpace.h"
#include "RawPointerMotionSource.h"
#include "Runtime/Platform/GlimmetPlatformServices.h"
#include "World/GlimmetScreenTopology.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSocketNotifier>

#include <chrono>
#include <cmath>
#include <vector>

namespace glimmets {

namespace {

DesktopCoordinateSpace currentSpace() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    return DesktopCoordinateSpace(primary ? QRectF(primary->geometry()) : QRectF());
}

DesktopPoint toDesktop(double qtX, double qtY) { return GlimmetPointerSource::desktopPoint(QPointF(qtX, qtY)); }

}  // namespace

GlimmetPointerSource& GlimmetPointerSource::shared() {
    // Lives for the whole process; it filters the application's events.
    static auto* source = new GlimmetPointerSource();
    return *source;
}

double GlimmetPointerSource::systemUptime() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

GlimmetPointerSource::GlimmetPointerSource() {
    if (!qGuiApp) return;
    watchApplication();
    openListener(GlimmetPlatformServices::shared().rawPointerMotion());
}

GlimmetPointerSource::GlimmetPointerSource(RawPointerMotionSource& rawMotion) {
    if (!qGuiApp) return;
    watchApplication();
    openListener(rawMotion);
}

void GlimmetPointerSource::watchApplication() {
    qGuiApp->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* s) {
        watchScreen(s);
        refreshTopology();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this](QScreen*) { refreshTopology(); });
    for (auto* screen : QGuiApplication::screens()) watchScreen(screen);
    refreshTopology();
}

GlimmetPointerSource::~GlimmetPointerSource() {
    closeListener();
    if (qGuiApp) qGuiApp->removeEventFilter(this);
}

void GlimmetPointerSource::openListener(RawPointerMotionSource& rawMotion) {
    listener_ = rawMotion.listen();
    if (!listener_ || listener_->fileDescriptor() < 0) return;
    listenerNotifier_ = new QSocketNotifier(listener_->fileDescriptor(), QSocketNotifier::Read, this);
    connect(listenerNotifier_, &QSocketNotifier::activated, this, [this] { drainListener(); });
}

void GlimmetPointerSource::closeListener() {
    delete listenerNotifier_;
    listenerNotifier_ = nullptr;
    listener_.reset();
}

void GlimmetPointerSource::drainListener() {
    if (!listener_) return;
    if (listener_->drainEvents()) movedSinceKnown_ = true;
    const auto answer = listener_->takeAnswer();
    if (!answer) return;  // not answered yet
    // A Qt event that arrived meanwhile is newer than this answer.
    if (*answer && !qtEventSinceQuery_) {
        const qreal ratio = qGuiApp->devicePixelRatio();
        known_ = toDesktop((*answer)->rootX / ratio, (*answer)->rootY / ratio);
        primaryDown_ = (*answer)->primaryDown;
    }
}

bool GlimmetPointerSource::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        // Each event reaches the window and then its widgets; the window's copy is enough.
        if (watched->isWindowType()) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPointF global = mouse->globalPosition();
            known_ = toDesktop(global.x(), global.y());
            primaryDown_ = mouse->buttons().testFlag(Qt::LeftButton);
            movedSinceKnown_ = false;
            qtEventSinceQuery_ = true;
        }
        break;
    default:
        break;
    }
    return false;
}

DesktopPoint GlimmetPointerSource::position() {
    if (!listener_) {
        ++cursorReads_;
        const QPoint cursor = QCursor::pos();
        return toDesktop(cursor.x(), cursor.y());
    }
    pollListener();
    // Nothing known yet (the first answer is on its way): no usable position for this frame.
    return known_.value_or(DesktopPoint{std::nan(""), std::nan("")});
}

std::optional<bool> GlimmetPointerSource::primaryButtonDown() {
    if (!listener_) return std::nullopt;
    pollListener();
    return primaryDown_;
}

void GlimmetPointerSource::pollListener() {
    drainListener();
    if (movedSinceKnown_ && !listener_->queryInFlight()) {
        listener_->sendQuery();
        qtEventSinceQuery_ = false;
        ++queriesSent_;
        movedSinceKnown_ = false;
    }
}

GlimmetPointerMicroPhysicsHost::Providers GlimmetPointerSource::microPhysicsProviders() {
    return {[this] { return position(); }, &GlimmetPointerSource::systemUptime,
            [this] { return screenTopologyToken(); }};
}

void GlimmetPointerSource::watchScreen(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, [this] { refreshTopology(); });
}

void GlimmetPointerSource::refreshTopology() {
    const auto space = currentSpace();
    std::vector<DesktopRect> frames;
    for (const auto* screen : QGuiApplication::screens()) frames.push_back(space.toDesktop(QRectF(screen->geometry())));
    topologyToken_ = GlimmetScreenTopology::token(frames);
}

DesktopPoint GlimmetPointerSource::desktopPoint(const QPointF& qtGlobal) { return currentSpace().toDesktop(qtGlobal); }

}  // namespace glimmets
