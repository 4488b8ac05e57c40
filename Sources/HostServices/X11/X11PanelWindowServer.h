#pragma once

#include "PanelWindowServer.h"

#include <xcb/xcb.h>

#include <memory>

namespace glimmets {

// Creature panels on an X server, over the application's own connection: a move is one plain
// configure request; every request of a frame leaves in one flush when the event loop goes idle.
// While a panel is shown the server does not even tell the toolkit about its moves (Qt answers each
// such notification with several round trips); structure notifications reach it only around mapping,
// unmapping and resizing. Restacks go through the window manager's _NET_RESTACK_WINDOW when it lists
// it, else a configure request with sibling and stack mode. Shapes use the SHAPE extension: the input
// shape follows the rectangles, the visible one only while no compositing manager runs.
class X11PanelWindowServer final : public PanelWindowServer {
public:
    // Not owned; the application's connection outlives this. Filters the application's native events
    // and flushes whenever the event loop is about to wait.
    explicit X11PanelWindowServer(xcb_connection_t* connection);
    ~X11PanelWindowServer() override;

    void registerPanel(std::uint64_t window, PanelQueries queries) override;
    void unregisterPanel(std::uint64_t window) override;
    void move(std::uint64_t window, QPoint deviceTopLeft) override;
    void prepareForShow(std::uint64_t window) override;
    void prepareForHide(std::uint64_t window) override;
    void prepareForResize(std::uint64_t window, QPoint deviceTopLeft, std::optional<QSize> newDeviceSize) override;
    void restack(std::uint64_t window, std::uint64_t relativeTo, bool above) override;
    void setWorkspace(std::uint64_t window, bool visible, std::optional<std::uint64_t> ofWindow) override;
    QRegion applySilhouette(std::uint64_t window, const std::vector<QRect>& rectangles, bool acceptsInput) override;
    void flushPending() override;
    std::optional<QRect> serverGeometry(std::uint64_t window) override;
    std::optional<std::vector<QRect>> serverInputShape(std::uint64_t window) override;
    std::uint64_t sentMoveCount() const override;
    std::uint64_t sentRestackCount() const override;
    std::uint64_t flushCount() const override;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace glimmets
