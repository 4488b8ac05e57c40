#pragma once

#include "Characters/SurfaceCreatures/ScreenWalkerRenderers.h"
#include "Characters/SurfaceCreatures/SurfaceCreatureView.h"

namespace glimmets {

// The Screen Walker's view. A press becomes a drag after 4 points; a release before that is a click for
// the host, which flips the caterpillar. Another creature's model shows as flying, crawling or pausing.
class ScreenWalkerView final
    : public SurfaceCreatureView<ScreenWalkerPresentation, ScreenWalkerRenderer, PixelArtScreenWalkerRenderer,
                                 PlaceholderScreenWalkerRenderer> {
public:
    // Without a renderer the view chooses one from the art that exists.
    explicit ScreenWalkerView(std::unique_ptr<ScreenWalkerRenderer> renderer = {})
        : SurfaceCreatureView(GlimmetPointerGesture::Mode::gated, GlimmetPointerGesture::AnchorTime::dragBegin,
                              std::move(renderer)) {}

    void applyBehavior(const GlimmetBehavior& behavior) override;
};

}  // namespace glimmets
