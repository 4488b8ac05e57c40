#pragma once

#include "PixelArtSillyTurtleRenderer.h"
#include "PlaceholderSillyTurtleRenderer.h"
#include "SillyTurtleView.h"

#include <memory>

namespace glimmets {

// One turtle's look; each member's renderers and view are the shared ones drawn on it.
using SillyTurtleLookSource = const SillyTurtleLook& (*)();

template <SillyTurtleLookSource look>
class PixelArtSillyTurtleMemberRenderer : public PixelArtSillyTurtleRenderer {
public:
    explicit PixelArtSillyTurtleMemberRenderer(ImageLoader imageLoader = {},
                                               SillyTurtleArtLookup lookup = SillyTurtleArtLookup::live())
        : PixelArtSillyTurtleRenderer(look(), std::move(imageLoader), std::move(lookup)) {}
};

template <SillyTurtleLookSource look>
class PlaceholderSillyTurtleMemberRenderer : public PlaceholderSillyTurtleRenderer {
public:
    PlaceholderSillyTurtleMemberRenderer() : PlaceholderSillyTurtleRenderer(look()) {}
};

template <SillyTurtleLookSource look>
class SillyTurtleMemberView : public SillyTurtleView {
public:
    SillyTurtleMemberView() : SillyTurtleView(look()) {}
    explicit SillyTurtleMemberView(std::unique_ptr<SillyTurtleRenderer> renderer,
                                   GlimmetAmbientBlink blink = GlimmetAmbientBlink(blinkTuning))
        : SillyTurtleView(look(), std::move(renderer), std::move(blink)) {}
};

}  // namespace glimmets
