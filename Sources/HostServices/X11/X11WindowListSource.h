#pragma once

#include "WindowListSource.h"

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Layers of the X11 window list, by the window manager's window type: below ordinary windows the
// desktop, above them panels, notifications, menus, tooltips and anything that bypasses the window
// manager (override-redirect).
namespace X11WindowLayer {
inline constexpr std::int64_t desktop = -1;
inline constexpr std::int64_t normal = 0;  // also dialogs, utilities, toolbars, splashes and untyped windows
inline constexpr std::int64_t dock = 20;
inline constexpr std::int64_t notification = 25;
inline constexpr std::int64_t menu = 101;
inline constexpr std::int64_t overrideRedirect = 101;
inline constexpr std::int64_t tooltip = 200;
inline constexpr std::int64_t dragAndDrop = 500;
}  // namespace X11WindowLayer

// The desktop's top-level windows read from the X server over a connection of its own, so that reads
// off the main thread never touch the application's connection. Under an EWMH window manager the order
// is the manager's stacking list, front first; on a bare server (no manager) it is the root window's
// viewable children, front first. Each read sends all its requests before it waits for any reply.
// Entries carry the window id, its outer frame in root pixels (the window plus the manager's frame,
// less a toolkit's client-side shadow), a layer from the window type, the owner (the window class;
// "DesktopGlimmets" for this process's own windows), the process id and whether it is on screen
// (mapped, not hidden, on the current desktop). Titles and contents are never read.
class X11WindowListSource final : public WindowListSource {
public:
    // The most windows one read reports.
    static constexpr std::uint32_t maximumWindows = 4096;
    // The owner name of this process's windows.
    static constexpr std::string_view selfOwnerName = "DesktopGlimmets";

    // Connects at once to `displayName` (empty: $DISPLAY). Not available when that fails.
    explicit X11WindowListSource(const std::string& displayName = {});
    ~X11WindowListSource() override;
    X11WindowListSource(const X11WindowListSource&) = delete;
    X11WindowListSource& operator=(const X11WindowListSource&) = delete;

    std::vector<WindowInfo> copyWindowList() override;
    bool isAvailable() const override;

    // The rules of one entry, without a server.
    // The layer of the first window type the list names that is known ("DOCK", "NORMAL", …; none: 0);
    // an override-redirect window is never below the menus.
    static std::int64_t layer(const std::vector<std::string_view>& typeNames, bool overrideRedirect);
    struct Extents {
        std::uint32_t left = 0, right = 0, top = 0, bottom = 0;
    };
    // The outer frame in root pixels: the window with its border, grown by the manager's frame and
    // shrunk by the toolkit's invisible shadow.
    static std::array<double, 4> frame(int rootX, int rootY, int width, int height, int borderWidth,
                                       const std::optional<Extents>& managerFrame,
                                       const std::optional<Extents>& clientShadow);
    // _NET_WM_DESKTOP of a window shown on every workspace.
    static constexpr std::uint32_t allDesktops = 0xFFFFFFFF;
    static bool onScreen(bool viewable, bool hidden, std::optional<std::uint32_t> windowDesktop,
                         std::optional<std::uint32_t> currentDesktop);
    // Property values read the same way wherever windows are listed: the first 32-bit value of a
    // property of the given type, and a frame extents property (left, right, top, bottom); none when
    // the property is missing or of another shape.
    static std::optional<std::uint32_t> firstCardinal(const xcb_get_property_reply_t* reply, xcb_atom_t type);
    static std::optional<Extents> extentsOf(const xcb_get_property_reply_t* reply);

private:
    struct Atoms;
    std::vector<xcb_window_t> stackingOrder();

    mutable std::mutex mutex_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    std::unique_ptr<Atoms> atoms_;
};

// The window list of the running application's display: the X11 source when the application runs on
// X11 (Qt's xcb platform), else the unavailable source.
std::shared_ptr<WindowListSource> makeApplicationWindowListSource();

}  // namespace glimmets
