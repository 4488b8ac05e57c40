/*
 * Loads the C130's two pictures once and draws one of them into a rectangle, or a vector plane
 * shape when neither loaded. levelImage and bankedImage each hold a function-local static, so the
 * first call loads and later calls share the result. The short draw hands both images to the long
 * one. The long draw picks the banked or level picture, with the other as fallback, and mirrors
 * about the rectangle's centre for a positive facing. It hands over to drawStandIn when nothing
 * was chosen.
 */
#include "Characters/C130/C130Art.h"

#include "Runtime/Rendering/NearBlackBackdrop.h"

#include <QPainter>
#include <QPainterPath>

namespace glimmets::C130Art {

namespace {

// An absent load becomes a null QImage, which draw treats as a missing picture.
QImage loadedOrNull(const char* stem) { return NearBlackBackdrop::load(stem).value_or(QImage()); }

// A grey transport plane facing left, in a 374 × 204 design space scaled to the rectangle.
void drawStandIn(QPainter& painter, bool banked, const QRectF& rect) {
    painter.save();
    painter.translate(rect.topLeft());
    // Maps the 374 × 204 design space onto the rectangle; for example, a 187 × 102 rectangle
    // halves every coordinate.
    painter.scale(rect.width() / 374.0, rect.height() / 204.0);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (banked) {
        // Rotates 8 degrees about the design centre (187, 102), so the plane tilts in place rather
        // than about its top-left corner.
        painter.translate(187, 102);
        painter.rotate(-8);
        painter.translate(-187, -102);
    }
    const QColor hull(0x8a, 0x94, 0x8c);
    const QColor dark(0x4c, 0x55, 0x50);
    painter.setPen(QPen(dark, 3));
    painter.setBrush(hull);
    QPainterPath body;
    body.moveTo(30, 110);
    body.cubicTo(30, 88, 60, 80, 100, 80);
    body.lineTo(290, 84);
    body.lineTo(350, 40);
    body.lineTo(362, 40);
    body.lineTo(346, 112);
    body.cubicTo(300, 128, 120, 132, 60, 128);
    body.cubicTo(40, 126, 30, 120, 30, 110);
    painter.drawPath(body);
    painter.drawRect(QRectF(120, 76, 150, 12));  // the high wing, seen edge on
    painter.setBrush(dark);
    for (const double x : {140.0, 200.0}) painter.drawRect(QRectF(x, 88, 18, 14));  // engines
    painter.setBrush(QColor(0x1d, 0x24, 0x2c));
    painter.drawRect(QRectF(44, 94, 14, 8));  // cockpit
    painter.restore();
}

}  // namespace

const QImage& levelImage() {
    // Initialised on the first call only; every later call returns the same image.
    static const QImage image = loadedOrNull(levelStem);
    return image;
}

const QImage& bankedImage() {
    static const QImage image = loadedOrNull(bankedStem);
    return image;
}

void draw(QPainter& painter, bool banked, double facing, const QRectF& rect) {
    draw(painter, banked, facing, rect, levelImage(), bankedImage());
}

void draw(QPainter& painter, bool banked, double facing, const QRectF& rect, const QImage& level,
          const QImage& bankedArt) {
    // With banked set and a null banked picture the level one is used; level with a null level
    // picture uses the banked one; both null leaves chosen null.
    const QImage& chosen = banked ? (bankedArt.isNull() ? level : bankedArt) : (level.isNull() ? bankedArt : level);
    painter.save();
    // Smoothing and antialiasing off keep hard pixel edges when the art is stretched; drawStandIn
    // turns antialiasing back on inside its own save and restore.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Flips only x about the rectangle's centre: translate to the centre, negate x, translate
    // back. A facing of 0 or below keeps the left-facing art.
    if (facing > 0) {
        painter.translate(rect.center().x(), 0);
        painter.scale(-1, 1);
        painter.translate(-rect.center().x(), 0);
    }
    // Resets composition and opacity so a caller's painter state does not fade or blend the plane;
    // restore hands the caller's state back.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(1);
    if (chosen.isNull()) {
        drawStandIn(painter, banked, rect);
    } else {
        painter.drawImage(rect, chosen);
    }
    painter.restore();
}

}  // namespace glimmets::C130Art
