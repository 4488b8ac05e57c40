#pragma once

#include "Characters/ZuzoroRozav/ZuzoroRozavModel.h"
#include "Sensing/WindowPeek/WindowPeekPlacement.h"

#include <QRectF>

#include <optional>

class QPainter;

namespace glimmets {

// What a Zuzoro Rozav view draws; compared field by field so that only visible changes repaint.
struct ZuzoroRozavPresentation {
    ZuzoroRozavState state = ZuzoroRozavState::idle;
    double facing = 1;
    bool eyesClosed = false;
    int walkFrame = 0;
    int action = 0;  // the species' beat index
    int actionFrame = 1;
    int grabbedFrame = 0;  // the dangling frame while held
    // The peek pose of a member that peeks over windows; none while it does not.
    std::optional<WindowPeekPose> windowPeek = std::nullopt;

    bool operator==(const ZuzoroRozavPresentation&) const = default;
};

// Draws one presentation into `rect` (widget coordinates). Renderers leave the painter as they found it.
class ZuzoroRozavRenderer {
public:
    virtual ~ZuzoroRozavRenderer() = default;
    virtual void draw(QPainter& painter, const ZuzoroRozavPresentation& presentation, const QRectF& rect) const = 0;

    // Mirrors the painter about the rectangle's mid x for a left-facing creature.
    static void mirrorForFacing(QPainter& painter, double facing, const QRectF& rect);
};

}  // namespace glimmets
