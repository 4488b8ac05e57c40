#pragma once

#include "Characters/DinoCostumes/DinoCostumeModel.h"
#include "Characters/Walker/WalkerPixelArtRenderer.h"

#include <QColor>
#include <array>
#include <memory>
#include <optional>

namespace glimmets {

// The costume part's swing in radians: the parent link, and the child link of the Long-Neck's neck
// (0 for the one-link costumes).
struct DinoSway {
    double parent = 0;
    double child = 0;

    bool operator==(const DinoSway&) const = default;
};

// One costume's look: its panel, where its art turns, and the stand-in shapes drawn while its art is
// missing. Shapes are in y-up points of the view; the body is the view inset by `inset`, and the
// moving part's rectangle is placed from the body's middle (or its top) and may grow with the body.
struct DinoCostumeLook {
    struct Rgb {
        double red = 0;
        double green = 0;
        double blue = 0;
        QColor colour() const { return QColor::fromRgbF(float(red), float(green), float(blue)); }
    };
    struct Shape {
        bool oval = false;
        double radius = 0;
        Rgb fill;
    };
    struct PartPlacement {
        double dx = 0;  // from the body's middle x
        double dy = 0;  // from the body's middle y, or its top
        bool fromTop = false;
        double width = 0;
        double widthShareOfBody = 0;
        double height = 0;
        double heightShareOfBody = 0;
    };

    DinoCostume costume;
    DesktopSize size;
    // The art turns about the middle x at this share of the height above the bottom.
    double pivotFraction;
    // How much of the child link's angle the art and the stand-in add to the parent's.
    double artChildShare;
    double placeholderChildShare;
    DesktopSize bodyInset;
    Shape body;
    PartPlacement partPlacement;
    Shape part;
    double pivotAboveMiddle;  // the stand-in's part turns about (middle x, middle y + this)
    std::optional<double> closedEyesAboveMiddle;  // a 2-point black line, none: no closed eyes drawn
    double closedEyesHalfWidth;

    static const std::array<DinoCostumeLook, 5>& all();
    static const DinoCostumeLook& of(DinoCostume costume);

    const DinoCostumeDefinition& definition() const { return DinoCostumeDefinition::of(costume); }
    // The frames the pixel-art renderer asks for.
    WalkerArtStems artStems() const;
    double artAngle(DinoSway sway) const { return sway.parent + artChildShare * sway.child; }
    double placeholderAngle(DinoSway sway) const { return sway.parent + placeholderChildShare * sway.child; }
};

// Draws a costume with its part's swing into a view's bounds (Qt coordinates, y down). An inactive
// painter draws nothing.
class DinoCostumeRenderer : public WalkerRenderer {
public:
    // Turns below this many radians are not drawn.
    static constexpr double minimumDrawnAngle = 0.0005;

    void draw(QPainter& painter, const WalkerPresentation& presentation, const QRectF& bounds) const final {
        draw(painter, presentation, DinoSway{}, bounds);
    }
    virtual void draw(QPainter& painter, const WalkerPresentation& presentation, DinoSway sway,
                      const QRectF& bounds) const = 0;
};

// The stand-in: body, the moving part turned about its pivot, and closed eyes as a line; it ignores the
// state and the walk frame, and is mirrored for a dino facing left.
class PlaceholderDinoCostumeRenderer final : public DinoCostumeRenderer {
public:
    explicit PlaceholderDinoCostumeRenderer(const DinoCostumeLook& look) : look_(look) {}
    using DinoCostumeRenderer::draw;
    void draw(QPainter& painter, const WalkerPresentation& presentation, DinoSway sway,
              const QRectF& bounds) const override;

private:
    const DinoCostumeLook& look_;
};

// The costume's frames: mirrored for a dino facing left, the whole frame turned about the pivot by the
// art's sway angle, fitted standing on the bottom edge. A frame not ready shows the idle one, and
// without that the stand-in, inside the same mirroring.
class PixelArtDinoCostumeRenderer final : public DinoCostumeRenderer {
public:
    explicit PixelArtDinoCostumeRenderer(const DinoCostumeLook& look, const WalkerArt& art = WalkerArt::shared());
    using DinoCostumeRenderer::draw;
    void draw(QPainter& painter, const WalkerPresentation& presentation, DinoSway sway,
              const QRectF& bounds) const override;

    const WalkerPixelArtRenderer& frames() const { return frames_; }

private:
    const DinoCostumeLook& look_;
    PlaceholderDinoCostumeRenderer fallback_;
    WalkerPixelArtRenderer frames_;
};

// The pixel-art renderer when the costume's idle, grabbed, flying and landing frames exist, else the
// stand-in; kept for the view's life.
std::unique_ptr<DinoCostumeRenderer> chooseDinoCostumeRenderer(const DinoCostumeLook& look,
                                                               const WalkerArt& art = WalkerArt::shared());

}  // namespace glimmets
