/*
 * Shows the Clown. While the host's behaviour is a ClownModel, the view keeps a pointer to it,
 * lets the animation presenter pick the frame, and stores a stage-and-draw presentation that
 * paintEvent passes to the renderer. For any other behaviour the pointer is dropped and a landing,
 * airborne or idle picture is picked from that behaviour's answers. The gated pointer gesture
 * delivers clicks, which go to the model before the host.
 */
#include "Characters/Circus/ClownView.h"

#include "Runtime/Accessibility/GlimmetImageAccessible.h"
#include "Runtime/Core/GlimmetViewDelegate.h"
#include "Runtime/GlimmetRuntimeMetrics.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"

#include <QPainter>

namespace glimmets {

ClownView::ClownView(std::unique_ptr<ClownRenderer> renderer)
    : GlimmetPointerContentView(GlimmetPointerGesture::Mode::gated),
      renderer_(renderer ? std::move(renderer) : makeClownRenderer()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::ClickFocus);
    GlimmetImageAccessible::install(*this, QString::fromLatin1(accessibilityName), QString::fromLatin1(accessibilityHelp));
    // The handler is installed on this view's own pointer, so the cast back to ClownView holds.
    pointer().setClickHandler([](GlimmetContentView& view) { static_cast<ClownView&>(view).clicked(); });
}

ClownView::~ClownView() = default;

GlimmetEdgeInsets ClownView::contactFrameInsets() const {
    // In the 104 × 80 panel: 13.6 off the top, 22.88 off each side, and none off the bottom.
    return {.top = 0.17 * designSize.height, .left = 0.22 * designSize.width, .bottom = 0, .right = 0.22 * designSize.width};
}

ClownView::Presentation ClownView::presentationOf(const ClownModel& model) const {
    return {model.stagePresentation(),
            {presenter_.presentation().name, model.facing(), model.balloonStatus(), model.handAnchor()}};
}

void ClownView::applyBehavior(const GlimmetBehavior& behavior) {
    if (const auto* clown = dynamic_cast<const ClownModel*>(&behavior)) {
        // Kept non-const so that clicked can call registerClickIntent on the host's model.
        model_ = const_cast<ClownModel*>(clown);
        presenter_.apply(*clown);
        GlimmetViewDirty::apply(*this, presentationOf(*clown), stored_);
        return;
    }
    model_ = nullptr;
    Presentation next = stored_;
    // Only facing and balloon status carry over; every other stage field takes its default. A
    // landing wins over flight.
    next.stage = ClownPresentation{.facing = stored_.stage.facing, .balloonStatus = stored_.stage.balloonStatus};
    if (behavior.presentation().landing) {
        next.stage.state = ClownState::landing;
        next.draw.assetName = ClownAnimationPresenter::landingAsset;
    } else if (behavior.isAirborne()) {
        next.stage.state = ClownState::airborne;
        next.draw.assetName = ClownAnimationPresenter::airborneAsset;
    } else {
        next.draw.assetName = ClownAnimationPresenter::idleAsset;
    }
    next.draw.handAnchor = ClownHandAnchor::compactDefault;
    // Unlike the Clown path, this one stores and asks for a repaint on every call, whether or not
    // anything changed.
    stored_ = next;
    update();
}

bool ClownView::advanceAnimation(double deltaTime) {
    if (!model_) return false;
    // Only a walking Clown feeds his last horizontal step to the presenter; in any other state the
    // travel is 0.
    const double travel = model_->state() == ClownState::walking ? model_->lastStepHorizontalDelta() : 0;
    const bool frameChanged = presenter_.step(deltaTime, travel);
    if (GlimmetViewDirty::apply(*this, presentationOf(*model_), stored_)) {
        GlimmetRuntimeMetrics::recordAnimationFrameAdvance();
        return true;
    }
    return frameChanged;
}

void ClownView::prepareAnimationForHostShow() {
    if (!model_) return;
    presenter_.apply(*model_);
    // Stored directly rather than compared, so the first paint on show reflects the model's
    // current state.
    stored_ = presentationOf(*model_);
    update();
}

void ClownView::clicked() {
    // Only a click the Clown takes is the host's to hear of; he shows it at once.
    if (!model_ || !model_->registerClickIntent()) return;
    // Reapplied at once so the pose after the click is drawn before the host hears of it.
    applyBehavior(*model_);
    if (GlimmetViewDelegate* host = glimmetDelegate()) host->glimmetViewDidClickWithoutDrag(*this);
}

void ClownView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer_->draw(painter, stored_.draw, QRectF(rect()));
}

}  // namespace glimmets
