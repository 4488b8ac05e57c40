#pragma once

#include "Characters/Octopus/OctopusRenderer.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"

#include <memory>

namespace glimmets {

// The Octopus's content view in a 104 × 80 panel: its state, facing and blink from the model, drawn by
// the renderer chosen when the view is made. A press starts the drag at once, so the Octopus never
// reports a click: a press released in place is a throw with the estimated (near zero) velocity. It
// repaints only when what it draws changed.
class OctopusView final : public GlimmetPointerContentView {
public:
    struct Presentation {
        OctopusState state = OctopusState::idle;
        double facing = 1;
        bool eyesClosed = false;
        bool operator==(const Presentation&) const = default;
    };

    // Without a renderer the view chooses one from the art that exists.
    explicit OctopusView(std::unique_ptr<OctopusRenderer> renderer = {});
    ~OctopusView() override;

    DesktopSize preferredSize() const override { return {104, 80}; }
    // Only an Octopus model is shown; any other behaviour is ignored.
    void applyBehavior(const GlimmetBehavior& behavior) override;
    // True when the presentation changed (and a repaint is scheduled).
    bool apply(const Presentation& next);

    const Presentation& presentation() const { return presentation_; }
    const OctopusRenderer& renderer() const { return *renderer_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<OctopusRenderer> renderer_;
    Presentation presentation_;
};

}  // namespace glimmets
