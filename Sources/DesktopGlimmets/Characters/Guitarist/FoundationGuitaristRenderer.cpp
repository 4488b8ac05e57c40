/*
 * Draws the fallback Guitarist from filled rectangles and triangles on a design grid whose y axis
 * points up. `draw` takes its head and guitar offsets from `motionOffsets`, the fretting hand's x
 * from `fretX` and the picking hand's height from `pickingHandY`, all read from the same
 * presentation state. Shapes are painted back to front, so each later fill covers the earlier ones
 * where they overlap. The painter's state is saved before drawing and restored at the end.
 */
#include "Characters/Guitarist/FoundationGuitaristRenderer.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace glimmets {

namespace {

constexpr double twoPi = 2 * std::numbers::pi;

// An equal-channel grey, with `level` running from 0 (black) to 1 (white).
QColor grey(double level) { return QColor::fromRgbF(float(level), float(level), float(level)); }
const QColor skin = QColor::fromRgbF(0.74f, 0.60f, 0.48f);
const QColor spikePurple = QColor::fromRgbF(0.47f, 0.16f, 0.72f);

}  // namespace

FoundationGuitaristRenderer::MotionOffsets FoundationGuitaristRenderer::motionOffsets(
    const GuitaristPresentationState& presentation) {
    using Phase = VisualPerformanceSessionPhase;
    const double a = presentation.motionAmplitudeScale;
    // `!(a > 0)` also catches a NaN amplitude, so zero, negative and NaN amplitudes all give zero
    // offsets.
    if (presentation.sessionPhase == Phase::preparing || presentation.sessionPhase == Phase::active || !(a > 0)) {
        return {};
    }
    const double t = presentation.position;
    MotionOffsets offsets;
    switch (presentation.headMotion) {
    // The negative frequency makes the head move down first: with a = 1 and t = 0.125, headY =
    // sin(-π/2) = -1.
    case VisualPerformanceHeadMotion::nod: offsets.headY = a * std::sin(-twoPi * 2 * t); break;
    // Each stronger head motion is both larger and faster: 2a at 3.5 cycles per unit of position,
    // against a at 2 cycles for a nod.
    case VisualPerformanceHeadMotion::moderateHeadbang: offsets.headY = 2 * a * std::sin(-twoPi * 3.5 * t); break;
    case VisualPerformanceHeadMotion::highEnergyHeadbang: offsets.headY = 3 * a * std::sin(-twoPi * 5 * t); break;
    case VisualPerformanceHeadMotion::neutral: break;
    }
    switch (presentation.guitarMotion) {
    // An accent gives 4 cycles per unit of position at amplitude a; a recoil gives 5 cycles at
    // 1.5a.
    case VisualPerformanceGuitarMotion::accent: offsets.guitarY = a * std::sin(8 * std::numbers::pi * t); break;
    case VisualPerformanceGuitarMotion::recoil: offsets.guitarY = 1.5 * a * std::sin(10 * std::numbers::pi * t); break;
    case VisualPerformanceGuitarMotion::neutral: break;
    }
    return offsets;
}

// Neutral shares the low-neck spot, and a transition sits halfway between low (69) and mid (79).
double FoundationGuitaristRenderer::fretX(VisualPerformanceFretPosition fret) {
    switch (fret) {
    case VisualPerformanceFretPosition::neutral:
    case VisualPerformanceFretPosition::lowNeck: return 69;
    case VisualPerformanceFretPosition::midNeck: return 79;
    case VisualPerformanceFretPosition::highNeck: return 89;
    case VisualPerformanceFretPosition::transition: return 74;
    }
    // Reached only for a value outside the enumerators.
    return 69;
}

// `k` is the number of strokes per unit of position. A rest returns early, so it never alternates.
double FoundationGuitaristRenderer::pickingHandY(VisualPerformanceStrumming strumming, double position) {
    double k = 0;
    switch (strumming) {
    case VisualPerformanceStrumming::rest: return 36;
    case VisualPerformanceStrumming::sustained: k = 3; break;
    case VisualPerformanceStrumming::moderateAttack: k = 5; break;
    case VisualPerformanceStrumming::highEnergyAttack: k = 7; break;
    }
    // With moderateAttack (k = 5), position 0.3 gives trunc(1.5) = 1, which is odd, so 31;
    // position 0.5 gives trunc(2.5) = 2, which is even, so 36.
    const double strokes = std::trunc(k * position);
    // A NaN or infinite position leaves the hand at rest height.
    if (!std::isfinite(strokes)) return 36;
    // `fabs` is needed because fmod keeps the sign: a stroke count of -1 would otherwise give -1
    // and never match 1.
    return std::fmod(std::fabs(strokes), 2.0) == 1.0 ? 31 : 36;
}

void FoundationGuitaristRenderer::draw(QPainter& painter, const GuitaristPresentationState& presentation,
                                       const QRectF& rect) {
    // A non-positive design size would divide by zero in the scale below.
    if (!painter.isActive() || designWidth <= 0 || designHeight <= 0) return;
    painter.save();
    // Antialiasing stays off so the shapes keep hard pixel edges.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The mirror is applied about the rectangle's centre before the design transform, so the
    // flipped figure stays inside `rect`.
    if (presentation.facing < 0) {
        painter.translate(rect.center().x(), 0);
        painter.scale(-1, 1);
        painter.translate(-rect.center().x(), 0);
    }
    // Design units, y up from the rectangle's bottom.
    painter.translate(rect.left(), rect.bottom());
    // The negative y scale makes y grow upward. For a 208 × 160 rectangle the factors are 2 and
    // -2, and design point (0, 0) lands on the rectangle's bottom-left corner.
    painter.scale(rect.width() / designWidth, -rect.height() / designHeight);
    // With no pen, only the fills paint, so the shapes get no outlines.
    painter.setPen(Qt::NoPen);

    const MotionOffsets m = motionOffsets(presentation);
    auto fill = [&](double x, double y, double w, double h, const QColor& colour) {
        painter.fillRect(QRectF(x, y, w, h), colour);
    };
    auto polygon = [&](std::initializer_list<QPointF> points, const QColor& colour) {
        QPainterPath path;
        // With winding fill, a self-crossing outline is still filled solidly.
        path.setFillRule(Qt::WindingFill);
        path.addPolygon(QPolygonF(QList<QPointF>(points)));
        path.closeSubpath();
        painter.fillPath(path, colour);
    };

    // Every x below is shifted by bx, so the whole figure moves together.
    const double bx = m.bodyX;
    fill(bx + 39, 4, 8, 22, grey(0.18));
    fill(bx + 52, 4, 8, 22, grey(0.18));
    fill(bx + 36, 3, 12, 5, grey(0.07));
    fill(bx + 51, 3, 12, 5, grey(0.07));
    fill(bx + 33, 25, 31, 27, grey(0.07));
    fill(bx + 36, 28, 25, 21, grey(0.18));
    fill(bx + 48, 30, 1, 16, grey(0.48));
    fill(bx + 40, 38, 17, 1, grey(0.48));

    const double hx = bx + 36;
    // The torso runs from y 25 to 52, so the head, starting at 51, overlaps it by one unit even
    // when headY is zero.
    const double hy = m.headY + 51;
    fill(hx, hy, 28, 20, grey(0.07));
    fill(hx + 4, hy + 2, 20, 15, skin);
    fill(hx + 7, hy + 12, 5, 2, grey(0.07));
    fill(hx + 17, hy + 12, 5, 2, grey(0.07));
    fill(hx + 9, hy + 9, 2, 2, grey(0.07));
    fill(hx + 19, hy + 9, 2, 2, grey(0.07));
    fill(hx + 13, hy + 5, 7, 1, grey(0.07));
    fill(hx + 1, hy + 15, 26, 7, grey(0.035));
    // Three purple triangles rise above the head's top edge at hy + 20 and move with it.
    polygon({{hx + 3, hy + 21}, {hx + 8, hy + 28}, {hx + 11, hy + 20}}, spikePurple);
    polygon({{hx + 10, hy + 21}, {hx + 16, hy + 30}, {hx + 19, hy + 20}}, spikePurple);
    polygon({{hx + 18, hy + 21}, {hx + 24, hy + 27}, {hx + 27, hy + 19}}, spikePurple);
    fill(hx - 2, hy + 10, 5, 11, grey(0.035));
    fill(hx + 25, hy + 9, 5, 12, grey(0.035));

    const double gx = bx + 46;
    // The guitar's body, neck and head all follow guitarY.
    const double gy = m.guitarY + 25;
    polygon({{gx, gy + 4},
             {gx + 5, gy},
             {gx + 14, gy + 2},
             {gx + 19, gy + 7},
             {gx + 15, gy + 11},
             {gx + 12, gy + 16},
             {gx + 6, gy + 13},
             {gx + 2, gy + 15},
             {gx - 2, gy + 10}},
            grey(0.12));
    fill(gx + 14, gy + 8, 35, 6, grey(0.12));
    fill(gx + 47, gy + 7, 7, 8, grey(0.07));
    fill(gx + 18, gy + 9, 33, 1, grey(0.42));

    const double f = fretX(presentation.fretPosition);
    const double pickY = pickingHandY(presentation.strumming, presentation.position);
    // The fretting arm runs from x 58 out to the hand at x f; for lowNeck (69) it is 11 units
    // long. Both arms and hands add guitarY, so they ride with the guitar.
    fill(bx + 58, m.guitarY + 41, f - 58, 4, grey(0.18));
    fill(bx + f, m.guitarY + 39, 5, 7, skin);
    fill(bx + 35, m.guitarY + 39, 12, 5, grey(0.18));
    // The picking hand alternates between y 31 and 36 as `pickingHandY` counts strokes.
    fill(bx + 44, m.guitarY + pickY, 5, 9, skin);
    painter.restore();
}

}  // namespace glimmets
