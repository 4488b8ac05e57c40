#pragma once

#include "SecureInputProbe.h"

#include <xcb/xcb.h>

#include <memory>

namespace glimmets {

// Secure while the X server says its screen saver is on (MIT-SCREEN-SAVER), which is where screen lockers
// that use it put the screen. Asks the server each time, without grabbing anything. Password prompts of
// other applications are not seen here; those that grab the keyboard hide typing from the key listener
// anyway. Not secure without the extension or without a server.
class X11SecureInputProbe final : public SecureInputProbe {
public:
    // Null: the running application's connection.
    explicit X11SecureInputProbe(xcb_connection_t* connection = nullptr) : connection_(connection) {}

    bool isSecureInputActive() override;

private:
    xcb_connection_t* connection_;
};

// The running application's probe, one for the process: the X11 one on Qt's xcb platform, elsewhere one
// that is never secure.
std::shared_ptr<SecureInputProbe> applicationSecureInputProbe();

}  // namespace glimmets
