#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QSize>

namespace glimmets::rendertest {

// What a renderer with `draw(painter, presentation, rect)` paints on a transparent canvas of the size.
template <class Renderer, class Presentation>
QImage render(const Renderer& renderer, const Presentation& presentation, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, presentation, QRectF(0, 0, size.width(), size.height()));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The box of the pixels of one colour; empty when there is none.
inline QRect boxOf(const QImage& image, QColor colour) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour.rgba()) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The box of the pixels that are not fully transparent; empty when there is none.
inline QRect paintedBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

}  // namespace glimmets::rendertest
