/*
 * Draws Vidaz as fixed vector shapes. `draw` mirrors for facing and calls `drawUnmirrored`, which
 * the pixel-art renderer also calls after its own mirroring. `drawUnmirrored` flips the painter so
 * y grows upward, squashes it by state about the bottom edge, and draws shell, belly, wrench and
 * toolbox in a body box inset 18 by 10. It then adds an action cue when the pose shows, and
 * finally the eyes. The colours come from static getters, so the cue helper and callers read the
 * same values.
 */
#include "PlaceholderVidazRenderer.h"

#include <QPainter>

namespace glimmets {

namespace {

// Components are in 0–1, and alpha defaults to opaque.
QColor rgb(double r, double g, double b, double a = 1) { return QColor::fromRgbF(float(r), float(g), float(b), float(a)); }

// The shapes are laid out with y growing upward from the rectangle's bottom edge: the painter is
// flipped so that `rect.top()` is the bottom of what shows.
void flipUpward(QPainter& painter, const QRectF& rect) {
    // Maps y to top + bottom − y, so `rect.top()` lands on the on-screen bottom.
    painter.translate(0, rect.top() + rect.bottom());
    painter.scale(1, -1);
}

// Cues are placed on the whole rectangle; in the upward frame `r.bottom() - 17` is near the
// on-screen top, where the bulb floats.
void drawCue(QPainter& painter, VidazAction action, const QRectF& r) {
    using A = VidazAction;
    painter.setPen(Qt::NoPen);
    switch (action) {
    case A::oopsWrenchSlips:
    case A::startledSparks:
    case A::frustratedBolt:
        painter.setBrush(PlaceholderVidazRenderer::sparkColour());
        painter.drawEllipse(QRectF(r.right() - 24, r.center().y() + 8, 12, 12));
        return;
    case A::thinking:
    case A::idea:
    case A::checkList:
        painter.setBrush(PlaceholderVidazRenderer::bulbColour());
        painter.drawEllipse(QRectF(r.center().x() - 5, r.bottom() - 17, 10, 10));
        return;
    // Every action not listed above gets the grey tool bar.
    default:
        painter.setBrush(PlaceholderVidazRenderer::toolColour());
        painter.drawRoundedRect(QRectF(r.right() - 28, r.center().y() - 4, 16, 8), 2, 2);
        return;
    }
}

}  // namespace

QColor PlaceholderVidazRenderer::shellColour() { return rgb(0.42, 0.78, 0.28); }
QColor PlaceholderVidazRenderer::bellyColour() { return rgb(0.93, 0.86, 0.55); }
QColor PlaceholderVidazRenderer::wrenchColour() { return rgb(0.55, 0.55, 0.58); }
QColor PlaceholderVidazRenderer::toolboxColour() { return rgb(0.55, 0.35, 0.18); }
QColor PlaceholderVidazRenderer::sparkColour() { return rgb(0.95, 0.55, 0.12, 0.95); }
QColor PlaceholderVidazRenderer::bulbColour() { return rgb(0.96, 0.82, 0.24, 0.9); }
QColor PlaceholderVidazRenderer::toolColour() { return rgb(0.55, 0.55, 0.58, 0.95); }

// Landing squashes most: 0.75 of a 120-tall rectangle leaves 90, on the same bottom edge.
double PlaceholderVidazRenderer::squash(VidazState state) {
    switch (state) {
    case VidazState::grabbed: return 0.88;
    case VidazState::flying: return 0.92;
    case VidazState::landing: return 0.75;
    case VidazState::idle:
    case VidazState::walking:
    case VidazState::action: return 1;
    }
    // Reached only for a value outside the listed states.
    return 1;
}

void PlaceholderVidazRenderer::draw(QPainter& painter, const VidazPresentation& presentation, const QRectF& rect) const {
    if (!painter.isActive()) return;
    painter.save();
    mirrorForFacing(painter, presentation.facing, rect);
    drawUnmirrored(painter, presentation, rect);
    painter.restore();
}

void PlaceholderVidazRenderer::drawUnmirrored(QPainter& painter, const VidazPresentation& presentation,
                                              const QRectF& rect) {
    if (!painter.isActive()) return;
    painter.save();
    // Set inside this save, so the pixel-art caller's render hints come back on restore.
    painter.setRenderHint(QPainter::Antialiasing, true);
    flipUpward(painter, rect);
    // Upward now: rect.top() is the bottom edge, which the squash keeps in place.
    const double squash = PlaceholderVidazRenderer::squash(presentation.state);
    // Translate, scale, translate back: the squash pivots on `rect.top()`, the bottom edge in the
    // upward frame.
    painter.translate(0, rect.top());
    painter.scale(1, squash);
    painter.translate(0, -rect.top());

    const QRectF& r = rect;
    // A 100×80 rectangle gives a 64×60 body box.
    const QRectF d = r.adjusted(18, 10, -18, -10);
    const double midX = d.center().x();
    const double midY = d.center().y();
    painter.setPen(Qt::NoPen);
    painter.setBrush(shellColour());
    painter.drawEllipse(d);
    painter.setBrush(bellyColour());
    // `d.top() + 6` is near the on-screen bottom of the shell, where the belly sits.
    painter.drawEllipse(QRectF(midX - 10, d.top() + 6, 20, 16));
    painter.setBrush(wrenchColour());
    painter.drawRoundedRect(QRectF(d.left() + 2, midY - 2, 18, 8), 2, 2);
    painter.setBrush(toolboxColour());
    painter.drawRoundedRect(QRectF(d.right() - 22, d.top() + 18, 16, 20), 2, 2);

    // No cue during the lead-in, while the pose is hidden.
    if (presentation.state == VidazState::action && presentation.actionPoseVisible) drawCue(painter, presentation.action, r);

    if (presentation.eyesClosed) {
        painter.setPen(QPen(QColor(Qt::black), 2));
        painter.drawLine(QPointF(midX - 14, midY + 10), QPointF(midX - 6, midY + 10));
        painter.drawLine(QPointF(midX + 6, midY + 10), QPointF(midX + 14, midY + 10));
    } else {
        painter.setBrush(QColor(Qt::white));
        painter.drawEllipse(QRectF(midX - 16, midY + 6, 10, 10));
        painter.drawEllipse(QRectF(midX + 6, midY + 6, 10, 10));
        painter.setBrush(QColor(Qt::black));
        painter.drawEllipse(QRectF(midX - 13, midY + 9, 4, 4));
        painter.drawEllipse(QRectF(midX + 9, midY + 9, 4, 4));
    }
    painter.restore();
}

}  // namespace glimmets
