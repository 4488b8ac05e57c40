#include "GlimmetControlCenterSymbols.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace glimmets::GlimmetControlCenterSymbols {

namespace {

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

QPainterPath starPath(const QRectF& box) {
    QPainterPath path;
    const QPointF centre = box.center() + QPointF(0, box.height() * 0.04);
    const double outer = box.width() * 0.5;
    const double inner = outer * 0.45;
    for (int i = 0; i < 10; ++i) {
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
    const double line = std::max(1.0, s * 0.085);
    QPen pen(color, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QRectF box(line / 2 + s * 0.04, line / 2 + s * 0.04, s - line - s * 0.08, s - line - s * 0.08);
    if (name == infoCircle || name == arrowDownCircle) {
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(box);
        const QPointF c = box.center();
        if (name == infoCircle) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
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
        const double half[] = {0.24, 0.16, 0.08};
        for (int i = 0; i < 3; ++i) {
            const double y = c.y() + (i - 1) * s * 0.14;
            painter.drawLine(QPointF(c.x() - s * half[i], y), QPointF(c.x() + s * half[i], y));
        }
        return;
    }
    if (name == triangle) {
        QPainterPath path;
        path.moveTo(s * 0.5, s * 0.08);
        path.lineTo(s * 0.95, s * 0.88);
        path.lineTo(s * 0.05, s * 0.88);
        path.closeSubpath();
        painter.setPen(QPen(color, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(color);
        painter.drawPath(path);
        // The mark is cut out of the filled triangle.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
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
           name == filterCircle;
}

QPixmap pixmap(const QString& name, const QColor& color, int side, qreal devicePixelRatio) {
    if (!isKnown(name) || side <= 0) return {};
    static QHash<QString, QPixmap> cache;
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(name, color.name(QColor::HexArgb)).arg(side).arg(devicePixelRatio);
    if (auto found = cache.constFind(key); found != cache.constEnd()) return *found;
    QPixmap image(QSize(side, side) * devicePixelRatio);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    {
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
    result.addPixmap(pixmap(name, color, side, 1));
    result.addPixmap(pixmap(name, color, side, 2));
    return result;
}

}  // namespace glimmets::GlimmetControlCenterSymbols
