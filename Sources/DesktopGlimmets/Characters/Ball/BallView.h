#pragma once

#include "Characters/Ball/BallRenderers.h"
#include "Runtime/Core/GlimmetArtStateView.h"
#include "Runtime/Windowing/GlimmetCarriedPressContentView.h"

namespace glimmets {

// The Ball's content view: its model's state only. Free it fills a 104 × 80 panel; taken over by a joint
// act (`controlled`) it shrinks to 32 × 32, scaled uniformly by the pixel scale. A press on a free ball
// drags at once; a press on a controlled one is a click unless the pointer travels 4 points. Its context
// menu is the shared one.
class BallView final
    : public GlimmetArtStateView<BallState, BallRenderer, PixelArtBallRenderer, PlaceholderBallRenderer,
                                 GlimmetCarriedPressContentView, &PixelArtBallRenderer::allStems> {
public:
    static constexpr DesktopSize freeSize{104, 80};
    static constexpr DesktopSize controlledSize{32, 32};

    BallView();
    explicit BallView(std::unique_ptr<BallRenderer> renderer);
    ~BallView() override;

    DesktopSize preferredSize() const override;
    bool usesUniformPixelScale() const override { return state() == BallState::controlled; }
    // The Ball's own state; another model's from what every behaviour answers.
    void applyBehavior(const GlimmetBehavior& behavior) override;

protected:
    bool isCarried() const override { return state() == BallState::controlled; }
};

}  // namespace glimmets
