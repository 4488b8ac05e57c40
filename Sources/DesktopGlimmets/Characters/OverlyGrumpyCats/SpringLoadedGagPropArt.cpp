/*
 * Draws the gag props and Grumbleton's fish plate into a y-up painter. Each prop with art uses its
 * decoded pixel-art image when one is ready, and otherwise falls back to small filled rectangles,
 * ellipses and paths. drawProps reads the model's spring offset once and hands it, with the
 * anchor, to each prop's drawer. A prop whose ridesWithSeat is set adds that offset to the anchor
 * before its own offset, so it bounces with the seat. Every image goes through drawUpright, so the
 * y-up transform does not show it upside down.
 */
#include "SpringLoadedGagPropArt.h"

#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpModel.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

#include <numbers>
#include <string>

namespace glimmets {

namespace {

// Turns the crown's tilt, held in radians, into the degrees QPainter::rotate takes.
constexpr double degreesPerRadian = 180 / std::numbers::pi;

// Builds a colour from channel values in the 0 to 1 range.
QColor rgb(double r, double g, double b) { return QColor::fromRgbF(float(r), float(g), float(b)); }

void fill(QPainter& painter, double x, double y, double width, double height, const QColor& colour) {
    painter.fillRect(QRectF(x, y, width, height), colour);
}

// Leaves the pen off and the brush set to the colour afterwards, so callers that need their own
// pen or brush wrap their drawing in save and restore.
void fillEllipse(QPainter& painter, const QRectF& rect, const QColor& colour) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(rect);
}

// The decoded image of a stem, or none while it is missing or still decoding.
PixelArtImageRef ready(std::string_view stem) { return PixelArt::readyImage(std::string(stem)); }

// Draws an image upright into a rectangle of a y-up painter.
void drawUpright(QPainter& painter, const QImage& image, const QRectF& rect) {
    painter.save();
    // Moves the origin to the rectangle's top in y-up terms (y + height), then flips y so the
    // image's first row lands there. For y 10 and height 56, the origin goes to 66 and the image
    // runs down to 10.
    painter.translate(rect.x(), rect.y() + rect.height());
    painter.scale(1, -1);
    painter.drawImage(QRectF(0, 0, rect.width(), rect.height()), image);
    painter.restore();
}

// For centre (20, 30) and side 16, the square spans x 12 to 28 and y 22 to 38.
QRectF centredSquare(DesktopPoint centre, double side) {
    return QRectF(centre.x - side / 2, centre.y - side / 2, side, side);
}

// A prop that does not ride with the seat stays at the anchor while the seat bounces.
DesktopPoint base(DesktopPoint anchor, DesktopPoint springOffset, bool ridesWithSeat) {
    return ridesWithSeat ? DesktopPoint{anchor.x + springOffset.x, anchor.y + springOffset.y} : anchor;
}

DesktopPoint plus(DesktopPoint a, DesktopPoint b) { return {a.x + b.x, a.y + b.y}; }

}  // namespace

// MARK: Fish plate

DesktopRect SpringLoadedFishPlateArt::square(double drop, const DesktopRect& layout) {
    // The plate sits 14 points right of the layout's middle and starts at y -21, falling by drop ×
    // (45 % of the layout height + side). For a layout 144 high, drop 0 gives y -21 and drop 1
    // gives -21 - (64.8 + 56) = -141.8.
    return DesktopRect{layout.midX() + 14, -21 - drop * (0.45 * layout.height + side), side, side};
}

void SpringLoadedFishPlateArt::draw(QPainter& painter, double drop, const DesktopRect& layout) {
    const DesktopRect s = square(drop, layout);
    if (const PixelArtImageRef image = ready(stem)) {
        drawUpright(painter, image->bitmap(), QRectF(s.x, s.y, s.width, s.height));
        return;
    }
    // save and restore are needed here because fillEllipse leaves the pen and brush changed.
    painter.save();
    // The rim reaches 2 points past the square on each side and 1 point above and below. The
    // lighter plate inside it is inset 2 points across and 3 points vertically.
    fillEllipse(painter, QRectF(s.x - 2, s.y - 1, s.width + 4, s.height + 2), rgb(0.72, 0.62, 0.48));
    fillEllipse(painter, QRectF(s.x + 2, s.y + 3, s.width - 4, s.height - 6), rgb(0.93, 0.90, 0.82));
    const DesktopPoint c{s.midX(), s.midY()};
    const QRectF body(c.x - 12, c.y - 4, 22, 10);
    fillEllipse(painter, body, rgb(0.93, 0.45, 0.18));
    // The tail is a triangle from just inside the body's right end out 8 points, flaring 2 points
    // past the body's top and bottom.
    QPainterPath tail;
    tail.setFillRule(Qt::WindingFill);
    tail.moveTo(body.right() - 2, body.center().y());
    tail.lineTo(body.right() + 8, body.bottom() + 2);
    tail.lineTo(body.right() + 8, body.top() - 2);
    tail.closeSubpath();
    painter.fillPath(tail, rgb(0.72, 0.28, 0.10));
    // A 2-point dark dot near the body's left end marks the eye.
    fillEllipse(painter, QRectF(body.left() + 3, body.center().y(), 2, 2), rgb(0.1, 0.1, 0.1));
    painter.restore();
}

// MARK: Mirror

void SpringLoadedBeautyArt::drawPlaceholderMirror(QPainter& painter, DesktopPoint m, bool open) {
    const QColor handle = rgb(0.93, 0.45, 0.62);
    // A closed mirror shows only an 8 × 3 handle strip.
    if (!open) {
        fill(painter, m.x, m.y + 4, 8, 3, handle);
        return;
    }
    fill(painter, m.x, m.y, 10, 12, rgb(0.72, 0.28, 0.45));
    fill(painter, m.x + 2, m.y + 2, 6, 8, rgb(0.90, 0.94, 0.96));
    fill(painter, m.x + 8, m.y + 4, 2, 4, handle);
}

// MARK: Gag props

DesktopPoint SpringLoadedGagPropArt::anchor(const DesktopRect& catRect) {
    // For a seat box with minY 0 and height 100, the anchor lies at the box's middle x and y 62.
    return DesktopPoint{catRect.midX(), catRect.minY() + 0.62 * catRect.height};
}

void SpringLoadedGagPropArt::drawMoth(QPainter& painter, const UnblinkingMoth& moth, DesktopPoint anchor,
                                      DesktopPoint springOffset) {
    const DesktopPoint p = plus(base(anchor, springOffset, moth.ridesWithSeat), moth.offset);
    // The wings beat up a little in the upper half of the flutter.
    const double wingY = moth.flutter > 0.5 ? p.y + 2 : p.y;
    const QColor wing = rgb(0.96, 0.90, 0.62);
    // The two 3-point wings flank the 2-point body, whose left edge is at p.x - 1. Only the wings
    // move with the flutter; the body stays at p.y.
    fill(painter, p.x - 5, wingY, 3, 2, wing);
    fill(painter, p.x + 2, wingY, 3, 2, wing);
    fill(painter, p.x - 1, p.y, 2, 2, rgb(0.18, 0.14, 0.16));
}

void SpringLoadedGagPropArt::drawFeather(QPainter& painter, const MightyRoarFeather& feather, DesktopPoint anchor,
                                         DesktopPoint springOffset) {
    const DesktopPoint p = plus(base(anchor, springOffset, feather.ridesWithSeat), feather.offset);
    // The feather image fills a 16-point square centred on the prop's point.
    if (const PixelArtImageRef image = ready(featherStem)) {
        drawUpright(painter, image->bitmap(), centredSquare(p, 16));
    } else {
        const QColor vane = rgb(0.96, 0.94, 0.88);
        fill(painter, p.x - 1, p.y, 3, 7, vane);
        fill(painter, p.x - 3, p.y + 2, 2, 4, vane);
        fill(painter, p.x + 2, p.y + 2, 2, 4, vane);
        fill(painter, p.x, p.y - 3, 1, 4, rgb(0.45, 0.38, 0.32));
    }
    if (feather.showsSqueak) {
        const QColor mark = rgb(0.15, 0.12, 0.14);
        fill(painter, p.x + 7.2, p.y + 2, 2, 2, mark);
        fill(painter, p.x + 8.8, p.y + 6, 2, 2, mark);
        fill(painter, p.x + 10.4, p.y + 10, 2, 2, mark);
    }
}

void SpringLoadedGagPropArt::drawBeautyProps(QPainter& painter, const BeautyEmergencyProps& props, DesktopPoint anchor,
                                             DesktopPoint springOffset) {
    // The mirror and the tuft share one base, and each adds its own offset to it.
    const DesktopPoint b = base(anchor, springOffset, props.ridesWithSeat);
    if (props.showsMirror) {
        const DesktopPoint m = plus(b, props.mirrorOffset);
        // The open and closed mirrors use different images and sizes: a 52-point square when open,
        // 44 when closed.
        const auto stem = props.mirrorOpen ? SpringLoadedBeautyArt::openMirrorStem : SpringLoadedBeautyArt::closedMirrorStem;
        if (const PixelArtImageRef image = ready(stem)) {
            drawUpright(painter, image->bitmap(), centredSquare(m, props.mirrorOpen ? 52 : 44));
        } else {
            SpringLoadedBeautyArt::drawPlaceholderMirror(painter, m, props.mirrorOpen);
        }
    }
    // The tuft is optional and is skipped when the props hold no offset for it.
    if (props.tuftOffset) {
        const DesktopPoint t = plus(b, *props.tuftOffset);
        if (const PixelArtImageRef image = ready(SpringLoadedBeautyArt::tuftStem)) {
            drawUpright(painter, image->bitmap(), centredSquare(t, 36));
        } else {
            const QColor fur = rgb(0.96, 0.95, 0.93);
            fill(painter, t.x, t.y, 2, 6, fur);
            fill(painter, t.x - 2, t.y + 2, 2, 3, fur);
            fill(painter, t.x + 2, t.y + 3, 2, 3, fur);
        }
    }
}

void SpringLoadedGagPropArt::drawCrown(QPainter& painter, const RoyalCrown& crown, DesktopPoint anchor,
                                       DesktopPoint springOffset) {
    const DesktopPoint p = plus(base(anchor, springOffset, crown.ridesWithSeat), crown.offset);
    painter.save();
    painter.translate(p.x, p.y);
    painter.rotate(crown.tilt * degreesPerRadian);
    if (const PixelArtImageRef image = ready(crownStem)) {
        // The crown image fills a 48-point square centred on the prop's point.
        drawUpright(painter, image->bitmap(), QRectF(-24, -24, 48, 48));
    } else {
        const QColor gold = rgb(0.93, 0.76, 0.22);
        fill(painter, -8, 0, 16, 4, gold);
        fill(painter, -7, 4, 3, 4, gold);
        fill(painter, -1, 4, 3, 5, gold);
        fill(painter, 5, 4, 3, 4, gold);
        fill(painter, -1, 1, 2, 2, rgb(0.72, 0.16, 0.18));
    }
    painter.restore();
}

void SpringLoadedGagPropArt::drawTail(QPainter& painter, const BetrayalTail& tail, DesktopPoint anchor,
                                      DesktopPoint springOffset) {
    // The tail and the hiss marks are independent, so either may show without the other.
    if (tail.showsTail) {
        const DesktopPoint p = plus(base(anchor, springOffset, tail.ridesWithSeat), tail.offset);
        const QColor fur = rgb(0.93, 0.45, 0.16);
        fill(painter, p.x - 2, p.y, 4, 8, fur);
        // The tip shifts sideways by 4 × flick points from the trunk.
        fill(painter, p.x - 1 + 4 * tail.flick, p.y + 8, 3, 4, fur);
        fill(painter, p.x - 2, p.y + 3, 4, 2, rgb(0.55, 0.24, 0.08));
    }
    if (tail.showsHiss) {
        // The hiss marks always add the spring offset (true) and ignore the tail's own offset.
        const DesktopPoint h = base(anchor, springOffset, true);
        const QColor mark = rgb(0.15, 0.10, 0.08);
        fill(painter, h.x + 10, h.y + 2, 2, 2, mark);
        fill(painter, h.x + 14, h.y + 6, 2, 2, mark);
        fill(painter, h.x + 18, h.y + 3, 2, 2, mark);
    }
}

void SpringLoadedGagPropArt::drawProps(QPainter& painter, const SpringLoadedGrumpModel& model, DesktopPoint anchor) {
    // The offset is read once and passed to every drawer, so all props in one draw use the same
    // spring position.
    const DesktopPoint offset = model.offset();
    // Each optional prop is drawn only when the model holds it, and later props paint over earlier
    // ones.
    if (const auto& moth = model.unblinkingMoth()) drawMoth(painter, *moth, anchor, offset);
    if (const auto& feather = model.mightyRoarFeather()) drawFeather(painter, *feather, anchor, offset);
    if (const auto& props = model.beautyEmergencyProps()) drawBeautyProps(painter, *props, anchor, offset);
    if (const auto& crown = model.royalCrown()) drawCrown(painter, *crown, anchor, offset);
    if (const auto& tail = model.betrayalTail()) drawTail(painter, *tail, anchor, offset);
}

}  // namespace glimmets
