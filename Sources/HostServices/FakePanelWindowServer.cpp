/*
 * Keeps each registered panel's state in a map. move, restack, setWorkspace, applySilhouette and
 * prepareForShow mark a flush as pending, and a move reaches position only when flushPending runs;
 * serverGeometry and serverInputShape flush first. Requests for unregistered windows change no
 * panel, but move and restack are still counted.
 */
#include "FakePanelWindowServer.h"

namespace glimmets {

void FakePanelWindowServer::registerPanel(std::uint64_t window, PanelQueries queries) {
    // operator[] creates the panel with defaults when it is new; registering again replaces only
    // the queries and keeps position, counts and shape.
    panels[window].queries = std::move(queries);
}

void FakePanelWindowServer::move(std::uint64_t window, QPoint deviceTopLeft) {
    ++moves_;
    pending_ = true;
    if (auto found = panels.find(window); found != panels.end()) found->second.pendingPosition = deviceTopLeft;
}

void FakePanelWindowServer::prepareForShow(std::uint64_t window) {
    if (auto found = panels.find(window); found != panels.end()) ++found->second.shows;
    pending_ = true;
}

void FakePanelWindowServer::prepareForHide(std::uint64_t window) {
    if (auto found = panels.find(window); found != panels.end()) ++found->second.hides;
}

void FakePanelWindowServer::prepareForResize(std::uint64_t window, QPoint deviceTopLeft,
                                             std::optional<QSize> newDeviceSize) {
    auto found = panels.find(window);
    if (found == panels.end()) return;
    // A resize sets position at once and drops any pending move, so a later flush cannot bring
    // back the older position.
    found->second.position = deviceTopLeft;
    found->second.pendingPosition.reset();
    if (newDeviceSize) found->second.size = *newDeviceSize;
}

void FakePanelWindowServer::restack(std::uint64_t window, std::uint64_t relativeTo, bool above) {
    // Restacking against nothing or against the window itself is dropped without being logged or
    // counted.
    if (relativeTo == 0 || relativeTo == window) return;
    restacks.push_back((above ? "above " : "below ") + std::to_string(window) + " " + std::to_string(relativeTo));
    pending_ = true;
}

void FakePanelWindowServer::setWorkspace(std::uint64_t window, bool, std::optional<std::uint64_t> ofWindow) {
    auto found = panels.find(window);
    if (found == panels.end()) return;
    found->second.workspaceOf = ofWindow;
    pending_ = true;
}

QRegion FakePanelWindowServer::applySilhouette(std::uint64_t window, const std::vector<QRect>& rectangles,
                                            bool acceptsInput) {
    auto found = panels.find(window);
    if (found == panels.end()) return {};
    // Without input the shape is empty but shaped is still set, so serverInputShape then returns
    // an empty list rather than none.
    found->second.inputShape = acceptsInput ? rectangles : std::vector<QRect>{};
    found->second.shaped = true;
    pending_ = true;
    return {};
}

void FakePanelWindowServer::flushPending() {
    // The flush count grows only when something was pending: two serverGeometry calls after one
    // move count one flush.
    if (!pending_) return;
    pending_ = false;
    ++flushes_;
    for (auto& [id, panel] : panels) {
        if (panel.pendingPosition) panel.position = *std::exchange(panel.pendingPosition, std::nullopt);
    }
}

std::optional<QRect> FakePanelWindowServer::serverGeometry(std::uint64_t window) {
    flushPending();
    const auto found = panels.find(window);
    if (found == panels.end()) return std::nullopt;
    return QRect(found->second.position, found->second.size);
}

std::optional<std::vector<QRect>> FakePanelWindowServer::serverInputShape(std::uint64_t window) {
    flushPending();
    const auto found = panels.find(window);
    if (found == panels.end() || !found->second.shaped) return std::nullopt;
    return found->second.inputShape;
}

}  // namespace glimmets
