/*
 * Shows the guide bone as a translucent widget that draws one thing: a ZuvudoBoneState.
 * applyBehavior works that state out from whatever behaviour the host syncs and repaints only when
 * it changes. paintEvent then hands the state and the view's rectangle to the renderer chosen at
 * construction. Mouse presses, moves and releases go first to the carried-press pointer, which is
 * told whether the bone is under control. Any event the pointer does not take falls through to the
 * shared content view.
 */
#include "ZuvudoBoneView.h"

#include "PixelArtZuvudoBoneRenderer.h"
#include "PlaceholderZuvudoBoneRenderer.h"
#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QMouseEvent>
#include <QPainter>

namespace glimmets {

ZuvudoBoneView::ZuvudoBoneView() : ZuvudoBoneView(makeRenderer()) {}

// A null renderer is replaced by the placeholder, so renderer_ is non-null from here on and
// paintEvent calls it without a check.
ZuvudoBoneView::ZuvudoBoneView(std::unique_ptr<ZuvudoBoneRenderer> renderer)
    : renderer_(renderer ? std::move(renderer) : std::make_unique<PlaceholderZuvudoBoneRenderer>()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
}

ZuvudoBoneView::~ZuvudoBoneView() = default;

std::unique_ptr<ZuvudoBoneRenderer> ZuvudoBoneView::makeRenderer(const HasImages& hasImages) {
    const auto stems = {std::string(PixelArtZuvudoBoneRenderer::idleStem),
                        std::string(PixelArtZuvudoBoneRenderer::flyingStem)};
    return makeArtOrPlaceholder<PixelArtZuvudoBoneRenderer, PlaceholderZuvudoBoneRenderer>(stems, hasImages);
}

void ZuvudoBoneView::applyBehavior(const GlimmetBehavior& behavior) {
    // Precedence: the bone's own model decides alone. For any other model, landing outranks
    // airborne, and everything else shows idle.
    ZuvudoBoneState next = ZuvudoBoneState::idle;
    if (const auto* bone = dynamic_cast<const ZuvudoBoneModel*>(&behavior)) {
        next = bone->state();
    } else if (behavior.presentation().landing) {
        next = ZuvudoBoneState::landing;
    } else if (behavior.isAirborne()) {
        next = ZuvudoBoneState::airborne;
    }
    // An unchanged state returns early, so a sync that changes nothing causes no repaint.
    if (next == state_) return;
    state_ = next;
    update();
}

void ZuvudoBoneView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer_->draw(painter, state_, QRectF(rect()));
}

void ZuvudoBoneView::mousePressEvent(QMouseEvent* event) {
    // The controlled flag is read at press time and passed again at release.
    if (!pointer_.mousePress(*this, *event, state_ == ZuvudoBoneState::controlled)) {
        GlimmetContentView::mousePressEvent(event);
    }
}

void ZuvudoBoneView::mouseMoveEvent(QMouseEvent* event) {
    if (!pointer_.mouseMove(*this, *event)) GlimmetContentView::mouseMoveEvent(event);
}

void ZuvudoBoneView::mouseReleaseEvent(QMouseEvent* event) {
    if (!pointer_.mouseRelease(*this, *event, state_ == ZuvudoBoneState::controlled)) {
        GlimmetContentView::mouseReleaseEvent(event);
    }
}

}  // namespace glimmets
