#pragma once

#include "ZuzoroRozavRenderer.h"

#include <QColor>

namespace glimmets {

// The creature drawn from a few filled shapes, for when its sprites are not installed: a rounded
// body, a sash, a hat and two eyes that close for a blink. Species differ only in their colours.
class ZuzoroRozavPlaceholderRenderer : public ZuzoroRozavRenderer {
public:
    struct Palette {
        QColor body;
        QColor sash;
        QColor hat;
    };

    explicit ZuzoroRozavPlaceholderRenderer(Palette palette) : palette_(palette) {}

    void draw(QPainter& painter, const ZuzoroRozavPresentation& presentation, const QRectF& rect) const override;

private:
    Palette palette_;
};

}  // namespace glimmets
