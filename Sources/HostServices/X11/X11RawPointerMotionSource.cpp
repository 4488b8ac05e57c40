/*
 * Opens a second X connection to the display named by $DISPLAY, checks that the server speaks
 * XInput 2, and selects raw motion, raw button press and raw button release events for all master
 * devices on the first screen's root. On success the connection is handed to a listener that owns
 * it. drainEvents tells whether any such raw event arrived since the last drain, while sendQuery
 * and takeAnswer ask the server for the pointer position without ever blocking. A caller sends a
 * query and then calls takeAnswer until it returns a value; a later sendQuery replaces the
 * sequence being tracked.
 */
#include "X11/X11RawPointerMotionSource.h"

#include "X11/X11Connection.h"

#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <xcb/xinput.h>

namespace glimmets {

namespace {

class X11RawPointerMotionListener final : public RawPointerMotionListener {
public:
    X11RawPointerMotionListener(xcb_connection_t* connection, xcb_window_t root, std::uint8_t opcode)
        : connection_(connection), root_(root), xinputOpcode_(opcode) {}
    // The listener owns the connection that listen opened, so destroying it closes that
    // connection.
    ~X11RawPointerMotionListener() override { xcb_disconnect(connection_); }

    int fileDescriptor() const override { return xcb_get_file_descriptor(connection_); }

    // Reads every queued event without blocking, so several raw events in one drain still give a
    // single true; events of any other kind are read and dropped.
    bool drainEvents() override {
        bool moved = false;
        while (const X11Reply<xcb_generic_event_t> event{xcb_poll_for_event(connection_)}) {
            // Masking 0x80 clears the bit the server sets on events delivered through SendEvent,
            // so those events match too.
            if ((event->response_type & ~0x80) == XCB_GE_GENERIC) {
                const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event.get());
                // Every extension's generic events share XCB_GE_GENERIC, and only the extension
                // opcode tells the XInput ones apart.
                if (generic->extension == xinputOpcode_ &&
                    (generic->event_type == XCB_INPUT_RAW_MOTION || generic->event_type == XCB_INPUT_RAW_BUTTON_PRESS ||
                     generic->event_type == XCB_INPUT_RAW_BUTTON_RELEASE)) {
                    moved = true;
                }
            }
        }
        return moved;
    }

    void sendQuery() override {
        pending_ = xcb_query_pointer(connection_, root_).sequence;
        xcb_flush(connection_);
    }

    bool queryInFlight() const override { return pending_.has_value(); }

    // The outer optional is empty while nothing is pending or the reply has not arrived yet. The
    // inner one is empty when the query ended in an error. Otherwise it carries the root position
    // and whether button 1 is down.
    std::optional<std::optional<RawPointerState>> takeAnswer() override {
        if (!pending_) return std::nullopt;
        void* answer = nullptr;
        xcb_generic_error_t* failure = nullptr;
        if (!xcb_poll_for_reply(connection_, *pending_, &answer, &failure)) return std::nullopt;  // not answered yet
        // Cleared as soon as the sequence is finished, by a reply or by an error, so queryInFlight
        // turns false in both cases.
        pending_.reset();
        const X11Reply<xcb_query_pointer_reply_t> pointer{static_cast<xcb_query_pointer_reply_t*>(answer)};
        // Taken into an X11Reply like the reply itself; its contents are never read.
        const X11Reply<xcb_generic_error_t> error{failure};
        if (!pointer) return std::optional<RawPointerState>{};
        return RawPointerState{static_cast<double>(pointer->root_x), static_cast<double>(pointer->root_y),
                               (pointer->mask & XCB_BUTTON_MASK_1) != 0};
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t root_;
    std::uint8_t xinputOpcode_;
    std::optional<unsigned int> pending_;  // sequence number of the query in flight
};

}  // namespace

std::unique_ptr<RawPointerMotionListener> X11RawPointerMotionSource::listen() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns a connection object even when it fails, and that object still has to go
    // through xcb_disconnect.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const auto* extension = xcb_get_extension_data(connection, &xcb_input_id);
    // Once, at start-up: a server without XInput 2 leaves the reads on the cursor position.
    const X11Reply<xcb_input_xi_query_version_reply_t> version{
        xcb_input_xi_query_version_reply(connection, xcb_input_xi_query_version(connection, 2, 0), nullptr)};
    // The server answers the 2.0 request with the version it supports, so a major version below 2
    // means no XInput 2. The first screen's root is used whatever screen the display name asks
    // for.
    const bool hasXInput2 = screen && extension && extension->present && version && version->major_version >= 2;
    // Laid out as the request expects: one event mask header whose length is 1, followed by that
    // single 32-bit word of mask bits.
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t mask;
    } selection{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
                XCB_INPUT_XI_EVENT_MASK_RAW_MOTION | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS |
                    XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE};
    // The checked request waits for the server's answer, so a refused selection shows up here
    // rather than as a missing stream of events later.
    const X11Reply<xcb_generic_error_t> error{
        hasXInput2 ? xcb_request_check(connection, xcb_input_xi_select_events_checked(connection, screen->root, 1,
                                                                                      &selection.head))
                   : nullptr};
    if (!hasXInput2 || error) {
        xcb_disconnect(connection);
        return nullptr;
    }
    // Generic events carry this major opcode in their extension field, which is what drainEvents
    // compares against.
    return std::make_unique<X11RawPointerMotionListener>(connection, screen->root, extension->major_opcode);
}

}  // namespace glimmets
