/*
 * Turns a RoosterPresentation into a sprite stem and draws it on one shared canvas, pinned at the
 * feet. The same phase-to-stem tables feed pose naming and the full stem list, so a new phase
 * needs a case in both switches.
 */
#include "Characters/Rooster/RoosterRenderer.h"

#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelExactFigureScope.h"

#include <QColor>
#include <QPainter>

#include <cstdio>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glimmets {

namespace {

// The trailing return covers an enum value outside the listed phases.
const char* dawnPose(RoosterDawnProtocolPhase phase) {
    switch (phase) {
    case RoosterDawnProtocolPhase::alert: return "dawn-protocol-alert";
    case RoosterDawnProtocolPhase::charge: return "dawn-protocol-charge";
    case RoosterDawnProtocolPhase::build: return "dawn-protocol-build";
    case RoosterDawnProtocolPhase::blast: return "dawn-protocol-blast";
    case RoosterDawnProtocolPhase::spent: return "dawn-protocol-spent";
    }
    return "dawn-protocol-alert";
}

// The hideWalk phase uses the stem "tactical-feed-bucket-hide".
const char* feedPose(RoosterFeedBucketPhase phase) {
    switch (phase) {
    case RoosterFeedBucketPhase::setup: return "tactical-feed-bucket-setup";
    case RoosterFeedBucketPhase::dunk: return "tactical-feed-bucket-dunk";
    case RoosterFeedBucketPhase::hideWalk: return "tactical-feed-bucket-hide";
    case RoosterFeedBucketPhase::flying: return "tactical-feed-bucket-flying";
    case RoosterFeedBucketPhase::landing: return "tactical-feed-bucket-landing";
    }
    return "tactical-feed-bucket-setup";
}

// Appends the frame as two digits, clamped to 0–3. For example, ("rooster-walk", 5) gives
// "rooster-walk-03" and -1 gives "rooster-walk-00".
std::string numbered(const char* stem, int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "%s-%02d", stem, std::clamp(frame, 0, 3));
    return name;
}

}  // namespace

// Idle swaps to the blink stem while the eyes are closed. Walking and running add their clamped
// frame, and each gag defers to its phase table.
std::string PixelArtRoosterRenderer::poseName(const RoosterPresentation& shown) {
    switch (shown.state) {
    case RoosterState::idle: return shown.eyesClosed ? "rooster-idle-blink" : idleStem;
    case RoosterState::walking: return numbered("rooster-walk", shown.walkFrame);
    case RoosterState::runningInPlace: return numbered("rooster-run", shown.runFrame);
    case RoosterState::dawnProtocolGag: return dawnPose(shown.dawnProtocolPhase);
    case RoosterState::feedBucketGag: return feedPose(shown.feedBucketPhase);
    case RoosterState::grabbed: return "rooster-grabbed";
    case RoosterState::flying: return "rooster-flying";
    case RoosterState::landing: return "rooster-landing";
    }
    return idleStem;
}

// Order matters: the shared canvas takes the size of the first of these that resolves, so
// "rooster-idle" sets it whenever it loads.
const std::vector<std::string>& PixelArtRoosterRenderer::canvasStems() {
    static const std::vector<std::string> stems{
        "rooster-idle",   "rooster-idle-blink", "rooster-grabbed", "rooster-flying", "rooster-landing",
        "rooster-walk-00", "rooster-walk-01",   "rooster-walk-02", "rooster-walk-03", "rooster-run-00",
        "rooster-run-01",  "rooster-run-02",    "rooster-run-03"};
    return stems;
}

const std::vector<std::string>& PixelArtRoosterRenderer::allStems() {
    // Built once: the canvas stems, then every dawn pose, then every feed-bucket pose, in the
    // order of the all-phases arrays.
    static const std::vector<std::string> stems = [] {
        std::vector<std::string> all = canvasStems();
        for (RoosterDawnProtocolPhase phase : allRoosterDawnProtocolPhases) all.emplace_back(dawnPose(phase));
        for (RoosterFeedBucketPhase phase : allRoosterFeedBucketPhases) all.emplace_back(feedPose(phase));
        return all;
    }();
    return stems;
}

QSizeF PixelArtRoosterRenderer::sharedPoseCanvas() {
    // Measured once per process. A pose that loads later never changes the canvas.
    static const QSizeF canvas = PixelArt::firstPoseCanvas(canvasStems(), std::nullopt);
    return canvas;
}

// An empty ReadyImage falls back to PixelArt::readyImage. An empty canvas means sharedPoseCanvas
// is used at each draw.
PixelArtRoosterRenderer::PixelArtRoosterRenderer(ReadyImage readyImage, std::optional<QSizeF> canvas)
    : readyImage_(readyImage ? std::move(readyImage)
                             : ReadyImage([](const std::string& stem) { return PixelArt::readyImage(stem); })),
      canvas_(canvas) {}

void PixelArtRoosterRenderer::draw(QPainter& painter, const RoosterPresentation& shown, const QRectF& rect) const {
    if (!painter.isActive()) return;
    // Falls back from the requested pose to the idle sprite, then to the vector placeholder, so a
    // pose not loaded yet never leaves the view blank.
    PixelArtImageRef sprite = readyImage_(poseName(shown));
    if (!sprite) sprite = readyImage_(idleStem);
    if (!sprite) {
        drawPlaceholder(painter, shown, rect);
        return;
    }
    PixelExactFigureScope scope(painter, shown.facing, rect);
    // Every pose is feet-pinned and height-locked on the same canvas without interpolation, so all
    // poses line up on the bottom edge.
    PixelArt::draw(painter, sprite->bitmap(), rect, PixelArt::Pin::feet, canvas_ ? *canvas_ : sharedPoseCanvas(),
                   /*lockHeight=*/true, /*fillHeight=*/false, PixelArt::Interpolation::none);
}

void PixelArtRoosterRenderer::drawPlaceholder(QPainter& painter, const RoosterPresentation& shown, const QRectF& rect) {
    if (!painter.isActive()) return;
    PixelExactFigureScope scope(painter, shown.facing, rect);
    // Bob while running in place is 3·sin(2π·phase). Phase 0.25 lifts the body, head and eye by 3,
    // and phase 0.75 lowers them by 3. The bucket never bobs.
    const double b = shown.state == RoosterState::runningInPlace
                         ? 3 * std::sin(2 * std::numbers::pi * shown.runCyclePhase)
                         : 0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0.24f, 0.16f, 0.13f));
    painter.drawEllipse(fromBottomLeftOf(rect, 24, 12 + b, 58, 52));
    painter.setBrush(QColor::fromRgbF(0.91f, 0.33f, 0.16f));
    painter.drawEllipse(fromBottomLeftOf(rect, 59, 42 + b, 30, 28));
    painter.fillRect(fromBottomLeftOf(rect, 77, 57 + b, 5, shown.eyesClosed ? 2 : 5), Qt::black);
    if (shown.state == RoosterState::feedBucketGag) {
        painter.fillRect(fromBottomLeftOf(rect, 40, 10, 40, 36), QColor::fromRgbF(0.55f, 0.55f, 0.55f));
    }
    if (shown.state == RoosterState::dawnProtocolGag && shown.dawnProtocolPhase == RoosterDawnProtocolPhase::blast) {
        painter.fillRect(fromBottomLeftOf(rect, 88, 48 + b, 36, 10), QColor::fromRgbF(1.0f, 0.55f, 0.1f));
    }
}

}  // namespace glimmets
