#include "VevEruView.h"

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

bool isPersonality(ZuzoroRozavState state) { return state == ZuzoroRozavState::action; }

}  // namespace

// MARK: Placeholder

PlaceholderVevEruRenderer::Palette PlaceholderVevEruRenderer::palette() {
    return {QColor::fromRgbF(0.18f, 0.18f, 0.18f), Qt::white, QColor(255, 149, 0), Qt::black};
}

double PlaceholderVevEruRenderer::walkTilt(const ZuzoroRozavPresentation& p) {
    if (p.state != ZuzoroRozavState::walking) return 0;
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
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    mirrorForFacing(painter, p.facing, r);
    // About the feet (the bottom centre): the walk's rock (counter-clockwise for a positive angle, as
    // seen on screen), then the squash.
    const QPointF feet(r.center().x(), r.bottom());
    painter.translate(feet);
    painter.rotate(-walkTilt(p) * 180 / 3.14159265358979323846);
    painter.scale(1, squash(p.state));
    painter.translate(-feet);

    const QRectF b = r.adjusted(18, 10, -18, -10);
    const double midX = b.center().x();
    const double midY = b.height() / 2;  // heights are measured up from b's bottom edge
    const auto at = [&](double x, double up, double width, double height) {
        return QRectF(x, b.bottom() - up - height, width, height);
    };

    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.body);
    painter.drawEllipse(b);
    painter.setBrush(colours.belly);
    painter.drawEllipse(at(midX - 0.28 * b.width(), 6, 0.56 * b.width(), 0.55 * b.height()));
    painter.setBrush(colours.beak);
    painter.drawEllipse(at(midX - 5, midY + 2, 10, 8));
    if (!p.eyesClosed) {
        // The eye bars show while the eyes are open; closed, the strokes replace them (drawn over the
        // bars they would not show).
        painter.setBrush(colours.eyes);
        painter.drawRoundedRect(at(midX - 16, midY + 10, 14, 8), 2, 2);
        painter.drawRoundedRect(at(midX + 2, midY + 10, 14, 8), 2, 2);
    } else {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colours.eyes, 2));
        const double y = b.bottom() - (midY + 14);
        painter.drawLine(QPointF(midX - 14, y), QPointF(midX - 6, y));
        painter.drawLine(QPointF(midX + 6, y), QPointF(midX + 14, y));
    }
    painter.restore();
}

// MARK: Pixel art

std::string PixelArtVevEruRenderer::stem(const ZuzoroRozavPresentation& p) {
    switch (p.state) {
    case ZuzoroRozavState::walking: return numberedStem("veveru-walk", std::clamp(p.walkFrame, 0, 3));
    case ZuzoroRozavState::grabbed: return "veveru-grabbed";
    case ZuzoroRozavState::flying: return "veveru-flying";
    case ZuzoroRozavState::landing: return "veveru-landing";
    case ZuzoroRozavState::action: {
        const auto pose = VevEruPersonalityPoses::fromRawValue(p.action).value_or(VevEruPersonalityPose::huggingFish);
        const auto frames = VevEruPersonalityPoses::definition(pose).clipFrameStems();
        if (frames.empty()) return VevEruPersonalityPoses::assetStem(pose);
        return frames[static_cast<std::size_t>(std::clamp(p.actionFrame, 0, static_cast<int>(frames.size()) - 1))];
    }
    default: return p.eyesClosed ? "veveru-idle-blink" : std::string();
    }
}

PixelArtImageRef PixelArtVevEruRenderer::personalityImage(VevEruPersonalityPose pose, int frame) const {
    if (usesInjectedLoader_) {
        const auto found = personalityImages_.find(pose);
        if (found == personalityImages_.end() || found->second.empty()) return nullptr;
        const int last = static_cast<int>(found->second.size()) - 1;
        return found->second[static_cast<std::size_t>(std::min(last, std::max(frame, 0)))];
    }
    const auto& definition = VevEruPersonalityPoses::definition(pose);
    const auto frames = definition.clipFrameStems();
    if (!frames.empty()) {
        const int last = static_cast<int>(frames.size()) - 1;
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
        fallback_.draw(painter, p, r);
        return;
    }
    painter.save();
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
    return stems[2];
}

QRectF VevEruView::peekImageRect(WindowPeekPose pose, const VuziWindowPeekPads& pads, const QRectF& bounds) {
    if (!(pads.imageWidth > 0) || !(pads.imageHeight > 0)) return {};
    return VuziWindowPeekArt::placement(pose, QSizeF(pads.imageWidth, pads.imageHeight), pads, bounds);
}

bool VevEruView::drawInsteadOfRenderer(QPainter& painter, const QRectF& rect) const {
    const ZuzoroRozavPresentation& p = presentation();
    if (!p.windowPeek) return false;
    const PixelArtImageRef image = PixelArt::readyImage(peekStem(*p.windowPeek));
    if (!image) return false;
    const VuziWindowPeekPads pads = VuziWindowPeekArt::measuredPads(image).value_or(VuziWindowPeekPads{
        static_cast<double>(image->width()), static_cast<double>(image->height()), 0, 0, 0, 0});
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setClipRect(rect);
    ZuzoroRozavRenderer::mirrorForFacing(painter, p.facing, rect);
    painter.drawImage(peekImageRect(*p.windowPeek, pads, rect), image->bitmap());
    painter.restore();
    return true;
}

}  // namespace glimmets
