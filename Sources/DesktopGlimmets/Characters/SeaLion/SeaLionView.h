#pragma once

#include "Characters/SeaLion/SeaLionRenderer.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"

#include <memory>

namespace glimmets {

// The sea lion's content view in a 104 × 80 panel: the model's presentation drawn by the renderer chosen
// when the view is made, never mirrored. A press becomes a drag after 4 points; a shorter press is a click,
// which the host answers with the watch beat. Its context menu is the shared one. It repaints only when
// the presentation changed.
class SeaLionView final : public GlimmetPointerContentView {
public:
    // Without a renderer the view chooses one from the art that exists.
    explicit SeaLionView(std::unique_ptr<SeaLionRenderer> renderer = {});
    ~SeaLionView() override;

    DesktopSize preferredSize() const override { return {104, 80}; }
    DesktopSize restorationSize() const override { return {104, 80}; }
    // A sea lion's stage presentation; for another model only its landing, flight or rest.
    void applyBehavior(const GlimmetBehavior& behavior) override;
    // True when the presentation changed (and a repaint is scheduled).
    bool apply(const SeaLionPresentation& next);

    const SeaLionPresentation& presentation() const { return presentation_; }
    const SeaLionRenderer& renderer() const { return *renderer_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<SeaLionRenderer> renderer_;
    SeaLionPresentation presentation_;
};

}  // namespace glimmets
