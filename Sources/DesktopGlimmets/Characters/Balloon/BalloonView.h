#pragma once

#include "Characters/Balloon/BalloonRenderers.h"
#include "Runtime/Core/GlimmetArtStateView.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"

namespace glimmets {

// The Balloon's content view: a 104 × 80 panel showing its model's state. Every press picks it up at
// once, so a press never reports a click. Its context menu is the shared one.
class BalloonView final
    : public GlimmetArtStateView<BalloonState, BalloonRenderer, PixelArtBalloonRenderer, PlaceholderBalloonRenderer,
                                 GlimmetPointerContentView, &PixelArtBalloonRenderer::allStems> {
public:
    static constexpr DesktopSize designSize{104, 80};

    BalloonView();
    explicit BalloonView(std::unique_ptr<BalloonRenderer> renderer);
    ~BalloonView() override;

    DesktopSize preferredSize() const override { return designSize; }
    // The Balloon's own state; another model rises while airborne, else rests.
    void applyBehavior(const GlimmetBehavior& behavior) override;

private:
};

}  // namespace glimmets
