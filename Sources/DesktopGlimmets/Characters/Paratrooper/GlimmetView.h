#pragma once

#include "Characters/Paratrooper/ParatrooperRenderer.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"
#include "Hosting/GlimmetPresentation.h"
#include "Runtime/Core/GlimmetContentView.h"

#include <memory>

namespace glimmets {

// The paratrooper's content view: 104 points wide, 144 high while the parachute is open and 80
// otherwise. A press starts the drag at once (no threshold). It keeps the model's presentation and
// state, repaints only when one of them changes, and draws through the renderer it chose when it was
// made (pixel art when the Paratrooper's art exists, else the placeholder).
class GlimmetView : public GlimmetContentView {
public:
    static constexpr double designWidth = 104;
    static constexpr double parachuteHeight = 144;
    static constexpr double bodyHeight = 80;

    // Without a renderer the view chooses one from the art that exists.
    explicit GlimmetView(std::unique_ptr<ParatrooperRenderer> renderer = {});
    ~GlimmetView() override;

    DesktopSize preferredSize() const override;
    DesktopSize restorationSize() const override { return {designWidth, parachuteHeight}; }
    void applyBehavior(const GlimmetBehavior& behavior) override;
    GlimmetEdgeInsets contactFrameInsets() const override;

    const GlimmetPresentation& presentation() const { return shown_.presentation; }
    ParatrooperState state() const { return shown_.state; }
    const ParatrooperRenderer& renderer() const { return *renderer_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // What the view draws; a change schedules one repaint.
    struct Shown {
        GlimmetPresentation presentation;
        ParatrooperState state = ParatrooperState::idle;
        bool operator==(const Shown&) const = default;
    };

    std::unique_ptr<ParatrooperRenderer> renderer_;
    Shown shown_;
    GlimmetViewPointer pointer_{GlimmetPointerGesture::Mode::immediate};
};

}  // namespace glimmets
