#pragma once

#include "Characters/Abuela/AbuelaRenderer.h"
#include "Runtime/Windowing/GlimmetPresentedPointerView.h"

namespace glimmets {

// Abuela's content view in a 104 × 80 panel: her state, facing, blink, held face and the sandal gag's
// poses from the model, drawn by the renderer chosen when the view is made. A press moved 4 points or
// more drags her; a press released sooner is a click, which the host answers with a gesture. It repaints
// when what it draws changed, and on every apply while she is held, winding up, catching or hugging, so
// that those poses show as soon as their art is decoded. One image element for assistive technology.
class AbuelaView final : public GlimmetPresentedPointerView<AbuelaFigure, AbuelaRenderer> {
public:
    // Without a renderer the view chooses one from the art that exists.
    explicit AbuelaView(std::unique_ptr<AbuelaRenderer> renderer = {});

    // Only an Abuela model is shown; any other behaviour is ignored.
    void applyBehavior(const GlimmetBehavior& behavior) override;
    // True when a repaint was scheduled.
    bool apply(const AbuelaFigure& next);

    const AbuelaFigure& figure() const { return presentation(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace glimmets
