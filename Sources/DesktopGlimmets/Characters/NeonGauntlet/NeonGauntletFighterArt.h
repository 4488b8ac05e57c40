#pragma once

#include "Runtime/Rendering/FacingMirror.h"
#include "Runtime/Rendering/PixelArtImage.h"
#include "Runtime/Rendering/PixelArtStemChain.h"

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QSizeF>

#include <string>
#include <utility>
#include <vector>

namespace glimmets {

// What both street fighters' renderers share: measuring their canvases, drawing a pose image, and the
// frame of their placeholder figure.
namespace NeonGauntletFighterArt {

using ReadyImage = PixelArtStemChain<3>::ReadyImage;

// The pixel size of a stem's image (blocking), or the fallback when it is missing or empty.
QSizeF measuredCanvas(const char* stem, QSizeF fallback);
// The idle image's size; without it, the first pose that resolves (104 × 80 when none does).
QSizeF sharedCanvas(const char* idleStem, const std::vector<std::string>& poseNames);
// The pixel-art loader's look-up that never waits.
ReadyImage loaderReadyImage();
// The given look-up, or the loader's when there is none.
ReadyImage readyImageOrLoader(ReadyImage readyImage);
// Every row's stem of a pose or beat table, in order.
template <class Table>
void appendStems(std::vector<std::string>& names, const Table& table) {
    for (const auto& row : table.rows) names.emplace_back(row.stem);
}
// The image standing on the rect's bottom edge, centred, at the canvas's height share, mirrored when
// facing left, sampled smoothly.
void drawPose(QPainter& painter, const PixelArtImage& image, double facing, const QRectF& rect, QSizeF canvas);
// A pixel-art renderer's frame on an active painter: the chain's first ready image on its state's canvas
// (measured only once an image is there), else the placeholder, which mirrors itself (mirroring here too
// would turn it back).
template <class Presentation, class Placeholder, class CanvasOf>
void drawPoseOrPlaceholder(QPainter& painter, const Presentation& presentation, const QRectF& rect,
                           const PixelArtStemChain<3>& stems, const ReadyImage& readyImage,
                           const Placeholder& placeholder, CanvasOf canvasOf) {
    if (const PixelArtImageRef image = stems.firstReady(readyImage)) {
        drawPose(painter, *image, presentation.facing, rect, canvasOf(presentation.state));
    } else {
        placeholder.draw(painter, presentation, rect);
    }
}

// The placeholder figure's frame on an active painter: its state saved (and restored when this goes),
// mirrored when facing left, shapes filled without a pen. Rectangles are given from the rect's bottom
// (y up) and turned into Qt's; the body and head are the figure's both fighters share, and the outline
// around the body is drawn on making.
class PlaceholderFigure {
public:
    PlaceholderFigure(QPainter& painter, double facing, const QRectF& rect);

    static QColor grey(float level) { return QColor::fromRgbF(level, level, level); }
    static QColor ink() { return grey(0.06f); }

    // x from the left, `bottom` above the rect's bottom.
    QRectF box(double x, double bottom, double width, double height) const;
    void rounded(const QRectF& r, double radius, const QColor& colour);
    void oval(const QRectF& r, const QColor& colour);
    void fill(const QRectF& r, const QColor& colour);

    double cx = 0;              // the rect's horizontal centre
    QRectF body;                // 36 × 72, 18 above the bottom
    QRectF head;                // 32 × 40, overlapping the body's top by 6
    double bodyMidY = 0;        // above the rect's bottom
    double headBottom = 0;
    double headMidY = 0;

private:
    QPainter& painter_;
    FacingMirror::FigureFrame frame_;
    double y0_ = 0;
};

}  // namespace NeonGauntletFighterArt

// A street fighter's renderer: draws what his presentation holds into a view's bounds.
template <class Presentation>
class NeonGauntletFighterRenderer {
public:
    virtual ~NeonGauntletFighterRenderer() = default;
    virtual void draw(QPainter& painter, const Presentation& presentation, const QRectF& rect) const = 0;
};

// A fighter's art renderer: `Derived` names his idle stem, each state's stems, every pose and each state's
// canvas; while no image of the chain is ready his placeholder draws.
template <class Derived, class Presentation, class Placeholder>
class NeonGauntletPixelArtFighterRenderer : public NeonGauntletFighterRenderer<Presentation> {
public:
    using ReadyImage = PixelArtStemChain<3>::ReadyImage;
    using StemChain = PixelArtStemChain<3>;

    // The pixel size of a stem's image (blocking), or the fallback when it is missing or empty.
    static QSizeF measuredCanvas(const char* stem, QSizeF fallback) {
        return NeonGauntletFighterArt::measuredCanvas(stem, fallback);
    }
    // The canvas of the states without one of their own, measured once per process.
    static QSizeF sharedPoseCanvas() {
        static const QSizeF canvas = NeonGauntletFighterArt::sharedCanvas(Derived::idleStem, Derived::poseNames());
        return canvas;
    }

    const Placeholder& fallback() const { return fallback_; }
    void draw(QPainter& painter, const Presentation& presentation, const QRectF& rect) const override {
        if (!painter.isActive()) return;
        NeonGauntletFighterArt::drawPoseOrPlaceholder(painter, presentation, rect, Derived::stems(presentation),
                                                      readyImage_, fallback_, &Derived::poseCanvas);
    }

protected:
    // Without a lookup the images come from the pixel-art loader.
    explicit NeonGauntletPixelArtFighterRenderer(ReadyImage readyImage)
        : readyImage_(NeonGauntletFighterArt::readyImageOrLoader(std::move(readyImage))) {}

private:
    Placeholder fallback_;
    ReadyImage readyImage_;
};

}  // namespace glimmets
