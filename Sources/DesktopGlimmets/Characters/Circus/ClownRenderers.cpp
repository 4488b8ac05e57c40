/*
 * Draws the Clown in one of two ways: a placeholder of filled shapes, or pixel art chosen by
 * picture name. At construction the pixel-art renderer learns which numbered walk, sad and blink
 * frames exist and queues them for background decoding. At draw time it maps each requested name
 * to a picture that exists and is decoded, falling back to the run's first frame and at last to
 * the placeholder. Both renderers mirror the painter for a left-facing Clown, and every save is
 * matched by a restore.
 */
#include "Characters/Circus/ClownRenderers.h"

#include "Characters/Circus/ClownAnimationPresenter.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Rendering/GlimmetSequentialFrames.h"
#include "Runtime/Rendering/ModulePNG.h"
#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace glimmets {

namespace {

constexpr std::string_view idleStem = ClownAnimationClips::idleStem;
constexpr std::string_view blinkStem = ClownAnimationPresenter::blinkAsset;

// Turns the painter round the middle of the bounds for a Clown facing left.
void mirrorForFacing(QPainter& painter, double facing, const QRectF& rect) {
    // The negated test makes zero and NaN count as facing right, so only a strictly negative
    // facing mirrors. Flipping about the centre x keeps the figure inside the same bounds.
    if (!(facing < 0)) return;
    painter.translate(rect.center().x(), 0);
    painter.scale(-1, 1);
    painter.translate(-rect.center().x(), 0);
}

bool contains(const std::vector<std::string>& frames, std::string_view name) {
    return std::find(frames.begin(), frames.end(), name) != frames.end();
}

}  // namespace

// MARK: - Placeholder

void PlaceholderClownRenderer::draw(QPainter& painter, const ClownDrawPresentation& p, const QRectF& rect) const {
    if (!painter.isActive()) return;
    painter.save();
    // The mirror sits inside this save, so the restore below undoes it; drawFacingAsIs keeps its
    // own save and restore inside this one.
    mirrorForFacing(painter, p.facing, rect);
    drawFacingAsIs(painter, p, rect);
    painter.restore();
}

void PlaceholderClownRenderer::drawFacingAsIs(QPainter& painter, const ClownDrawPresentation& p, const QRectF& rect) const {
    if (!painter.isActive()) return;
    painter.save();
    // y grows upward from the bounds' bottom-left corner.
    painter.translate(rect.left(), rect.bottom());
    // After this flip, y = 0 is the bounds' bottom edge and positive y rises. Every rectangle
    // below is measured up from the floor.
    painter.scale(1, -1);
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double w = rect.width();
    const double h = rect.height();
    // For the 104 × 80 panel the body is 45.76 wide starting at x 29.12, and runs from 14.4 up to
    // 56 above the floor.
    const QRectF body(w / 2 - 0.22 * w, 0.18 * h, 0.44 * w, 0.52 * h);
    QPainterPath bodyPath;
    bodyPath.addRoundedRect(body, 8, 8);
    painter.fillPath(bodyPath, pink());
    painter.setBrush(red());
    // The head's rect starts 0.2 of the body's height below the body's top, at 47.68 in the
    // 80-high panel. It is 22.88 tall, so it overlaps the body and rises to 70.56.
    painter.drawEllipse(QRectF(body.center().x() - 0.32 * body.width(), body.bottom() - 0.2 * body.height(),
                               0.64 * body.width(), 0.55 * body.height()));
    if (p.balloonStatus == ClownBalloonStatus::held) {
        // A 20 × 24 oval centred on the hand's x, starting 8 points above the hand's height. The
        // hand's y is a fraction measured up from the floor here.
        painter.drawEllipse(QRectF(w * p.handAnchor.normalizedX - 10, h * p.handAnchor.normalizedY + 8, 20, 24));
    }
    painter.restore();
}

// MARK: - Pixel art

const std::vector<std::string>& PixelArtClownRenderer::keyStems() {
    // Built once, on the first call; makeClownRenderer tests these six names.
    static const std::vector<std::string> stems{"circus-clown-idle",    "circus-clown-blink",
                                                "circus-clown-blink-00", "circus-clown-grabbed",
                                                "circus-clown-airborne", "circus-clown-landing"};
    return stems;
}

std::vector<std::string> PixelArtClownRenderer::allStems() {
    std::vector<std::string> stems = keyStems();
    stems.emplace_back(handGrabbedStem);
    // Order is the key stems, then hand-grabbed, then each clip's frames as first met. A frame
    // already listed is skipped, so each name appears once.
    for (const auto* frames : {&ClownAnimationClips::blinkFrameIDs(), &ClownAnimationClips::walkFrameIDs(),
                               &ClownAnimationClips::sadFrameIDs(), &ClownAnimationClips::carryFrameIDs(),
                               &ClownAnimationClips::loadFrameIDs()}) {
        for (const auto& frame : *frames) {
            if (!contains(stems, frame)) stems.push_back(frame);
        }
    }
    return stems;
}

PixelArtClownRenderer::PixelArtClownRenderer(const HasFrame& hasFrame, ReadyImage readyImage)
    : readyImage_(readyImage ? std::move(readyImage) : ReadyImage([](std::string_view stem) {
          return PixelArt::readyImage(std::string(stem));
      })) {
    const HasFrame has = hasFrame ? hasFrame : HasFrame([](const std::string& stem) { return ModulePNG::hasResource(stem); });
    walkFrames_ = ClownAnimationClips::resolvedWalkFrames(has);
    sadFrames_ = ClownAnimationClips::resolvedSadFrames(has);
    blinkFrames_ = ClownAnimationClips::resolvedBlinkFrames(has);
    handGrabbedAvailable_ = has(std::string(handGrabbedStem));
    // With a test given, nothing is preloaded and queued_ stays empty.
    if (hasFrame) return;
    // Every frame is decoded ahead of its first use, so that drawing never waits for one.
    for (const auto* frames : {&walkFrames_, &sadFrames_, &blinkFrames_}) {
        queued_.insert(queued_.end(), frames->begin(), frames->end());
    }
    // Queues whichever grabbed picture resolvedName will hand out for a hand-grabbed request.
    queued_.emplace_back(handGrabbedAvailable_ ? handGrabbedStem : grabbedStem);
    PixelArt::preloadInBackground(std::span<const std::string>(queued_), false);
}

std::string_view PixelArtClownRenderer::resolvedName(std::string_view requested) const {
    const bool walk = requested.starts_with("circus-clown-walk");
    const bool blink = requested.starts_with("circus-clown-blink-");
    const bool sad = requested.starts_with("circus-clown-sad");
    // The hand-grabbed swap does not depend on decoding. If the picture is not ready yet, draw
    // finds no image and falls back to the placeholder.
    if (requested == handGrabbedStem) return handGrabbedAvailable_ ? handGrabbedStem : grabbedStem;
    // A numbered frame the art has is drawn once it is decoded; until then the run's first frame stands in.
    const bool listed = (walk && contains(walkFrames_, requested)) || (blink && contains(blinkFrames_, requested)) ||
                        (sad && contains(sadFrames_, requested));
    // A name outside the three runs passes when decoded. A run frame must also be one the art has.
    // For example, a decoded "circus-clown-walk-07" that is not in walkFrames_ still gives way to
    // the first walk frame. The blink test needs the trailing dash, so plain "circus-clown-blink"
    // counts as an ordinary name.
    if (isReady(requested) && (listed || (!walk && !blink && !sad))) return requested;
    if (walk) return walkFrames_.empty() ? idleStem : std::string_view(walkFrames_.front());
    if (blink) return blinkFrames_.empty() ? blinkStem : std::string_view(blinkFrames_.front());
    if (sad) return sadFrames_.empty() ? idleStem : std::string_view(sadFrames_.front());
    // An ordinary name that is not decoded yet is returned unchanged; draw then draws the
    // placeholder for it.
    return requested;
}

void PixelArtClownRenderer::draw(QPainter& painter, const ClownDrawPresentation& p, const QRectF& rect) const {
    if (!painter.isActive()) return;
    painter.save();
    // Both hints are switched off so scaled pixel art keeps hard edges.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    mirrorForFacing(painter, p.facing, rect);
    const PixelArtImageRef image = readyImage_(resolvedName(p.assetName));
    if (!image) {
        // Mirrored once already: the stand-in is drawn as the painter now stands.
        fallback_.drawFacingAsIs(painter, p, rect);
        painter.restore();
        return;
    }
    QRectF target = rect;
    // An image with a zero side keeps the whole bounds as its target.
    if (image->width() > 0 && image->height() > 0) {
        const DesktopSize drawn = GlimmetPoseLayout::fillCanvasHeight(
            {static_cast<double>(image->width()), static_cast<double>(image->height())}, {canvasSide, canvasSide},
            {rect.width(), rect.height()});
        // The computed size is centred horizontally and rests on the bounds' bottom edge.
        target = QRectF(rect.center().x() - drawn.width / 2, rect.bottom() - drawn.height, drawn.width, drawn.height);
    }
    PixelArt::drawFilling(painter, image->bitmap(), target);
    // The balloon is drawn after the figure and inside the mirrored painter, so it lies on top and
    // follows his facing.
    if (p.balloonStatus == ClownBalloonStatus::held) drawHeldBalloon(painter, p, rect);
    painter.restore();
}

void PixelArtClownRenderer::drawHeldBalloon(QPainter& painter, const ClownDrawPresentation& p, const QRectF& rect) const {
    const PixelArtImageRef balloon = readyImage_(heldBalloonStem);
    if (!balloon) return;
    // In an 80-high panel the balloon is 27.2 tall; a 100 × 200 image then draws 13.6 wide. The
    // max guards against a zero-height image.
    const double height = heldBalloonHeightShare * rect.height();
    const double width = balloon->width() * height / std::max(1, balloon->height());
    // The anchor is normalised from the bottom-left, so its y is turned into Qt's downward y from
    // the bottom edge.
    const QPointF hand(rect.left() + rect.width() * p.handAnchor.normalizedX,
                       rect.bottom() - rect.height() * p.handAnchor.normalizedY);
    // The balloon's bottom sits 2% of the height below the hand (1.6 in 80), and 55% of its width
    // lies left of the hand's x.
    const double bottom = hand.y() + 0.02 * rect.height();
    PixelArt::drawFilling(painter, balloon->bitmap(), QRectF(hand.x() - 0.55 * width, bottom - height, width, height));
}

std::unique_ptr<ClownRenderer> makeClownRenderer(const std::function<bool(const std::vector<std::string>&)>& hasImages) {
    const auto& stems = PixelArtClownRenderer::keyStems();
    return makeArtOrPlaceholder<PixelArtClownRenderer, PlaceholderClownRenderer>(stems, hasImages);
}

}  // namespace glimmets
