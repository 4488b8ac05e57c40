/*
 * Wires the crate's view: a renderer is chosen once at construction and paints the presentation
 * last copied from the model, while mouse input is split between the switch and the shared pointer
 * gesture. A left press inside the switch rectangle sets switchPressCandidate_. That flag then
 * swallows moves and is settled on the left release, where a release still inside the switch calls
 * pressSwitch on the kept model. Every other press, move and release goes to pointer_ first, and
 * to the base class only when pointer_ does not take it.
 */
#include "Characters/CrankyCrate/CrankyCrateView.h"

#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"

#include <QMouseEvent>
#include <QPainter>


namespace glimmets {

CrankyCrateView::CrankyCrateView() : CrankyCrateView(chooseRenderer()) {}

CrankyCrateView::CrankyCrateView(std::unique_ptr<CrankyCrateRenderer> renderer)
    : renderer_(renderer ? std::move(renderer) : std::make_unique<PlaceholderCrankyCrateRenderer>()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
    // The crate has no click reaction: a still press off the switch ends with nothing sent.
    pointer_.setAcceptsClick([](const GlimmetContentView&) { return false; });
}

CrankyCrateView::~CrankyCrateView() = default;

std::unique_ptr<CrankyCrateRenderer> CrankyCrateView::chooseRenderer() {
    return makeArtOrPlaceholder<PixelArtCrankyCrateRenderer, PlaceholderCrankyCrateRenderer>(CrankyCrateSpriteSheets::allStems());
}

bool CrankyCrateView::usesPixelArt() const {
    // Pixel art is judged by the renderer's dynamic type, so an injected
    // PixelArtCrankyCrateRenderer counts too; the switch's hit rectangle depends on this answer.
    return dynamic_cast<const PixelArtCrankyCrateRenderer*>(renderer_.get()) != nullptr;
}

QRectF CrankyCrateView::switchRect() const {
    return CrankyCrateLayout::switchHitRectInView(QSizeF(width(), height()), usesPixelArt());
}

void CrankyCrateView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* crate = dynamic_cast<const CrankyCrateModel*>(&behavior);
    if (!crate) return;
    // Kept non-const so that the release handler can call pressSwitch on it.
    model_ = const_cast<CrankyCrateModel*>(crate);
    GlimmetViewDirty::apply(*this, Presentation{crate->state(), crate->mood(), crate->stateProgress(), crate->isSwitchOn()},
                            presentation_);
}

void CrankyCrateView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer_->draw(painter, presentation_.state, presentation_.mood, presentation_.stateProgress,
                    presentation_.isSwitchOn, QRectF(rect()));
}

void CrankyCrateView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Set again on each left press, so a stale flag from an earlier switch press cannot
        // survive a press off the switch.
        switchPressCandidate_ = switchRect().contains(event->position());
        if (switchPressCandidate_) return;
    }
    if (!pointer_.mousePress(*this, *event)) GlimmetContentView::mousePressEvent(event);
}

void CrankyCrateView::mouseMoveEvent(QMouseEvent* event) {
    // A press that began on the switch never moves the crate.
    if (switchPressCandidate_) return;
    if (!pointer_.mouseMove(*this, *event)) GlimmetContentView::mouseMoveEvent(event);
}

void CrankyCrateView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && switchPressCandidate_) {
        switchPressCandidate_ = false;
        // The switch shows on at once, not at the next frame.
        if (switchRect().contains(event->position()) && model_ && model_->pressSwitch()) applyBehavior(*model_);
        return;
    }
    if (!pointer_.mouseRelease(*this, *event)) GlimmetContentView::mouseReleaseEvent(event);
}

}  // namespace glimmets
