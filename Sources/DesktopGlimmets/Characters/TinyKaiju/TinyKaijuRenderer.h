#pragma once

#include "Characters/TinyKaiju/TinyKaijuWalkerModel.h"

#include <QRectF>

class QPainter;

namespace glimmets {

// What a tiny kaiju view draws; compared field by field so that only visible changes repaint.
struct TinyKaijuPresentation {
    TinyKaijuState state = TinyKaijuState::idle;
    double facing = 1;
    bool eyesClosed = false;
    int walkFrame = 0;
    int action = 0;  // the member's case index
    int actionFrame = 0;

    bool operator==(const TinyKaijuPresentation&) const = default;
};

// Draws one presentation into `rect` (widget coordinates). Renderers leave the painter as they found
// it; nothing is drawn on an inactive painter.
class TinyKaijuRenderer {
public:
    virtual ~TinyKaijuRenderer() = default;
    virtual void draw(QPainter& painter, const TinyKaijuPresentation& presentation, const QRectF& rect) const = 0;

    // Mirrors the painter about the rectangle's mid x for a left-facing kaiju.
    static void mirrorForFacing(QPainter& painter, double facing, const QRectF& rect);
};

// The members' renderer protocols are the shared one.
using VodizadaRenderer = TinyKaijuRenderer;
using ZidavivudeRenderer = TinyKaijuRenderer;
using ZozizaviroRenderer = TinyKaijuRenderer;
using VaziverRenderer = TinyKaijuRenderer;
using RareduzudeRenderer = TinyKaijuRenderer;

}  // namespace glimmets
