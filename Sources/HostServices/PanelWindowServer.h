#pragma once

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace glimmets {

// The window server's side of creature panels, on native window ids in device pixels. Every move is
// one request, the requests of a frame leave in one flush when the event loop goes idle, and nothing
// on the frame path waits for a reply. The toolkit side (which widget, which ratio) stays with the
// caller.
class PanelWindowServer {
public:
    // What the server side asks of the toolkit about a registered panel, only when the server tells it
    // something (never per frame).
    struct PanelQueries {
        std::function<bool()> isVisible;
        // Whether a notified geometry (device pixels) is a plain move the toolkit need not hear of: the
        // size it knows and, with several screens, the same screen.
        std::function<bool(QRect deviceGeometry)> isPureMove;
    };

    virtual ~PanelWindowServer() = default;

    virtual void registerPanel(std::uint64_t window, PanelQueries queries) = 0;
    virtual void unregisterPanel(std::uint64_t window) = 0;
    virtual void move(std::uint64_t window, QPoint deviceTopLeft) = 0;
    // Before the toolkit maps the window: on every workspace (or the one set), out of task bars and pagers.
    virtual void prepareForShow(std::uint64_t window) = 0;
    virtual void prepareForHide(std::uint64_t window) = 0;
    // `newDeviceSize` only when the size changes: then the toolkit must hear of the resize.
    virtual void prepareForResize(std::uint64_t window, QPoint deviceTopLeft, std::optional<QSize> newDeviceSize) = 0;
    virtual void restack(std::uint64_t window, std::uint64_t relativeTo, bool above) = 0;
    virtual void setWorkspace(std::uint64_t window, bool visible, std::optional<std::uint64_t> ofWindow) = 0;
    // What of the window's image (device pixels) the caller must send again: the part the new outline
    // uncovers when the server kept back its exposures, else nothing.
    virtual QRegion applySilhouette(std::uint64_t window, const std::vector<QRect>& rectangles, bool acceptsInput) = 0;
    virtual void flushPending() = 0;
    // Round trips each; checks only. Device pixels, the origin in root coordinates.
    virtual std::optional<QRect> serverGeometry(std::uint64_t window) = 0;
    virtual std::optional<std::vector<QRect>> serverInputShape(std::uint64_t window) = 0;
    virtual std::uint64_t sentMoveCount() const = 0;
    virtual std::uint64_t sentRestackCount() const = 0;
    virtual std::uint64_t flushCount() const = 0;
};

}  // namespace glimmets
