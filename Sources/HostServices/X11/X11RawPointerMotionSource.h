#pragma once

#include "RawPointerMotionSource.h"

namespace glimmets {

// XInput 2 raw motion and button events on the root window of $DISPLAY, each listener on a small
// connection of its own (the toolkit's event reader does not hand raw events on); queries are
// xcb_query_pointer on that connection, their replies polled without waiting. Listening fails without
// a server or XInput 2.
class X11RawPointerMotionSource final : public RawPointerMotionSource {
public:
    std::unique_ptr<RawPointerMotionListener> listen() override;
};

}  // namespace glimmets
