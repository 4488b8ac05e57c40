/*
 * Draws the Monkey either from simple shapes or from pixel-art frames fetched through a
 * non-blocking lookup, and draws the banana knocked from its hand. Each draw opens a
 * PixelExactFigureScope with the facing and bounds first. The pixel-art path grounds its draw
 * bounds, takes the frame the presenter names, and falls back to the body oval for a frame not
 * ready. fittedRect serves both frames and banana, and makeMonkeyRenderer chooses between the
 * renderers from the key stems.
 */
#include "Characters/Monkey/MonkeyRenderer.h"

#include "Characters/Monkey/MonkeyPerchGeometry.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelExactFigureScope.h"

#include <QPainter>

#include <algorithm>

namespace glimmets {

namespace {

// The negated comparisons also reject NaN box sizes, so nothing is drawn for an empty image or a
// zero, negative or NaN box.
void drawFitted(QPainter& painter, const PixelArtImage& image, const QRectF& box) {
    if (image.width() <= 0 || image.height() <= 0 || !(box.width() > 0) || !(box.height() > 0)) return;
    PixelArt::drawFilling(painter, image.bitmap(), PixelArtMonkeyRenderer::fittedRect(QSizeF(image.width(), image.height()), box));
}

PixelArtMonkeyRenderer::ReadyImage loaderLookup() {
    return [](const std::string& stem) { return PixelArt::readyImage(stem); };
}

}  // namespace

void MonkeyRenderer::drawBodyOval(QPainter& painter, const QRectF& bounds) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(body());
    // Inset 24 on the left and right and 18 on the top and bottom: in a 104 × 80 bounds the oval
    // is 56 × 44.
    painter.drawEllipse(bounds.adjusted(24, 18, -24, -18));
}

void PlaceholderMonkeyRenderer::draw(QPainter& painter, const Presentation& presentation, double facing, double,
                                     const QRectF& bounds) const {
    if (!painter.isActive()) return;
    PixelExactFigureScope scope(painter, facing, bounds);
    drawBodyOval(painter, bounds);
    if (!presentation.hasOverlay()) return;
    painter.setBrush(banana());
    painter.drawEllipse(bounds.adjusted(36, 40, -36, -40));
}

const std::vector<std::string>& PixelArtMonkeyRenderer::keyStems() {
    static const std::vector<std::string> stems{"monkey-idle", "monkey-grabbed", "monkey-flying"};
    return stems;
}

const std::vector<std::string>& PixelArtMonkeyRenderer::allStems() {
    // Built once on first call: the named stills, then each walk, climb, eat and descend clip
    // frame in that order, then both banana stems. Stems shared by two lists are not merged.
    static const std::vector<std::string> stems = [] {
        std::vector<std::string> all{"monkey-idle",     "monkey-idle-blink", "monkey-perch",     "monkey-perch-no-banana",
                                     "monkey-offended", "monkey-pick-reach", "monkey-pick-take", "monkey-grabbed",
                                     "monkey-flying",   "monkey-landing"};
        for (const auto* clip : {&MonkeyAnimationClips::walkFrameIDs(), &MonkeyAnimationClips::climbFrameIDs(),
                                 &MonkeyAnimationClips::eatFrameIDs(), &MonkeyAnimationClips::descendFrameIDs()}) {
            all.insert(all.end(), clip->begin(), clip->end());
        }
        all.emplace_back(MonkeyFallingBanana::fallingStem);
        all.emplace_back(MonkeyFallingBanana::heldStem);
        return all;
    }();
    return stems;
}

QRectF PixelArtMonkeyRenderer::fittedRect(QSizeF frame, const QRectF& box) {
    if (!(frame.width() > 0) || !(frame.height() > 0)) return {};
    // The smaller ratio makes the whole frame fit. For example, a 52 × 40 frame in a 104 × 100 box
    // at the origin scales by min(2.5, 2) = 2 to 104 × 80, centred across, with its top at 100 −
    // 80 = 20.
    const double scale = std::min(box.height() / frame.height(), box.width() / frame.width());
    const QSizeF drawn = frame * scale;
    return QRectF(box.center().x() - drawn.width() / 2, box.bottom() - drawn.height(), drawn.width(), drawn.height());
}

PixelArtMonkeyRenderer::PixelArtMonkeyRenderer(ReadyImage readyImage)
    : readyImage_(readyImage ? std::move(readyImage) : loaderLookup()) {}

void PixelArtMonkeyRenderer::draw(QPainter& painter, const Presentation& presentation, double facing,
                                  double landingProgress, const QRectF& bounds) const {
    if (!painter.isActive()) return;
    PixelExactFigureScope scope(painter, facing, bounds);
    // The grounded rect is computed for a view-sized rect at the origin, then placed within bounds
    // from its bottom-left corner.
    const DesktopRect d =
        GlimmetCharacterPanel::groundedDrawBounds({0, 0, bounds.width(), bounds.height()}, enlargedOccupancy);
    const QRectF drawBounds = fromBottomLeftOf(bounds, d.x, d.y, d.width, d.height);
    const std::string name(presentation.name);
    const PixelArtImageRef image = readyImage_(name);
    if (!image) {
        drawBodyOval(painter, drawBounds);
        return;
    }
    // Animated frames never squash; a still "monkey-landing" does while it settles.
    const double progress = presentation.isAnimated() ? 0 : landingProgress;
    // Scales about the floor line so the feet stay put. At progress 0.5 the height factor is 1 −
    // 0.1 × 0.5 = 0.95. Progress 0 and 1 are excluded, so there is no squash outside the settle.
    if (name == landingStem && progress > 0 && progress < 1) {
        const double floor = drawBounds.bottom();
        painter.translate(0, floor);
        painter.scale(1, 1 - 0.1 * (1 - progress));
        painter.translate(0, -floor);
    }
    drawFitted(painter, *image, drawBounds);
}

namespace MonkeyFallingBanana {

QRectF box(const QRectF& bounds, double facing, double progress) {
    const double w = bounds.width();
    const double h = bounds.height();
    const DesktopRect b = MonkeyBananaOverlayLayout::drawRect({0, 0, w, h});
    // x decreases for facing ≥ 0 and increases otherwise; with w = 104 the drift reaches about
    // 12.5 points at progress 1.
    const double drift = (facing >= 0 ? -0.12 : 0.12) * w;
    const double x = b.midX() + progress * drift - b.width / 2;
    // With h = 80 the banana has dropped 44 points at progress 1.
    const double y = b.minY() + 0.35 * b.height - 0.55 * h * progress;
    return fromBottomLeftOf(bounds, x, y, b.width, b.height);
}

void draw(QPainter& painter, const ReadyImage& readyImage, double facing, double progress, const QRectF& bounds) {
    if (!painter.isActive()) return;
    // The scope is opened only once an image exists, so nothing is set up when neither stem is
    // ready.
    PixelArtImageRef image = readyImage(fallingStem);
    if (!image) image = readyImage(heldStem);
    if (!image) return;
    PixelExactFigureScope scope(painter, facing, bounds);
    drawFitted(painter, *image, box(bounds, facing, progress));
}

}  // namespace MonkeyFallingBanana

std::unique_ptr<MonkeyRenderer> makeMonkeyRenderer() {
    // The choice rests on the idle, grabbed and flying frames.
    return makeArtOrPlaceholder<PixelArtMonkeyRenderer, PlaceholderMonkeyRenderer>(PixelArtMonkeyRenderer::keyStems());
}

}  // namespace glimmets
