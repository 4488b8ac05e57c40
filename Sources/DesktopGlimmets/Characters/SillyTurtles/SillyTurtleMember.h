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

protected:
    // A colour of the look's placeholder, for the member's named colours: one of its body shapes, or a
    // shape of one of its cues.
    static QColor shapeColour(std::size_t shape) { return memberLook().shapes[shape].colour.toQColor(); }
    static QColor cueColour(std::size_t cue, std::size_t shape = 0) {
        return memberLook().cues[cue].shapes[shape].colour.toQColor();
    }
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
