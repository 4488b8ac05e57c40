/*
 * Draws the rocket widget. applyBehavior copies the model's state, occupancy, flight pose and
 * facing into presentation_. paintEvent turns those values into a stem, looks the stem up through
 * readyImage_, crops the image to its opaque part and fits it into the widget. placement decides
 * whether the drawing is turned by tiltRadians or mirrored, and that same transform applies both
 * to the art and to the vector placeholder drawn when no image is ready. Geometry is worked out
 * with y up and converted to Qt's y-down rectangles just before drawing.
 */
#include "BoosterRocketView.h"

#include "Characters/Booster/BoosterSpriteDraw.h"
#include "Runtime/Accessibility/GlimmetImageAccessible.h"
#include "Runtime/Rendering/FacingMirror.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace glimmets {

// An empty ReadyImage is replaced by PixelArt::readyImage, so readyImage_ is never empty and
// paintEvent can call it without a check.
BoosterRocketView::BoosterRocketView(ReadyImage readyImage)
    : GlimmetPointerContentView(GlimmetPointerGesture::Mode::gated),
      readyImage_(readyImage ? std::move(readyImage)
                             : ReadyImage([](const std::string& stem) { return PixelArt::readyImage(stem); })) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
    GlimmetImageAccessible::install(*this, QString::fromUtf8(accessibilityLabel), QString::fromUtf8(accessibilityHelp));
}

BoosterRocketView::~BoosterRocketView() = default;

void BoosterRocketView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* model = dynamic_cast<const BoosterRocketModel*>(&behavior);
    if (!model) return;
    GlimmetViewDirty::apply(*this, Presentation{model->state(), model->isOccupied(), model->flightPose(), model->facing()},
                            presentation_);
}

std::string BoosterRocketView::stem(BoosterRocketState state, bool isOccupied,
                                    std::optional<BoosterRocketFlightPose> pose) {
    // A flight pose outranks state and occupancy: any pose gives "booster-rocket-" followed by the
    // pose's name, whatever the state. Without a pose, an empty rocket is "idle" even in the air,
    // and an occupied one is "flying" while grabbed or flying and "occupied" otherwise.
    if (pose) return "booster-rocket-" + std::string(toString(*pose));
    const bool inAir = state == BoosterRocketState::grabbed || state == BoosterRocketState::flying;
    if (!isOccupied) return "booster-rocket-idle";
    return inAir ? "booster-rocket-flying" : "booster-rocket-occupied";
}

// Example: grabbed, empty, no pose, facing -1 gives stem idle, so the result is {+tiltRadians,
// false}, a counter-clockwise turn. The same rocket facing right gets -tiltRadians. An occupied
// rocket in the air gets {0, true} when facing < 0. Anything on the ground is neither turned nor
// mirrored.
BoosterRocketView::Placement BoosterRocketView::placement(const Presentation& p) {
    const bool inAir = p.state == BoosterRocketState::grabbed || p.state == BoosterRocketState::flying ||
                       p.flightPose == BoosterRocketFlightPose::flying;
    if (!inAir) return {};
    // The idle stem only occurs without a pose, so only an empty rocket that is held or flying
    // gets the tilt.
    if (stem(p) == "booster-rocket-idle") return {p.facing < 0 ? tiltRadians : -tiltRadians, false};
    return {0, p.facing < 0};
}

void BoosterRocketView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!painter.isActive() || width() < 1 || height() < 1) return;
    const DesktopRect bounds{0, 0, double(width()), double(height())};
    const std::string wanted = stem(presentation_);
    const PixelArtImageRef image = readyImage_(wanted);
    const bool drawsArt = image && image->width() >= 1 && image->height() >= 1;
    // With no art, the design size stands in as the source, so the placeholder keeps the 148:240
    // proportions.
    DesktopRect source{0, 0, designSize.width, designSize.height};
    if (drawsArt) source = BoosterSpriteDraw::opaqueContentRect(wanted, image->bitmap());
    // Width over height, with the height floored at 1 so it cannot divide by zero; 148 × 240 gives
    // about 0.617.
    const double aspect = source.width / std::max(source.height, 1.0);
    const Placement how = placement(presentation_);
    // When the rocket is tilted, fittedDest shrinks and centres the rectangle so the rotated
    // outline still fits inside bounds.
    const DesktopRect dest = BoosterSpriteDraw::fittedDest(aspect, bounds, how.noseAimRadians);
    const QRectF target = BoosterSpriteDraw::toWidget(dest, height());

    painter.save();
    // Smoothing is off so scaled pixel art keeps hard pixel edges.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(1);
    // placement never sets both a turn and a mirror, so else-if covers every case.
    if (how.noseAimRadians != 0) {
        // Counter-clockwise with y up is clockwise-negative on the widget.
        const QPointF centre = rect().toRectF().center();
        // Translating to the centre and back makes the turn pivot on the widget's centre rather
        // than its top-left corner.
        painter.translate(centre);
        painter.rotate(-how.noseAimRadians * 180 / M_PI);
        painter.translate(-centre);
    } else if (how.mirrored) {
        FacingMirror::applyIfFacingLeft(painter, presentation_.facing, rect().toRectF());
    }
    if (drawsArt) {
        const QImage& bitmap = image->bitmap();
        // The source is in points, and pixel coordinates are points times the device pixel ratio
        // (floored at 1). Example: a 240-pixel bitmap at ratio 2 is 120 points high; a source at y
        // 8 with height 100 flips to widget y 12, which becomes pixel row 24 and 200 rows.
        const double ratio = std::max(bitmap.devicePixelRatio(), 1.0);
        const QRectF points = BoosterSpriteDraw::toWidget(source, bitmap.height() / ratio);
        const QRectF from(points.x() * ratio, points.y() * ratio, points.width() * ratio, points.height() * ratio);
        painter.drawImage(target, bitmap, from);
    } else {
        // The placeholder goes into the same target, so it is tilted or mirrored just like the art
        // would be.
        drawPlaceholder(painter, target, presentation_.isOccupied);
    }
    painter.restore();
}

// A white rocket with a red nose, fins and a porthole (his head in it when he is aboard), on two legs.
void BoosterRocketView::drawPlaceholder(QPainter& painter, const QRectF& r, bool occupied) {
    if (r.width() <= 0 || r.height() <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double w = r.width();
    const double h = r.height();
    const double cx = r.center().x();
    // Maps fractions of the target to points, with (0, 0) at the top-left and (1, 1) at the
    // bottom-right, so the whole figure scales with the target.
    const auto at = [&](double fx, double fy) { return QPointF(r.left() + fx * w, r.top() + fy * h); };
    // The outline is 2 % of the width, but never thinner than 1 point.
    QPen pen(QColor(0x22, 0x1e, 0x2c), std::max(1.0, w * 0.02));
    painter.setPen(pen);

    // Legs, then fins, then the hull over them.
    painter.drawLine(at(0.32, 0.80), at(0.10, 0.98));
    painter.drawLine(at(0.68, 0.80), at(0.90, 0.98));
    painter.setBrush(QColor(0xc8, 0x3c, 0x35));
    // Side -1 and side +1 draw the left and right fins as mirror images about cx.
    for (const double side : {-1.0, 1.0}) {
        QPainterPath fin;
        fin.moveTo(cx + side * w * 0.18, r.top() + h * 0.56);
        fin.lineTo(cx + side * w * 0.40, r.top() + h * 0.78);
        fin.lineTo(cx + side * w * 0.38, r.top() + h * 0.84);
        fin.lineTo(cx + side * w * 0.18, r.top() + h * 0.78);
        fin.closeSubpath();
        painter.drawPath(fin);
    }
    painter.setBrush(QColor(0x60, 0x63, 0x70));
    // The grey block spans 0.76 to 0.85 of the height. The hull, drawn next, ends at 0.78, so only
    // the block's lower part stays visible.
    painter.drawRect(QRectF(at(0.40, 0.76), at(0.60, 0.85)));
    QPainterPath hull;
    hull.moveTo(cx, r.top() + h * 0.02);
    hull.cubicTo(at(0.78, 0.12), at(0.72, 0.30), at(0.70, 0.30));
    hull.lineTo(at(0.70, 0.68));
    hull.lineTo(at(0.62, 0.78));
    hull.lineTo(at(0.38, 0.78));
    hull.lineTo(at(0.30, 0.68));
    hull.lineTo(at(0.30, 0.30));
    hull.cubicTo(at(0.28, 0.30), at(0.22, 0.12), QPointF(cx, r.top() + h * 0.02));
    painter.setBrush(QColor(0xf0, 0xee, 0xea));
    painter.drawPath(hull);
    // Clipping to the hull lets a plain rectangle over the top 22 % paint only the nose. The inner
    // restore drops that clip before the porthole is drawn.
    painter.save();
    painter.setClipPath(hull);
    painter.setBrush(QColor(0xc8, 0x3c, 0x35));
    painter.drawRect(QRectF(at(0.0, 0.0), at(1.0, 0.22)));
    painter.restore();
    painter.setBrush(QColor(0xe0, 0xb0, 0x40));
    const double porthole = w * 0.17;
    painter.drawEllipse(QPointF(cx, r.top() + h * 0.39), porthole, porthole);
    // The inner porthole disc is light when occupied and dark when empty.
    painter.setBrush(occupied ? QColor(0x9a, 0xd4, 0xee) : QColor(0x33, 0x52, 0x80));
    painter.drawEllipse(QPointF(cx, r.top() + h * 0.39), porthole * 0.7, porthole * 0.7);
    painter.restore();
}

}  // namespace glimmets
