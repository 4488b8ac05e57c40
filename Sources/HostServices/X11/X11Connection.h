#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace glimmets {

// Every X11 call of the application goes through this wing: one way to reach the connection, atoms
// interned once per connection and name, and replies freed by their owner. Empty answers (null
// connection, XCB_ATOM_NONE) where no X server is reachable.
namespace X11Connection {

// The connection of the running Qt application when it runs on X11, else null.
xcb_connection_t* application();
// The root window of the first screen; XCB_WINDOW_NONE without one.
xcb_window_t rootWindow(xcb_connection_t* connection);
// The screen the display name chooses ("DISPLAY=:0.1" is screen 1); 0 when it names none.
int screenNumber(std::string_view displayName);
// True while a compositing manager owns _NET_WM_CM_S<n> of the application's screen; false without a
// connection. One round trip: callers that ask often keep the answer a while.
bool compositingManagerRuns(xcb_connection_t* connection);

}  // namespace X11Connection

namespace X11Atoms {

// Interned at the first request and remembered for the connection; XCB_ATOM_NONE when it fails.
xcb_atom_t atom(xcb_connection_t* connection, std::string_view name);

}  // namespace X11Atoms

// A reply xcb allocated, freed when it goes.
struct X11ReplyFree {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply>
using X11Reply = std::unique_ptr<Reply, X11ReplyFree>;

}  // namespace glimmets
