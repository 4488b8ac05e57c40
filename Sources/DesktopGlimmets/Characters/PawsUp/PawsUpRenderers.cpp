/*
 * Draws a PawsUp sticker from a PawsUpFigure in two ways: a placeholder built from ovals and bars,
 * and a pixel-art renderer that tries a chain of frame stems from best down to the species' idle
 * frame. The pixel-art renderer hands the figure to the placeholder when no frame in that chain is
 * ready. Both apply the same figure-level changes in their own coordinates: the knock jolt, a
 * horizontal mirror while held looking left, and a depth-walk shrink clamped at minimumDepthScale.
 * The pixel-art path also fits frames to a per-species pose canvas, which is measured by a
 * blocking decode and cached for the whole process.
 */
#include "Characters/PawsUp/PawsUpRenderers.h"

#include "Characters/PawsUp/PawsUpArt.h"
#include "Runtime/Rendering/ModulePNG.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelArtPoseFit.h"

#include <QPainter>

#include <algorithm>
#include <map>
#include <utility>

namespace glimmets {

namespace {

// The canvas used while a species has no frame to measure (kept for no longer than one draw).
const QSizeF unmeasuredCanvas(104, 80);

// Only a grab looking left flips the figure; every other state and look draws unflipped.
bool mirrored(const PawsUpFigure& figure) {
    return figure.state == PawsUpState::grabbed && figure.grabLook == PawsUpGrabLook::left;
}

// Scales the painter by (sx, sy) about the bottom-centre of `rect` (y down).
void scaleAboutFeet(QPainter& painter, const QRectF& rect, double sx, double sy) {
    // Translate, scale, translate back keeps the bottom centre fixed. With rect (0,0,168,168) and
    // sx = 0.5, x = 84 stays at 84 and x = 0 moves to 42.
    const QPointF feet(rect.center().x(), rect.bottom());
    painter.translate(feet);
    painter.scale(sx, sy);
    painter.translate(-feet);
}

}  // namespace

double PawsUpRenderer::depthScale(const PawsUpFigure& figure) {
    // A depthWalkScale of 0.02 is drawn at 0.08. Larger values pass through unchanged, with no
    // upper clamp.
    return std::max(figure.depthWalkScale, minimumDepthScale);
}

// MARK: - Placeholder

double PlaceholderPawsUpRenderer::squash(PawsUpState state) {
    // This is the vertical factor only: 0.9 while held, 1.06 in flight, 0.82 on landing. The width
    // keeps the depth scale.
    switch (state) {
    case PawsUpState::grabbed: return 0.9;
    case PawsUpState::flying: return 1.06;
    case PawsUpState::landing: return 0.82;
    default: return 1;
    }
}

double PlaceholderPawsUpRenderer::lift(const PawsUpFigure& figure) {
    if (figure.state == PawsUpState::knocking) {
        // A knock frame id ending in -01 rests on the glass at 0. Every other knock frame, and a
        // knock with no frame id, lifts 4.
        return figure.knockFrameID && figure.knockFrameID->ends_with("-01") ? 0 : 4;
    }
    if (figure.state == PawsUpState::depthWalk) {
        // In a depth walk, ids containing knock-01 sit at 0. All other frames, and a missing id,
        // lift 2.
        return figure.depthWalkFrameID && figure.depthWalkFrameID->find("knock-01") != std::string::npos ? 0 : 2;
    }
    return 0;
}

void PlaceholderPawsUpRenderer::draw(QPainter& painter, const PawsUpFigure& figure, const QRectF& rect) const {
    if (!painter.isActive()) return;
    painter.save();
    // From here on y grows upward from the rectangle's bottom-left corner.
    painter.translate(rect.left(), rect.bottom());
    painter.scale(1, -1);
    // In the flipped space, minus the jolt moves the figure down the screen for a positive jolt,
    // matching the pixel-art path.
    if (figure.knockJoltPixels != 0) painter.translate(0, -figure.knockJoltPixels);
    const double m = figure.state == PawsUpState::depthWalk ? depthScale(figure) : 1;
    const double midX = rect.width() / 2;
    painter.translate(midX, 0);
    // Both scales are taken about midX and y = 0, the bottom edge. A landing figure outside a
    // depth walk keeps full width and 0.82 of its height, still standing on the bottom.
    painter.scale(mirrored(figure) ? -m : m, m * squash(figure.state));
    painter.translate(-midX, 0);

    const double l = lift(figure);
    // Every later part is placed from this rect, so the lift raises the whole face with the body.
    const QRectF bodyRect(midX - 28, 18 + l, 56, 48);
    auto oval = [&painter](const QColor& colour, const QRectF& box) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(box);
    };
    auto bar = [&painter](const QColor& colour, const QRectF& box) { painter.fillRect(box, colour); };

    // The outline oval is 2 larger on each side and is drawn first, so the body leaves only a dark
    // ring.
    oval(outline(), bodyRect.adjusted(-2, -2, 2, 2));
    oval(body(), bodyRect);
    bar(stripe(), QRectF(bodyRect.center().x() - 2, bodyRect.bottom() - 14, 4, 12));
    oval(muzzle(), QRectF(bodyRect.center().x() - 10, bodyRect.top() + 10, 20, 14));
    // The left paw rises a further 0.4 of the lift. At lift 4 it sits 1.6 higher than the right
    // paw.
    const QRectF leftPaw(bodyRect.left() + 4, bodyRect.top() - 6 + 0.4 * l, 16, 14);
    const QRectF rightPaw(bodyRect.right() - 20, bodyRect.top() - 6, 16, 14);
    for (const QRectF& paw : {leftPaw, rightPaw}) {
        oval(outline(), paw.adjusted(-1, -1, 1, 1));
        oval(paws(), paw);
    }

    // Here `top()` is the body's lowest y and `bottom()` its highest (y grows upward).
    const double eyeLine = bodyRect.center().y() + 6;
    // Walking away is read from the frame id alone, not from the state.
    const bool walkingAway = figure.depthWalkFrameID && figure.depthWalkFrameID->find("depth-away") != std::string::npos;
    // Branch order matters. Shut eyes and landing win over walking away, and walking away wins
    // over the wide-eyed states. The last branch draws one round eye beside a bar.
    if (figure.eyesClosed || figure.state == PawsUpState::landing) {
        bar(outline(), QRectF(midX - 12, eyeLine, 8, 2));
        bar(outline(), QRectF(midX + 4, eyeLine, 8, 2));
    } else if (walkingAway) {
        oval(outline(), QRectF(midX - 6, bodyRect.bottom() - 10, 12, 8));
    } else if (figure.state == PawsUpState::grabbed || figure.state == PawsUpState::knocking ||
               figure.state == PawsUpState::attention || figure.state == PawsUpState::depthWalk) {
        oval(outline(), QRectF(midX - 12, eyeLine - 3, 8, 8));
        oval(outline(), QRectF(midX + 4, eyeLine - 3, 8, 8));
        oval(outline(), QRectF(midX - 4, bodyRect.top() + 12, 8, 8));
    } else {
        oval(outline(), QRectF(midX - 12, eyeLine - 2, 7, 7));
        bar(outline(), QRectF(midX + 4, eyeLine, 8, 2));
    }
    // This balances the save above; no path returns in between.
    painter.restore();
}

// MARK: - Pixel art

std::vector<std::string> PixelArtPawsUpRenderer::stems(const PawsUpFigure& f) {
    // Builds the fallback chain for the state. A grab looking up gives the grabbed-up, grabbed and
    // idle names; a knock without a frame id gives only idle.
    const std::string& s = f.speciesId;
    std::vector<std::string> chain;
    switch (f.state) {
    case PawsUpState::idle:
        if (f.blinkFrameID) chain.push_back(*f.blinkFrameID);
        if (f.eyesClosed) chain.push_back(PawsUpArt::idleBlinkName(s));
        break;
    case PawsUpState::grabbed:
        if (f.grabLook == PawsUpGrabLook::up) chain.push_back(PawsUpArt::grabbedUpName(s));
        if (f.grabLook == PawsUpGrabLook::down) chain.push_back(PawsUpArt::grabbedDownName(s));
        chain.push_back(PawsUpArt::grabbedName(s));
        break;
    case PawsUpState::flying: chain.push_back(PawsUpArt::flyingName(s)); break;
    case PawsUpState::landing: chain.push_back(PawsUpArt::landingName(s)); break;
    case PawsUpState::knocking:
        if (f.knockFrameID) chain.push_back(*f.knockFrameID);
        break;
    case PawsUpState::attention: chain.push_back(PawsUpArt::attentionName(s)); break;
    case PawsUpState::depthWalk:
        if (f.depthWalkFrameID) chain.push_back(*f.depthWalkFrameID);
        break;
    }
    const std::string idle = PawsUpArt::idleName(s);
    // Idle is appended unless it is already last, so the chain is never empty and never ends in
    // idle twice.
    if (chain.empty() || chain.back() != idle) chain.push_back(idle);
    return chain;
}

std::vector<std::string> PixelArtPawsUpRenderer::allStems(const std::string& speciesId) {
    std::vector<std::string> all = PawsUpArt::resourceNames(speciesId);
    // The double blink's frames and the knock's, as the model names them.
    for (const std::string& stem : PawsUpArt::doubleBlinkClip(speciesId, 12).frames) all.push_back(stem);
    for (const std::string& stem : PawsUpArt::knockClip(speciesId, 0.15).frames) all.push_back(stem);
    // Sorting and unique drop stems that appear both among the resource names and in a clip. The
    // result is in sorted order, not resource order.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

std::optional<QSizeF> PixelArtPawsUpRenderer::measuredPoseCanvas(const std::string& speciesId) {
    // One cache is shared by every renderer in the process, keyed by species. Only successful
    // measurements are stored.
    static std::map<std::string, QSizeF, std::less<>> measured;
    if (auto found = measured.find(speciesId); found != measured.end()) return found->second;
    for (const std::string& stem : PawsUpArt::resourceNames(speciesId)) {
        // Stems without a module PNG are skipped before decoding. The first one that decodes, in
        // resourceNames order, sets the canvas.
        if (!ModulePNG::url(stem)) continue;
        if (PixelArtImageRef pose = PixelArt::image(stem)) {
            const QSizeF size(pose->width(), pose->height());
            measured.emplace(speciesId, size);
            return size;
        }
    }
    // Nothing to measure yet: asked again next time, so that frames arriving later are measured.
    return std::nullopt;
}

PixelArtPawsUpRenderer::PixelArtPawsUpRenderer(ReadyImage readyImage, PoseCanvas poseCanvas)
    : readyImage_(readyImage ? std::move(readyImage)
                             : ReadyImage([](const std::string& stem) { return PixelArt::readyImage(stem); })),
      poseCanvas_(poseCanvas ? std::move(poseCanvas) : PoseCanvas(&PixelArtPawsUpRenderer::measuredPoseCanvas)) {}

void PixelArtPawsUpRenderer::draw(QPainter& painter, const PawsUpFigure& figure, const QRectF& rect) const {
    if (!painter.isActive()) return;
    PixelArtImageRef frame;
    // The first ready stem wins. Because lookups do not wait, a chain whose frames are still
    // loading draws the placeholder this time.
    for (const std::string& stem : stems(figure)) {
        if ((frame = readyImage_(stem))) break;
    }
    if (!frame) {
        fallback_.draw(painter, figure, rect);
        return;
    }
    painter.save();
    // Both hints are off so that scaled pixels stay hard-edged squares.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Qt's y grows downward: a positive jolt moves the sticker down the screen.
    if (figure.knockJoltPixels != 0) painter.translate(0, figure.knockJoltPixels);
    // The mirror and the depth shrink share the rect's bottom centre, so their order does not
    // matter. The jolt, set first, shifts everything drawn after it.
    if (mirrored(figure)) scaleAboutFeet(painter, rect, -1, 1);
    if (figure.state == PawsUpState::depthWalk) {
        const double m = depthScale(figure);
        scaleAboutFeet(painter, rect, m, m);
    }
    const QImage& image = frame->bitmap();
    QSizeF canvas = unmeasuredCanvas;
    // Rects that do not lock to the pose canvas, and species not yet measured, fit their frame
    // against the fixed 104 × 80 box.
    if (PixelArtPoseFit::locksToPoseCanvas(rect)) canvas = poseCanvas_(figure.speciesId).value_or(unmeasuredCanvas);
    PixelArt::drawFilling(painter, image, PixelArtPoseFit::standingRect(QSizeF(image.size()), rect, canvas));
    painter.restore();
}

}  // namespace glimmets
