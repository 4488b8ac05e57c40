/*
 * Chooses the panel window system once. The native one is used when the platform services offer a
 * panel window server. Otherwise a Qt-only fallback moves widgets directly and only counts moves
 * and restacks.
 */
#include "GlimmetPanelWindowSystem.h"

#include "Runtime/Platform/GlimmetPlatformServices.h"
#include "Runtime/Windowing/GlimmetNativePanelWindowSystem.h"

#include <QWidget>

namespace glimmets {

namespace {

// Without a native window system: plain widget moves, shapes only remembered by the panel.
class QtPanelWindowSystem final : public GlimmetPanelWindowSystem {
public:
    // False whatever the platform, since this fallback serves whenever no panel window server is
    // offered.
    bool isX11() const override { return false; }
    void registerPanel(QWidget*) override {}
    void unregisterPanel(QWidget*) override {}
    // QWidget::move goes through Qt, so Qt's geometry stays current; each call adds to
    // sentMoveCount.
    void move(QWidget* window, QPoint topLeft) override {
        window->move(topLeft);
        ++moves_;
    }
    // Nothing to prepare: Qt itself maps, unmaps and resizes the widget.
    void prepareForShow(QWidget*) override {}
    void prepareForHide(QWidget*) override {}
    void prepareForResize(QWidget*, QPoint, QSize) override {}
    // Counted only: no window server holds a stacking order here.
    void restack(QWidget*, std::uint64_t, GlimmetWindowOrdering) override { ++restacks_; }
    void setWorkspace(QWidget*, std::optional<std::uint64_t>) override {}
    // The shape is not applied here; the panel still keeps its own copy.
    void applySilhouette(QWidget*, const std::vector<QRect>&, bool) override {}
    void flushPending() override {}
    // None, as the interface allows, since there is no server to ask.
    std::optional<QRect> serverGeometry(QWidget*) override { return std::nullopt; }
    std::optional<std::vector<QRect>> serverInputShape(QWidget*) override { return std::nullopt; }
    std::uint64_t sentMoveCount() const override { return moves_; }
    std::uint64_t sentRestackCount() const override { return restacks_; }
    // Nothing is ever queued, so no flush happens.
    std::uint64_t flushCount() const override { return 0; }

private:
    std::uint64_t moves_ = 0;
    std::uint64_t restacks_ = 0;
};

// Asked only on the first use of shared(), so the platform services must be ready by then.
std::unique_ptr<GlimmetPanelWindowSystem> makeWindowSystem() {
    if (PanelWindowServer* server = GlimmetPlatformServices::shared().panelWindowServer()) {
        return std::make_unique<GlimmetNativePanelWindowSystem>(*server);
    }
    return std::make_unique<QtPanelWindowSystem>();
}

}  // namespace

GlimmetPanelWindowSystem& GlimmetPanelWindowSystem::shared() {
    // A function-local static: made on the first call with thread-safe initialisation, and it
    // lives until exit.
    static std::unique_ptr<GlimmetPanelWindowSystem> system = makeWindowSystem();
    return *system;
}

}  // namespace glimmets
