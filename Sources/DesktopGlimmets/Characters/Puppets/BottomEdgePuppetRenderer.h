#pragma once

#include "BottomEdgePuppetLook.h"
#include "Characters/Puppets/BottomEdgePuppetModel.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QRectF>

#include <string>

class QPainter;

namespace glimmets {

// Draws a bottom-edge puppet into its character rectangle (painter coordinates, y down), mirrored when
// it faces left. `gagStem` is empty unless a gag shows.
class BottomEdgePuppetRenderer {
public:
    virtual ~BottomEdgePuppetRenderer() = default;
    virtual void draw(QPainter& painter, BottomEdgePuppetState state, double facing, bool eyesClosed,
                      const std::string& gagStem, const QRectF& rect) const = 0;
};

// A stick puppet of simple shapes, squashed a little by the throw's states; it shows no gag.
class PlaceholderBottomEdgePuppetRenderer final : public BottomEdgePuppetRenderer {
public:
    explicit PlaceholderBottomEdgePuppetRenderer(const BottomEdgePuppetLook& look) : look_(&look) {}
    void draw(QPainter& painter, BottomEdgePuppetState state, double facing, bool eyesClosed,
              const std::string& gagStem, const QRectF& rect) const override;

    // The height factor of a state, about the rectangle's bottom.
    static double squash(BottomEdgePuppetState state);
    const BottomEdgePuppetLook& look() const { return *look_; }

private:
    const BottomEdgePuppetLook* look_;
};

// The species' images, looked up without waiting: a state's own pose, else the idle; the gag's frame
// while ready; the blink while the eyes are shut. Scaled smoothly to fit, centred and standing on the
// rectangle's bottom. With no image ready the placeholder draws the frame.
class PixelArtBottomEdgePuppetRenderer final : public BottomEdgePuppetRenderer {
public:
    explicit PixelArtBottomEdgePuppetRenderer(const BottomEdgePuppetLook& look) : look_(&look), fallback_(look) {}
    void draw(QPainter& painter, BottomEdgePuppetState state, double facing, bool eyesClosed,
              const std::string& gagStem, const QRectF& rect) const override;

    // The image the frame draws; null when none is ready.
    PixelArtImageRef bodyImage(BottomEdgePuppetState state, bool eyesClosed, const std::string& gagStem) const;
    const BottomEdgePuppetLook& look() const { return *look_; }

private:
    const BottomEdgePuppetLook* look_;
    PlaceholderBottomEdgePuppetRenderer fallback_;
};

// The species' renderer names.
using PrincessDazovovRenderer = BottomEdgePuppetRenderer;
using ProfessorScribblesRenderer = BottomEdgePuppetRenderer;
using RexTapeRenderer = BottomEdgePuppetRenderer;
using SirLudwigRenderer = BottomEdgePuppetRenderer;
using PixelArtPrincessDazovovRenderer = PixelArtBottomEdgePuppetRenderer;
using PixelArtProfessorScribblesRenderer = PixelArtBottomEdgePuppetRenderer;
using PixelArtRexTapeRenderer = PixelArtBottomEdgePuppetRenderer;
using PixelArtSirLudwigRenderer = PixelArtBottomEdgePuppetRenderer;
using PlaceholderPrincessDazovovRenderer = PlaceholderBottomEdgePuppetRenderer;
using PlaceholderProfessorScribblesRenderer = PlaceholderBottomEdgePuppetRenderer;
using PlaceholderRexTapeRenderer = PlaceholderBottomEdgePuppetRenderer;
using PlaceholderSirLudwigRenderer = PlaceholderBottomEdgePuppetRenderer;

}  // namespace glimmets
