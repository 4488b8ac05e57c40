#include "VuziSoapboxJoyrideFlyby.h"

#include "Runtime/Rendering/PixelArt.h"

#include <QPainter>

#include <algorithm>

namespace glimmets::VuziSoapboxJoyrideFlyby {

QColor placeholderBodyColour() {
    QColor brown(162, 132, 94);
    brown.setAlphaF(0.9f);
    return brown;
}

QColor placeholderWheelColour() { return QColor(255, 59, 48); }

void drawPlaceholder(QPainter& painter, const QRectF& r) {
    painter.save();
    painter.setPen(Qt::NoPen);
    // The body spans the width less 12 points a side and stands over the wheels' axles.
    painter.setBrush(placeholderBodyColour());
    painter.drawRoundedRect(QRectF(r.left() + 12, r.top() + 0.3 * r.height(), r.width() - 24, 0.45 * r.height()), 10,
                            10);
    // 28-point wheels whose lower edges sit 20 points above the bottom.
    painter.setBrush(placeholderWheelColour());
    const double wheelTop = r.bottom() - 20 - 28;
    painter.drawEllipse(QRectF(r.left() + 24, wheelTop, 28, 28));
    painter.drawEllipse(QRectF(r.right() - 52, wheelTop, 28, 28));
    painter.restore();
}

void draw(QPainter& painter, const QRectF& design, int frameIndex, const ReadyImage& readyImage) {
    const std::string& stem = frameStems[static_cast<std::size_t>(std::clamp(frameIndex, 0, 2))];
    if (const PixelArtImageRef image = readyImage ? readyImage(stem) : nullptr) {
        PixelArt::drawFilling(painter, image->bitmap(), design);
        return;
    }
    drawPlaceholder(painter, design);
}

std::unique_ptr<EdgeExitJoyrideFlyby> make(ReadyImage readyImage) {
    if (!readyImage) readyImage = [](const std::string& stem) { return PixelArt::readyImage(stem); };
    // The wheel cycle has no frame rate: the first frame stays.
    return std::make_unique<EdgeExitJoyrideFlyby>(
        parameters, [readyImage](QPainter& painter, const QRectF& design) { draw(painter, design, 0, readyImage); });
}

}  // namespace glimmets::VuziSoapboxJoyrideFlyby
