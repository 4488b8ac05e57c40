/*
 * Turns a sea lion presentation into pixels. The placeholder draws filled shapes on a y-up canvas.
 * The pixel-art renderer probes once, at construction, which optional stills and numbered sequence
 * frames exist. frameName then maps each state and its progress to one of those names, and draw
 * fits the decoded frame into grounded bounds, handing over to the placeholder while that frame is
 * not decoded. requiredStems and allStems list the art, and makeSeaLionRenderer picks between the
 * two renderers.
 */
#include "Characters/SeaLion/SeaLionRenderer.h"

#include "Rendering/GlimmetPoseLayout.h"
#include "Rendering/GlimmetSequentialFrames.h"
#include "Rendering/SpriteStemNaming.h"
#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/ModulePNG.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelArtStatePictures.h"

#include <QPainter>
#include <QPainterPath>

namespace glimmets {

namespace {

// The grabbed, airborne and landing stills, together with idleStem, are returned without an
// availability check; every other still is used only when the constructor found it.
const std::string grabbedStem = "sea-lion-grabbed";
const std::string grabbedHandStem = "sea-lion-grabbed-human-hand";
const std::string clownCarriedStem = "sea-lion-clown-carried";
const std::string airborneStem = "sea-lion-airborne";
const std::string landingStem = "sea-lion-landing";
const std::string ballCatchStem = "sea-lion-ball-catch";
const std::string ballBalanceStem = "sea-lion-ball-balance";
const std::string ballBounceLaunchStem = "sea-lion-ball-bounce-launch";
const std::string ballBounceApexStem = "sea-lion-ball-bounce-apex";
const std::string ballBounceCatchStem = "sea-lion-ball-bounce-catch";
const std::string ballFlourishStem = "sea-lion-ball-flourish";
const std::string ballLostStem = "sea-lion-ball-lost";
const std::string blinkStem = "sea-lion-stool-blink";
const std::string watchStem = "sea-lion-stool-watch";
const std::string readyStem = "sea-lion-stool-ready";

}  // namespace

const std::string PixelArtSeaLionRenderer::idleStem = "sea-lion-stool-idle";

// MARK: - Placeholder

void PlaceholderSeaLionRenderer::draw(QPainter& painter, const SeaLionPresentation& p, const QRectF& rect) const {
    if (!painter.isActive()) return;
    painter.save();
    // y grows upward from the rectangle's bottom-left corner.
    painter.translate(rect.left(), rect.bottom());
    painter.scale(1, -1);
    painter.setPen(Qt::NoPen);
    const double w = rect.width();
    const double h = rect.height();
    const QRectF stoolRect(w / 2 - 0.18 * w, 4, 0.36 * w, 0.14 * h);
    QPainterPath stoolPath;
    stoolPath.addRoundedRect(stoolRect, 4, 4);
    painter.fillPath(stoolPath, stool());
    const QRectF bodyRect(w / 2 - 0.22 * w, stoolRect.bottom() - 4, 0.44 * w, 0.48 * h);
    painter.setBrush(body());
    painter.drawEllipse(bodyRect);
    const bool ready = p.state == SeaLionState::stoolReady;
    const double lift = ready ? 0.03 * h : 0;
    const QRectF headRect(p.watchFacing * w * 0.04 + bodyRect.center().x() - 0.28 * bodyRect.width(),
                          lift + bodyRect.bottom() - 0.35 * bodyRect.height(), 0.56 * bodyRect.width(),
                          0.42 * bodyRect.height());
    painter.setBrush(head());
    painter.drawEllipse(headRect);
    // Leaving out the eyes is how the blink state shows.
    if (p.state != SeaLionState::stoolBlink) {
        painter.setBrush(Qt::black);
        const QPointF eye(headRect.center().x() - 4, headRect.center().y() + 2 + 0.2 * lift);
        painter.drawEllipse(QRectF(eye, QSizeF(5, 5)));
        painter.drawEllipse(QRectF(eye + QPointF(10, 0), QSizeF(5, 5)));
        if (ready) {
            QColor dot = glint();
            dot.setAlphaF(0.8);
            painter.setBrush(dot);
            // In the flipped space, the head rectangle's bottom() is its highest edge, so the
            // glint sits just below the head's crown.
            painter.drawEllipse(QRectF(headRect.center().x() - 3, headRect.bottom() - 8, 6, 6));
        }
    }
    painter.restore();
}

// MARK: - Pixel art

PixelArtSeaLionRenderer::PixelArtSeaLionRenderer(const HasFrame& hasFrame, ReadyImage readyImage)
    : readyImage_(readyImage ? std::move(readyImage)
                             : ReadyImage([](const std::string& stem) { return PixelArt::readyImage(stem); })) {
    // This check is used only during construction; what it finds is fixed for the renderer's life.
    const HasFrame has = hasFrame ? hasFrame : HasFrame([](const std::string& stem) { return ModulePNG::hasResource(stem); });
    blinkFrames_ = GlimmetSequentialFrames::contiguousIdentifiers(blinkStem, has, maxSequenceIndex);
    watchFrames_ = GlimmetSequentialFrames::contiguousIdentifiers(watchStem, has, maxSequenceIndex);
    readyFrames_ = GlimmetSequentialFrames::contiguousIdentifiers(readyStem, has, maxSequenceIndex);
    grabbedHandAvailable_ = has(grabbedHandStem);
    clownCarriedAvailable_ = has(clownCarriedStem);
    ballCatchAvailable_ = has(ballCatchStem);
    ballBalanceAvailable_ = has(ballBalanceStem);
    ballBounceLaunchAvailable_ = has(ballBounceLaunchStem);
    ballBounceApexAvailable_ = has(ballBounceApexStem);
    ballBounceCatchAvailable_ = has(ballBounceCatchStem);
    ballFlourishAvailable_ = has(ballFlourishStem);
    ballLostAvailable_ = has(ballLostStem);
}

// An empty sequence falls back to the idle frame; otherwise the index that frameIndex gives for
// the sequence's length picks the frame.
const std::string& PixelArtSeaLionRenderer::ofSequence(const std::vector<std::string>& frames, double progress) const {
    if (frames.empty()) return idleStem;
    const int index = GlimmetSequentialFrames::frameIndex(progress, static_cast<int>(frames.size()));
    return frames[static_cast<std::size_t>(index)];
}

const std::string& PixelArtSeaLionRenderer::lastReadyFrame() const {
    // Stands for the ready pose as a still: its last frame once he is fully up, or idle when there
    // are no ready frames.
    return readyFrames_.empty() ? idleStem : readyFrames_.back();
}

// The names are tried in order and the first one whose art was found wins. Because stoolReady and
// stoolIdle always return, they end a list. If nothing matches, the last ready frame is used; for
// example, ballCaught without catch art shows that frame.
const std::string& PixelArtSeaLionRenderer::firstAvailable(std::initializer_list<Ball> names) const {
    for (const Ball name : names) {
        switch (name) {
        case Ball::catchPose: if (ballCatchAvailable_) return ballCatchStem; break;
        case Ball::balance: if (ballBalanceAvailable_) return ballBalanceStem; break;
        case Ball::bounceLaunch: if (ballBounceLaunchAvailable_) return ballBounceLaunchStem; break;
        case Ball::bounceApex: if (ballBounceApexAvailable_) return ballBounceApexStem; break;
        case Ball::bounceCatch: if (ballBounceCatchAvailable_) return ballBounceCatchStem; break;
        case Ball::flourish: if (ballFlourishAvailable_) return ballFlourishStem; break;
        case Ball::lost: if (ballLostAvailable_) return ballLostStem; break;
        // The ready pose stands for its last frame, or for the idle frame without ready frames.
        case Ball::stoolReady: return lastReadyFrame();
        case Ball::stoolIdle: return idleStem;
        }
    }
    return lastReadyFrame();
}

const std::string& PixelArtSeaLionRenderer::frameName(const SeaLionPresentation& p) const {
    switch (p.state) {
    case SeaLionState::stoolIdle: return idleStem;
    case SeaLionState::stoolBlink: return ofSequence(blinkFrames_, p.authoredProgress);
    case SeaLionState::stoolWatch: return ofSequence(watchFrames_, p.authoredProgress);
    case SeaLionState::stoolReady: return ofSequence(readyFrames_, p.authoredProgress);
    // The hand variant needs both the presentation's request and the art; either one missing gives
    // the plain grabbed still.
    case SeaLionState::grabbed: return p.grabbedUsesHandArt && grabbedHandAvailable_ ? grabbedHandStem : grabbedStem;
    case SeaLionState::controlled: return clownCarriedAvailable_ ? clownCarriedStem : grabbedStem;
    case SeaLionState::airborne: return airborneStem;
    case SeaLionState::landing: return landingStem;
    case SeaLionState::ballCaught: return firstAvailable({Ball::catchPose});
    case SeaLionState::ballBalance: return firstAvailable({Ball::balance, Ball::catchPose});
    case SeaLionState::ballBounce:
        // The bounce is split into thirds by progress. For example, 0.5 picks the apex, then falls
        // back to launch, then balance.
        if (p.authoredProgress < 0.33) return firstAvailable({Ball::bounceLaunch, Ball::balance, Ball::catchPose});
        if (p.authoredProgress < 0.66) return firstAvailable({Ball::bounceApex, Ball::bounceLaunch, Ball::balance});
        return firstAvailable({Ball::bounceCatch, Ball::catchPose, Ball::balance});
    case SeaLionState::ballFlourish: return firstAvailable({Ball::flourish, Ball::balance, Ball::catchPose});
    case SeaLionState::ballLost: return firstAvailable({Ball::lost, Ball::stoolReady, Ball::stoolIdle});
    }
    return idleStem;
}

void PixelArtSeaLionRenderer::draw(QPainter& painter, const SeaLionPresentation& p, const QRectF& rect) const {
    if (!painter.isActive()) return;
    // Only an already decoded image is returned, so a frame still loading is drawn as the
    // placeholder instead of as a blank.
    const PixelArtImageRef frame = readyImage_(frameName(p));
    if (!frame) {
        fallback_.draw(painter, p, rect);
        return;
    }
    const DesktopRect grounded = GlimmetCharacterPanel::groundedDrawBounds(
        {0, 0, rect.width(), rect.height()}, GlimmetCharacterPanel::enlargedFillHeightOccupancy);
    // The grounded bounds are measured up from the bottom edge; subtracting maxY from the bottom
    // converts them to Qt's y-down coordinates.
    const QRectF target(rect.left() + grounded.x, rect.bottom() - grounded.maxY(), grounded.width, grounded.height);
    PixelArtStatePictures::drawFitted(painter, *frame, target);
}

std::vector<std::string> PixelArtSeaLionRenderer::requiredStems() {
    std::vector<std::string> stems{idleStem,        grabbedStem,          grabbedHandStem,      clownCarriedStem,
                                   airborneStem,    landingStem,          ballCatchStem,        ballBalanceStem,
                                   ballBounceLaunchStem, ballBounceApexStem, ballBounceCatchStem, ballFlourishStem,
                                   ballLostStem};
    // Every sequence contributes the frames for indices 0 and 1, so a bundle must have at least
    // those for each sequence.
    for (const std::string* stem : {&blinkStem, &watchStem, &readyStem}) {
        for (const auto& numbered : numberedStems(*stem, 0, 1)) stems.push_back(numbered);
    }
    return stems;
}

std::vector<std::string> PixelArtSeaLionRenderer::allStems() const {
    std::vector<std::string> stems = requiredStems();
    // Adds every sequence frame this renderer found, so allStems reflects this bundle while
    // requiredStems stays fixed.
    for (const auto* frames : {&blinkFrames_, &watchFrames_, &readyFrames_}) {
        stems.insert(stems.end(), frames->begin(), frames->end());
    }
    return stems;
}

std::unique_ptr<SeaLionRenderer> makeSeaLionRenderer(const std::function<bool(const std::string&)>& hasImage) {
    return makeArtOrPlaceholder<PixelArtSeaLionRenderer, PlaceholderSeaLionRenderer>(PixelArtSeaLionRenderer::idleStem,
                                                                                      hasImage);
}

}  // namespace glimmets
