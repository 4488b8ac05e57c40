/*
 * Reports secure input while the MIT-SCREEN-SAVER extension says the screen saver is on or
 * cycling, asking over the given connection or else the application's. A missing connection, a
 * broken connection, a missing extension, no root window or an error reply all count as not
 * secure. A factory for the whole process picks this probe or one that is never secure.
 */
#include "X11/X11SecureInputProbe.h"

#include "X11/X11Connection.h"

#include <xcb/screensaver.h>

namespace glimmets {

namespace {

class NeverSecureInputProbe final : public SecureInputProbe {
public:
    bool isSecureInputActive() override { return false; }
};

}  // namespace

bool X11SecureInputProbe::isSecureInputActive() {
    xcb_connection_t* connection = connection_ ? connection_ : X11Connection::application();
    if (!connection || xcb_connection_has_error(connection)) return false;
    const auto* extension = xcb_get_extension_data(connection, &xcb_screensaver_id);
    if (!extension || !extension->present) return false;
    const xcb_window_t root = X11Connection::rootWindow(connection);
    if (root == XCB_WINDOW_NONE) return false;
    // This waits for the server's reply, so each call costs one round trip.
    const X11Reply<xcb_screensaver_query_info_reply_t> info(
        xcb_screensaver_query_info_reply(connection, xcb_screensaver_query_info(connection, root), nullptr));
    return info && (info->state == XCB_SCREENSAVER_STATE_ON || info->state == XCB_SCREENSAVER_STATE_CYCLE);
}

std::shared_ptr<SecureInputProbe> applicationSecureInputProbe() {
    // Decided on the first call only. If there was no application connection then, the process
    // keeps the never-secure probe for good.
    static const std::shared_ptr<SecureInputProbe> probe = []() -> std::shared_ptr<SecureInputProbe> {
        if (!X11Connection::application()) return std::make_shared<NeverSecureInputProbe>();
        return std::make_shared<X11SecureInputProbe>();
    }();
    return probe;
}

}  // namespace glimmets
