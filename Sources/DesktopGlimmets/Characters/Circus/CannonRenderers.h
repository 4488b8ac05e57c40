#pragma once

#include "Characters/Circus/CannonModel.h"
#include "Runtime/Rendering/PixelArtStemChain.h"

#include <QColor>
#include <QRectF>
#include <functional>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// Draws the cannon's presentation into a rectangle of its view (widget coordinates, y down), mirrored
// while it faces left. Renderers leave the painter as they found it and draw nothing on an inactive
// painter.
class CannonRenderer {
public:
    virtual ~CannonRenderer() = default;
    virtual void draw(QPainter& painter, const CannonPresentation& presentation, const QRectF& rect) const = 0;
};

// The placeholder: two brown wheels, a grey carriage and a dark barrel that dips while aiming and firing
// and kicks up in the recoil, a pink dot at the mouth while a payload waits, a yellow tint while held.
class PlaceholderCannonRenderer final : public CannonRenderer {
public:
    static QColor wheel() { return QColor(162, 132, 94); }
    static QColor carriage() { return QColor(142, 142, 147); }
    static QColor barrel() { return QColor(64, 64, 64); }
    static QColor payloadDot() { return QColor(255, 45, 85); }
    static QColor heldTint() { return QColor(255, 204, 0, 89); }

    // The barrel's angle in a semantic state (radians; negative dips the mouth).
    static double barrelAngle(CannonSemanticState state);
    // The barrel's rectangle in a y-up frame with its origin at the rectangle's bottom-left corner.
    static QRectF barrelRect(const CannonPresentation& presentation, QSizeF size);

    void draw(QPainter& painter, const CannonPresentation& presentation, const QRectF& rect) const override;
};

// The cannon's three pictures, facing right: the clown or any other creature loaded, else aiming (which
// also stands for the empty cannon and the whole shot); fitted into the rectangle, standing on its bottom
// edge, with hard pixel edges. While no picture is ready it draws the placeholder, mirrored once.
class PixelArtCannonRenderer final : public CannonRenderer {
public:
    using ReadyImage = PixelArtStemChain<3>::ReadyImage;

    static constexpr const char* aimedStem = "circus-cannon-aimed";
    static constexpr const char* clownLoadedStem = "circus-cannon-clown-loaded";
    static constexpr const char* glimmetLoadedStem = "circus-cannon-glimmet-loaded";
    static std::vector<std::string> allStems() { return {aimedStem, clownLoadedStem, glimmetLoadedStem}; }
    // The presentation's pictures, best first.
    static PixelArtStemChain<3> stems(const CannonPresentation& presentation);

    // Without a lookup the images come from the application's pixel-art loader.
    explicit PixelArtCannonRenderer(ReadyImage readyImage = {});

    void draw(QPainter& painter, const CannonPresentation& presentation, const QRectF& rect) const override;
    // The picture drawn for a presentation; none while no fitting one is ready.
    PixelArtImageRef image(const CannonPresentation& presentation) const;

    const PlaceholderCannonRenderer& fallback() const { return fallback_; }

private:
    PlaceholderCannonRenderer fallback_;
    ReadyImage readyImage_;
};

}  // namespace glimmets
