#pragma once

#include "Characters/Paratrooper/ParatrooperRenderer.h"
#include "Characters/Paratrooper/PlaceholderParatrooperRenderer.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <functional>
#include <string>

namespace glimmets {

// The Paratrooper from its pixel-art frames, drawn pixel-exactly and fitted to the view: standing on
// the bottom edge, squashed through a landing, under its canopy while parachuting. A frame that is not
// decoded yet never holds up the draw: in flight the idle frame stands in, otherwise the placeholder
// draws that state.
class PixelArtParatrooperRenderer final : public ParatrooperRenderer {
public:
    // A non-blocking lookup of a decoded frame by stem; nothing while the frame is not ready.
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;

    // Without a lookup the frames come from the application's pixel-art loader.
    explicit PixelArtParatrooperRenderer(ReadyImage readyImage = {});

    // The body frame of a state.
    static std::string bodyStem(ParatrooperState state);

    // Where the body and the canopy above it go in a parachuting draw (y up, as the rectangle).
    struct ParachuteLayout {
        DesktopRect body;
        DesktopRect canopy;
    };
    static ParachuteLayout parachuteLayout(const DesktopRect& rect);

    void draw(QPainter* painter, ParatrooperState state, double landingProgress,
              const QRectF& bounds) const override;

private:
    PlaceholderParatrooperRenderer fallback_;
    ReadyImage readyImage_;
};

}  // namespace glimmets
