/*
 * Implements Vodizada's placeholder drawing, its pixel-art layout choice, and a view whose design
 * size follows the current action frame. The placeholder draws four spikes and an eye over the
 * base class's rounded body. The pixel-art renderer chooses a layout per state and measures action
 * frames. The view asks the renderer's static actionSize for each action frame. That function
 * caches widths per stem in the art's width cache, so each stem is measured at most once per
 * cache.
 */
#include "VodizadaView.h"
#include "VodizadaViewMaker.h"

#include "Catalog/GlimmetPackIdentities.h"

#include <QPainter>
#include <QPolygonF>

namespace glimmets {

// MARK: Placeholder

PlaceholderVodizadaRenderer::PlaceholderVodizadaRenderer()
    : TinyKaijuPlaceholderRenderer({Shape::roundedRectangle, 0.22, 0.10, 16, bodyColour()}) {}

// baseline is top plus bottom, so down(u) mirrors a y value about the rectangle's vertical centre.
// For example, with top 0 and bottom 104 the baseline is 104, a body bottom of 90 gives bodyMinY
// 14, and the first spike's base at 30 lands at y 74.
void PlaceholderVodizadaRenderer::drawDetails(QPainter& painter, const QRectF& body, const QRectF& rect,
                                              const TinyKaijuPresentation& presentation) const {
    // Laid out upwards from the body's bottom edge; widget y grows downwards.
    const double baseline = rect.top() + rect.bottom();
    auto down = [&](double upward) { return baseline - upward; };
    const double bodyMinY = down(body.bottom());
    painter.setBrush(spikeColour());
    // Four spikes start 16 above the body's bottom edge and sit 18 apart. Each is 13 tall and
    // points 10 points out past the body's left edge; the other two corners lie 2 points inside
    // it.
    for (int k = 0; k < 4; ++k) {
        const double y0 = bodyMinY + 16 + 18 * k;
        const QPolygonF spike{QPointF(body.left() + 2, down(y0)), QPointF(body.left() - 10, down(y0 + 8)),
                              QPointF(body.left() + 2, down(y0 + 13))};
        painter.drawPolygon(spike);
    }
    // Closed eyes skip only the eye; the spikes are still drawn.
    if (presentation.eyesClosed) return;
    painter.setBrush(QColor(Qt::white));
    // The 9×8 eye sits 4 right of the body's centre line. Its y is mirrored the same way as the
    // spikes.
    const double eyeMinY = down(body.top()) - 30;
    painter.drawEllipse(QRectF(body.center().x() + 4, down(eyeMinY + 8), 9, 8));
}

// MARK: Pixel art

PixelArtVodizadaRenderer::PixelArtVodizadaRenderer(const TinyKaijuArt& art)
    : TinyKaijuPinningPixelArtRenderer({std::string(TinyKaijuIdentity::vodizadaSpeciesID),
                                        VodizadaTuning::walkFrameCount, &VodizadaActions::table()},
                                       std::make_unique<PlaceholderVodizadaRenderer>(), art) {}

TinyKaijuPinningPixelArtRenderer::Layout PixelArtVodizadaRenderer::layoutFor(
    const TinyKaijuPresentation& presentation) const {
    // Action frames are pinned and walk frames are fitted whole; every other state is cropped and
    // fitted.
    switch (presentation.state) {
    case TinyKaijuState::action: return Layout::pinned;
    case TinyKaijuState::walking: return Layout::fittedWhole;
    default: return Layout::croppedFit;
    }
}

DesktopSize PixelArtVodizadaRenderer::actionSize(VodizadaAction action, int actionFrame, const TinyKaijuArt& art) {
    // A frame with no stem keeps the base design size.
    const std::string* stem = actionRow(action).stem(actionFrame);
    if (!stem) return TinyKaijuView::baseDesignSize;
    auto& cache = art.widthCache();
    auto cached = cache.find(*stem);
    // The first lookup of a stem measures it. When the width cannot be measured, the minimum width
    // is stored instead, so later calls do not measure that stem again.
    if (cached == cache.end()) {
        cached = cache.emplace(*stem, art.designWidth(*stem).value_or(TinyKaijuArt::minimumDesignWidth)).first;
    }
    return {cached->second, TinyKaijuArt::designHeight};
}

// MARK: View

TinyKaijuView::MemberSetup VodizadaView::setup() {
    // The "Actions" menu is built from the manual roster, the panel resizes whenever its size
    // changes, and "Objects" has a single coffee-mug entry.
    return {menuActions(VodizadaActions::manualRoster), Resizing::whenSizeChanges,
            {{GlimmetWorldObjectKind::coffeeMug, "Place Coffee Mug\u2026"}}};
}

DesktopSize VodizadaView::designSizeFor(const TinyKaijuPresentation& presentation) const {
    // Only the action state widens the panel. The presentation's action number is cast back to a
    // VodizadaAction.
    if (presentation.state != TinyKaijuState::action) return baseDesignSize;
    return PixelArtVodizadaRenderer::actionSize(static_cast<VodizadaAction>(presentation.action),
                                                presentation.actionFrame, art());
}

std::unique_ptr<GlimmetContentView> makeVodizadaView() { return std::make_unique<VodizadaView>(); }

}  // namespace glimmets
