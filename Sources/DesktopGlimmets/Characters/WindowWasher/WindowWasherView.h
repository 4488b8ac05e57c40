#pragma once

#include "Characters/WindowWasher/WindowWasherRenderers.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMenu;

namespace glimmets {

class GlimmetWindowController;

// The Window Washer's content view: 104 × 80, taller by the ladder's height while his ladder stands (he
// climbs inside the view; the panel grows upward). Every press picks him up at once; a release in place
// is a throw at about zero speed. Redraws only when what it draws changed.
class WindowWasherView final : public GlimmetPointerContentView {
public:
    using HasImages = std::function<bool(const std::vector<std::string>& stems)>;
    using Presentation = WindowWasherDrawing;

    static constexpr double designWidth = 104;
    static constexpr double bodyHeight = 80;

    // The renderer chosen from the application's art.
    WindowWasherView();
    explicit WindowWasherView(std::unique_ptr<WindowWasherRenderer> renderer);
    ~WindowWasherView() override;

    // The pixel-art renderer when his four main pictures exist, else the placeholder.
    static std::unique_ptr<WindowWasherRenderer> chooseRenderer(const HasImages& hasImages = {});

    DesktopSize preferredSize() const override;
    // His own model's values; another model shows flying while airborne, idle when landed, else riding.
    void applyBehavior(const GlimmetBehavior& behavior) override;

    const Presentation& presentation() const { return stored_; }
    const WindowWasherRenderer& renderer() const { return *renderer_; }

    // "Show ladder", checked while the setting is on: flips the setting for every washer and this one's
    // model, and resizes his panel.
    static void appendMenu(QMenu& menu, GlimmetWindowController& controller);
    static void toggleShowLadder(GlimmetWindowController& controller);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<WindowWasherRenderer> renderer_;
    Presentation stored_;
};

}  // namespace glimmets
