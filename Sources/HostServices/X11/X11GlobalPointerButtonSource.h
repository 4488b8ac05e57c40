#pragma once

#include "GlobalPointerButtonSource.h"

#include <string>

namespace glimmets {

// The left button everywhere on an X display, from XInput 2 raw events of button 1 on the root window
// (raw events reach every listener, whoever owns the window under the pointer). Each monitor listens
// on a connection and a thread of its own; a drag is reported once per batch of raw motion while the
// button is held, with the position the server gives for it. Installing fails without XInput 2.
class X11GlobalPointerButtonSource final : public GlobalPointerButtonSource {
public:
    // `displayName` empty: $DISPLAY.
    explicit X11GlobalPointerButtonSource(std::string displayName = {}) : displayName_(std::move(displayName)) {}

    std::unique_ptr<GlobalPointerButtonMonitor> install(Handler handler) override;

private:
    std::string displayName_;
};

// The running application's source: the X11 one on Qt's xcb platform; elsewhere one that never installs.
std::shared_ptr<GlobalPointerButtonSource> makeApplicationPointerButtonSource();

}  // namespace glimmets
