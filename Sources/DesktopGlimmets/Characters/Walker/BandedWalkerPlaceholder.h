#pragma once

#include "Characters/Walker/WalkerRenderer.h"

#include <QColor>

namespace glimmets {

// The barbarians' placeholder figure: a rounded body, a lighter band across the head and two small white
// eyes (none while shut), laid out facing right; each member brings its row of measures and colours.
struct BandedWalkerFigure {
    double bodyInsetX = 0;  // from each side of the bounds
    double bodyInsetY = 0;  // from the top and the bottom
    double bodyRadius = 0;
    double bandInsetX = 0;      // from each side of the body
    double bandBottomBelowTop = 0;  // the band's bottom edge below the body's top
    double bandHeight = 0;
    double bandRadius = 0;
    double eyesBelowTop = 0;    // the eyes' bottoms below the body's top
    QColor body;
    QColor band;
};

class BandedWalkerPlaceholderRenderer : public WalkerPlaceholderRenderer {
public:
    explicit BandedWalkerPlaceholderRenderer(BandedWalkerFigure figure) : figure_(std::move(figure)) {}
    const BandedWalkerFigure& figure() const { return figure_; }

protected:
    bool mirrors(double facing) const override { return facing < 0; }
    void paintFigure(QPainter& painter, const WalkerPresentation& presentation, const QRectF& r) const override;

private:
    BandedWalkerFigure figure_;
};

}  // namespace glimmets
