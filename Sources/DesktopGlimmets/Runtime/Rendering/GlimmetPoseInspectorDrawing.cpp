#include "GlimmetPoseInspectorDrawing.h"

#include "PixelArt.h"
#include "Rendering/GlimmetPoseInspectorRules.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace glimmets::GlimmetPoseInspectorDrawing {

namespace {

constexpr double checkerSquare = 8;
const QColor systemRed(255, 59, 48);

QColor calibratedWhite(double white, double alpha = 1) { return QColor::fromRgbF(white, white, white, alpha); }

// Sizes are points, and a point is a pixel here.
QFont systemFont(int points, QFont::Weight weight, bool monospaced) {
    QFont font = monospaced ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QGuiApplication::font();
    font.setPixelSize(points);
    font.setWeight(weight);
    return font;
}

// The image scaled to fit inside the area, centred; stretched over the area when it has no size.
QRectF aspectFit(const QSizeF& image, const QRectF& area) {
    if (!(image.width() > 0 && image.height() > 0)) return area;
    const double scale = std::min(area.width() / image.width(), area.height() / image.height());
    const QSizeF size = image * scale;
    return {area.center().x() - size.width() / 2, area.center().y() - size.height() / 2, size.width(), size.height()};
}

// The cached image of the stem fitted into the area with smooth sampling; false when none is ready.
bool drawReadyImage(QPainter& painter, const std::string& stem, const QRectF& area) {
    const PixelArtImageRef image = PixelArt::readyImage(stem);
    if (!image) return false;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(1);
    const QImage& bitmap = image->bitmap();
    painter.drawImage(aspectFit(bitmap.size(), area), bitmap, QRectF(QPointF(0, 0), bitmap.size()));
    painter.restore();
    return true;
}

// "missing: <stem>", its baseline at the rectangle's middle.
void drawMissing(QPainter& painter, const std::string& stem, const QRectF& rect) {
    painter.save();
    painter.setFont(systemFont(10, QFont::Medium, false));
    painter.setPen(systemRed);
    painter.drawText(QPointF(rect.left() + 4, rect.center().y()), QStringLiteral("missing: ") + QString::fromStdString(stem));
    painter.restore();
}

// Light squares with dark ones where row + column is odd, counted from the bottom-left corner; the
// squares at the top and right edges are clipped.
void drawCheckerboard(QPainter& painter, const QRectF& rect) {
    painter.fillRect(rect, calibratedWhite(0.96));
    const QColor dark = calibratedWhite(0.86);
    for (int row = 0; row * checkerSquare < rect.height(); ++row) {
        const double bottom = rect.bottom() - row * checkerSquare;
        const double top = std::max(rect.top(), bottom - checkerSquare);
        for (int column = 0; column * checkerSquare < rect.width(); ++column) {
            if ((row + column) % 2 == 0) continue;
            const double left = rect.left() + column * checkerSquare;
            const double right = std::min(rect.right(), left + checkerSquare);
            painter.fillRect(QRectF(QPointF(left, top), QPointF(right, bottom)), dark);
        }
    }
}

// "<stem>.png" in white on a rounded black badge at the bottom left of the rectangle.
void drawNameBadge(QPainter& painter, const std::string& stem, const QRectF& rect) {
    const QString text = QString::fromStdString(GlimmetPoseInspectorRules::caption(stem));
    const QFont font = systemFont(9, QFont::DemiBold, true);
    const QFontMetricsF metrics(font);
    const double textWidth = metrics.horizontalAdvance(text);
    const double textHeight = metrics.height();
    const double width = std::max(0.0, std::min(textWidth + 8, rect.width() - 4));
    const double height = textHeight + 4;
    const QRectF badge(rect.left() + 2, rect.bottom() - 2 - height, width, height);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0, 0, 0, 0.72));
    painter.drawRoundedRect(badge, 3, 3);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(badge.left() + 4, badge.bottom() - 2 - textHeight, textWidth, textHeight),
                     Qt::AlignLeft | Qt::AlignTop, text);
    painter.restore();
}

}  // namespace

void draw(QPainter& painter, const std::string& stem, const QRectF& rect) {
    if (!drawReadyImage(painter, stem, rect.adjusted(2, 14, -2, -14))) drawMissing(painter, stem, rect);
    drawNameBadge(painter, stem, rect);
}

void drawCell(QPainter& painter, const std::string& stem, const QRectF& imageRect, const QRectF& labelRect) {
    painter.save();
    drawCheckerboard(painter, imageRect);
    if (!drawReadyImage(painter, stem, imageRect.adjusted(4, 4, -4, -4))) drawMissing(painter, stem, imageRect);
    const QFont font = systemFont(10, QFont::Medium, true);
    painter.setFont(font);
    painter.setPen(QGuiApplication::palette().color(QPalette::WindowText));
    const QString caption = QString::fromStdString(GlimmetPoseInspectorRules::caption(stem));
    painter.drawText(labelRect, Qt::AlignCenter,
                     QFontMetricsF(font).elidedText(caption, Qt::ElideMiddle, labelRect.width()));
    painter.restore();
}

}  // namespace glimmets::GlimmetPoseInspectorDrawing
