#include "Runtime/Input/GlimmetPointerSource.h"

#include "DesktopCoordinateSpace.h"
#include "World/GlimmetScreenTopology.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSocketNotifier>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <xcb/xinput.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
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
    qGuiApp->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* s) {
        watchScreen(s);
        refreshTopology();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this](QScreen*) { refreshTopology(); });
    for (auto* screen : QGuiApplication::screens()) watchScreen(screen);
    refreshTopology();
    if (QGuiApplication::platformName() == "xcb") openListener();
}

GlimmetPointerSource::~GlimmetPointerSource() {
    closeListener();
    if (qGuiApp) qGuiApp->removeEventFilter(this);
}

void GlimmetPointerSource::openListener() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const auto* extension = xcb_get_extension_data(connection, &xcb_input_id);
    // Once, at start-up: a server without XInput 2 leaves the reads on the cursor position.
    auto* version = xcb_input_xi_query_version_reply(connection, xcb_input_xi_query_version(connection, 2, 0), nullptr);
    const bool hasXInput2 = screen && extension && extension->present && version && version->major_version >= 2;
    std::free(version);
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t mask;
    } selection{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
                XCB_INPUT_XI_EVENT_MASK_RAW_MOTION | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS |
                    XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE};
    xcb_generic_error_t* error =
        hasXInput2 ? xcb_request_check(connection, xcb_input_xi_select_events_checked(connection, screen->root, 1,
                                                                                      &selection.head))
                   : nullptr;
    if (!hasXInput2 || error) {
        std::free(error);
        xcb_disconnect(connection);
        return;
    }
    listener_ = connection;
    root_ = screen->root;
    xinputOpcode_ = extension->major_opcode;
    listenerNotifier_ = new QSocketNotifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read, this);
    connect(listenerNotifier_, &QSocketNotifier::activated, this, [this] { drainListener(); });
}

void GlimmetPointerSource::closeListener() {
    if (!listener_) return;
    delete listenerNotifier_;
    listenerNotifier_ = nullptr;
    xcb_disconnect(listener_);
    listener_ = nullptr;
}

void GlimmetPointerSource::drainListener() {
    if (!listener_) return;
    while (xcb_generic_event_t* event = xcb_poll_for_event(listener_)) {
        if ((event->response_type & ~0x80) == XCB_GE_GENERIC) {
            const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
            if (generic->extension == xinputOpcode_ &&
                (generic->event_type == XCB_INPUT_RAW_MOTION || generic->event_type == XCB_INPUT_RAW_BUTTON_PRESS ||
                 generic->event_type == XCB_INPUT_RAW_BUTTON_RELEASE)) {
                movedSinceKnown_ = true;
            }
        }
        std::free(event);
    }
    if (!pendingQuery_) return;
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    if (!xcb_poll_for_reply(listener_, *pendingQuery_, &reply, &error)) return;  // not answered yet
    pendingQuery_.reset();
    // A Qt event that arrived meanwhile is newer than this answer.
    if (reply && !qtEventSinceQuery_) {
        const auto* pointer = static_cast<const xcb_query_pointer_reply_t*>(reply);
        const qreal ratio = qGuiApp->devicePixelRatio();
        known_ = toDesktop(pointer->root_x / ratio, pointer->root_y / ratio);
        primaryDown_ = (pointer->mask & XCB_BUTTON_MASK_1) != 0;
    }
    std::free(reply);
    std::free(error);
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
    if (movedSinceKnown_ && !pendingQuery_) {
        pendingQuery_ = xcb_query_pointer(listener_, root_).sequence;
        qtEventSinceQuery_ = false;
        xcb_flush(listener_);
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
