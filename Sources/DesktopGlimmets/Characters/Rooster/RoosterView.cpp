/*
 * Bridges the host's RoosterModel to the renderer. applyBehavior copies the model into a
 * presentation and keeps the pointer. The animation hooks advance that model's run clock between
 * host steps, and the menu commands change the model and then re-apply it.
 */
#include "Characters/Rooster/RoosterView.h"

#include "Runtime/Windowing/GlimmetViewDirty.h"
#include "Runtime/World/GlimmetMicroSceneNotice.h"

#include <QMouseEvent>
#include <QPainter>
#include <limits>

namespace glimmets {

// Uses gated pointer mode anchored at the press. Clicks are refused, so a press either becomes a
// drag or reports nothing.
RoosterView::RoosterView(std::unique_ptr<RoosterRenderer> renderer)
    : GlimmetPointerContentView(GlimmetPointerGesture::Mode::gated, GlimmetPointerGesture::AnchorTime::press),
      renderer_(renderer ? std::move(renderer) : std::make_unique<PixelArtRoosterRenderer>()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
    setAccessibleDescription(
        QString::fromUtf8(accessibilityHelp.data(), static_cast<qsizetype>(accessibilityHelp.size())));
    pointer().setAcceptsClick([](const GlimmetContentView&) { return false; });
}

RoosterView::~RoosterView() = default;

void RoosterView::applyBehavior(const GlimmetBehavior& behavior) {
    auto* rooster = dynamic_cast<const RoosterModel*>(&behavior);
    if (!rooster) return;
    // The host hands its own model over; the view drives that model's run clock.
    model_ = const_cast<RoosterModel*>(rooster);
    GlimmetViewDirty::apply(*this,
                            RoosterPresentation{rooster->state(), rooster->facing(), rooster->eyesClosed(),
                                                rooster->walkFrame(), rooster->runSheetIndex(),
                                                rooster->runCyclePhase(), rooster->dawnProtocolPhase(),
                                                rooster->feedBucketPhase()},
                            presentation_);
}

// Re-presents only when the run frame changes, so a tick that stays inside one frame returns false
// and asks for no repaint.
bool RoosterView::advanceAnimation(double deltaTime) {
    if (!model_ || !model_->isRunningInPlace()) return false;
    const int before = model_->runFrame();
    model_->advanceRunAnimation(deltaTime);
    if (model_->runFrame() == before) return false;
    applyBehavior(*model_);
    return true;
}

double RoosterView::secondsUntilAnimationChange() const {
    // Zero requests a tick every frame while running in place. Infinity lets the ticker idle
    // otherwise.
    return model_ && model_->isRunningInPlace() ? 0 : std::numeric_limits<double>::infinity();
}

void RoosterView::prepareAnimationForHostShow() { reapplyModel(); }

void RoosterView::reapplyModel() {
    if (model_) applyBehavior(*model_);
}

void RoosterView::toggleRunInPlaceFromContextMenu() {
    if (!model_) return;
    // Both gags are cancelled before the toggle, so running in place never overlaps a gag.
    model_->cancelDawnProtocolGag();
    model_->cancelFeedBucketGag();
    model_->setRunInPlaceEnabled(!model_->isRunInPlaceEnabled());
    reapplyModel();
}

void RoosterView::dawnProtocolFromContextMenu() {
    if (!model_) return;
    model_->cancelFeedBucketGag();
    // The view re-presents only when the model actually starts the gag.
    if (model_->startDawnProtocolGag()) reapplyModel();
}

void RoosterView::feedBucketGagFromContextMenu() {
    if (!model_) return;
    model_->cancelDawnProtocolGag();
    // Running in place is switched off before the bucket gag, but the dawn gag leaves it on.
    if (model_->isRunInPlaceEnabled()) model_->setRunInPlaceEnabled(false);
    if (model_->startFeedBucketGag()) reapplyModel();
}

void RoosterView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer_->draw(painter, presentation_, QRectF(rect()));
}

void RoosterView::mousePressEvent(QMouseEvent* event) {
    // A left press notifies the micro-scene before the base class begins its press and drag
    // handling.
    if (event->button() == Qt::LeftButton) GlimmetMicroSceneNotice::userTookHold(*this);
    GlimmetPointerContentView::mousePressEvent(event);
}

}  // namespace glimmets
