#pragma once

#include "TinyKaijuRenderer.h"

#include <QColor>

namespace glimmets {

// A kaiju drawn as one filled shape in its colour, for when its art is missing or not decoded yet:
// the shape is the rectangle inset by shares of its width (each side) and height (top and bottom).
// State, frames and action do not matter; a left-facing kaiju is mirrored.
class TinyKaijuPlaceholderRenderer : public TinyKaijuRenderer {
public:
    enum class Shape { oval, roundedRectangle };
    struct Figure {
        Shape shape = Shape::oval;
        double widthInset = 0;   // share of the width, each side
        double heightInset = 0;  // share of the height, top and bottom
        double cornerRadius = 0;
        QColor colour;
    };

    explicit TinyKaijuPlaceholderRenderer(Figure figure) : figure_(figure) {}

    void draw(QPainter& painter, const TinyKaijuPresentation& presentation, const QRectF& rect) const override;

    const Figure& figure() const { return figure_; }
    QRectF bodyRect(const QRectF& rect) const;

protected:
    // Drawn after the body, in the same (mirrored) painter.
    virtual void drawDetails(QPainter&, const QRectF& /*body*/, const QRectF& /*rect*/,
                             const TinyKaijuPresentation&) const {}

private:
    Figure figure_;
};

}  // namespace glimmets
