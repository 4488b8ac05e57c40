#pragma once

#include "Characters/Pirate/PirateRenderer.h"
#include "Runtime/Windowing/GlimmetPresentedPointerView.h"

namespace glimmets {

struct PirateViewPresentation {
    PirateState state = PirateState::idle;
    double facing = 1;
    bool eyesClosed = false;
    int walkFrame = 0;
    bool operator==(const PirateViewPresentation&) const = default;
};

// The Pirate's content view in a 104 × 80 panel: his state, facing, blink and walk frame from the model,
// drawn by the renderer chosen when the view is made. A press becomes a drag 4 points out; a shorter
// press is a click, which the host turns into his flourish. It repaints when what it draws changed, and
// on every applied frame while he is held, so that he keeps dangling.
class PirateView final : public GlimmetPresentedPointerView<PirateViewPresentation, PirateRenderer> {
public:
    using Presentation = PirateViewPresentation;

    // Without a renderer the view chooses one from the art that exists.
    explicit PirateView(std::unique_ptr<PirateRenderer> renderer = {});

    // Only a Pirate model is shown; any other behaviour is ignored.
    void applyBehavior(const GlimmetBehavior& behavior) override;
    // True when the view was marked for a repaint.
    bool apply(const Presentation& next);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace glimmets
