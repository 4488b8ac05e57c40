/*
 * Draws the control centre's symbols with QPainter from their names and hands them out as cached
 * pixmaps or as two-resolution icons. pixmap checks the name with isKnown and builds a cache key.
 * On a miss it paints into a transparent square through draw, which picks a branch by name;
 * starPath and drawCreature supply shapes for those branches. Several symbols get their inner
 * marks by painting in Clear mode, which punches fully transparent holes into what was just
 * filled. The cache is a function-local static that is never trimmed.
 */
#include "GlimmetControlCenterSymbols.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace glimmets::GlimmetControlCenterSymbols {

namespace {

// draw and isKnown compare names against these, so a pane's name must match exactly, case
// included.
const QString infoCircle = QStringLiteral("info.circle");
const QString star = QStringLiteral("star");
const QString starFill = QStringLiteral("star.fill");
const QString triangle = QStringLiteral("exclamationmark.triangle.fill");
const QString arrowDownCircle = QStringLiteral("arrow.down.circle");
const QString chevronDown = QStringLiteral("chevron.down");
const QString chevronRight = QStringLiteral("chevron.right");
const QString magnifyingGlass = QStringLiteral("magnifyingglass");
const QString xmarkCircleFill = QStringLiteral("xmark.circle.fill");
const QString filterCircle = QStringLiteral("line.3.horizontal.decrease.circle");
const QString clock = QStringLiteral("clock");
const QString creature = QStringLiteral("dazovovs");
const QString creatureStack = QStringLiteral("dazovovs.rectangle.stack");

// A small round creature with two ears and two eyes in `box`: the app's mark for "a Glimmet".
void drawCreature(QPainter& painter, const QColor& color, const QRectF& box) {
    // Every measure is a fraction of the box width alone, so the creature is laid out in a w-by-w
    // square at the box's top left; for w = 16 the body spans y from about 4.5 to 15.
    const double w = box.width();
    QPainterPath body;
    body.addEllipse(QRectF(box.left() + w * 0.1, box.top() + w * 0.28, w * 0.8, w * 0.66));
    QPainterPath ears;
    // Each ear is a triangle whose tip is nudged 0.04 w outwards: left for the ear at 0.22, right
    // for the one at 0.78.
    for (const double side : {0.22, 0.78}) {
        const double x = box.left() + w * side;
        ears.moveTo(x - w * 0.13, box.top() + w * 0.42);
        ears.lineTo(x + (side < 0.5 ? -w * 0.04 : w * 0.04), box.top() + w * 0.06);
        ears.lineTo(x + w * 0.13, box.top() + w * 0.36);
        ears.closeSubpath();
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // Uniting first matters because QPainterPath fills odd-even by default, which would leave the
    // overlap of separate body and ear subpaths empty.
    painter.drawPath(body.united(ears));
    // The eyes are cut out of the filled body.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    // In Clear mode the brush colour is irrelevant; the covered eye areas become fully
    // transparent.
    painter.setBrush(Qt::black);
    for (const double side : {0.36, 0.64}) {
        painter.drawEllipse(QPointF(box.left() + w * side, box.top() + w * 0.58), w * 0.065, w * 0.085);
    }
    // Back to normal blending so the painter is left as drawCreature found it.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

QPainterPath starPath(const QRectF& box) {
    QPainterPath path;
    // Ten points alternate between the outer radius (half the box width) and 0.45 of it, starting
    // straight up and turning 36 degrees per step; the centre sits 4% of the box height below the
    // box centre.
    const QPointF centre = box.center() + QPointF(0, box.height() * 0.04);
    const double outer = box.width() * 0.5;
    const double inner = outer * 0.45;
    for (int i = 0; i < 10; ++i) {
        // i = 0 gives −90°, the top tip; i = 1 gives −54°, the first inner notch.
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double r = i % 2 == 0 ? outer : inner;
        const QPointF p(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        if (i == 0) path.moveTo(p);
        else path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

void draw(QPainter& painter, const QString& name, const QColor& color, double s) {
    // The stroke is 8.5% of the side but never under one pixel: 1.36 for side 16, 1 for side 10.
    const double line = std::max(1.0, s * 0.085);
    QPen pen(color, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // The shared box is inset by half the stroke plus 4% of the side on each edge so a stroked
    // outline stays inside the square; for side 16 it runs from 1.32 to 14.68, and the stroke
    // reaches 15.36.
    const QRectF box(line / 2 + s * 0.04, line / 2 + s * 0.04, s - line - s * 0.08, s - line - s * 0.08);
    // Each branch returns after drawing; a name matching no branch leaves the square empty, but
    // pixmap never gets here with such a name because it checks isKnown first.
    if (name == infoCircle || name == arrowDownCircle) {
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(box);
        const QPointF c = box.center();
        if (name == infoCircle) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            // The dot is a filled disc of radius 0.8 strokes, 0.2 of the side above the centre.
            painter.drawEllipse(QPointF(c.x(), c.y() - s * 0.2), line * 0.8, line * 0.8);
            painter.setPen(pen);
            painter.drawLine(QPointF(c.x(), c.y() - s * 0.04), QPointF(c.x(), c.y() + s * 0.22));
        } else {
            painter.drawLine(QPointF(c.x(), c.y() - s * 0.22), QPointF(c.x(), c.y() + s * 0.2));
            painter.drawLine(QPointF(c.x() - s * 0.16, c.y() + s * 0.05), QPointF(c.x(), c.y() + s * 0.21));
            painter.drawLine(QPointF(c.x() + s * 0.16, c.y() + s * 0.05), QPointF(c.x(), c.y() + s * 0.21));
        }
        return;
    }
    if (name == star || name == starFill) {
        painter.setPen(pen);
        painter.setBrush(name == starFill ? QBrush(color) : QBrush(Qt::NoBrush));
        painter.drawPath(starPath(box));
        return;
    }
    // The chevrons use fixed fractions of the whole side rather than the box, with a stroke a
    // quarter heavier.
    if (name == chevronDown || name == chevronRight) {
        painter.setPen(QPen(color, line * 1.25, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        QPainterPath path;
        if (name == chevronDown) {
            path.moveTo(s * 0.2, s * 0.36);
            path.lineTo(s * 0.5, s * 0.66);
            path.lineTo(s * 0.8, s * 0.36);
        } else {
            path.moveTo(s * 0.36, s * 0.2);
            path.lineTo(s * 0.66, s * 0.5);
            path.lineTo(s * 0.36, s * 0.8);
        }
        painter.drawPath(path);
        return;
    }
    if (name == magnifyingGlass) {
        painter.setPen(QPen(color, line * 1.15, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        const QRectF lens(s * 0.1, s * 0.1, s * 0.58, s * 0.58);
        painter.drawEllipse(lens);
        // The handle starts where the lens outline meets the 45° line: the radius times √2/2 from
        // the centre in x and y, about 0.205 s for a lens 0.58 s across.
        const double reach = std::numbers::sqrt2 / 2 * lens.width() / 2;
        painter.drawLine(QPointF(lens.center().x() + reach, lens.center().y() + reach), QPointF(s * 0.88, s * 0.88));
        return;
    }
    if (name == xmarkCircleFill) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(box);
        // The cross is cut out of the filled disc.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        // Black only gives the pen coverage; Clear erases along the strokes whatever the colour.
        painter.setPen(QPen(Qt::black, line * 1.1, Qt::SolidLine, Qt::RoundCap));
        const QPointF c = box.center();
        const double arm = s * 0.16;
        painter.drawLine(QPointF(c.x() - arm, c.y() - arm), QPointF(c.x() + arm, c.y() + arm));
        painter.drawLine(QPointF(c.x() + arm, c.y() - arm), QPointF(c.x() - arm, c.y() + arm));
        return;
    }
    if (name == filterCircle) {
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(box);
        const QPointF c = box.center();
        // Three bars 0.48, 0.32 and 0.16 of the side long, 0.14 of the side apart around the
        // centre, the shortest lowest.
        const double half[] = {0.24, 0.16, 0.08};
        for (int i = 0; i < 3; ++i) {
            const double y = c.y() + (i - 1) * s * 0.14;
            painter.drawLine(QPointF(c.x() - s * half[i], y), QPointF(c.x() + s * half[i], y));
        }
        return;
    }
    if (name == clock) {
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(box);
        const QPointF c = box.center();
        painter.drawLine(c, QPointF(c.x(), c.y() - s * 0.24));
        painter.drawLine(c, QPointF(c.x() + s * 0.17, c.y() + s * 0.08));
        return;
    }
    if (name == creature) {
        drawCreature(painter, color, box);
        return;
    }
    if (name == creatureStack) {
        // Two cards stacked behind the front one, which carries the creature.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(color, line * 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The two cards behind are drawn only as top edges, each wider and lower than the one
        // behind it.
        painter.drawLine(QPointF(s * 0.24, s * 0.1), QPointF(s * 0.76, s * 0.1));
        painter.drawLine(QPointF(s * 0.16, s * 0.2), QPointF(s * 0.84, s * 0.2));
        const QRectF front(s * 0.06, s * 0.3, s * 0.88, s * 0.62);
        painter.setPen(pen);
        painter.drawRoundedRect(front, s * 0.1, s * 0.1);
        // The creature's square is 78% of the front card's height and centred on it.
        const double inner = front.height() * 0.78;
        drawCreature(painter, color,
                     QRectF(front.center().x() - inner / 2, front.center().y() - inner / 2, inner, inner));
        return;
    }
    if (name == triangle) {
        QPainterPath path;
        // These points use fractions of the whole side, not the box; the round-joined stroke
        // softens the corners.
        path.moveTo(s * 0.5, s * 0.08);
        path.lineTo(s * 0.95, s * 0.88);
        path.lineTo(s * 0.05, s * 0.88);
        path.closeSubpath();
        painter.setPen(QPen(color, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(color);
        painter.drawPath(path);
        // The mark is cut out of the filled triangle.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        // As with the other cut-outs, the pen colour does not matter in Clear mode; the stem and
        // the dot below it are erased.
        painter.setPen(QPen(Qt::transparent, line * 1.1, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(s * 0.5, s * 0.36), QPointF(s * 0.5, s * 0.6));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawEllipse(QPointF(s * 0.5, s * 0.74), line * 0.65, line * 0.65);
    }
}

}  // namespace

bool isKnown(const QString& name) {
    return name == infoCircle || name == star || name == starFill || name == triangle || name == arrowDownCircle ||
           name == chevronDown || name == chevronRight || name == magnifyingGlass || name == xmarkCircleFill ||
           name == filterCircle || name == clock || name == creature || name == creatureStack;
}

QPixmap pixmap(const QString& name, const QColor& color, int side, qreal devicePixelRatio) {
    // A non-positive side or an unknown name yields a null pixmap and leaves the cache untouched.
    if (!isKnown(name) || side <= 0) return {};
    static QHash<QString, QPixmap> cache;
    // The key joins name, colour as #AARRGGBB, side and ratio, e.g. "clock|#ff000000|16|2", so
    // each combination is painted only once.
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(name, color.name(QColor::HexArgb)).arg(side).arg(devicePixelRatio);
    if (auto found = cache.constFind(key); found != cache.constEnd()) return *found;
    // The backing store holds side × ratio device pixels (32 by 32 for side 16 at ratio 2), while
    // the painter draws in side-sized logical coordinates.
    QPixmap image(QSize(side, side) * devicePixelRatio);
    image.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's contents are undefined until filled; starting transparent leaves only the
    // symbol visible.
    image.fill(Qt::transparent);
    {
        // The painter lives in its own scope so it has finished before the image is cached and
        // returned.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter, name, color, side);
    }
    // A handful of names, colours and sizes: the cache stays small.
    cache.insert(key, image);
    return image;
}

QIcon icon(const QString& name, const QColor& color, int side) {
    QIcon result;
    // A 1× and a 2× image let QIcon pick the sharper one for the screen; after the first call both
    // come from the cache.
    result.addPixmap(pixmap(name, color, side, 1));
    result.addPixmap(pixmap(name, color, side, 2));
    return result;
}

}  // namespace glimmets::GlimmetControlCenterSymbols
