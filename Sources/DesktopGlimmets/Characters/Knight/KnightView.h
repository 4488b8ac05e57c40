#pragma once

#include "Characters/Knight/KnightRenderer.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"

#include <memory>

namespace glimmets {

// The Knight's content view in a 104 × 80 panel: his state, facing and walk frame from the model, drawn
// by the renderer chosen when the view is made. A press moved 4 points or more drags him from the press
// point; a press released sooner is a click, which the host answers with his slash and victory. It
// repaints only when what it draws changed.
class KnightView final : public GlimmetPointerContentView {
public:
    struct Presentation {
        KnightState state = KnightState::idle;
        double facing = 1;
        int walkFrame = 0;
        bool operator==(const Presentation&) const = default;
    };

    // Without a renderer the view chooses one from the art that exists.
    explicit KnightView(std::unique_ptr<KnightRenderer> renderer = {});
    ~KnightView() override;

    DesktopSize preferredSize() const override { return {104, 80}; }
    // A Knight model gives its own triple; any other behaviour flies, patrols or idles as it moves.
    void applyBehavior(const GlimmetBehavior& behavior) override;
    // True when the triple changed (and a repaint is scheduled).
    bool apply(KnightState state, double facing, int walkFrame);

    const Presentation& presentation() const { return presentation_; }
    const KnightRenderer& renderer() const { return *renderer_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<KnightRenderer> renderer_;
    Presentation presentation_;
};

}  // namespace glimmets
