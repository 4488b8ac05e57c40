#pragma once

#include "PointerGrabService.h"

#include <xcb/xcb.h>

namespace glimmets {

// The server-wide cursor hide of the XFixes extension over the application's connection (the server
// undoes it if the application vanishes), and the compositing manager's selection of the first screen.
class X11PointerGrabService final : public PointerGrabService {
public:
    // Not owned; the application's connection outlives this.
    explicit X11PointerGrabService(xcb_connection_t* connection) : connection_(connection) {}

    void setCursorHidden(bool hidden) override;
    bool compositingManagerRuns() override;

private:
    xcb_connection_t* connection_;
    bool versionAnnounced_ = false;
};

}  // namespace glimmets
