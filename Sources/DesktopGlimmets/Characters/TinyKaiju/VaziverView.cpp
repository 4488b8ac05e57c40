/*
 * Builds vaziver's pixel-art renderer and its view setup. The renderer names its frames from the
 * vaziver species ID, its walk frame count and its action table, and falls back to a placeholder
 * renderer where a frame is missing. Every walk frame is laid out with one shared body layout, and
 * each frame is pinned into a rectangle whose height comes from that frame's visible body.
 */
#include "VaziverView.h"
#include "VaziverViewMaker.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Rendering/SpriteStemNaming.h"

namespace glimmets {

namespace {

const std::vector<std::string>& walkFrames() {
    // Named once and kept for the program's life; walkLayout and sharedLayoutStems both use this
    // list.
    static const auto stems = numberedStems("vaziver-walk", 0, VaziverTuning::walkFrameCount - 1);
    return stems;
}

}  // namespace

PixelArtVaziverRenderer::PixelArtVaziverRenderer(const TinyKaijuArt& art)
    : TinyKaijuPinningPixelArtRenderer({std::string(TinyKaijuIdentity::vaziverSpeciesID),
                                        VaziverTuning::walkFrameCount, &VaziverActions::table()},
                                       std::make_unique<PlaceholderVaziverRenderer>(), art) {}

std::optional<PixelArt::SharedBodyLayout> PixelArtVaziverRenderer::walkLayout(const TinyKaijuArt& art) {
    return art.sharedLayout(walkFrames(), false);
}

QRectF PixelArtVaziverRenderer::poseRect(QSizeF canvas, const PixelArt::BodyExtent& extent, double bodyHeight,
                                         const QRectF& art) {
    // Only the sides and the height count here, so y may stay as it is.
    const double height = GlimmetPoseLayout::visibleBodyHeight(
        DesktopSize{canvas.width(), canvas.height()}, extent.minX, extent.maxX, bodyHeight,
        DesktopRect{art.x(), 0, art.width(), art.height()}, sideInset);
    // The result keeps the art's x, width and bottom edge and only grows or shrinks upward to the
    // visible body height.
    return QRectF(art.x(), art.bottom() - height, art.width(), height);
}

std::optional<std::vector<std::string>> PixelArtVaziverRenderer::sharedLayoutStems(
    const TinyKaijuPresentation& presentation) const {
    // One layout for the whole cycle keeps the walk from jittering.
    if (presentation.state == TinyKaijuState::walking) return walkFrames();
    return std::nullopt;
}

std::optional<QRectF> PixelArtVaziverRenderer::pinTarget(const PixelArtImageRef& frame, double bodyHeight,
                                                         const QRectF& art) const {
    const auto extent = TinyKaijuArt::bodyExtent(frame);
    // A frame without a measurable body gets no pin target.
    if (!extent) return std::nullopt;
    return poseRect(QSizeF(frame->bitmap().size()), *extent, bodyHeight, art);
}

TinyKaijuView::MemberSetup VaziverView::setup() {
    // Vaziver never asks the host to re-size, and offers its manual roster plus a single pencil
    // placement item.
    return {menuActions(VaziverActions::manualRoster), Resizing::never,
            {{GlimmetWorldObjectKind::pencil, "Place Pencil\u2026"}}};
}

std::unique_ptr<GlimmetContentView> makeVaziverView() { return std::make_unique<VaziverView>(); }

}  // namespace glimmets
