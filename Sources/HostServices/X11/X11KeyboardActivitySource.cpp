#include "X11/X11KeyboardActivitySource.h"

#include "Foundation/Log.h"
#include "Keyboard/KeyboardLinuxKeyCodeTable.h"
#include "X11/X11Connection.h"

#include <QSocketNotifier>

#include <xcb/xinput.h>

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace glimmets {

namespace {

constexpr std::string_view logComponent = "KeyboardObservation";

double uptime() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

struct Connected {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
    std::uint8_t xinputOpcode = 0;
};

// A connection that announced XInput 2.0 on a server that has it; none otherwise.
std::optional<Connected> connectWithXInput2(const std::string& displayName) {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(displayName.empty() ? nullptr : displayName.c_str(), &screenNumber);
    const auto fail = [connection]() -> std::optional<Connected> {
        xcb_disconnect(connection);
        return std::nullopt;
    };
    if (xcb_connection_has_error(connection)) return fail();
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    if (screens.rem <= 0) return fail();
    const auto* extension = xcb_get_extension_data(connection, &xcb_input_id);
    if (!extension || !extension->present) return fail();
    // Exactly 2.0: the version whose raw events stop while another client grabs the keyboard.
    const X11Reply<xcb_input_xi_query_version_reply_t> version(
        xcb_input_xi_query_version_reply(connection, xcb_input_xi_query_version(connection, 2, 0), nullptr));
    if (!version || version->major_version < 2) return fail();
    return Connected{connection, screens.data->root, extension->major_opcode};
}

class X11KeyboardActivityListener final : public KeyboardActivityListener {
public:
    // Everything the notifier's reads need; a read in progress keeps it alive, so a handler may destroy
    // the listener.
    struct State {
        Connected connected;
        KeyboardActivitySource::EdgeHandler onEdge;
        KeyboardActivitySource::LostHandler onLost;
        KeyboardRawKeyTracker tracker;
        QSocketNotifier* notifier = nullptr;
        bool closed = false;

        ~State() {
            if (notifier) {
                // Off before the socket closes; deleted later, as this may run inside its own signal.
                notifier->setEnabled(false);
                notifier->deleteLater();
            }
            xcb_disconnect(connected.connection);
        }

        void read() {
            while (!closed) {
                xcb_generic_event_t* event = xcb_poll_for_event(connected.connection);
                if (!event) break;
                const auto decoded = X11RawKeyEvents::decode(event, connected.xinputOpcode);
                std::free(event);
                if (!decoded) continue;
                const auto edge = decoded->press ? tracker.press(decoded->linuxKeyCode, uptime())
                                                 : tracker.release(decoded->linuxKeyCode);
                if (edge && onEdge) onEdge(*edge);
            }
            if (closed || !xcb_connection_has_error(connected.connection)) return;
            closed = true;
            notifier->setEnabled(false);
            logLine(logComponent, "the connection to the X server was lost; no more key edges");
            if (auto lost = std::exchange(onLost, nullptr)) lost();
        }
    };

    explicit X11KeyboardActivityListener(std::shared_ptr<State> state) : state_(std::move(state)) {
        state_->notifier = new QSocketNotifier(xcb_get_file_descriptor(state_->connected.connection),
                                               QSocketNotifier::Read);
        std::weak_ptr<State> weak = state_;
        QObject::connect(state_->notifier, &QSocketNotifier::activated, state_->notifier, [weak] {
            if (const auto state = weak.lock()) state->read();
        });
    }

    ~X11KeyboardActivityListener() override { state_->closed = true; }

    KeyboardActivityCounters counters() override {
        const auto state = state_;
        state->read();
        return state->tracker.counters();
    }

private:
    std::shared_ptr<State> state_;
};

// Hears nothing, and says why once.
class UnavailableKeyboardActivitySource final : public KeyboardActivitySource {
public:
    explicit UnavailableKeyboardActivitySource(std::string reason) : reason_(std::move(reason)) {}

    bool rawKeyEventsAvailable() override {
        logOnce();
        return false;
    }
    std::unique_ptr<KeyboardActivityListener> listen(EdgeHandler, LostHandler) override {
        logOnce();
        return nullptr;
    }

private:
    void logOnce() {
        if (std::exchange(logged_, true)) return;
        logLine(logComponent, "typing cannot be observed: " + reason_);
    }

    std::string reason_;
    bool logged_ = false;
};

bool isWaylandSession() {
    const char* type = std::getenv("XDG_SESSION_TYPE");
    const char* display = std::getenv("WAYLAND_DISPLAY");
    return (type && std::string_view(type) == "wayland") || (display && *display);
}

}  // namespace

X11KeyboardActivitySource::X11KeyboardActivitySource(std::string displayName) : displayName_(std::move(displayName)) {}

bool X11KeyboardActivitySource::rawKeyEventsAvailable() {
    if (!available_) {
        const auto connected = connectWithXInput2(displayName_);
        available_ = connected.has_value();
        if (connected) xcb_disconnect(connected->connection);
        if (!*available_) logLine(logComponent, "typing cannot be observed: the X server offers no XInput 2 raw key events");
    }
    return *available_;
}

std::unique_ptr<KeyboardActivityListener> X11KeyboardActivitySource::listen(EdgeHandler onEdge, LostHandler onLost) {
    const auto connected = connectWithXInput2(displayName_);
    if (!connected) return nullptr;
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t mask;
    } selection{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
                XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE};
    if (const X11Reply<xcb_generic_error_t> error(xcb_request_check(
            connected->connection,
            xcb_input_xi_select_events_checked(connected->connection, connected->root, 1, &selection.head)));
        error) {
        xcb_disconnect(connected->connection);
        return nullptr;
    }
    auto state = std::make_shared<X11KeyboardActivityListener::State>();
    state->connected = *connected;
    state->onEdge = std::move(onEdge);
    state->onLost = std::move(onLost);
    return std::make_unique<X11KeyboardActivityListener>(std::move(state));
}

namespace X11RawKeyEvents {

std::optional<Decoded> decode(const xcb_generic_event_t* event, std::uint8_t xinputOpcode) {
    if (!event || (event->response_type & ~0x80) != XCB_GE_GENERIC) return std::nullopt;
    const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
    if (generic->extension != xinputOpcode) return std::nullopt;
    if (generic->event_type != XCB_INPUT_RAW_KEY_PRESS && generic->event_type != XCB_INPUT_RAW_KEY_RELEASE) {
        return std::nullopt;
    }
    const auto* raw = reinterpret_cast<const xcb_input_raw_key_press_event_t*>(event);
    constexpr std::uint32_t offset = KeyboardLinuxKeyCodeTable::x11KeycodeOffset;
    if (raw->detail < offset) return std::nullopt;
    return Decoded{generic->event_type == XCB_INPUT_RAW_KEY_PRESS, raw->detail - offset};
}

}  // namespace X11RawKeyEvents

std::shared_ptr<KeyboardActivitySource> applicationKeyboardActivitySource() {
    static const std::shared_ptr<KeyboardActivitySource> source = []() -> std::shared_ptr<KeyboardActivitySource> {
        if (isWaylandSession()) {
            return std::make_shared<UnavailableKeyboardActivitySource>(
                "a Wayland session does not let one application hear typing in others");
        }
        if (!X11Connection::application()) {
            return std::make_shared<UnavailableKeyboardActivitySource>("no X server");
        }
        return std::make_shared<X11KeyboardActivitySource>();
    }();
    return source;
}

}  // namespace glimmets
