/*
 * Turns a walker's presentation into one pixel-art frame and draws it, falling back to the
 * placeholder renderer when no frame is ready. WalkerArtStems names the frames. bodyImage picks a
 * stem by sip, pose, state and finally idle, asking only the non-blocking lookup. draw mirrors the
 * frame and places it by the species' layout. The pose-canvas list is built once in the
 * constructor, so every draw asks the art's cache with the same key.
 */
#include "Characters/Walker/WalkerPixelArtRenderer.h"

#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QPainter>
#include <algorithm>
#include <cstdio>

namespace glimmets {

namespace {

// Example: prefix "walk", count 6 and frame 9 give "walk-05", and frame −1 gives "walk-00". An
// empty prefix or a count of zero gives an empty stem, which callers drop or treat as no frame.
std::string numberedStem(const std::string& prefix, int count, int frame) {
    if (prefix.empty() || count <= 0) return {};
    char suffix[16];
    // Clamping holds an index past the cycle on its last frame instead of naming a frame that does
    // not exist.
    std::snprintf(suffix, sizeof suffix, "-%02d", std::clamp(frame, 0, count - 1));
    return prefix + suffix;
}

}  // namespace

std::string WalkerArtStems::walkStem(int frame) const { return numberedStem(walkPrefix, walkFrameCount, frame); }

std::string WalkerArtStems::poseStem(int frame) const { return numberedStem(posePrefix, poseFrameCount, frame); }

std::vector<std::string> WalkerArtStems::allStems() const {
    std::vector<std::string> all{idle, idleBlink, grabbed, flying, landing};
    for (int frame = 0; frame < poseFrameCount; ++frame) all.push_back(poseStem(frame));
    for (int frame = 0; frame < walkFrameCount; ++frame) all.push_back(walkStem(frame));
    if (!sip.empty()) all.push_back(sip);
    // This drops the unset optional frames and the empty results of a missing prefix.
    std::erase(all, std::string());
    return all;
}

WalkerPixelArtRenderer::WalkerPixelArtRenderer(WalkerArtStems stems, std::unique_ptr<WalkerRenderer> fallback,
                                               const WalkerArt& art)
    : stems_(std::move(stems)), fallback_(std::move(fallback)), art_(art) {
    // The shared canvas is measured over the idle and blink frames, the three states, the pose, then the walk.
    canvasStems_ = {stems_.idle, stems_.idleBlink, stems_.grabbed, stems_.flying, stems_.landing};
    // Unlike allStems, this list leaves out sip, so the sip frame never sets the shared canvas
    // size.
    for (int frame = 0; frame < stems_.poseFrameCount; ++frame) canvasStems_.push_back(stems_.poseStem(frame));
    for (int frame = 0; frame < stems_.walkFrameCount; ++frame) canvasStems_.push_back(stems_.walkStem(frame));
    std::erase(canvasStems_, std::string());
}

PixelArtImageRef WalkerPixelArtRenderer::bodyImage(const WalkerPresentation& presentation) const {
    // An empty stem counts as no frame, without asking the art.
    const auto ready = [this](const std::string& stem) { return stem.empty() ? nullptr : art_.readyImage(stem); };
    const bool onFoot = presentation.state == WalkerState::idle || presentation.state == WalkerState::walking;
    // Sip and pose apply only on foot. Grabbed, flying and landing always go to their state frame.
    if (presentation.sipping && onFoot) {
        if (auto sip = ready(stems_.sip)) return sip;
    }
    if (presentation.posing && onFoot && !stems_.posePrefix.empty()) {
        // A pose frame not ready shows the idle frame, not the blink.
        if (auto pose = ready(stems_.poseStem(presentation.poseFrame))) return pose;
        // This may be null if the idle frame is not ready either; draw then uses the fallback.
        return ready(stems_.idle);
    }
    PixelArtImageRef own;
    switch (presentation.state) {
    case WalkerState::idle:
        // Open eyes leave own empty, so the idle frame is chosen at the end.
        if (presentation.eyesClosed) own = ready(stems_.idleBlink);
        break;
    case WalkerState::walking:
        // Without a walk cycle, closed eyes show the blink frame and open eyes fall to idle. With
        // a cycle, the walk frame is shown whatever the eyes.
        own = stems_.walkPrefix.empty() ? (presentation.eyesClosed ? ready(stems_.idleBlink) : nullptr)
                                        : ready(stems_.walkStem(presentation.walkFrame));
        break;
    case WalkerState::grabbed: own = ready(stems_.grabbed); break;
    case WalkerState::flying:
        own = ready(stems_.flying);
        if (!own && stems_.flyingFallsBackToGrabbed) own = ready(stems_.grabbed);
        break;
    case WalkerState::landing: own = ready(stems_.landing); break;
    }
    // The result is null only when the idle frame is not ready as well.
    return own ? own : ready(stems_.idle);
}

void WalkerPixelArtRenderer::draw(QPainter& painter, const WalkerPresentation& presentation,
                                  const QRectF& bounds) const {
    if (!painter.isActive()) return;
    const PixelArtImageRef image = bodyImage(presentation);
    if (!image) {
        // The placeholder mirrors itself for the real facing.
        fallback_->draw(painter, presentation, bounds);
        return;
    }
    // save/restore brackets the mirroring and the render hints, so none of that painter state
    // outlasts this draw.
    painter.save();
    // Smoothing is off so that scaled pixels stay hard-edged.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(1);
    if (shouldMirror(stems_.nativeFacing, presentation.facing)) {
        // Together with scale(−1, 1), this reflects about the bounds' vertical centre: x maps to
        // 2·cx − x. For bounds 0..104, x = 10 maps to 94.
        painter.translate(2 * bounds.center().x(), 0);
        painter.scale(-1, 1);
    }
    const QImage& bitmap = image->bitmap();
    const auto none = PixelArt::Interpolation::none;
    if (stems_.layout == WalkerArtStems::Layout::groundedFit) {
        const DesktopRect grounded = GlimmetCharacterPanel::groundedDrawBounds(
            {0, 0, bounds.width(), bounds.height()}, GlimmetCharacterPanel::enlargedFillHeightOccupancy);
        // The grounded rectangle is y-up from the bounds' bottom-left, so bounds.bottom() − maxY
        // turns it into a y-down top edge.
        const QRectF target(bounds.left() + grounded.x, bounds.bottom() - grounded.maxY(), grounded.width,
                            grounded.height);
        PixelArt::draw(painter, bitmap, target, PixelArt::Pin::feet, std::nullopt, false, false, none);
    } else if (stems_.layout == WalkerArtStems::Layout::croppedOrPoseCanvas &&
               bounds.height() + 0.5 < enlargedPanelHeight) {
        // If cropping gives no image, the uncropped bitmap is drawn.
        const PixelArtImageRef cropped = PixelArt::opaqueCropped(image, 0, cropMinimumAlpha);
        PixelArt::draw(painter, cropped ? cropped->bitmap() : bitmap, bounds, PixelArt::Pin::feet, std::nullopt, false,
                       false, none);
    } else {
        // Every other case scales against the shared canvas, so frames of different pixel sizes
        // keep one scale.
        PixelArt::draw(painter, bitmap, bounds, PixelArt::Pin::feet, art_.poseCanvas(canvasStems_), false, true, none);
    }
    painter.restore();
}

}  // namespace glimmets
