/*
 * Draws a prop panel's contents with QPainter in one of three ways: the kind's sprite laid out by
 * its drawing rule, a small vector picture chosen by the fallback's drawing, or the red removal
 * overlay. Every vector picture goes through a Canvas, which takes shapes in design units measured
 * from the bounds' bottom-left corner and flips them into the painter's y-down space. Each picture
 * is sized from fractions of the bounds, so one drawing serves any panel size. drawFallback and
 * drawRemovalArmedOverlay save and restore the painter around their work; drawSprite does not.
 */
#include "GlimmetWorldObjectDrawing.h"

#include "Runtime/Rendering/PixelArtDrawing.h"
#include "Runtime/Rendering/PixelArtGeometry.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

namespace glimmets::GlimmetWorldObjectDrawing {

namespace {

using GlimmetWorldObjectArt::DrawingRule;
using GlimmetWorldObjectArt::Fallback;
using GlimmetWorldObjectArt::FallbackDrawing;

// A rectangle of the design, y up from the bottom-left of the bounds.
struct R {
    // No field is checked, so an inset larger than half a side leaves a negative width or height.
    double x = 0, y = 0, w = 0, h = 0;
    double minX() const { return x; }
    double maxX() const { return x + w; }
    double midX() const { return x + w / 2; }
    double minY() const { return y; }
    double maxY() const { return y + h; }
    double midY() const { return y + h / 2; }
    // Each side moves in by the amount, so the size shrinks by twice it: {0, 0, 48, 48}.inset(2)
    // gives {2, 2, 44, 44}.
    R inset(double dx, double dy) const { return {x + dx, y + dy, w - 2 * dx, h - 2 * dy}; }
    R inset(double d) const { return inset(d, d); }
};

// Draws the design's shapes into painter coordinates (y down) by mirroring about the bounds.
class Canvas {
public:
    // Holds a reference to the painter, so a Canvas must not outlive it; each call leaves its pen
    // and brush set on that painter.
    Canvas(QPainter& painter, const QRectF& bounds) : painter_(painter), bounds_(bounds) {}

    // The bounds with their origin at zero; design coordinates are offsets that point() and rect()
    // later add to the bounds' corner.
    R b() const { return {0, 0, bounds_.width(), bounds_.height()}; }

    void fillOval(const R& r, const QColor& colour) {
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(colour);
        painter_.drawEllipse(rect(r));
    }
    // QPainter::fillRect uses the colour directly, so the pen and brush in force do not matter
    // here.
    void fillRect(const R& r, const QColor& colour) { painter_.fillRect(rect(r), colour); }
    void fillRoundedRect(const R& r, double rx, double ry, const QColor& colour) {
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(colour);
        painter_.drawRoundedRect(rect(r), rx, ry);
    }
    void strokeOval(const R& r, const QColor& colour, double width) {
        painter_.setPen(pen(colour, width));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawEllipse(rect(r));
    }
    void strokeRect(const R& r, const QColor& colour, double width) {
        painter_.setPen(pen(colour, width));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(rect(r));
    }
    // Only the pen is set, since a line uses no brush.
    void strokeLine(double x1, double y1, double x2, double y2, const QColor& colour, double width) {
        painter_.setPen(pen(colour, width));
        painter_.drawLine(point(x1, y1), point(x2, y2));
    }
    void strokePath(const QPainterPath& path, const QColor& colour, double width) {
        painter_.setPen(pen(colour, width));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawPath(path);
    }

    // Design y is measured up from the bottom edge: with bounds (10, 20, 48, 48), design (0, 0)
    // maps to (10, 68), the bottom-left corner.
    QPointF point(double x, double y) const { return {bounds_.x() + x, bounds_.y() + bounds_.height() - y}; }
    // The top edge in painter space is the design rectangle's top, y + h, flipped: y = 4, h = 8 in
    // a 48-high bounds at y 20 gives a top of 20 + 48 - 4 - 8 = 56.
    QRectF rect(const R& r) const { return {bounds_.x() + r.x, bounds_.y() + bounds_.height() - r.y - r.h, r.w, r.h}; }

private:
    // Flat caps and miter joins end strokes exactly at their endpoints and keep corners square,
    // matching the pixel look.
    static QPen pen(const QColor& colour, double width) {
        QPen p(colour, width);
        p.setCapStyle(Qt::FlatCap);
        p.setJoinStyle(Qt::MiterJoin);
        return p;
    }

    QPainter& painter_;
    QRectF bounds_;
};

// Components are fractions from 0 to 1, narrowed to float for fromRgbF; alpha defaults to opaque.
QColor rgb(double r, double g, double b, double a = 1) { return QColor::fromRgbF(float(r), float(g), float(b), float(a)); }
// An equal-channel grey, so low levels such as white(0.12) give the near-black used for holes and
// shadows.
QColor white(double level, double a = 1) { return rgb(level, level, level, a); }

void drawPuddleFallback(Canvas& c) {
    const R B = c.b();
    // The vertical inset is at least 2 and otherwise 22% of the height: a 48 by 48 bounds gives an
    // oval 44 wide and 48 - 2 × 10.56 = 26.88 high.
    const R P = B.inset(2, std::max(0.22 * B.h, 2.0));
    c.fillOval(P, rgb(0.2, 0.42, 0.58, 0.72));
    // The highlight sits on the puddle's centre line, at least 2 wide and 1 high even in a tiny
    // panel.
    c.fillRoundedRect({P.minX() + 0.2 * P.w, P.midY(), std::max(0.28 * P.w, 2.0), std::max(0.16 * P.h, 1.0)}, 1, 1,
                      rgb(0.52, 0.76, 0.88, 0.62));
}

void drawLeafFallback(Canvas& c) {
    const R B = c.b();
    const R L{B.midX() - 0.28 * B.w, B.midY() - 0.18 * B.h, 0.56 * B.w, 0.42 * B.h};
    c.fillOval(L, rgb(0.28, 0.38, 0.18));
    // The stalk's far end is capped at the bounds' right edge by std::min so it never leaves the
    // panel.
    c.strokeLine(L.maxX() - 1, L.midY(), std::min(L.maxX() + 0.22 * B.w, B.maxX()), L.minY(), rgb(0.36, 0.25, 0.14),
                 std::max(0.06 * B.w, 1.0));
}

void drawFoodFallback(Canvas& c) {
    const R B = c.b();
    const R F{B.midX() - 0.16 * B.w, B.minY() + 0.18 * B.h, 0.28 * B.w, 0.42 * B.h};
    c.fillRoundedRect(F, 2, 2, white(0.92));
    // A dark band 4 units high centred on the food's middle.
    c.fillRect({F.minX(), F.midY() - 2, F.w, 4}, white(0.08));
}

void drawTeaFallback(Canvas& c) {
    const R B = c.b();
    const R T{B.midX() - 0.18 * B.w, B.minY() + 0.16 * B.h, 0.36 * B.w, 0.28 * B.h};
    c.fillRoundedRect(T, 3, 2, rgb(0.45, 0.28, 0.16));
    // A band 1 unit below the cup's top, inset 2 at each side.
    c.fillRect({T.minX() + 2, T.maxY() - 5, T.w - 4, 4}, rgb(0.22, 0.42, 0.24));
}

void drawGyozaFallback(Canvas& c) {
    const R B = c.b();
    const R G{B.midX() - 0.16 * B.w, B.minY() + 0.18 * B.h, 0.32 * B.w, 0.36 * B.h};
    c.fillOval(G, rgb(0.86, 0.78, 0.58));
    c.strokeLine(G.minX() + 2, G.midY(), G.maxX() - 2, G.midY(), rgb(0.42, 0.28, 0.16), std::max(0.04 * B.w, 1.0));
}

void drawPaperSlipFallback(Canvas& c) {
    const R B = c.b();
    c.fillRect({B.midX() - 0.12 * B.w, B.minY() + 0.2 * B.h, 0.24 * B.w, 0.5 * B.h}, white(0.94));
}

void drawClueNoteFallback(Canvas& c) {
    const R B = c.b();
    c.fillRect(B.inset(2), white(0.91));
    QPainterPath mark;
    // A QPainterPath does not pass through rect(), so each point is flipped by hand with point().
    mark.moveTo(c.point(B.minX() + 5, B.midY()));
    mark.lineTo(c.point(B.midX(), B.maxY() - 5));
    mark.lineTo(c.point(B.maxX() - 4, B.minY() + 5));
    c.strokePath(mark, rgb(0.76, 0.12, 0.12), std::max(0.07 * B.w, 1.0));
}

void drawDigSiteFallback(Canvas& c) {
    const R B = c.b();
    const R D{B.minX() + 0.08 * B.w, B.minY() + 0.12 * B.h, 0.84 * B.w, 0.72 * B.h};
    c.fillOval(D, rgb(0.52, 0.36, 0.18));
    c.fillOval({D.midX() - 0.18 * D.w, D.midY() - 0.08 * D.h, 0.36 * D.w, 0.28 * D.h}, rgb(0.38, 0.24, 0.12));
}

void drawCoffeeMugFallback(Canvas& c) {
    const R B = c.b();
    const R M{B.minX() + 0.22 * B.w, B.minY() + 0.12 * B.h, 0.48 * B.w, 0.72 * B.h};
    c.fillRoundedRect(M, 4, 4, rgb(0.86, 0.9, 0.94));
    c.fillOval({M.minX() + 3, M.maxY() - 0.28 * M.h, M.w - 6, 0.22 * M.h}, rgb(0.42, 0.24, 0.12));
    QPainterPath handle;
    handle.moveTo(c.point(M.maxX() - 1, M.midY() + 0.18 * M.h));
    // The control points bulge 22% of the bounds' width past the mug's right side, giving a handle
    // that curves out and back.
    handle.cubicTo(c.point(M.maxX() + 0.22 * B.w, M.midY() + 0.28 * M.h),
                   c.point(M.maxX() + 0.22 * B.w, M.midY() - 0.28 * M.h), c.point(M.maxX() - 1, M.midY() - 0.18 * M.h));
    c.strokePath(handle, rgb(0.72, 0.78, 0.84), std::max(0.08 * B.w, 2.0));
}

void drawBeerBottleFallback(Canvas& c, NeonGauntletBeerBottleVariant variant) {
    const R B = c.b();
    // The ground and flying variants share one bottle picture; only impact and debris differ.
    switch (variant) {
    case NeonGauntletBeerBottleVariant::ground:
    case NeonGauntletBeerBottleVariant::flying: {
        const R K{B.minX() + 0.18 * B.w, B.minY() + 0.25 * B.h, 0.64 * B.w, 0.22 * B.h};
        c.fillRoundedRect(K, 3, 3, rgb(0.15, 0.48, 0.24));
        c.fillRect({K.maxX() - 2, K.midY() - 2, 0.18 * B.w, 4}, rgb(0.8, 0.62, 0.32));
        break;
    }
    case NeonGauntletBeerBottleVariant::impact: {
        const QColor flash = rgb(0.95, 0.85, 0.35, 0.9);
        c.strokeLine(B.midX(), B.minY() + 6, B.midX() - 0.25 * B.w, B.maxY() - 4, flash, 2);
        c.strokeLine(B.midX(), B.minY() + 6, B.midX() + 0.25 * B.w, B.maxY() - 4, flash, 2);
        c.strokeLine(B.minX() + 4, B.midY(), B.maxX() - 4, B.midY(), flash, 2);
        break;
    }
    case NeonGauntletBeerBottleVariant::debris:
        for (int i = 0; i < 4; ++i) {
            // Four shards step right by 22% of the width and alternate between heights 4 and 12;
            // for a width of 48 their left edges are 4, 14.56, 25.12 and 35.68.
            c.fillRect({B.minX() + 0.22 * i * B.w + 4, B.minY() + (i % 2 == 0 ? 4.0 : 12.0), std::max(0.12 * B.w, 4.0),
                        std::max(0.16 * B.h, 3.0)},
                       rgb(0.38, 0.7, 0.46));
        }
        break;
    }
}

void drawPencilFallback(Canvas& c) {
    const R B = c.b();
    c.fillRoundedRect({B.minX() + 0.08 * B.w, B.midY() - 0.12 * B.h, 0.84 * B.w, 0.24 * B.h}, 2, 2,
                      rgb(0.95, 0.78, 0.22));
}

void drawDovevaPropFallback(Canvas& c) {
    const R B = c.b();
    const R K{B.minX() + 0.18 * B.w, B.minY() + 0.18 * B.h, 0.64 * B.w, 0.64 * B.h};
    c.fillRoundedRect(K, 2, 2, rgb(0.72, 0.22, 0.18));
    c.fillRect({K.minX() + 3, K.minY() + 4, 3, K.h - 8}, rgb(0.92, 0.78, 0.28));
}

void drawDoreduPropFallback(Canvas& c) {
    const R B = c.b();
    const R P{B.minX() + 0.22 * B.w, B.minY() + 0.2 * B.h, 0.56 * B.w, 0.55 * B.h};
    c.fillRoundedRect(P, 2, 2, rgb(0.35, 0.45, 0.72));
    c.fillRect({P.midX() - 6, P.midY() - 3, 12, 8}, QColor(Qt::white));
}

void drawVidazPropFallback(Canvas& c) {
    const R B = c.b();
    c.fillRoundedRect({B.minX() + 0.25 * B.w, B.minY() + 0.2 * B.h, 0.5 * B.w, 0.55 * B.h}, 2, 2,
                      rgb(0.55, 0.55, 0.58));
}

void drawIcePatchFallback(Canvas& c) {
    const R B = c.b();
    // The patch keeps a width of at least 1 and a height of at least 2, so very small bounds still
    // show it.
    const R I{B.minX() + 2, B.minY() + std::max(0.12 * B.h, 1.0), std::max(B.w - 4, 1.0), std::max(0.62 * B.h, 2.0)};
    c.fillRoundedRect(I, 2, 2, rgb(0.34, 0.72, 0.92));
    c.fillRect({I.minX() + 0.18 * I.w, I.midY(), std::max(0.34 * I.w, 2.0), std::max(0.1 * I.h, 1.0)}, white(0.94));
}

void drawLittleFishFallback(Canvas& c) {
    const R B = c.b();
    const R F{B.minX() + 0.24 * B.w, B.minY() + 0.18 * B.h, 0.58 * B.w, 0.62 * B.h};
    c.fillOval(F, rgb(0.2, 0.55, 0.86));
    c.fillOval({F.minX() + 0.3 * F.w, F.minY(), 0.6 * F.w, 0.42 * F.h}, white(0.94));
}

void drawPebbleFallback(Canvas& c) {
    const R B = c.b();
    const R P{B.minX() + 0.12 * B.w, B.minY() + 0.18 * B.h, 0.76 * B.w, 0.58 * B.h};
    c.fillOval(P, white(0.12));
    c.fillRect({P.minX() + 0.22 * P.w, P.minY() + 0.5 * P.h, std::max(0.2 * P.w, 1.0), std::max(0.12 * P.h, 1.0)},
               white(0.46));
}

void drawSnowballFallback(Canvas& c) {
    // The outline is drawn half a unit inside the fill with a 1-wide pen, so it stays on the
    // fill's edge.
    const R S = c.b().inset(2);
    c.fillOval(S, white(0.96));
    c.strokeOval(S.inset(0.5), rgb(0.45, 0.58, 0.68), 1);
}

void drawSnowbankFallback(Canvas& c) {
    const R B = c.b();
    const R N{B.minX() + 0.08 * B.w, B.minY() + 0.04 * B.h, 0.84 * B.w, 0.72 * B.h};
    c.fillOval(N, white(0.94));
    c.strokeLine(N.minX(), N.minY() + 1, N.maxX(), N.minY() + 1, rgb(0.55, 0.66, 0.75), 1);
}

void drawIglooArchFallback(Canvas& c) {
    const R B = c.b();
    const R A = B.inset(4);
    // Corner radii of 32% of each side round the block into a dome.
    c.fillRoundedRect(A, 0.32 * A.w, 0.32 * A.h, white(0.93));
    const R D{B.midX() - 0.18 * B.w, B.minY() + 0.02 * B.h, 0.36 * B.w, 0.48 * B.h};
    // A dark doorway resting almost on the bottom edge, rounded nearly to an arch.
    c.fillRoundedRect(D, 0.45 * D.w, 0.45 * D.h, white(0.12));
}

void drawFishBucketFallback(Canvas& c) {
    const R B = c.b();
    const R K{B.midX() - 0.24 * B.w, B.minY() + 0.1 * B.h, 0.48 * B.w, 0.52 * B.h};
    c.fillRoundedRect(K, 3, 3, rgb(0.38, 0.48, 0.56));
    c.strokeLine(K.minX(), K.maxY() - 2, K.maxX(), K.maxY() - 2, rgb(0.7, 0.82, 0.9), 1);
}

void drawIceBlockFallback(Canvas& c) {
    const R R4 = c.b().inset(4);
    c.fillRect(R4, rgb(0.72, 0.88, 0.96));
    c.strokeRect(R4.inset(0.5), rgb(0.3, 0.52, 0.68), 1);
}

// Crops to the body extent of pixels at or above the hay bale's minimum alpha and stretches that
// part over the whole bounds; the full bitmap is used when there is no extent or a degenerate one.
void drawHayBale(QPainter& painter, const PixelArtImageRef& image, const QRectF& bounds) {
    const QImage& bitmap = image->bitmap();
    QRectF source(0, 0, bitmap.width(), bitmap.height());
    if (const auto extent = PixelArt::bodyExtent(*image, GlimmetWorldObjectArt::hayBaleExtentMinimumAlpha)) {
        // The extent's limits are inclusive, hence the + 1: minX 3 and maxX 12 give a width of 10.
        const int width = extent->maxX - extent->minX + 1;
        const int height = extent->maxY - extent->minY + 1;
        if (width > 0 && height > 0) source = QRectF(extent->minX, extent->minY, width, height);
    }
    // Smooth scaling is turned off so the enlarged pixels stay hard-edged.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(bounds, bitmap, source);
}

void drawFitted(QPainter& painter, const PixelArtImage& image, const QRectF& bounds) {
    // Pins the bitmap by its feet inside the bounds and scales it without interpolation.
    PixelArt::draw(painter, image.bitmap(), bounds, PixelArt::Pin::feet, std::nullopt, true, false,
                   PixelArt::Interpolation::none);
}

}  // namespace

void drawSprite(QPainter& painter, const PixelArtImageRef& image, const QRectF& bounds, DrawingRule rule,
                int presentationVariant) {
    // Nothing is drawn for a null image.
    if (!image) return;
    switch (rule) {
    case DrawingRule::fitted:
        drawFitted(painter, *image, bounds);
        break;
    case DrawingRule::coffeeMug: {
        // The variant picks a horizontal offset, so the mug appears to shake sideways while
        // staying on its line.
        const QRectF shaken = bounds.translated(GlimmetWorldObjectArt::coffeeMugShake(presentationVariant), 0);
        const PixelArtImageRef cropped =
            PixelArt::opaqueCropped(image, 0, GlimmetWorldObjectArt::coffeeMugCropMinimumAlpha);
        // When opaque cropping yields no image, the uncropped one is drawn instead.
        drawFitted(painter, cropped ? *cropped : *image, shaken);
        break;
    }
    case DrawingRule::hayBale:
        drawHayBale(painter, image, bounds);
        break;
    }
}

void drawFallback(QPainter& painter, const QRectF& bounds, Fallback fallback) {
    // save/restore keeps the antialiasing change and the Canvas's pen and brush from leaking to
    // later drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    Canvas c(painter, bounds);
    switch (fallback.drawing) {
    case FallbackDrawing::puddle: drawPuddleFallback(c); break;
    case FallbackDrawing::leaf: drawLeafFallback(c); break;
    case FallbackDrawing::food: drawFoodFallback(c); break;
    case FallbackDrawing::tea: drawTeaFallback(c); break;
    case FallbackDrawing::gyoza: drawGyozaFallback(c); break;
    case FallbackDrawing::paperSlip: drawPaperSlipFallback(c); break;
    case FallbackDrawing::clueNote: drawClueNoteFallback(c); break;
    case FallbackDrawing::digSite: drawDigSiteFallback(c); break;
    case FallbackDrawing::coffeeMug: drawCoffeeMugFallback(c); break;
    case FallbackDrawing::bottle: drawBeerBottleFallback(c, fallback.bottleVariant); break;
    case FallbackDrawing::pencil: drawPencilFallback(c); break;
    case FallbackDrawing::dovevaProp: drawDovevaPropFallback(c); break;
    case FallbackDrawing::doreduProp: drawDoreduPropFallback(c); break;
    case FallbackDrawing::vidazProp: drawVidazPropFallback(c); break;
    case FallbackDrawing::icePatch: drawIcePatchFallback(c); break;
    case FallbackDrawing::littleFish: drawLittleFishFallback(c); break;
    case FallbackDrawing::pebble: drawPebbleFallback(c); break;
    case FallbackDrawing::snowball: drawSnowballFallback(c); break;
    case FallbackDrawing::snowbank: drawSnowbankFallback(c); break;
    case FallbackDrawing::iglooArch: drawIglooArchFallback(c); break;
    case FallbackDrawing::fishBucket: drawFishBucketFallback(c); break;
    case FallbackDrawing::iceBlock: drawIceBlockFallback(c); break;
    }
    painter.restore();
}

void drawRemovalArmedOverlay(QPainter& painter, const QRectF& bounds) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    Canvas c(painter, bounds);
    const R B = c.b();
    // The system's red.
    const QColor red = QColor::fromRgbF(1.0f, 0.231f, 0.188f, 0.9f);
    c.strokeRect(B.inset(1), red, 2);
    // The cross is inset by 18% of the shorter side, at least 3: a 48 by 48 panel gives an inset
    // of 8.64.
    const R X = B.inset(std::max(0.18 * std::min(B.w, B.h), 3.0));
    QPainterPath cross;
    cross.moveTo(c.point(X.minX(), X.minY()));
    cross.lineTo(c.point(X.maxX(), X.maxY()));
    // moveTo starts the second stroke without joining it to the first, so one path holds both bars
    // of the X.
    cross.moveTo(c.point(X.minX(), X.maxY()));
    cross.lineTo(c.point(X.maxX(), X.minY()));
    c.strokePath(cross, red, 2);
    painter.restore();
}

}  // namespace glimmets::GlimmetWorldObjectDrawing
