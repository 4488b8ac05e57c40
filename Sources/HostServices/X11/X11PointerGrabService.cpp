#include "X11/X11PointerGrabService.h"

#include "X11/X11Connection.h"

#include <xcb/xfixes.h>

namespace glimmets {

void X11PointerGrabService::setCursorHidden(bool hidden) {
    if (!versionAnnounced_) {
        // XFixes answers hide requests only from a client that said which version it speaks.
        xcb_discard_reply(connection_, xcb_xfixes_query_version(connection_, 4, 0).sequence);
        versionAnnounced_ = true;
    }
    const xcb_window_t root = X11Connection::rootWindow(connection_);
    if (hidden) {
        xcb_xfixes_hide_cursor(connection_, root);
    } else {
        xcb_xfixes_show_cursor(connection_, root);
    }
    xcb_flush(connection_);
}

bool X11PointerGrabService::compositingManagerRuns() { return X11Connection::compositingManagerRuns(connection_); }

}  // namespace glimmets
