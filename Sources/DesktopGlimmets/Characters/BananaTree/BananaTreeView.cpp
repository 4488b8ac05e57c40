/*
 * Builds the tree's content view and turns any behaviour it is given into a state-and-phase
 * figure, repainting only when that figure changes. The default constructor picks a renderer from
 * the existing art. A null renderer passed in becomes the placeholder.
 */
#include "Characters/BananaTree/BananaTreeView.h"

#include "Runtime/Accessibility/GlimmetImageAccessible.h"
#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"

#include <QPainter>

namespace glimmets {

BananaTreeView::BananaTreeView() : BananaTreeView(chooseRenderer()) {}

BananaTreeView::BananaTreeView(std::unique_ptr<BananaTreeRenderer> renderer)
    : GlimmetPointerContentView(GlimmetPointerGesture::Mode::immediate),
      renderer_(renderer ? std::move(renderer) : std::make_unique<PlaceholderBananaTreeRenderer>()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
    GlimmetImageAccessible::install(*this, QString::fromLatin1(accessibilityName), QString::fromLatin1(accessibilityHelp));
}

BananaTreeView::~BananaTreeView() = default;

std::unique_ptr<BananaTreeRenderer> BananaTreeView::chooseRenderer(const HasImage& hasImage) {
    const std::string idle = PixelArtBananaTreeRenderer::idleStem;
    return makeArtOrPlaceholder<PixelArtBananaTreeRenderer, PlaceholderBananaTreeRenderer>(idle, hasImage);
}

void BananaTreeView::applyBehavior(const GlimmetBehavior& behavior) {
    // Starting from the current figure keeps the last pickup phase when a non-tree behaviour sets
    // only the state.
    Figure next = figure_;
    if (const auto* tree = dynamic_cast<const BananaTreeModel*>(&behavior)) {
        next = {tree->state(), tree->pickupPhase()};
    } else if (behavior.isAirborne()) {
        next.state = BananaTreeState::flying;
    } else {
        // A grounded non-tree behaviour shows idle while landing and grabbed otherwise.
        next.state = behavior.presentation().landing ? BananaTreeState::idle : BananaTreeState::grabbed;
    }
    // Compares the new figure with figure_ and stores and repaints only on a difference.
    GlimmetViewDirty::apply(*this, next, figure_);
}

void BananaTreeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer_->draw(painter, figure_.state, figure_.pickupPhase, QRectF(rect()));
}

}  // namespace glimmets
