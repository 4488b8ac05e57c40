#pragma once

#include "Characters/Octopus/OctopusRenderer.h"
#include "Runtime/Windowing/GlimmetPresentedPointerView.h"

namespace glimmets {

struct OctopusViewPresentation {
    OctopusState state = OctopusState::idle;
    double facing = 1;
    bool eyesClosed = false;
    bool operator==(const OctopusViewPresentation&) const = default;
};

// The Octopus's content view in a 104 × 80 panel: its state, facing and blink from the model, drawn by
// the renderer chosen when the view is made. A press starts the drag at once, so the Octopus never
// reports a click: a press released in place is a throw with the estimated (near zero) velocity. It
// repaints only when what it draws changed.
class OctopusView final : public GlimmetPresentedPointerView<OctopusViewPresentation, OctopusRenderer> {
public:
    using Presentation = OctopusViewPresentation;

    // Without a renderer the view chooses one from the art that exists.
    explicit OctopusView(std::unique_ptr<OctopusRenderer> renderer = {});

    // Only an Octopus model is shown; any other behaviour is ignored.
    void applyBehavior(const GlimmetBehavior& behavior) override;
    // True when the presentation changed (and a repaint is scheduled).
    bool apply(const Presentation& next) { return store(next); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace glimmets
