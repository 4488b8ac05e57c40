#include "Runtime/Input/GlimmetPointerSource.h"

#include "DesktopCoordinateSpace.h"
#include "World/GlimmetScreenTopology.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <xcb/xinput.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace glimmets {

namespace {

xcb_connection_t* qtConnection() {
    auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return app ? app->connection() : nullptr;
}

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
    qGuiApp->installEventFilter(this);
    qGuiApp->installNativeEventFilter(this);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* s) {
        watchScreen(s);
        refreshTopology();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this](QScreen*) { refreshTopology(); });
    for (auto* screen : QGuiApplication::screens()) watchScreen(screen);
    refreshTopology();
    selectRawMotion();
}

GlimmetPointerSource::~GlimmetPointerSource() {
    if (!qGuiApp) return;
    qGuiApp->removeNativeEventFilter(this);
    qGuiApp->removeEventFilter(this);
}

void GlimmetPointerSource::selectRawMotion() {
    auto* connection = qtConnection();
    if (!connection) return;
    const auto* extension = xcb_get_extension_data(connection, &xcb_input_id);
    if (!extension || !extension->present) return;
    xinputOpcode_ = extension->major_opcode;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen) return;
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t mask;
    } selection{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, XCB_INPUT_XI_EVENT_MASK_RAW_MOTION};
    // Checked once at start-up, so a server without XInput 2 falls back to reading the cursor.
    auto cookie = xcb_input_xi_select_events_checked(connection, screen->root, 1, &selection.head);
    if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
        std::free(error);
        return;
    }
    rawMotionSelected_ = true;
}

bool GlimmetPointerSource::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!rawMotionSelected_ || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_GE_GENERIC) return false;
    const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
    if (generic->extension == xinputOpcode_ && generic->event_type == XCB_INPUT_RAW_MOTION) movedSinceKnown_ = true;
    return false;  // Qt may want it too
}

bool GlimmetPointerSource::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        // Each event reaches the window and then its widgets; the window's copy is enough.
        if (watched->isWindowType()) {
            const QPointF global = static_cast<QMouseEvent*>(event)->globalPosition();
            known_ = toDesktop(global.x(), global.y());
            movedSinceKnown_ = false;
        }
        break;
    default:
        break;
    }
    return false;
}

void GlimmetPointerSource::collectPendingQuery() {
    auto* connection = qtConnection();
    if (!pendingQuery_ || !connection) return;
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    if (!xcb_poll_for_reply(connection, *pendingQuery_, &reply, &error)) return;  // not answered yet
    pendingQuery_.reset();
    if (reply) {
        const auto* pointer = static_cast<const xcb_query_pointer_reply_t*>(reply);
        // A Qt event that arrived meanwhile is newer than this answer.
        if (movedSinceKnown_ || !known_) {
            const qreal ratio = qGuiApp->devicePixelRatio();
            known_ = toDesktop(pointer->root_x / ratio, pointer->root_y / ratio);
        }
    }
    std::free(reply);
    std::free(error);
}

DesktopPoint GlimmetPointerSource::position() {
    auto* connection = rawMotionSelected_ ? qtConnection() : nullptr;
    if (!connection) {
        ++cursorReads_;
        const QPoint cursor = QCursor::pos();
        return toDesktop(cursor.x(), cursor.y());
    }
    collectPendingQuery();
    if (movedSinceKnown_ && !pendingQuery_) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        pendingQuery_ = xcb_query_pointer(connection, screen->root).sequence;
        xcb_flush(connection);
        ++queriesSent_;
        movedSinceKnown_ = false;
    }
    // Nothing known yet (the first answer is on its way): no usable position for this frame.
    return known_.value_or(DesktopPoint{std::nan(""), std::nan("")});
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
