#pragma once

#include "Characters/SeaLion/SeaLionRenderer.h"
#include "Runtime/Windowing/GlimmetPresentedPointerView.h"

namespace glimmets {

// The sea lion's content view in a 104 × 80 panel: the model's presentation drawn by the renderer chosen
// when the view is made, never mirrored. A press becomes a drag after 4 points; a shorter press is a click,
// which the host answers with the watch beat. Its context menu is the shared one. It repaints only when
// the presentation changed.
class SeaLionView final : public GlimmetPresentedPointerView<SeaLionPresentation, SeaLionRenderer> {
public:
    // Without a renderer the view chooses one from the art that exists.
    explicit SeaLionView(std::unique_ptr<SeaLionRenderer> renderer = {});

    DesktopSize restorationSize() const override { return {104, 80}; }
    // A sea lion's stage presentation; for another model only its landing, flight or rest.
    void applyBehavior(const GlimmetBehavior& behavior) override;
    // True when the presentation changed (and a repaint is scheduled).
    bool apply(const SeaLionPresentation& next) { return store(next); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace glimmets
