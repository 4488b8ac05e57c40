#include "ZevirizPlaneJoyrideFlyby.h"

#include "Runtime/Rendering/PixelArt.h"

#include <QPainter>

#include <algorithm>

namespace glimmets::ZevirizPlaneJoyrideFlyby {

QColor placeholderBodyColour() {
    QColor red(255, 59, 48);
    red.setAlphaF(0.85f);
    return red;
}

QColor placeholderDiscColour() { return QColor(0, 0, 0); }

void drawPlaceholder(QPainter& painter, const QRectF& r) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(placeholderBodyColour());
    painter.drawRoundedRect(r.adjusted(8, 40, -8, -40), 12, 12);
    // A 36-point disc reaching from 10 points below the middle line upward.
    painter.setBrush(placeholderDiscColour());
    painter.drawEllipse(QRectF(r.left() + 20, r.center().y() - 26, 36, 36));
    painter.restore();
}

void draw(QPainter& painter, const QRectF& r, const ReadyImage& readyImage) {
    const PixelArtImageRef image = readyImage ? readyImage(planeStem) : nullptr;
    if (!image) {
        drawPlaceholder(painter, r);
        return;
    }
    QRectF target = r;
    if (image->width() > 0 && image->height() > 0 && r.width() > 0 && r.height() > 0) {
        const double s = std::min(r.height() / image->height(), r.width() / image->width());
        const double w = image->width() * s;
        const double h = image->height() * s;
        target = QRectF(r.left() + (r.width() - w) / 2, r.bottom() - h, w, h);
    }
    PixelArt::drawFilling(painter, image->bitmap(), target);
}

std::unique_ptr<EdgeExitJoyrideFlyby> make(ReadyImage readyImage) {
    if (!readyImage) readyImage = [](const std::string& stem) { return PixelArt::readyImage(stem); };
    return std::make_unique<EdgeExitJoyrideFlyby>(
        parameters, [readyImage](QPainter& painter, const QRectF& design) { draw(painter, design, readyImage); });
}

}  // namespace glimmets::ZevirizPlaneJoyrideFlyby
