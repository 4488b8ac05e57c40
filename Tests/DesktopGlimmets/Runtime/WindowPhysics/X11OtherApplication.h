/*
 * Lets a test act as a separate X client with its own xcb connection to the default display. It
 * creates top-level windows on the root from a WindowSpec and sets the WM_CLASS, EWMH and GTK
 * properties a window-list reader looks at. It also writes root properties. Every created window
 * and every property set through setRoot is recorded, and the destructor removes them. Each public
 * call that changes the server ends with sync, so another connection sees the change once the call
 * returns. Callers should check ok before creating anything.
 */
#pragma once

// Windows of another application on the X display, for the kit cases that run under a virtual display.

#include "X11/X11Connection.h"

#include <QRect>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace glimmets::testsupport {

// Four edge widths in the order create writes them to _NET_FRAME_EXTENTS and _GTK_FRAME_EXTENTS:
// left, right, top, bottom.
struct Extents {
    std::uint32_t left, right, top, bottom;
};

struct WindowSpec {
    // create narrows x and y to int16 and width and height to uint16, so the rect must fit those
    // ranges.
    QRect root;  // root coordinates
    // Written as _NET_WM_PID only when set.
    std::optional<std::uint32_t> pid = std::nullopt;
    // Becomes the class half of WM_CLASS; the instance half is always "instance".
    std::string windowClass = "TestApp";
    // An empty title writes no WM_NAME at all.
    std::string title = {};
    // The suffix is appended to "_NET_WM_WINDOW_TYPE_" and set as the one atom in
    // _NET_WM_WINDOW_TYPE.
    std::optional<std::string> type = std::nullopt;  // "DOCK", "TOOLTIP", …
    // Applied only as a creation attribute; changing the spec later has no effect on an existing
    // window.
    bool overrideRedirect = false;
    std::optional<Extents> frameExtents = std::nullopt;
    std::optional<Extents> clientShadow = std::nullopt;
    // Replaces _NET_WM_STATE with just _NET_WM_STATE_HIDDEN; the window is still mapped when map
    // is true.
    bool hidden = false;
    std::optional<std::uint32_t> desktop = std::nullopt;
    // False leaves the window created but unmapped.
    bool map = true;
};

// Another application on the display: windows and root properties made over a connection of its own,
// all removed again when it goes.
class OtherApplication {
public:
    // xcb_connect with null arguments uses the DISPLAY environment variable. On failure it returns
    // a connection in an error state, which ok then reports.
    OtherApplication() {
        connection_ = xcb_connect(nullptr, nullptr);
        root_ = X11Connection::rootWindow(connection_);
    }
    // Root properties are deleted first, then the windows are destroyed. sync makes the server
    // handle both before the connection closes.
    ~OtherApplication() {
        for (const xcb_atom_t property : rootProperties_) xcb_delete_property(connection_, root_, property);
        for (const xcb_window_t window : windows_) xcb_destroy_window(connection_, window);
        sync();
        xcb_disconnect(connection_);
    }

    bool ok() const { return !xcb_connection_has_error(connection_) && root_ != XCB_WINDOW_NONE; }

    xcb_window_t create(const WindowSpec& spec) {
        // The single value matches the XCB_CW_OVERRIDE_REDIRECT mask below; 1 sets
        // override-redirect.
        const xcb_window_t window = xcb_generate_id(connection_);
        const std::uint32_t values[] = {spec.overrideRedirect ? 1u : 0u};
        // The window is a direct child of the root with border width 0, and depth and visual
        // copied from the parent.
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root_, static_cast<std::int16_t>(spec.root.x()),
                          static_cast<std::int16_t>(spec.root.y()), static_cast<std::uint16_t>(spec.root.width()),
                          static_cast<std::uint16_t>(spec.root.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, values);
        // Recorded right away so the destructor destroys it whatever the spec holds.
        windows_.push_back(window);
        if (spec.pid) setCardinals(window, "_NET_WM_PID", {*spec.pid});
        // WM_CLASS is two NUL-terminated strings, instance then class. std::string(1, '\0') is
        // used because a literal would end at its NUL. For "TestApp" this gives
        // "instance\0TestApp\0", 17 bytes.
        const std::string cls = "instance" + std::string(1, '\0') + spec.windowClass + std::string(1, '\0');
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            static_cast<std::uint32_t>(cls.size()), cls.data());
        if (!spec.title.empty()) {
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                                static_cast<std::uint32_t>(spec.title.size()), spec.title.data());
        }
        if (spec.type) {
            // For type "DOCK" the atom is _NET_WM_WINDOW_TYPE_DOCK.
            const xcb_atom_t type = atom("_NET_WM_WINDOW_TYPE_" + *spec.type);
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM,
                                32, 1, &type);
        }
        if (spec.frameExtents) {
            const auto& e = *spec.frameExtents;
            setCardinals(window, "_NET_FRAME_EXTENTS", {e.left, e.right, e.top, e.bottom});
        }
        if (spec.clientShadow) {
            const auto& e = *spec.clientShadow;
            setCardinals(window, "_GTK_FRAME_EXTENTS", {e.left, e.right, e.top, e.bottom});
        }
        if (spec.hidden) {
            const xcb_atom_t hidden = atom("_NET_WM_STATE_HIDDEN");
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 1,
                                &hidden);
        }
        if (spec.desktop) setCardinals(window, "_NET_WM_DESKTOP", {*spec.desktop});
        // Mapping comes after every property is set, so a reader that reacts to the map already
        // finds them.
        if (spec.map) xcb_map_window(connection_, window);
        sync();
        return window;
    }

    // Moves and resizes a window (root coordinates).
    void configure(xcb_window_t window, const QRect& root) {
        // X requires the values in the order of the mask bits: x, y, width, height.
        const std::uint32_t values[] = {static_cast<std::uint32_t>(root.x()), static_cast<std::uint32_t>(root.y()),
                                        static_cast<std::uint32_t>(root.width()), static_cast<std::uint32_t>(root.height())};
        xcb_configure_window(connection_, window,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                             values);
        sync();
    }

    void raise(xcb_window_t window) {
        // Without a sibling in the request, stack mode above puts the window on top of its
        // siblings.
        const std::uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(connection_, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        sync();
    }

    void setRootCardinal(const std::string& name, std::uint32_t value) { setRoot(name, XCB_ATOM_CARDINAL, {value}); }
    // Writes 32-bit items. Each call appends the property to the destructor's list, even when the
    // same name is set twice.
    void setRoot(const std::string& name, xcb_atom_t type, const std::vector<std::uint32_t>& values) {
        const xcb_atom_t property = atom(name);
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root_, property, type, 32,
                            static_cast<std::uint32_t>(values.size()), values.data());
        rootProperties_.push_back(property);
        sync();
    }
    // Not recorded for cleanup; the property goes with its window when the destructor destroys
    // that window.
    void setWindowProperty(xcb_window_t window, const std::string& name, xcb_atom_t type, std::uint32_t value) {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atom(name), type, 32, 1, &value);
        sync();
    }

    // Every request so far has been handled by the server.
    void sync() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

private:
    xcb_atom_t atom(const std::string& name) { return X11Atoms::atom(connection_, name); }
    // Does not sync itself; create syncs once after all its properties are written.
    void setCardinals(xcb_window_t window, const std::string& name, const std::vector<std::uint32_t>& values) {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atom(name), XCB_ATOM_CARDINAL, 32,
                            static_cast<std::uint32_t>(values.size()), values.data());
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    // Destroyed in the destructor in creation order.
    std::vector<xcb_window_t> windows_;
    // Deleted from the root in the destructor.
    std::vector<xcb_atom_t> rootProperties_;
};

}  // namespace glimmets::testsupport
