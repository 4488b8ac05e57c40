#pragma once

#include "Characters/Grandson/GrandsonRenderer.h"
#include "Runtime/Windowing/GlimmetPresentedPointerView.h"

namespace glimmets {

// The Grandson's content view in a 104 × 80 panel: his state, facing, blink and sandal-hit pose from the
// model, drawn by the renderer chosen when the view is made. A press moved 4 points or more drags him; a
// press released sooner is a click, which the host answers by pleasing him. It repaints when what it
// draws changed, and on every apply while he is held or surprised. One image element for assistive
// technology.
class GrandsonView final : public GlimmetPresentedPointerView<GrandsonFigure, GrandsonRenderer> {
public:
    // Without a renderer the view chooses one from the art that exists.
    explicit GrandsonView(std::unique_ptr<GrandsonRenderer> renderer = {});

    // Only a Grandson model is shown; any other behaviour is ignored.
    void applyBehavior(const GlimmetBehavior& behavior) override;
    // True when a repaint was scheduled.
    bool apply(const GrandsonFigure& next);

    const GrandsonFigure& figure() const { return presentation(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace glimmets
