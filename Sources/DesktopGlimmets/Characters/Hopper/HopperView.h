#pragma once

#include "Characters/Hopper/HopperRenderers.h"
#include "Runtime/Core/GlimmetArtStateView.h"
#include "Runtime/Windowing/GlimmetCarriedPressContentView.h"

namespace glimmets {

// The Hopper's content view: its model's state only (no facing, no blink, no clock of its own). Free it
// stands in a 104 × 80 panel; carried by a joint act (`controlled`) it shrinks to a 32 × 32 ball scaled
// uniformly by the pixel scale. A press on a free Hopper drags at once, so it is always a throw; a press
// on a carried one is a click unless the pointer travels 4 points, and turns into a throw when the act
// lets go of it before the release. Its context menu is the shared one.
class HopperView final
    : public GlimmetArtStateView<HopperState, HopperRenderer, PixelArtHopperRenderer, PlaceholderHopperRenderer,
                                 GlimmetCarriedPressContentView, &PixelArtHopperRenderer::requiredStems> {
public:
    static constexpr DesktopSize freeSize{104, 80};
    static constexpr DesktopSize ballSize{32, 32};

    // The renderer chosen from the application's art.
    HopperView();
    explicit HopperView(std::unique_ptr<HopperRenderer> renderer);
    ~HopperView() override;

    DesktopSize preferredSize() const override;
    bool usesUniformPixelScale() const override { return state() == HopperState::controlled; }
    // The free Hopper's sides are narrower than the default rule's 22 % of 104.
    GlimmetEdgeInsets contactFrameInsets() const override;
    // The Hopper's own state; another model's from what every behaviour answers.
    void applyBehavior(const GlimmetBehavior& behavior) override;

protected:
    bool isCarried() const override { return state() == HopperState::controlled; }
};

}  // namespace glimmets
