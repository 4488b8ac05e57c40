#pragma once

#include "Characters/SillyTurtles/SillyTurtleState.h"
#include "Characters/SillyTurtles/VidazAction.h"

#include <QRectF>

class QPainter;

namespace glimmets {

// What Vidaz's view shows: the model's state, action and whether its pose shows yet, facing (below 0
// faces left), the blink and the walk frame.
struct VidazPresentation {
    VidazState state = VidazState::idle;
    VidazAction action = VidazAction::tightenBolt;
    bool actionPoseVisible = false;
    double facing = 1;
    bool eyesClosed = false;
    int walkFrame = 0;

    bool operator==(const VidazPresentation&) const = default;
};

// Draws Vidaz into a rectangle of his view (widget coordinates), standing on its bottom edge.
class VidazRenderer {
public:
    virtual ~VidazRenderer() = default;
    virtual void draw(QPainter& painter, const VidazPresentation& presentation, const QRectF& rect) const = 0;

    // Mirrors the painter about the rectangle's vertical centre line when facing is below 0.
    static void mirrorForFacing(QPainter& painter, double facing, const QRectF& rect);
};

}  // namespace glimmets
