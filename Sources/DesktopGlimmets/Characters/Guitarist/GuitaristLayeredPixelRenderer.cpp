/*
 * Draws the Guitarist from its production pose images. Each frame, `choose` projects the
 * continuity only while an idle Guitarist performs (and resets it otherwise), resolves the pose
 * against the live art, and derives a tilt from the head phase and body motion. `draw` then
 * fetches the image, falls back to the base pose and then to the foundation figure, and mirrors
 * the drawing when the Guitarist faces left. `drawLayer` places each layer bottom-centred, applies
 * the registration shift and rotates it. `continuity_` carries state from frame to frame, so every
 * frame must pass through `draw` or `choose`.
 */
#include "Characters/Guitarist/GuitaristLayeredPixelRenderer.h"

#include "Characters/Guitarist/GuitaristProductionArt.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glimmets {

namespace {

namespace Art = GuitaristProductionArt;

constexpr const char* baseStem = "guitarist-base";

// The default image source: a null image while the stem is not ready.
QImage storeImage(const std::string& stem) {
    const PixelArtImageRef ready = PixelArt::readyImage(stem);
    return ready ? ready->bitmap() : QImage();
}

// These poses are drawn at 0.8 of the normal scale.
bool isAirborneStem(const std::string& stem) {
    return stem == "guitarist-grabbed" || stem == "guitarist-grabbed-alt" || stem == "guitarist-flying" ||
           stem == "guitarist-landing";
}

// Multiplies the tilt amplitude; with no accent it leaves the amplitude unchanged.
double accentFactor(const std::optional<VisualPerformanceAccent>& accent) {
    if (!accent) return 1;
    switch (*accent) {
    case VisualPerformanceAccent::light: return 1.05;
    case VisualPerformanceAccent::medium: return 1.12;
    case VisualPerformanceAccent::strong: return 1.2;
    }
    return 1;
}

// A fixed tilt in degrees added on top of the head sway.
double leanDegrees(VisualPerformanceBodyMotion motion) {
    switch (motion) {
    case VisualPerformanceBodyMotion::lean: return -0.8;
    case VisualPerformanceBodyMotion::brace: return 0.7;
    case VisualPerformanceBodyMotion::neutral:
    case VisualPerformanceBodyMotion::recover: break;
    }
    return 0;
}

bool performingIdle(const GuitaristPresentationState& presentation) {
    return presentation.state == GuitaristState::idle &&
           presentation.sessionPhase == VisualPerformanceSessionPhase::active;
}

}  // namespace

GuitaristLayeredPixelRenderer::GuitaristLayeredPixelRenderer(FoundationGuitaristRenderer fallback, ReadyImage readyImage)
    : fallback_(fallback), readyImage_(readyImage ? std::move(readyImage) : ReadyImage(&storeImage)) {}

std::optional<double> GuitaristLayeredPixelRenderer::lightOpacity(GuitaristStringLightPreference preference) {
    const double fraction = overlayFraction(preference);
    // Zero, negative and NaN fractions all mean no light layer.
    if (!(fraction > 0)) return std::nullopt;
    return fraction;
}

QRectF GuitaristLayeredPixelRenderer::placement(const std::string& stem, QSizeF imageSize, const QRectF& rect) {
    // The image first scales by height alone, then narrows if its widest reach from the centre
    // would cross the panel's side margin.
    double scale = rect.height() / Art::canvasHeight;
    if (isAirborneStem(stem)) scale *= 0.8;
    if (const auto bounds = Art::opaqueBounds(stem)) {
        const double x0 = Art::poseRegistrationOffset(stem).x;
        // The reach is the farther opaque extent from the canvas centre after the registration
        // shift, in canvas units, and never below 0.
        const double reach = std::max({Art::canvasCentreX - (bounds->minX + x0), bounds->maxX + x0 - Art::canvasCentreX, 0.0});
        // With a 6 px margin, a 100 px wide rectangle gives a half-width of 44; a reach of 50 then
        // caps the scale at 0.88.
        const double halfWidth = std::max(rect.width() * 0.5 - 6, 1.0);
        if (reach > 0) scale = std::min(scale, halfWidth / reach);
    }
    const double width = imageSize.width() * scale;
    const double height = imageSize.height() * scale;
    return {rect.center().x() - width / 2, rect.bottom() - height, width, height};
}

std::optional<GuitaristLayeredPixelRenderer::Choice> GuitaristLayeredPixelRenderer::choose(
    const GuitaristPresentationState& presentation) {
    // Resetting here means a performance starts fresh once the art returns.
    if (!Art::isAvailable()) {
        continuity_.reset();
        return std::nullopt;
    }
    // The neutral snapshot drives the pose whenever no performance is running.
    GuitaristChoreographySnapshot snapshot = GuitaristChoreographySnapshot::neutral(false);
    if (performingIdle(presentation)) {
        snapshot = continuity_.project(presentation.position, presentation.strumming, presentation.fretPosition,
                                       presentation.headMotion, presentation.reducedMotion);
    } else {
        continuity_.reset();
    }
    Choice choice;
    choice.resolved =
        GuitaristChoreographyResolver::resolve(presentation, snapshot, GuitaristChoreographyResolver::ArtAvailability::live());
    // Tilt applies only during an active idle performance with a positive amplitude.
    if (performingIdle(presentation) && presentation.motionAmplitudeScale > 0) {
        // With a head amplitude scale of 1, a motion scale of 1 and a strong accent, the amplitude
        // is 4 × 1.2 = 4.8°. At head phase 0.25 the sine is 1, and a lean adds -0.8°, giving 4.0°.
        const double amplitude =
            snapshot.headAmplitudeScale * 4 * presentation.motionAmplitudeScale * accentFactor(presentation.accent);
        const double degrees = std::sin(2 * std::numbers::pi * snapshot.headPhase) * amplitude +
                               leanDegrees(presentation.bodyMotion);
        choice.angleRadians = degrees * std::numbers::pi / 180;
    }
    return choice;
}

void GuitaristLayeredPixelRenderer::drawLayer(QPainter& painter, const std::string& stem, const QImage& image,
                                              const QRectF& rect, DesktopPoint canvasOffset, double angleRadians,
                                              double opacity) {
    QRectF placed = placement(stem, image.size(), rect);
    // `k` is device pixels per canvas unit, taken from the placed height.
    const double k = placed.height() / Art::canvasHeight;
    const DesktopPoint registration = Art::poseRegistrationOffset(stem);
    // Offsets are measured y up; the painter's y runs down.
    placed.translate((registration.x + canvasOffset.x) * k, -(registration.y + canvasOffset.y) * k);
    painter.save();
    if (angleRadians != 0) {
        // The pivot sits 12% of the placed height above its bottom edge, so the figure tilts near
        // its feet rather than at its centre.
        const QPointF pivot(placed.center().x(), placed.bottom() - 0.12 * placed.height());
        painter.translate(pivot);
        // QPainter rotates clockwise on a y-down surface, so the angle is negated to make a
        // positive angle turn counter-clockwise.
        painter.rotate(-angleRadians * 180 / std::numbers::pi);
        painter.translate(-pivot);
    }
    painter.setOpacity(opacity);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(placed, image);
    painter.restore();
}

void GuitaristLayeredPixelRenderer::draw(QPainter& painter, const GuitaristPresentationState& presentation,
                                         const QRectF& rect) {
    // An inactive painter draws nothing, and the continuity resets so the next drawn frame starts
    // fresh.
    if (!painter.isActive()) {
        continuity_.reset();
        return;
    }
    const std::optional<Choice> choice = choose(presentation);
    if (!choice) {
        fallback_.draw(painter, presentation, rect);
        return;
    }
    // A pose not decoded yet shows the base pose, or the figure, instead of an empty panel.
    std::string poseStem(choice->resolved.poseStem);
    QImage pose = readyImage_(poseStem);
    // The base pose stands in when the chosen pose is not decoded yet; if the base is missing too,
    // the foundation figure is drawn.
    if (pose.isNull() && poseStem != baseStem) {
        poseStem = baseStem;
        pose = readyImage_(poseStem);
    }
    if (pose.isNull()) {
        fallback_.draw(painter, presentation, rect);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The mirror is applied before both layers so they flip together.
    if (presentation.facing < 0) {
        painter.translate(rect.center().x(), 0);
        painter.scale(-1, 1);
        painter.translate(-rect.center().x(), 0);
    }
    drawLayer(painter, poseStem, pose, rect, {0, 0}, choice->angleRadians, 1);
    if (choice->resolved.lightStem) {
        const std::string lightStem(*choice->resolved.lightStem);
        const std::optional<double> opacity = lightOpacity(presentation.stringLightPreference);
        // The light image is fetched only when the layer has an opacity.
        const QImage light = opacity ? readyImage_(lightStem) : QImage();
        if (!light.isNull()) {
            // The light layer shares the pose's angle so it stays aligned with it.
            drawLayer(painter, lightStem, light, rect, choice->resolved.lightCanvasOffset, choice->angleRadians, *opacity);
        }
    }
    painter.restore();
}

}  // namespace glimmets
