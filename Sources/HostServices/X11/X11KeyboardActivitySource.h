#pragma once

#include "KeyboardActivitySource.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace glimmets {

// Key edges of a whole X display from XInput 2 raw key events on the root window, each listener on a
// listening connection of its own, read on the main thread whenever the connection has something to
// read. The connection announces XInput 2.0, for which the server holds raw events back while any client
// grabs the keyboard (a password prompt, a screen locker): typing into those is never heard. Nothing is
// grabbed, sent or looked up in the keymap; the key code is the physical key's (X keycode − 8).
class X11KeyboardActivitySource final : public KeyboardActivitySource {
public:
    // `displayName` empty: $DISPLAY.
    explicit X11KeyboardActivitySource(std::string displayName = {});

    // Asked of the server once; the answer is kept.
    bool rawKeyEventsAvailable() override;
    std::unique_ptr<KeyboardActivityListener> listen(EdgeHandler onEdge, LostHandler onLost) override;

private:
    std::string displayName_;
    std::optional<bool> available_;
};

// One event of a listening connection as a press or release of a Linux key code; none for every other
// event and for keycodes below the X offset.
namespace X11RawKeyEvents {

struct Decoded {
    bool press = false;
    std::uint32_t linuxKeyCode = 0;

    bool operator==(const Decoded&) const = default;
};

std::optional<Decoded> decode(const xcb_generic_event_t* event, std::uint8_t xinputOpcode);

}  // namespace X11RawKeyEvents

// The running application's source, one for the process: the X11 one on Qt's xcb platform in an X11
// session; elsewhere (no X server, a Wayland session) one that hears nothing and says so once in the log.
// Decided at the first call, which comes after the application object exists.
std::shared_ptr<KeyboardActivitySource> applicationKeyboardActivitySource();

}  // namespace glimmets
