#pragma once

#include "Characters/Walker/WalkerModel.h"

#include <QRectF>

class QPainter;

namespace glimmets {

// What a walker's view shows: a change of any field is one repaint.
struct WalkerPresentation {
    WalkerState state = WalkerState::idle;
    double facing = 1;  // +1 right, -1 left
    bool eyesClosed = false;
    int walkFrame = 0;
    bool sipping = false;  // the click sip of a walker that has one
    bool posing = false;   // the posed reaction (a boast) of a walker that has one, at poseFrame
    int poseFrame = 0;

    bool operator==(const WalkerPresentation&) const = default;
};

// Draws one walker's figure into a view's bounds (Qt coordinates, y down), standing on the bottom edge.
// Drawing never waits for art; an inactive painter draws nothing.
class WalkerRenderer {
public:
    virtual ~WalkerRenderer() = default;
    virtual void draw(QPainter& painter, const WalkerPresentation& presentation, const QRectF& bounds) const = 0;
};

// A placeholder figure: drawn in y-up coordinates of the rectangle R = (0, 0, width, height), its origin
// in the bottom-left corner, and mirrored about R's vertical centre line when its facing asks for it.
class WalkerPlaceholderRenderer : public WalkerRenderer {
public:
    void draw(QPainter& painter, const WalkerPresentation& presentation, const QRectF& bounds) const final;

protected:
    // Whether the figure is mirrored for a facing (the shapes are laid out for one way).
    virtual bool mirrors(double facing) const = 0;
    // Paints the figure; the painter maps R's y-up coordinates.
    virtual void paintFigure(QPainter& painter, const WalkerPresentation& presentation, const QRectF& r) const = 0;
};

}  // namespace glimmets
