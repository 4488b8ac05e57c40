#pragma once

#include "WindowElementControl.h"

#include <xcb/xcb.h>

#include <memory>

namespace glimmets {

// Other applications' windows brought forward over the application's own X11 connection, so that the
// raise leaves before anything the application orders after it. A window is activated through the
// window manager's _NET_ACTIVE_WINDOW as a pager asks for it (pagers act for the user, so focus-stealing
// prevention lets them through); without a manager that lists it, the window is raised with a configure
// request and given the input focus. A process's windows are the top-level windows whose _NET_WM_PID
// names it, with their X ids as numbers. Trusted wherever the X server answers.
class X11WindowElementControl final : public WindowElementControl {
public:
    // The most windows one call looks at.
    static constexpr std::uint32_t maximumWindows = 4096;

    // Not owned; the application's connection outlives every caller.
    explicit X11WindowElementControl(xcb_connection_t* connection);

    bool isProcessTrusted() const override;
    bool activateApplication(std::int32_t processID) override;
    std::vector<WindowElement> windows(std::int32_t processID) override;
    void raise(const WindowElement& window) override;

private:
    struct TopLevel {
        xcb_window_t id = XCB_WINDOW_NONE;
        WindowElementFrame frame;
        bool viewable = false;
        bool onScreen = false;  // viewable, not hidden, on the current workspace
    };
    std::vector<TopLevel> topLevelsOf(std::int32_t processID);
    void bringForward(xcb_window_t window, bool viewable, bool managerActivates);
    bool managerActivates();

    xcb_connection_t* connection_;
    xcb_window_t root_;
};

// The control of the running application's display: the X11 one on Qt's xcb platform, else the
// unavailable one. Made once.
WindowElementControl& applicationWindowElementControl();

}  // namespace glimmets
