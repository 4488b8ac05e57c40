#include "X11/X11GlobalPointerButtonSource.h"

#include "X11/X11Connection.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <xcb/xinput.h>

#include <optional>
#include <thread>
#include <vector>

namespace glimmets {

namespace {

constexpr std::uint32_t leftButton = 1;

class NoPointerButtonSource final : public GlobalPointerButtonSource {
public:
    std::unique_ptr<GlobalPointerButtonMonitor> install(Handler) override { return nullptr; }
};

class X11PointerButtonMonitor final : public GlobalPointerButtonMonitor {
public:
    X11PointerButtonMonitor(xcb_connection_t* connection, xcb_window_t root, std::uint8_t opcode, int wakeRead,
                            int wakeWrite, GlobalPointerButtonSource::Handler handler)
        : connection_(connection), root_(root), opcode_(opcode), wakeRead_(wakeRead), wakeWrite_(wakeWrite),
          handler_(std::move(handler)), thread_([this] { run(); }) {}

    ~X11PointerButtonMonitor() override {
        const char byte = 0;
        // Wakes the listening thread, which then ends.
        [[maybe_unused]] const auto written = ::write(wakeWrite_, &byte, 1);
        thread_.join();
        ::close(wakeRead_);
        ::close(wakeWrite_);
        xcb_disconnect(connection_);
    }

private:
    void run() {
        pollfd fds[2] = {{xcb_get_file_descriptor(connection_), POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        while (!xcb_connection_has_error(connection_)) {
            if (::poll(fds, 2, -1) < 0) continue;
            if (fds[1].revents) return;
            drain();
        }
    }

    // Until nothing is left, also of what arrived while the positions were asked for.
    void drain() {
        while (drainBatch()) {
        }
    }

    // One batch: presses and releases in order, raw motion while the button is held folded into one
    // drag. Raw events carry no position: each is followed at once by a question for the pointer's
    // position, so that the answer is near the event. False when there was nothing to read.
    bool drainBatch() {
        struct Pending {
            GlobalPointerButtonEvent event;
            xcb_query_pointer_cookie_t position;
        };
        std::vector<Pending> pending;
        bool read = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            read = true;
            if (const auto kind = leftButtonEvent(event); kind && !(*kind == GlobalPointerButtonEvent::dragged &&
                                                                    !pending.empty() &&
                                                                    pending.back().event == GlobalPointerButtonEvent::dragged)) {
                pending.push_back({*kind, xcb_query_pointer(connection_, root_)});
                xcb_flush(connection_);
            }
            std::free(event);
        }
        for (const Pending& p : pending) {
            const X11Reply<xcb_query_pointer_reply_t> pointer(xcb_query_pointer_reply(connection_, p.position, nullptr));
            if (pointer) handler_(p.event, pointer->root_x, pointer->root_y);
        }
        return read;
    }

    std::optional<GlobalPointerButtonEvent> leftButtonEvent(const xcb_generic_event_t* event) {
        if ((event->response_type & ~0x80) != XCB_GE_GENERIC) return std::nullopt;
        const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
        if (generic->extension != opcode_) return std::nullopt;
        const auto* raw = reinterpret_cast<const xcb_input_raw_button_press_event_t*>(event);
        switch (generic->event_type) {
        case XCB_INPUT_RAW_BUTTON_PRESS:
            if (raw->detail != leftButton) return std::nullopt;
            held_ = true;
            return GlobalPointerButtonEvent::down;
        case XCB_INPUT_RAW_BUTTON_RELEASE:
            if (raw->detail != leftButton) return std::nullopt;
            held_ = false;
            return GlobalPointerButtonEvent::up;
        case XCB_INPUT_RAW_MOTION:
            if (!held_) return std::nullopt;
            return GlobalPointerButtonEvent::dragged;
        default: return std::nullopt;
        }
    }

    xcb_connection_t* connection_;
    xcb_window_t root_;
    std::uint8_t opcode_;
    int wakeRead_;
    int wakeWrite_;
    GlobalPointerButtonSource::Handler handler_;
    bool held_ = false;
    std::thread thread_;  // last: starts once everything above is set
};

}  // namespace

std::unique_ptr<GlobalPointerButtonMonitor> X11GlobalPointerButtonSource::install(Handler handler) {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(displayName_.empty() ? nullptr : displayName_.c_str(), &screenNumber);
    const auto fail = [connection]() -> std::unique_ptr<GlobalPointerButtonMonitor> {
        xcb_disconnect(connection);
        return nullptr;
    };
    if (xcb_connection_has_error(connection)) return fail();
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    if (screens.rem <= 0) return fail();
    const xcb_window_t root = screens.data->root;

    const auto* extension = xcb_get_extension_data(connection, &xcb_input_id);
    if (!extension || !extension->present) return fail();
    const X11Reply<xcb_input_xi_query_version_reply_t> version(
        xcb_input_xi_query_version_reply(connection, xcb_input_xi_query_version(connection, 2, 2), nullptr));
    if (!version || version->major_version < 2) return fail();
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t mask;
    } selection{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
                XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE |
                    XCB_INPUT_XI_EVENT_MASK_RAW_MOTION};
    if (const X11Reply<xcb_generic_error_t> error(
            xcb_request_check(connection, xcb_input_xi_select_events_checked(connection, root, 1, &selection.head)));
        error) {
        return fail();
    }
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC) != 0) return fail();
    return std::make_unique<X11PointerButtonMonitor>(connection, root, extension->major_opcode, wake[0], wake[1],
                                                     std::move(handler));
}

std::shared_ptr<GlobalPointerButtonSource> makeApplicationPointerButtonSource() {
    if (!X11Connection::application()) return std::make_shared<NoPointerButtonSource>();
    return std::make_shared<X11GlobalPointerButtonSource>();
}

}  // namespace glimmets
