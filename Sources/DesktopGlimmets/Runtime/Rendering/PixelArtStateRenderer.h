#pragma once

#include "Runtime/Rendering/GlimmetStateRenderer.h"
#include "Runtime/Rendering/PixelArtStatePictures.h"

#include <string>

namespace glimmets {

// The pixel-art renderer of a creature whose view shows its state alone: the state's picture (the idle
// one while it is not ready) fitted into the member's picture area, standing on its bottom edge with hard
// pixel edges; the member's placeholder while neither picture is ready. The member names its idle stem
// and `stem(state)`, and may pick another `pictureArea(state, rect)` than the whole rectangle; `Renderer` is
// the species' renderer interface.
template <class Member, class State, class Placeholder, class Renderer = GlimmetStateRenderer<State>>
class PixelArtStateRenderer : public Renderer {
public:
    using ReadyImage = PixelArtStatePictures::ReadyImage;

    // Without a lookup the images come from the application's pixel-art loader.
    explicit PixelArtStateRenderer(ReadyImage readyImage = {}) : pictures_(Member::idleStem, std::move(readyImage)) {}

    void draw(QPainter& painter, State state, const QRectF& rect) const override {
        if (!pictures_.drawFitted(painter, Member::stem(state), Member::pictureArea(state, rect))) {
            fallback_.draw(painter, state, rect);
        }
    }
    // The picture drawn for a state; none when neither it nor the idle one is ready.
    PixelArtImageRef image(State state) const { return pictures_.picture(Member::stem(state)); }
    const Placeholder& fallback() const { return fallback_; }

    static QRectF pictureArea(State, const QRectF& rect) { return rect; }

private:
    Placeholder fallback_;
    PixelArtStatePictures pictures_;
};

}  // namespace glimmets
