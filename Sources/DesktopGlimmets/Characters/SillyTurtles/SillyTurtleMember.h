#pragma once

#include "PixelArtSillyTurtleRenderer.h"
#include "PlaceholderSillyTurtleRenderer.h"
#include "SillyTurtleView.h"

#include <memory>

namespace glimmets {

// One turtle's look; each member's renderers and view are the shared ones drawn on it.
using SillyTurtleLookSource = const SillyTurtleLook& (*)();

template <SillyTurtleLookSource memberLook>
class PixelArtSillyTurtleMemberRenderer : public PixelArtSillyTurtleRenderer {
public:
    explicit PixelArtSillyTurtleMemberRenderer(ImageLoader imageLoader = {},
                                               SillyTurtleArtLookup lookup = SillyTurtleArtLookup::live())
        : PixelArtSillyTurtleRenderer(memberLook(), std::move(imageLoader), std::move(lookup)) {}
};

template <SillyTurtleLookSource memberLook>
class PlaceholderSillyTurtleMemberRenderer : public PlaceholderSillyTurtleRenderer {
public:
    PlaceholderSillyTurtleMemberRenderer() : PlaceholderSillyTurtleRenderer(memberLook()) {}
};

template <SillyTurtleLookSource memberLook>
class SillyTurtleMemberView : public SillyTurtleView {
public:
    SillyTurtleMemberView() : SillyTurtleView(memberLook()) {}
    explicit SillyTurtleMemberView(std::unique_ptr<SillyTurtleRenderer> renderer,
                                   GlimmetAmbientBlink blink = GlimmetAmbientBlink(blinkTuning))
        : SillyTurtleView(memberLook(), std::move(renderer), std::move(blink)) {}
};

}  // namespace glimmets
