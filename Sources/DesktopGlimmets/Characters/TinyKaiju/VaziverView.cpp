#include "VaziverView.h"
#include "VaziverViewMaker.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Rendering/SpriteStemNaming.h"

namespace glimmets {

namespace {

const std::vector<std::string>& walkFrames() {
    static const auto stems = numberedStems("vaziver-walk", 0, VaziverTuning::walkFrameCount - 1);
    return stems;
}

}  // namespace

PixelArtVaziverRenderer::PixelArtVaziverRenderer(const TinyKaijuArt& art)
    : TinyKaijuPixelArtRenderer({std::string(TinyKaijuIdentity::vaziverSpeciesID), VaziverTuning::walkFrameCount,
                                 &VaziverActions::table()},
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
    return QRectF(art.x(), art.bottom() - height, art.width(), height);
}

void PixelArtVaziverRenderer::layOut(QPainter& painter, const PixelArtImageRef& frame,
                                     const TinyKaijuPresentation& presentation, const QRectF&,
                                     const QRectF& art) const {
    if (const auto extent = TinyKaijuArt::bodyExtent(frame)) {
        double bodyHeight = extent->maxY - extent->minY + 1;
        double soleGap = extent->height - extent->maxY - 1;
        if (presentation.state == TinyKaijuState::walking) {
            // One layout for the whole cycle keeps the walk from jittering.
            if (const auto layout = this->art().sharedLayout(walkFrames(), true)) {
                bodyHeight = layout->bodyHeight;
                soleGap = layout->soleGap;
            }
        }
        const QRectF target = poseRect(QSizeF(frame->bitmap().size()), *extent, bodyHeight, art);
        if (drawPinned(painter, frame->bitmap(), bodyHeight, soleGap, target)) return;
    }
    drawCroppedFit(painter, frame, art, art);
}

const std::vector<std::string>& VaziverView::requiredStems() {
    static const std::vector<std::string> stems{"vaziver-idle", "vaziver-grabbed", "vaziver-flying",
                                                "vaziver-landing"};
    return stems;
}

std::unique_ptr<TinyKaijuRenderer> VaziverView::chooseRenderer(const TinyKaijuArt& art) {
    if (art.hasImages(requiredStems())) return std::make_unique<PixelArtVaziverRenderer>(art);
    return std::make_unique<PlaceholderVaziverRenderer>();
}

VaziverView::VaziverView() : VaziverView(chooseRenderer(), GlimmetAmbientBlink(blinkTuning)) {}

VaziverView::VaziverView(std::unique_ptr<TinyKaijuRenderer> renderer, GlimmetAmbientBlink blink,
                         const TinyKaijuArt& art)
    : TinyKaijuView(std::move(renderer), menuActions(VaziverActions::manualRoster), std::move(blink),
                    Resizing::never, art, {{GlimmetWorldObjectKind::pencil, "Place Pencil\u2026"}}) {}

std::unique_ptr<GlimmetContentView> makeVaziverView() { return std::make_unique<VaziverView>(); }

}  // namespace glimmets
