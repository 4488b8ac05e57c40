/*
 * Holds VevEru's two renderers and its view. The pixel-art renderer turns a presentation into a
 * stem, draws that stem's ready image or else the idle image, and hands over to the shape
 * placeholder when neither is ready. Personality poses pick a clip frame instead, from the bundle
 * or from an injected table. The view chooses its renderer from which core sprites exist and,
 * while peeking, draws peek art in place of the renderer.
 */
#include "VevEruView.h"

#include "PenguinFigure.h"

#include "Rendering/SpriteStemNaming.h"
#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

namespace glimmets {

namespace {

const std::string idleStem = "veveru-idle";

// Only the action state takes the personality path; every other state goes through stem().
bool isPersonality(ZuzoroRozavState state) { return state == ZuzoroRozavState::action; }

}  // namespace

// MARK: Placeholder

PlaceholderVevEruRenderer::Palette PlaceholderVevEruRenderer::palette() {
    return {QColor::fromRgbF(0.18f, 0.18f, 0.18f), Qt::white, QColor(255, 149, 0), Qt::black};
}

double PlaceholderVevEruRenderer::walkTilt(const ZuzoroRozavPresentation& p) {
    if (p.state != ZuzoroRozavState::walking) return 0;
    // Frames 0 and 2 lean +0.03 and frames 1 and 3 lean -0.03; a negative odd frame gives -1 % 2
    // == -1, not 0, so it also leans -0.03.
    return p.walkFrame % 2 == 0 ? 0.03 : -0.03;
}

double PlaceholderVevEruRenderer::squash(ZuzoroRozavState state) {
    switch (state) {
    case ZuzoroRozavState::grabbed: return 0.88;
    case ZuzoroRozavState::flying: return 0.92;
    case ZuzoroRozavState::landing: return 0.75;
    default: return 1;
    }
}

void PlaceholderVevEruRenderer::draw(QPainter& painter, const ZuzoroRozavPresentation& p, const QRectF& r) const {
    if (!painter.isActive()) return;
    const Palette colours = palette();
    PenguinFigure figure(painter, r, p.facing, walkTilt(p), squash(p.state), 18, 10);
    figure.fillBody(colours.body);
    figure.fillBelly(colours.belly, 6);
    figure.fillBeak(colours.beak, 2, 10, 8);
    if (!p.eyesClosed) {
        // The eye bars show while the eyes are open; closed, the strokes replace them (drawn over the
        // bars they would not show).
        figure.fillEyeBars(colours.eyes);
    } else {
        figure.strokeShutEyes(colours.eyes, 14, 14);
    }
}

// MARK: Pixel art

std::string PixelArtVevEruRenderer::stem(const ZuzoroRozavPresentation& p) {
    switch (p.state) {
    // A walk frame of 5 asks for walk frame 3, and -1 asks for frame 0.
    case ZuzoroRozavState::walking: return numberedStem("veveru-walk", std::clamp(p.walkFrame, 0, 3));
    case ZuzoroRozavState::grabbed: return "veveru-grabbed";
    case ZuzoroRozavState::flying: return "veveru-flying";
    case ZuzoroRozavState::landing: return "veveru-landing";
    case ZuzoroRozavState::action: {
        const auto pose = VevEruPersonalityPoses::fromRawValue(p.action).value_or(VevEruPersonalityPose::huggingFish);
        const auto frames = VevEruPersonalityPoses::definition(pose).clipFrameStems();
        // An unknown raw action falls back to huggingFish. A pose without clip frames uses its
        // still image; otherwise the frame is clamped into the list, so frame 7 of a four-frame
        // clip gives index 3.
        if (frames.empty()) return VevEruPersonalityPoses::assetStem(pose);
        return frames[static_cast<std::size_t>(std::clamp(p.actionFrame, 0, static_cast<int>(frames.size()) - 1))];
    }
    // Other states return the blink stem only with the eyes closed; the empty string sends draw
    // straight to the idle image.
    default: return p.eyesClosed ? "veveru-idle-blink" : std::string();
    }
}

PixelArtImageRef PixelArtVevEruRenderer::personalityImage(VevEruPersonalityPose pose, int frame) const {
    // With an injected table the bundle is never read: a missing or empty pose gives null, and
    // draw then uses the placeholder.
    if (usesInjectedLoader_) {
        const auto found = personalityImages_.find(pose);
        if (found == personalityImages_.end() || found->second.empty()) return nullptr;
        const int last = static_cast<int>(found->second.size()) - 1;
        // The frame is clamped into the list, so -2 gives index 0 and 9 in a three-image list
        // gives index 2.
        return found->second[static_cast<std::size_t>(std::min(last, std::max(frame, 0)))];
    }
    const auto& definition = VevEruPersonalityPoses::definition(pose);
    const auto frames = definition.clipFrameStems();
    if (!frames.empty()) {
        const int last = static_cast<int>(frames.size()) - 1;
        // A clip frame with no ready image falls through to the still image and then to idle.
        if (auto image = PixelArt::readyImage(frames[static_cast<std::size_t>(std::min(last, std::max(frame, 0)))])) {
            return image;
        }
    }
    if (auto image = PixelArt::readyImage(definition.assetStem)) return image;
    return PixelArt::readyImage(idleStem);
}

void PixelArtVevEruRenderer::draw(QPainter& painter, const ZuzoroRozavPresentation& p, const QRectF& r) const {
    if (!painter.isActive()) return;
    if (!usesInjectedLoader_ && !startedBackgroundPreload_) {
        // From the first draw on, so that a view made and never shown (a tool, a check) starts no decoding.
        startedBackgroundPreload_ = true;
        PixelArt::preloadInBackground(VevEruPersonalityPoses::allAssetStems(), false);
    }
    PixelArtImageRef image;
    if (isPersonality(p.state)) {
        const auto pose = VevEruPersonalityPoses::fromRawValue(p.action).value_or(VevEruPersonalityPose::huggingFish);
        image = personalityImage(pose, p.actionFrame);
    } else {
        if (const std::string asked = stem(p); !asked.empty()) image = PixelArt::readyImage(asked);
        if (!image) image = PixelArt::readyImage(idleStem);
    }
    if (!image) {
        // When not even the idle image is ready, the placeholder draws the figure instead.
        fallback_.draw(painter, p, r);
        return;
    }
    painter.save();
    // Smoothing is off so the pixel art scales with hard edges; save and restore keep these hints
    // and the mirroring out of later painting.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    mirrorForFacing(painter, p.facing, r);
    // The whole image, fitted and standing on the bottom edge: no crop, no shared canvas.
    PixelArt::draw(painter, image->bitmap(), r, PixelArt::Pin::feet, std::nullopt, true, false,
                   PixelArt::Interpolation::none);
    painter.restore();
}

// MARK: View

std::unique_ptr<ZuzoroRozavRenderer> VevEruView::chooseRenderer() {
    // Only these four stems decide the choice; walk and pose frames are not checked.
    return makeArtOrPlaceholder<PixelArtVevEruRenderer, PlaceholderVevEruRenderer>({idleStem, "veveru-grabbed", "veveru-flying", "veveru-landing"});
}

VevEruView::VevEruView() : VevEruView(chooseRenderer(), GlimmetAmbientBlink(blinkTuning)) {}

VevEruView::VevEruView(std::unique_ptr<ZuzoroRozavRenderer> renderer, GlimmetAmbientBlink blink)
    : ZuzoroRozavView(std::move(renderer), {}, std::move(blink), {},
                      {.action = static_cast<int>(VevEruPersonalityPose::huggingFish), .actionFrame = 0}) {}

const std::string& VevEruView::peekStem(WindowPeekPose pose) {
    static const std::array<std::string, 3> stems{"veveru-window-peek-top", "veveru-window-peek-bottom-one-flipper",
                                                  "veveru-window-peek"};
    switch (pose) {
    case WindowPeekPose::top: return stems[0];
    case WindowPeekPose::bottom:
    case WindowPeekPose::bottomHang: return stems[1];
    case WindowPeekPose::side: return stems[2];
    }
    // Reached only for a value outside the enumerators; it uses the side image.
    return stems[2];
}

QRectF VevEruView::peekImageRect(WindowPeekPose pose, const VuziWindowPeekPads& pads, const QRectF& bounds) {
    // The negated tests also reject NaN sizes, since NaN > 0 is false; the caller then gets an
    // empty rectangle.
    if (!(pads.imageWidth > 0) || !(pads.imageHeight > 0)) return {};
    return VuziWindowPeekArt::placement(pose, QSizeF(pads.imageWidth, pads.imageHeight), pads, bounds);
}

bool VevEruView::drawInsteadOfRenderer(QPainter& painter, const QRectF& rect) const {
    const ZuzoroRozavPresentation& p = presentation();
    if (!p.windowPeek) return false;
    const PixelArtImageRef image = PixelArt::readyImage(peekStem(*p.windowPeek));
    if (!image) return false;
    // Without measured pads the whole image counts as the figure, with zero margins on every side.
    const VuziWindowPeekPads pads = VuziWindowPeekArt::measuredPads(image).value_or(VuziWindowPeekPads{
        static_cast<double>(image->width()), static_cast<double>(image->height()), 0, 0, 0, 0});
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setClipRect(rect);
    ZuzoroRozavRenderer::mirrorForFacing(painter, p.facing, rect);
    painter.drawImage(peekImageRect(*p.windowPeek, pads, rect), image->bitmap());
    painter.restore();
    // True tells the caller that the peek art replaced the renderer; without a peek or a ready
    // image, false was returned earlier and the renderer draws.
    return true;
}

}  // namespace glimmets
