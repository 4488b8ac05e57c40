#pragma once

#include "Characters/SillyTurtles/SillyTurtleActionRow.h"
#include "Characters/SillyTurtles/SillyTurtleState.h"

#include <QRectF>

#include <string>

class QPainter;

namespace glimmets {

// A turtle's action as its view draws it: the index into its action table. Any turtle's action
// enumeration converts to it, so a presentation reads and compares in that turtle's own terms.
struct SillyTurtleShownAction {
    int index = 0;

    constexpr SillyTurtleShownAction() = default;
    constexpr explicit SillyTurtleShownAction(int actionIndex) : index(actionIndex) {}
    template <SillyTurtleActionEnum Action>
    constexpr SillyTurtleShownAction(Action action) : index(static_cast<int>(action)) {}

    bool operator==(const SillyTurtleShownAction&) const = default;
};

// What a turtle's view shows: the model's state, action and whether its pose shows yet, facing
// (below 0 faces left), the blink and the walk frame; for the turtles that have them, the frame within
// the action, how far a beam has lifted him, whether his thought shows, and the body frame his model names.
struct SillyTurtlePresentation {
    SillyTurtleState state = SillyTurtleState::idle;
    SillyTurtleShownAction action = {};
    bool actionPoseVisible = false;
    double facing = 1;
    bool eyesClosed = false;
    int walkFrame = 0;
    int actionFrame = 0;
    double ufoLiftProgress = 0;
    bool ufoThoughtVisible = false;
    std::string bodyAssetStem = {};

    bool operator==(const SillyTurtlePresentation&) const = default;
};

// Draws a turtle into a rectangle of its view (widget coordinates), standing on its bottom edge. A
// renderer saves and restores the painter, so it leaves no state behind.
class SillyTurtleRenderer {
public:
    virtual ~SillyTurtleRenderer() = default;
    virtual void draw(QPainter& painter, const SillyTurtlePresentation& presentation, const QRectF& rect) const = 0;

    // Mirrors the painter about the rectangle's vertical centre line when facing is below 0 (0 is not).
    static void mirrorForFacing(QPainter& painter, double facing, const QRectF& rect);
};

}  // namespace glimmets
