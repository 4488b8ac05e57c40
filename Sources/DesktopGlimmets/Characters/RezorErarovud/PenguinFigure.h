#pragma once

#include "Runtime/Rendering/FacingMirror.h"

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace glimmets {

// The penguins' vector figure while their sprites are missing: an oval body inset in the panel and the
// parts on it. Heights are measured up from the body's bottom edge (the painter is y down); the beak
// and the eyes are placed from the body's middle height.
class PenguinFigure {
public:
    // Saves the painter (restored when this goes), smooths, fills without a pen and mirrors for a
    // left-facing penguin; then rocks it by `tilt` radians (counter-clockwise on screen for a positive
    // angle) and squashes it by `squash`, both about the feet.
    PenguinFigure(QPainter& painter, const QRectF& rect, double facing, double tilt, double squash, double insetX,
                  double insetY);

    const QRectF& body() const { return body_; }
    double midX() const { return body_.center().x(); }
    double midY() const { return body_.height() / 2; }
    QRectF at(double x, double up, double width, double height) const {
        return QRectF(x, body_.bottom() - up - height, width, height);
    }

    void fillBody(const QColor& colour);
    // 0.56 of the body's width, 0.55 of its height, centred.
    void fillBelly(const QColor& colour, double up);
    void fillBeak(const QColor& colour, double aboveMiddle, double width, double height);
    // Two round eyes `reach` out from the middle on either side.
    void fillEyes(const QColor& colour, double aboveMiddle, double reach, double size);
    // Two rounded bars across the eyes (the shades, or eyes drawn as bars).
    void fillEyeBars(const QColor& colour);
    // Shut eyes: two strokes from 6 to `reach` out from the middle; the pen goes again after.
    void strokeShutEyes(const QColor& colour, double aboveMiddle, double reach);

private:
    QPainter& painter_;
    FacingMirror::FigureFrame frame_;
    QRectF body_;
};

}  // namespace glimmets
