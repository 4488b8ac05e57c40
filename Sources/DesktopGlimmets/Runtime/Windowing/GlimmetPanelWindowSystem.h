#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace glimmets {

// Where a window goes in the stacking order relative to another.
enum class GlimmetWindowOrdering { above, below };

// The window-system side of creature panels. Moving top-level windows is the app's dominant cost, so on
// X11 every move is one plain configure request on the native window, all requests of a frame leave in
// one flush when the event loop goes idle, and nothing waits for a reply. While a panel is shown the
// server does not even tell Qt about its moves (Qt answers each such notification with several round
// trips): the panel keeps its own frame, and Qt's view of the position may lag until the panel next
// needs it to be right (showing, resizing; see GlimmetPanel). Elsewhere (offscreen tests) moves go
// through QWidget.
class GlimmetPanelWindowSystem {
public:
    // The adapter of the running platform, created on first use (after the application object).
    static GlimmetPanelWindowSystem& shared();
    virtual ~GlimmetPanelWindowSystem() = default;

    virtual bool isX11() const = 0;
    // A panel's native window takes part (created here if needed); unregister before it is destroyed.
    virtual void registerPanel(QWidget* window) = 0;
    virtual void unregisterPanel(QWidget* window) = 0;
    // Top-left in Qt global coordinates; the size stays.
    virtual void move(QWidget* window, QPoint topLeft) = 0;
    // Before Qt maps the window: shown on every workspace, kept out of task bars and pagers.
    virtual void prepareForShow(QWidget* window) = 0;
    // Before Qt unmaps or resizes the window: Qt must hear about it from the server.
    virtual void prepareForHide(QWidget* window) = 0;
    virtual void prepareForResize(QWidget* window, QPoint topLeft, QSize size) = 0;
    // Directly above or below another window, named by its window number. On X11 through the window
    // manager's _NET_RESTACK_WINDOW when it lists it, else a configure request with sibling and stack
    // mode; either leaves with the frame's other requests and waits for nothing. Nothing elsewhere.
    virtual void restack(QWidget* window, std::uint64_t relativeTo, GlimmetWindowOrdering ordering) = 0;
    // Shown on every workspace (none), or only on the workspace of another window named by its number
    // (on X11 its _NET_WM_DESKTOP, else the current one; not sticky then). A shown window asks the window
    // manager when it handles workspaces; otherwise the window's properties say it, and the next show
    // keeps it. Nothing elsewhere.
    virtual void setWorkspace(QWidget* window, std::optional<std::uint64_t> ofWindow) = 0;
    // Rectangles in device pixels. The input shape follows them (an empty list, or a panel that ignores
    // the mouse, lets every click through); the visible shape follows them only while no compositing
    // manager runs.
    virtual void applySilhouette(QWidget* window, const std::vector<QRect>& rectangles, bool acceptsInput) = 0;
    // Sends what is queued now instead of when the event loop next goes idle.
    virtual void flushPending() = 0;
    // What the window server itself holds, asked with a round trip each (checks, never the frame path):
    // the window's top-left and size in Qt global coordinates, and its input shape in window pixels.
    // None where there is no window server.
    virtual std::optional<QRect> serverGeometry(QWidget* window) = 0;
    virtual std::optional<std::vector<QRect>> serverInputShape(QWidget* window) = 0;
    // Counts of moves and restacks sent and of flushes made (tests and benchmarks).
    virtual std::uint64_t sentMoveCount() const = 0;
    virtual std::uint64_t sentRestackCount() const = 0;
    virtual std::uint64_t flushCount() const = 0;
};

}  // namespace glimmets
