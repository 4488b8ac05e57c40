#pragma once

#include "X11/X11Connection.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace glimmets::testsupport {

// Runs the event loop in short naps, so that it goes idle (and sends what is queued) as in the app.
inline void nap() {
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
}

inline bool spinUntil(const std::function<bool()>& condition, int milliseconds = 4000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds) nap();
    return condition();
}

// The requests the application's own connection sends while `work` runs (none of them waits).
inline unsigned requestsSentDuring(const std::function<void()>& work) {
    xcb_connection_t* connection = X11Connection::application();
    const xcb_get_input_focus_cookie_t before = xcb_get_input_focus(connection);
    work();
    const xcb_get_input_focus_cookie_t after = xcb_get_input_focus(connection);
    xcb_discard_reply(connection, before.sequence);
    xcb_discard_reply(connection, after.sequence);
    return after.sequence - before.sequence - 1;
}

// Another client of the X server: it owns "another application's" window, reads the stacking order
// and hears button presses on its window.
class X11OtherClient {
public:
    X11OtherClient() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_)) return;
        screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    }
    ~X11OtherClient() { xcb_disconnect(connection_); }
    X11OtherClient(const X11OtherClient&) = delete;
    X11OtherClient& operator=(const X11OtherClient&) = delete;

    bool connected() const { return screen_ != nullptr; }
    xcb_window_t root() const { return screen_->root; }

    // A mapped window at a rectangle in Qt global coordinates that hears button presses.
    xcb_window_t makeWindow(int x, int y, int width, int height) {
        const xcb_window_t window = xcb_generate_id(connection_);
        const std::uint32_t values[] = {screen_->white_pixel, XCB_EVENT_MASK_BUTTON_PRESS};
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root(), static_cast<std::int16_t>(x),
                          static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width),
                          static_cast<std::uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        xcb_map_window(connection_, window);
        sync();
        return window;
    }

    // The root's children from the bottom of the stack to the top.
    std::vector<xcb_window_t> stacking() {
        std::vector<xcb_window_t> children;
        xcb_query_tree_reply_t* reply = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root()), nullptr);
        if (!reply) return children;
        const xcb_window_t* first = xcb_query_tree_children(reply);
        children.assign(first, first + xcb_query_tree_children_length(reply));
        std::free(reply);
        return children;
    }
    // Where a window stands in the stack; -1 when it is not a child of the root.
    int level(xcb_window_t window) {
        const auto all = stacking();
        const auto found = std::find(all.begin(), all.end(), window);
        return found == all.end() ? -1 : static_cast<int>(found - all.begin());
    }

    bool isMapped(xcb_window_t window) {
        xcb_get_window_attributes_reply_t* reply =
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr);
        const bool mapped = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(reply);
        return mapped;
    }

    // The windows that heard a button press until `enough` holds or the time is up, while the
    // application's event loop runs.
    std::vector<xcb_window_t> presses(const std::function<bool(const std::vector<xcb_window_t>&)>& enough,
                                      int milliseconds) {
        std::vector<xcb_window_t> heard;
        QElapsedTimer timer;
        timer.start();
        while (!enough(heard) && timer.elapsed() < milliseconds) {
            nap();
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                if ((event->response_type & 0x7f) == XCB_BUTTON_PRESS) {
                    heard.push_back(reinterpret_cast<xcb_button_press_event_t*>(event)->event);
                }
                std::free(event);
            }
        }
        return heard;
    }

    // The first value of a window's 32-bit CARDINAL property; none when it is not set.
    std::optional<std::uint32_t> cardinal(xcb_window_t window, const char* name) {
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        if (!atom) return std::nullopt;
        const xcb_atom_t property = atom->atom;
        std::free(atom);
        if (property == XCB_ATOM_NONE) return std::nullopt;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, property, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        std::optional<std::uint32_t> value;
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4) {
            value = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        }
        std::free(reply);
        return value;
    }

    // A round trip: the server has handled everything this client sent.
    void sync() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

private:
    xcb_connection_t* connection_;
    xcb_screen_t* screen_ = nullptr;
};

}  // namespace glimmets::testsupport
