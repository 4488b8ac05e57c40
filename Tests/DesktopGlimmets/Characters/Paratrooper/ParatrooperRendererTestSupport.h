#pragma once

#include "Characters/Paratrooper/ParatrooperRenderer.h"

#include <QColor>
#include <QImage>
#include <QPainter>

namespace glimmets::paratroopertest {

// Renders one state into a transparent image of the given size.
inline QImage render(const ParatrooperRenderer& renderer, ParatrooperState state, double progress, int width,
                     int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(&painter, state, progress, QRectF(0, 0, width, height));
    painter.end();
    return image;
}

// The colour of the pixel whose bottom-left corner is (x, y) points from the image's bottom-left.
inline QColor pixelFromBottomLeft(const QImage& image, int x, int y) {
    return image.pixelColor(x, image.height() - 1 - y);
}

inline int opaquePixelCount(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return count;
}

}  // namespace glimmets::paratroopertest
