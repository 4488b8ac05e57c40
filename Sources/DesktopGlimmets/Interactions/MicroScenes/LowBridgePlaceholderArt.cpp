/*
 * Draws the low-bridge scene's placeholder art in code. Every recipe paints into a transparent
 * premultiplied image through one helper that first sets hard pixels and flips the painter to
 * y-up, so all coordinates below count upward from the bottom row. A figure frame is a head
 * circle, a path built from per-pose polyline strokes and a faint bar under the feet. The bridge
 * layers are filled, outlined rectangles, and the dust frames are outlined ellipses. The
 * constructor builds every image at once: four frames for each ink, both bridge layers and both
 * dust frames.
 */
#include "Interactions/MicroScenes/LowBridgePlaceholderArt.h"

#include "Interactions/MicroScenes/MicroScenePanels.h"

#include <QPainter>
#include <QPainterPath>

#include <initializer_list>
#include <vector>

namespace glimmets {

namespace {

// Equal red, green and blue give a neutral grey: level 0 is black and level 1 is white.
QColor bridgeGrey(double level, double alpha) { return QColor::fromRgbF(level, level, level, alpha); }

// The image starts fully transparent, so only what `draw` paints shows. The painter is made
// pixel-exact and flipped before `draw` runs, so recipes can use y-up coordinates directly.
template <class Draw>
QImage bridgeDrawn(QSize size, Draw&& draw) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    MicroScenePanels::pixelExact(painter);
    MicroScenePanels::flipToYUp(painter, size.height());
    draw(painter);
    return image;
}

using Stroke = std::vector<QPointF>;

// The figure's strokes: torso, both arms and both legs.
std::vector<Stroke> bodyOf(bool ducking, bool alternate) {
    // Upright: the torso runs from the shoulder (32, 52) down to the hip (32, 29). The arms hang
    // from (32, 45) and the legs from the hip, and `alternate` moves the limb ends for the second
    // walk frame.
    if (!ducking) {
        return {{{32, 52}, {32, 29}},
                {{32, 45}, alternate ? QPointF(20, 38) : QPointF(18, 34)},
                {{32, 45}, alternate ? QPointF(47, 33) : QPointF(46, 37)},
                {{32, 29}, alternate ? QPointF(19, 10) : QPointF(21, 7)},
                {{32, 29}, alternate ? QPointF(44, 7) : QPointF(46, 10)}};
    }
    // Ducking: the torso is shorter and leans, from (32, 43) to (30, 27), and the arms are fixed.
    // Each leg has three points, so it bends at the knee, and `alternate` picks the other stride.
    return {{{32, 43}, {30, 27}},
            {{32, 38}, {47, 33}},
            {{31, 37}, {18, 31}},
            alternate ? Stroke{{30, 27}, {42, 16}, {34, 6}} : Stroke{{30, 27}, {43, 18}, {49, 6}},
            alternate ? Stroke{{30, 27}, {21, 18}, {17, 6}} : Stroke{{30, 27}, {21, 16}, {13, 7}}};
}

// The brush is cleared so that `drawRect` paints only the outline over the fill just made. Every
// rect in the list gets the same fill, pen and width.
void fillAndStroke(QPainter& p, std::initializer_list<QRectF> rects, const QColor& fill, const QColor& stroke, double width) {
    for (const QRectF& r : rects) {
        p.fillRect(r, fill);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(stroke, width));
        p.drawRect(r);
    }
}

// All puffs share one half-transparent grey outline, 3 wide, on a `dustSize` image.
QImage dustOf(std::initializer_list<QRectF> puffs) {
    return bridgeDrawn(LowBridgePlaceholderArt::dustSize, [&](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(bridgeGrey(0.5, 0.65), 3));
        for (const QRectF& r : puffs) p.drawEllipse(r);
    });
}

}  // namespace

LowBridgeActorFrames LowBridgeActorFrames::make(StickFighterInk ink) {
    return {LowBridgePlaceholderArt::actorImage(false, false, ink), LowBridgePlaceholderArt::actorImage(false, true, ink),
            LowBridgePlaceholderArt::actorImage(true, false, ink), LowBridgePlaceholderArt::actorImage(true, true, ink)};
}

// The return after the switch runs only for a value outside the four poses, which falls back to
// the first walk frame.
const QImage& LowBridgeActorFrames::frame(LowBridgeMicroScenePose pose) const {
    switch (pose) {
    case LowBridgeMicroScenePose::walkA: return walkA;
    case LowBridgeMicroScenePose::walkB: return walkB;
    case LowBridgeMicroScenePose::duckA: return duckA;
    case LowBridgeMicroScenePose::duckB: return duckB;
    }
    return walkA;
}

LowBridgePlaceholderArt::LowBridgePlaceholderArt()
    : blackActors(LowBridgeActorFrames::make(StickFighterInk::black)),
      redActors(LowBridgeActorFrames::make(StickFighterInk::red)),
      bridgeBack(bridgeBackImage()),
      bridgeFront(bridgeFrontImage()),
      dust0(dustImage(false)),
      dust1(dustImage(true)) {}

QImage LowBridgePlaceholderArt::actorImage(bool ducking, bool alternate, StickFighterInk ink) {
    const QColor colour = ink == StickFighterInk::red ? QColor::fromRgbF(0.78, 0.08, 0.08, 1) : bridgeGrey(0.08, 1);
    return bridgeDrawn(actorSize, [&](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colour, 3));
        // Ducking lowers the head circle from y 54–68 to y 42–56 and shifts it 3 to the right.
        p.drawEllipse(ducking ? QRectF(28, 42, 14, 14) : QRectF(25, 54, 14, 14));
        QPainterPath body;
        // Each stroke opens a new subpath at its first point, so separate strokes are never joined
        // by a line.
        for (const Stroke& stroke : bodyOf(ducking, alternate)) {
            body.moveTo(stroke.front());
            for (std::size_t i = 1; i < stroke.size(); ++i) body.lineTo(stroke[i]);
        }
        p.setPen(QPen(colour, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(body);
        // A faint grey bar, 34 wide and 2 high, is drawn near the bottom row under the feet.
        p.fillRect(QRectF(15, 2, 34, 2), bridgeGrey(0.45, 0.35));
    });
}

// The back layer is paler and partly transparent: a deck at y 76–98 and two posts that rise from y
// 6 to the deck.
QImage LowBridgePlaceholderArt::bridgeBackImage() {
    return bridgeDrawn(bridgeSize, [](QPainter& p) {
        const QColor fill = bridgeGrey(0.68, 0.75);
        const QColor stroke = bridgeGrey(0.3, 0.9);
        fillAndStroke(p, {QRectF(10, 76, 160, 22)}, fill, stroke, 3);
        fillAndStroke(p, {QRectF(14, 6, 24, 70), QRectF(142, 6, 24, 70)}, fill, stroke, 2);
    });
}

// The front layer is opaque and darker, with wider posts and a lower deck. Four thin vertical
// lines, 32 apart, cross the deck.
QImage LowBridgePlaceholderArt::bridgeFrontImage() {
    return bridgeDrawn(bridgeSize, [](QPainter& p) {
        const QColor fill = bridgeGrey(0.52, 1);
        const QColor stroke = bridgeGrey(0.22, 1);
        fillAndStroke(p, {QRectF(8, 82, 164, 20), QRectF(8, 4, 26, 78), QRectF(146, 4, 26, 78)}, fill, stroke, 3);
        p.setPen(QPen(stroke, 1));
        for (double x : {36.0, 68.0, 100.0, 132.0}) p.drawLine(QPointF(x, 83), QPointF(x, 101));
    });
}

// The two dust frames differ in puff count, three and four, and in puff placement.
QImage LowBridgePlaceholderArt::dustImage(bool alternate) {
    if (!alternate) return dustOf({QRectF(10, 8, 12, 12), QRectF(25, 16, 14, 14), QRectF(43, 9, 10, 10)});
    return dustOf({QRectF(5, 9, 10, 10), QRectF(19, 17, 13, 13), QRectF(36, 13, 12, 12), QRectF(51, 7, 8, 8)});
}

}  // namespace glimmets
