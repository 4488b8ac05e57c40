#pragma once

#include "Characters/SurfaceCreatures/StickyRenderers.h"
#include "Characters/SurfaceCreatures/SurfaceCreatureView.h"

namespace glimmets {

// Sticky's view: the press takes hold of the frog at once (a press without motion is a drop, never a
// click). Another creature's model shows as flying while airborne and idle otherwise.
class StickyView final
    : public SurfaceCreatureView<StickyState, StickyRenderer, PixelArtStickyRenderer, PlaceholderStickyRenderer> {
public:
    // Without a renderer the view chooses one from the art that exists.
    explicit StickyView(std::unique_ptr<StickyRenderer> renderer = {})
        : SurfaceCreatureView(GlimmetPointerGesture::Mode::immediate, GlimmetPointerGesture::AnchorTime::press,
                              std::move(renderer)) {}

    void applyBehavior(const GlimmetBehavior& behavior) override {
        if (const auto* frog = dynamic_cast<const StickyModel*>(&behavior)) {
            apply(frog->state());
        } else {
            apply(behavior.isAirborne() ? StickyState::flying : StickyState::idle);
        }
    }
};

}  // namespace glimmets
