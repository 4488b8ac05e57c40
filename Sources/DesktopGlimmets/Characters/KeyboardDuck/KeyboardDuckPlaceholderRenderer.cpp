/*
 * Draws the duck from ovals, polygons and lines whose coordinates are shares of a box, so one set
 * of numbers works at any size. shapeFor starts from the idle shape held in Duck's defaults and
 * edits it for the figure, the wander frame and a blink. draw fits the box with figureBox, mirrors
 * the painter for a left-facing duck, tilts about the body's middle, and paints back to front
 * through Canvas. Canvas is the only place that turns shares into painter coordinates.
 */
#include "KeyboardDuckPlaceholderRenderer.h"

#include "Characters/KeyboardDuck/KeyboardDuckIdentity.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <vector>

namespace glimmets::KeyboardDuckPlaceholderRenderer {

namespace {

using Figure = KeyboardDuckPoseFigure;

// Shapes in shares of the box: u from its left, v from its top.
struct Oval {
    // The centre is placed in shares of the box; width is a share of the box's width and height a
    // share of its height, so an oval with equal shares is round only in a square box.
    double centreU = 0;
    double centreV = 0;
    double width = 0;
    double height = 0;
    double degrees = 0;  // clockwise on screen
};

enum class EyeStyle { open, wide, narrow, closed, happy };
enum class Brow { none, angry, sad };

// The defaults are the idle pose; every other figure is a copy of these with some members replaced
// or shifted.
struct Duck {
    Oval body{0.45, 0.70, 0.82, 0.44};
    Oval head{0.67, 0.20, 0.50, 0.40};
    std::array<QPointF, 3> tail{QPointF(0.03, 0.50), QPointF(0.22, 0.58), QPointF(0.14, 0.70)};
    std::vector<Oval> backWings;
    // Back wings are painted before the legs and body and front wings after the head, so which
    // list a wing is in decides what covers it.
    std::vector<Oval> frontWings{Oval{0.40, 0.69, 0.40, 0.22}};
    // The bill: its tip and the two points where it meets the head.
    std::array<QPointF, 4> bill{QPointF(0.82, 0.17), QPointF(1.00, 0.20), QPointF(1.00, 0.28), QPointF(0.82, 0.31)};
    // When set, drawBill splits the bill into an upper and a lower half instead of filling the
    // four points as one shape.
    bool billOpen = false;
    QPointF eye{0.75, 0.15};
    EyeStyle eyeStyle = EyeStyle::open;
    Brow brow = Brow::none;
    bool blush = false;
    // Feet: where each leg leaves the body and where its foot's middle stands; none for tucked legs.
    struct Leg {
        QPointF hip;
        QPointF foot;
        // A dangling foot is drawn as a small oval centred under the leg instead of a long flat
        // foot reaching forward.
        bool dangling = false;
    };
    std::vector<Leg> legs{Leg{{0.38, 0.88}, {0.42, 0.97}}, Leg{{0.58, 0.88}, {0.62, 0.97}}};
    double tilt = 0;  // the whole duck, degrees clockwise about the body's middle
};

// Only the wander figure reads wanderFrame, and only its remainder modulo the clip's frame count,
// so any counter value is accepted. The blink is applied after the switch so that each figure gets
// it.
Duck shapeFor(Figure figure, bool eyesClosed, std::size_t wanderFrame) {
    Duck d;
    switch (figure) {
    case Figure::idle: break;
    case Figure::wander:
        // Remainders 0 and 2 splay the feet 0.08 apart in opposite directions; remainder 1 lifts
        // the first foot 0.04 up and forward; any other remainder lifts the second foot 0.04 up
        // and back.
        switch (wanderFrame % KeyboardDuckWanderClips::frameCount) {
        case 0:
            d.legs[0].foot.rx() -= 0.08;
            d.legs[1].foot.rx() += 0.08;
            break;
        case 1:
            d.legs[0].foot += QPointF(0.04, -0.04);
            break;
        case 2:
            d.legs[0].foot.rx() += 0.08;
            d.legs[1].foot.rx() -= 0.08;
            break;
        default:
            d.legs[1].foot += QPointF(-0.04, -0.04);
            break;
        }
        break;
    case Figure::grabbed:
        d.frontWings = {Oval{0.66, 0.50, 0.40, 0.14, 35}};
        d.backWings = {Oval{0.18, 0.46, 0.40, 0.14, -35}};
        d.legs = {Duck::Leg{{0.38, 0.88}, {0.36, 0.97}, true}, Duck::Leg{{0.58, 0.88}, {0.60, 0.97}, true}};
        d.eyeStyle = EyeStyle::wide;
        d.billOpen = true;
        break;
    case Figure::flying:
        d.tilt = 14;
        d.backWings = {Oval{0.30, 0.34, 0.48, 0.16, -55}};
        d.frontWings = {Oval{0.48, 0.38, 0.46, 0.16, -40}};
        d.legs = {Duck::Leg{{0.22, 0.86}, {0.12, 0.90}}, Duck::Leg{{0.30, 0.88}, {0.20, 0.93}}};
        break;
    case Figure::landing:
        d.body = Oval{0.46, 0.76, 0.92, 0.38};
        d.head = Oval{0.68, 0.34, 0.50, 0.38};
        // The head's centre moves from 0.20 to 0.34, so the bill and eye move down by the same
        // 0.14 to stay on it.
        for (QPointF& p : d.bill) p.ry() += 0.14;
        d.eye.ry() += 0.14;
        d.tail = {QPointF(0.0, 0.62), QPointF(0.18, 0.66), QPointF(0.12, 0.78)};
        d.frontWings = {Oval{0.22, 0.64, 0.44, 0.12, -8}};
        d.legs = {Duck::Leg{{0.32, 0.92}, {0.26, 0.97}}, Duck::Leg{{0.64, 0.92}, {0.72, 0.97}}};
        d.eyeStyle = EyeStyle::narrow;
        break;
    case Figure::sad:
        // Recoiling: leaning back with a wing up in front.
        d.head = Oval{0.62, 0.20, 0.50, 0.40};
        d.bill = {QPointF(0.80, 0.22), QPointF(0.92, 0.30), QPointF(0.89, 0.35), QPointF(0.79, 0.32)};
        d.eye = QPointF(0.70, 0.16);
        d.frontWings = {Oval{0.70, 0.46, 0.40, 0.15, -62}};
        d.brow = Brow::sad;
        break;
    case Figure::happy:
        d.eyeStyle = EyeStyle::happy;
        d.blush = true;
        d.frontWings = {Oval{0.38, 0.66, 0.40, 0.20, -14}};
        break;
    case Figure::upset:
        d.body = Oval{0.45, 0.70, 0.88, 0.46};
        d.eyeStyle = EyeStyle::narrow;
        d.brow = Brow::angry;
        d.tail = {QPointF(0.0, 0.44), QPointF(0.20, 0.56), QPointF(0.12, 0.66)};
        break;
    case Figure::plantedSquashBob:
        d.body = Oval{0.47, 0.79, 0.94, 0.34};
        d.head = Oval{0.70, 0.42, 0.48, 0.34};
        // The head's centre moves from 0.20 to 0.42, and the bill and eye follow by the same 0.22.
        for (QPointF& p : d.bill) p.ry() += 0.22;
        d.eye.ry() += 0.22;
        d.tail = {QPointF(0.0, 0.66), QPointF(0.18, 0.70), QPointF(0.10, 0.80)};
        d.backWings = {Oval{0.17, 0.28, 0.15, 0.56, -12}};
        d.frontWings = {Oval{0.40, 0.28, 0.15, 0.56, 12}};
        d.legs = {Duck::Leg{{0.30, 0.94}, {0.24, 0.98}}, Duck::Leg{{0.66, 0.94}, {0.74, 0.98}}};
        // This figure picks its own eye style from the blink; the check below then leaves happy
        // eyes happy and closed eyes closed.
        d.eyeStyle = eyesClosed ? EyeStyle::closed : EyeStyle::happy;
        break;
    case Figure::deleteAnnoyPeck:
        // Head down at the key, tail flicked up.
        d.tilt = 10;
        d.head = Oval{0.72, 0.56, 0.46, 0.36};
        d.bill = {QPointF(0.84, 0.66), QPointF(0.97, 0.68), QPointF(0.93, 0.92), QPointF(0.86, 0.76)};
        d.eye = QPointF(0.78, 0.52);
        d.brow = Brow::angry;
        d.tail = {QPointF(0.06, 0.0), QPointF(0.24, 0.50), QPointF(0.06, 0.54)};
        d.frontWings = {Oval{0.36, 0.64, 0.40, 0.20, 12}};
        break;
    case Figure::returnWhap:
        // One wing swung up over the head to strike.
        d.frontWings = {Oval{0.80, 0.26, 0.15, 0.52, 28}};
        d.billOpen = true;
        d.brow = Brow::angry;
        break;
    case Figure::spaceBothWingSlam:
        d.head = Oval{0.70, 0.26, 0.48, 0.38};
        // The head's centre moves from 0.20 to 0.26, and the bill and eye follow by 0.06.
        for (QPointF& p : d.bill) p.ry() += 0.06;
        d.eye.ry() += 0.06;
        d.backWings = {Oval{0.14, 0.29, 0.16, 0.58, -10}};
        d.frontWings = {Oval{0.42, 0.29, 0.16, 0.58, 10}};
        d.billOpen = true;
        d.eyeStyle = EyeStyle::wide;
        break;
    case Figure::wingTapLeft:
        d.backWings = {Oval{0.08, 0.60, 0.42, 0.14, 14}};
        d.frontWings = {Oval{0.40, 0.70, 0.36, 0.18}};
        break;
    }
    // A blink replaces every eye style except happy; a grabbed duck's wide eyes, for example,
    // become a closed line.
    if (eyesClosed && d.eyeStyle != EyeStyle::happy) d.eyeStyle = EyeStyle::closed;
    return d;
}

// Holds the painter by reference and the box by value; it must not outlive the painter it was made
// with.
class Canvas {
public:
    Canvas(QPainter& painter, const QRectF& box) : painter_(painter), box_(box) {}

    QPointF at(QPointF share) const {
        // For example, a box at (10, 20) of 100 by 50 maps the share (0.5, 0.2) to (60, 30).
        return {box_.x() + share.x() * box_.width(), box_.y() + share.y() * box_.height()};
    }
    double width(double share) const { return share * box_.width(); }
    double height(double share) const { return share * box_.height(); }

    // Saving and restoring keeps the translation and rotation from leaking into later shapes; the
    // brush set here is undone too, while polygon leaves its brush set.
    void oval(const Oval& o, const QColor& fill) {
        painter_.save();
        painter_.translate(at({o.centreU, o.centreV}));
        painter_.rotate(o.degrees);
        painter_.setBrush(fill);
        // Rotation comes after the move to the centre, so the oval turns about its own middle; its
        // radii are half the shares.
        painter_.drawEllipse(QPointF(0, 0), width(o.width) / 2, height(o.height) / 2);
        painter_.restore();
    }
    void polygon(const std::vector<QPointF>& shares, const QColor& fill) {
        QPolygonF points;
        for (const QPointF& share : shares) points << at(share);
        painter_.setBrush(fill);
        painter_.drawPolygon(points);
    }
    void line(QPointF from, QPointF to, const QColor& colour, double thickness) {
        painter_.save();
        // Thickness is a share of the box's width with a floor of one pixel, and the saved state
        // brings back the outline pen afterwards.
        painter_.setPen(QPen(colour, std::max(1.0, width(thickness)), Qt::SolidLine, Qt::RoundCap));
        painter_.drawLine(at(from), at(to));
        painter_.restore();
    }
    QPainter& painter() { return painter_; }

private:
    QPainter& painter_;
    QRectF box_;
};

QColor outlineColour() { return QColor(0x7a, 0x4e, 0x12); }
QColor blushColour() { return QColor(0xf2, 0x9a, 0x8c); }

void drawEye(Canvas& canvas, const Duck& d) {
    const QColor eye = eyeColour();
    const double thickness = 0.035;
    switch (d.eyeStyle) {
    case EyeStyle::open:
    case EyeStyle::wide:
    case EyeStyle::narrow: {
        // Vertical radii are 0.045 wide, 0.018 narrow and 0.034 open; horizontal radii are 0.06
        // wide and 0.045 otherwise, doubled because Oval takes full sizes.
        const double ry = d.eyeStyle == EyeStyle::wide ? 0.045 : d.eyeStyle == EyeStyle::narrow ? 0.018 : 0.034;
        const double rx = d.eyeStyle == EyeStyle::wide ? 0.06 : 0.045;
        canvas.oval(Oval{d.eye.x(), d.eye.y(), 2 * rx, 2 * ry}, eye);
        if (d.eyeStyle != EyeStyle::narrow) {
            // The highlight sits up and forward by 35% of the radii and is 70% of their size; a
            // narrow eye has none.
            canvas.oval(Oval{d.eye.x() + rx * 0.35, d.eye.y() - ry * 0.35, rx * 0.7, ry * 0.7}, Qt::white);
        }
        break;
    }
    case EyeStyle::closed:
        // A closed eye is a flat stroke 0.10 wide through the eye's centre.
        canvas.line({d.eye.x() - 0.05, d.eye.y()}, {d.eye.x() + 0.05, d.eye.y()}, eye, thickness);
        break;
    case EyeStyle::happy: {
        // The two strokes form an upturned arch peaking 0.015 above the eye's centre, with its
        // ends 0.02 below it.
        canvas.line({d.eye.x() - 0.05, d.eye.y() + 0.02}, {d.eye.x(), d.eye.y() - 0.015}, eye, thickness);
        canvas.line({d.eye.x(), d.eye.y() - 0.015}, {d.eye.x() + 0.05, d.eye.y() + 0.02}, eye, thickness);
        break;
    }
    }
    // An angry brow is higher at the back and lower toward the bill; a sad brow slopes the other
    // way.
    if (d.brow == Brow::angry) {
        canvas.line({d.eye.x() - 0.07, d.eye.y() - 0.075}, {d.eye.x() + 0.06, d.eye.y() - 0.04}, eye, thickness);
    } else if (d.brow == Brow::sad) {
        canvas.line({d.eye.x() - 0.07, d.eye.y() - 0.04}, {d.eye.x() + 0.06, d.eye.y() - 0.075}, eye, thickness);
    }
    if (d.blush) canvas.oval(Oval{d.eye.x() + 0.02, d.eye.y() + 0.09, 0.12, 0.05}, blushColour());
}

void drawBill(Canvas& canvas, const Duck& d) {
    // Copied into a vector because Canvas::polygon takes a vector, not an array.
    const std::vector<QPointF> bill(d.bill.begin(), d.bill.end());
    if (!d.billOpen) {
        canvas.polygon(bill, billColour());
        return;
    }
    // Upper and lower halves apart.
    const QPointF mid = (d.bill[0] + d.bill[3]) / 2;
    const QPointF tipMid = (d.bill[1] + d.bill[2]) / 2;
    const QPointF gap(0, 0.02);
    canvas.polygon({d.bill[0], d.bill[1], tipMid - gap, mid}, billColour());
    canvas.polygon({mid, tipMid + gap, d.bill[2] + gap, d.bill[3]}, billColour());
}

void drawLegs(Canvas& canvas, const Duck& d) {
    for (const Duck::Leg& leg : d.legs) {
        canvas.line(leg.hip, leg.foot, billColour(), 0.05);
        if (leg.dangling) {
            canvas.oval(Oval{leg.foot.x(), leg.foot.y() - 0.01, 0.09, 0.05}, billColour());
        } else {
            canvas.oval(Oval{leg.foot.x() + 0.03, leg.foot.y(), 0.20, 0.05}, billColour());
        }
    }
}

}  // namespace

QColor bodyColour() { return QColor(0xf6, 0xcf, 0x2e); }
QColor wingColour() { return QColor(0xdc, 0xa8, 0x17); }
QColor billColour() { return QColor(0xf0, 0x86, 0x1c); }
QColor eyeColour() { return QColor(0x2a, 0x22, 0x1c); }

// As an example with an idle size of 100 by 80 and a rect of 300 by 160, the scale is min(3, 2) =
// 2, giving a box of 200 by 160 centred across and standing on the rect's bottom.
QRectF figureBox(const QRectF& rect) {
    const DesktopSize idle = KeyboardDuckPoseCanvas::idleOpaqueSize;
    // The negated test also catches NaN sizes; the empty box it returns makes draw paint nothing.
    if (!(rect.width() > 0 && rect.height() > 0)) return QRectF(rect.center(), QSizeF(0, 0));
    const double scale = std::min(rect.width() / idle.width, rect.height() / idle.height);
    const QSizeF size(idle.width * scale, idle.height * scale);
    return QRectF(rect.center().x() - size.width() / 2, rect.bottom() - size.height(), size.width(), size.height());
}

void draw(QPainter& painter, const QRectF& rect, KeyboardDuckPoseFigure figure, bool eyesClosed,
          std::size_t wanderFrame, double facing) {
    if (!painter.isActive()) return;
    const QRectF box = figureBox(rect);
    if (box.isEmpty()) return;
    const Duck d = shapeFor(figure, eyesClosed, wanderFrame);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Mapping x to 2·cx − x mirrors about the rect's vertical centre line; the box is centred on
    // that line, so it maps onto itself.
    if (facing < 0) {
        painter.translate(2 * rect.center().x(), 0);
        painter.scale(-1, 1);
    }
    Canvas canvas(painter, box);
    // The tilt is applied after the mirror, so a left-facing duck leans the mirrored way on
    // screen.
    if (d.tilt != 0) {
        painter.translate(canvas.at({d.body.centreU, d.body.centreV}));
        painter.rotate(d.tilt);
        painter.translate(-canvas.at({d.body.centreU, d.body.centreV}));
    }
    // Every filled shape takes this outline pen, 2% of the box's width and at least one pixel,
    // until it is removed before the eye.
    painter.setPen(QPen(outlineColour(), std::max(1.0, canvas.width(0.02))));

    for (const Oval& wing : d.backWings) canvas.oval(wing, wingColour());
    drawLegs(canvas, d);
    canvas.polygon(std::vector<QPointF>(d.tail.begin(), d.tail.end()), bodyColour());
    canvas.oval(d.body, bodyColour());
    // The neck joins head and body.
    const Oval neck{(d.head.centreU + d.body.centreU) / 2 + 0.08, (d.head.centreV + d.body.centreV) / 2, 0.40,
                    std::max(0.2, (d.body.centreV - d.head.centreV) * 0.9)};
    painter.save();
    // The neck has no outline so it covers the seam between head and body without drawing a line
    // across it.
    painter.setPen(Qt::NoPen);
    canvas.oval(neck, bodyColour());
    painter.restore();
    // The bill is painted before the head, so the head hides the bill's base.
    drawBill(canvas, d);
    canvas.oval(d.head, bodyColour());
    for (const Oval& wing : d.frontWings) canvas.oval(wing, wingColour());
    // Eye, brow and blush are filled without an outline; lines carry their own pen.
    painter.setPen(Qt::NoPen);
    drawEye(canvas, d);
    // Undoes the mirror, tilt, pen, brush and antialiasing set since the save at the top.
    painter.restore();
}

}  // namespace glimmets::KeyboardDuckPlaceholderRenderer
