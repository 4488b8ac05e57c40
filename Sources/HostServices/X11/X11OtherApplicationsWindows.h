#pragma once

#include "OtherApplicationsWindows.h"

#include <xcb/xcb.h>

#include <array>

namespace glimmets {

// Hide Others and Show All over the application's own connection: the window manager's client list on
// every root, iconified with an ICCCM WM_CHANGE_STATE message and brought back with _NET_ACTIVE_WINDOW
// as a pager asks for it.
class X11OtherApplicationsWindows final : public OtherApplicationsWindows {
public:
    // Not owned; the application's connection outlives this.
    explicit X11OtherApplicationsWindows(xcb_connection_t* connection);

    bool isAvailable() const override { return true; }
    std::vector<Window> iconifyOthers(const std::set<std::uint64_t>& own, const std::vector<Window>& skip) override;
    void restore(const std::vector<Window>& windows) override;

private:
    std::vector<std::uint32_t> property32(xcb_window_t window, xcb_atom_t property) const;
    bool isIconic(xcb_window_t window) const;
    void sendToWindowManager(xcb_window_t root, xcb_window_t window, xcb_atom_t type, std::array<std::uint32_t, 3> data);

    xcb_connection_t* connection_;
    xcb_atom_t clientList_ = XCB_ATOM_NONE;
    xcb_atom_t windowType_ = XCB_ATOM_NONE;
    xcb_atom_t dockType_ = XCB_ATOM_NONE;
    xcb_atom_t desktopType_ = XCB_ATOM_NONE;
    xcb_atom_t wmState_ = XCB_ATOM_NONE;
    xcb_atom_t wmChangeState_ = XCB_ATOM_NONE;
    xcb_atom_t activeWindow_ = XCB_ATOM_NONE;
};

}  // namespace glimmets
