/*
 * Hosts a Ghost renderer in a pointer-driven Qt view. applyBehavior turns a model into a
 * Presentation, and apply stores it and schedules a repaint only when it differs. paintEvent then
 * draws the stored presentation with the felt look or with the renderer. A click calls the kept
 * model's poke() and applies the result straight away.
 */
#include "Characters/Ghost/GhostView.h"

#include "Runtime/Accessibility/GlimmetImageAccessible.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"

#include <QPainter>

namespace glimmets {

GhostView::GhostView(std::unique_ptr<GhostRenderer> renderer)
    : GlimmetPointerContentView(GlimmetPointerGesture::Mode::gated, GlimmetPointerGesture::AnchorTime::press),
      renderer_(renderer ? std::move(renderer) : makeGhostRenderer()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
    GlimmetImageAccessible::install(*this, QString::fromLatin1(accessibilityName), QString::fromLatin1(accessibilityHelp));
    // A click is the Ghost's own: the host's click reaction is not used.
    pointer().setClickHandler([this](GlimmetContentView&) { poke(); });
}

GhostView::~GhostView() = default;

void GhostView::applyBehavior(const GlimmetBehavior& behavior) {
    if (const auto* ghost = dynamic_cast<const GhostModel*>(&behavior)) {
        // The host hands its own model over as read-only; the click is the one change the view makes.
        model_ = const_cast<GhostModel*>(ghost);
        apply({ghost->state(), ghost->hoverPhase(), ghost->authoredProgress(), ghost->sheetDetachedProgress(),
               artVariant_});
        return;
    }
    Presentation next = presentation_;
    // For behaviours other than a Ghost model: airborne shows as flying, a landing presentation
    // shows as idle, and anything else shows as grabbed. The flying sheet is always hidden.
    next.state = behavior.isAirborne()            ? GhostState::flying
                 : behavior.presentation().landing ? GhostState::sheetedIdle
                                                   : GhostState::grabbed;
    next.sheetDetachedProgress = 0;
    apply(next);
}

bool GhostView::apply(const Presentation& next) { return GlimmetViewDirty::apply(*this, next, presentation_); }

void GhostView::setArtVariant(GlimmetArtVariant variant) {
    artVariant_ = variant;
    // Both fields are set because apply() from a model takes the variant from artVariant_.
    // update() runs even when the variant did not change.
    presentation_.artVariant = variant;
    update();
}

void GhostView::poke() {
    // The presentation is refreshed only when poke() reports that it did something.
    if (model_ && model_->poke()) applyBehavior(*model_);
}

void GhostView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const Presentation& p = presentation_;
    // The felt look ignores the renderer and both progresses.
    if (artVariant_ == GlimmetArtVariant::alternate) {
        GhostFeltLook::draw(painter, p.state, p.hoverPhase, QRectF(rect()));
        return;
    }
    renderer_->draw(painter, p.state, p.hoverPhase, p.authoredProgress, p.sheetDetachedProgress, QRectF(rect()));
}

}  // namespace glimmets
