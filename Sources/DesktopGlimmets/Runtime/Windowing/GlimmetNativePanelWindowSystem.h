#pragma once

#include "PanelWindowServer.h"
#include "Runtime/Windowing/GlimmetPanelWindowSystem.h"

namespace glimmets {

// Creature panels on a window server: each widget becomes its native window id, each position and
// size its device pixels, and the server does the rest. No allocation and no wait per move.
class GlimmetNativePanelWindowSystem final : public GlimmetPanelWindowSystem {
public:
    // Not owned; the server outlives this.
    explicit GlimmetNativePanelWindowSystem(PanelWindowServer& server) : server_(server) {}

    bool isX11() const override { return true; }
    void registerPanel(QWidget* window) override;
    void unregisterPanel(QWidget* window) override;
    void move(QWidget* window, QPoint topLeft) override;
    void prepareForShow(QWidget* window) override;
    void prepareForHide(QWidget* window) override;
    void prepareForResize(QWidget* window, QPoint topLeft, QSize size) override;
    void restack(QWidget* window, std::uint64_t relativeTo, GlimmetWindowOrdering ordering) override;
    void setWorkspace(QWidget* window, std::optional<std::uint64_t> ofWindow) override;
    void applySilhouette(QWidget* window, const std::vector<QRect>& rectangles, bool acceptsInput) override;
    void flushPending() override { server_.flushPending(); }
    std::optional<QRect> serverGeometry(QWidget* window) override;
    std::optional<std::vector<QRect>> serverInputShape(QWidget* window) override;
    std::uint64_t sentMoveCount() const override { return server_.sentMoveCount(); }
    std::uint64_t sentRestackCount() const override { return server_.sentRestackCount(); }
    std::uint64_t flushCount() const override { return server_.flushCount(); }

private:
    PanelWindowServer& server_;
};

}  // namespace glimmets
