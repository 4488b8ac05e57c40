#pragma once

#include "Characters/Climber/ClimberRenderers.h"
#include "Runtime/Core/GlimmetArtStateView.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"

#include <memory>

namespace glimmets {

// The spider's content view, 104 × 80 (hatchlings use it at 52 × 40): the model's state, except that a
// rest between two climbs is drawn turned like a climb. A press drags at once; there is no click.
class ClimberView final
    : public GlimmetArtStateView<ClimberState, ClimberRenderer, PixelArtClimberRenderer, PlaceholderClimberRenderer,
                                 GlimmetPointerContentView, &PixelArtClimberRenderer::allStems> {
public:
    static constexpr DesktopSize designSize{104, 80};

    ClimberView();
    explicit ClimberView(std::unique_ptr<ClimberRenderer> renderer);
    ~ClimberView() override;

    // What a view draws for the model.
    static ClimberState drawnState(const ClimberModel& model);

    DesktopSize preferredSize() const override { return designSize; }
    DesktopSize restorationSize() const override { return designSize; }
    GlimmetEdgeInsets contactFrameInsets() const override;
    void applyBehavior(const GlimmetBehavior& behavior) override;
};

}  // namespace glimmets
