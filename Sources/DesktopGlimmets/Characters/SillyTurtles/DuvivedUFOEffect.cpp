/*
 * Draws and places the overlay for Duvived's tractor beam. Each time his host syncs its view or
 * writes a frame, DuvivedUFOEffectCompanion::sync reads the host's model and decides whether the
 * beam is active. It then calls DuvivedUFOEffect::sync, which either dismisses the overlay or
 * passes the progress to the view and shows the panel above his. The view clamps that progress and
 * repaints: first the outer beam, then the inner beam, then the saucer, as a sprite or as vector
 * ovals. DuvivedUFOEffectLayout supplies the geometry in y-up coordinates, and the helpers here
 * flip it into the painter's y-down space.
 */
#include "DuvivedUFOEffect.h"

#include "Characters/SillyTurtles/DuvivedModel.h"
#include "Characters/SillyTurtles/DuvivedUFOEffectLayout.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// A y-up rectangle of the view's bounds in the painter's y-down coordinates.
QRectF painterRect(const DesktopRect& rect, double height) {
    // Example: a view 100 high and a rect with y 10 and height 20 give a painter top of 100 − 10 −
    // 20 = 70.
    return {rect.x, height - rect.y - rect.height, rect.width, rect.height};
}

QColor colour(const DuvivedUFOEffectLayout::Colour& c) { return QColor::fromRgbF(c.red, c.green, c.blue, c.alpha); }

void fillQuad(QPainter& painter, const DuvivedUFOEffectLayout::Quad& quad, const QColor& fill, double height) {
    QPainterPath path;
    // Each corner's y is flipped on its own (y' = height − y); the x values pass through
    // unchanged.
    path.moveTo(quad[0].x, height - quad[0].y);
    for (int i = 1; i < 4; ++i) path.lineTo(quad[i].x, height - quad[i].y);
    path.closeSubpath();
    painter.fillPath(path, fill);
}

void fillOval(QPainter& painter, const DesktopRect& rect, const QColor& fill, double height) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(painterRect(rect, height));
}

}  // namespace

void DuvivedUFOEffectView::setProgress(double progress) {
    // NaN becomes 0 and out-of-range values are pinned, so 1.3 becomes 1.0. An unchanged value
    // skips the repaint.
    const double clamped = std::isnan(progress) ? 0.0 : std::clamp(progress, 0.0, 1.0);
    if (clamped == progress_) return;
    progress_ = clamped;
    update();
}

void DuvivedUFOEffectView::paintEvent(QPaintEvent*) {
    // The paint is counted before any early exit, so invisible frames are counted as well.
    countPaint();
    const double alpha = DuvivedUFOEffectLayout::opacity(progress_);
    // At zero opacity nothing is drawn and no painter is made.
    if (alpha <= 0) return;
    QPainter painter(this);
    if (!painter.isActive()) return;
    // Both hints are off so the beam edges and the scaled sprite keep hard pixel edges.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const double h = height();
    const DesktopRect bounds{0, 0, static_cast<double>(width()), h};
    const DesktopRect saucer = DuvivedUFOEffectLayout::saucerRect(bounds, progress_);
    // The order sets the stacking: the outer beam first, the inner beam over it, and the saucer
    // last, on top of both.
    fillQuad(painter, DuvivedUFOEffectLayout::outerBeam(bounds, saucer),
             colour(DuvivedUFOEffectLayout::outerBeamColour(alpha)), h);
    fillQuad(painter, DuvivedUFOEffectLayout::innerBeam(bounds, saucer),
             colour(DuvivedUFOEffectLayout::innerBeamColour(alpha)), h);
    // A null reference, whether fallback-only mode is forced or no image is ready, selects the
    // vector saucer below.
    PixelArtImageRef sprite = useFallbackOnly() ? nullptr : PixelArt::readyImage(saucerStem);
    if (sprite) {
        // Painter opacity carries the fade onto the bitmap and is reset to 1 straight after.
        painter.setOpacity(alpha);
        PixelArt::drawFilling(painter, sprite->bitmap(), painterRect(DuvivedUFOEffectLayout::spriteRect(saucer), h));
        painter.setOpacity(1);
        return;
    }
    // Hull, then dome, then light, with each oval painted over the one before it.
    const auto fallback = DuvivedUFOEffectLayout::fallbackSaucer(saucer, alpha);
    fillOval(painter, fallback.hull, colour(fallback.hullColour), h);
    fillOval(painter, fallback.dome, colour(fallback.domeColour), h);
    fillOval(painter, fallback.light, colour(fallback.lightColour), h);
}

DuvivedUFOEffect::DuvivedUFOEffect(const GlimmetScreenSource& screens, GlimmetOverlayResources& resources)
    : SillyTurtleEffectOverlay(screens, resources, DuvivedUFOEffectLayout::panelSize, new DuvivedUFOEffectView) {}

// Dismissing here gives the lease back before the overlay goes away.
DuvivedUFOEffect::~DuvivedUFOEffect() { dismiss(); }

void DuvivedUFOEffect::sync(bool active, double progress, const DesktopRect& parentFrame, GlimmetPanel& parent) {
    // An inactive beam or a hidden parent dismisses the overlay.
    if (!active || !parent.isPanelVisible()) return dismiss();
    // Without the runtime's admission the overlay stays hidden.
    if (!admitted()) return;
    // The layout's screenless frame is passed in for when no screen's visible frame is available.
    const DesktopRect visible = visibleFrame(parentFrame, DuvivedUFOEffectLayout::screenlessVisibleFrame(parentFrame));
    // Progress is set before the panel is placed and shown.
    view().setProgress(progress);
    panel().showAbove(DuvivedUFOEffectLayout::panelFrame(parentFrame, visible), parent);
}

void DuvivedUFOEffect::dismiss() {
    // Resetting progress to 0 means a later appearance starts from zero rather than from the last
    // progress drawn.
    withdraw();
    view().setProgress(0);
}

void DuvivedUFOEffectCompanion::sync(GlimmetWindowController& host) {
    const auto* duvived = dynamic_cast<const DuvivedModel*>(&host.behavior());
    // A host showing any other model dismisses the saucer.
    if (!duvived) return effect_.dismiss();
    // The beam counts as active only while the panel is visible, presentation is not suppressed,
    // and the model is acting with the tractor beam.
    const bool active = host.isPanelVisible() && !host.isInteractionPresentationSuppressed() &&
                        duvived->state() == SillyTurtleState::action &&
                        duvived->action() == DuvivedAction::ufoTractorBeam;
    // Progress and frame are passed even when the beam is inactive, and in that case the effect
    // dismisses.
    effect_.sync(active, duvived->actionProgress(), host.panelFrame(), host.panel());
}

}  // namespace glimmets
