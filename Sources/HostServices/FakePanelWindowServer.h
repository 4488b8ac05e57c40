#pragma once

#include "PanelWindowServer.h"

#include <map>
#include <string>

namespace glimmets {

// A window server in memory: each registered panel's position, stacking requests, workspace, shape
// and show/hide preparations, as the last request left them; requests wait for a flush as on a real
// server, and the counts agree with what was sent.
class FakePanelWindowServer final : public PanelWindowServer {
public:
    struct Panel {
        PanelQueries queries;
        QPoint position;  // as flushed
        std::optional<QPoint> pendingPosition;
        QSize size;
        std::optional<std::uint64_t> workspaceOf;  // none: every workspace
        std::vector<QRect> inputShape;
        bool shaped = false;
        int shows = 0;
        int hides = 0;
    };
    std::map<std::uint64_t, Panel> panels;
    // "above <id> <sibling>" / "below <id> <sibling>", as sent.
    std::vector<std::string> restacks;

    void registerPanel(std::uint64_t window, PanelQueries queries) override;
    void unregisterPanel(std::uint64_t window) override { panels.erase(window); }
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
    std::uint64_t sentMoveCount() const override { return moves_; }
    std::uint64_t sentRestackCount() const override { return restacks.size(); }
    std::uint64_t flushCount() const override { return flushes_; }

private:
    bool pending_ = false;
    std::uint64_t moves_ = 0;
    std::uint64_t flushes_ = 0;
};

}  // namespace glimmets
