/*
 * Holds the cat's shown state, facing and blink, takes them from a model, and passes changes to
 * the animation presenter. It repaints when a decoded frame arrives or a clip advances, and paints
 * through the clip renderer.
 */
#include "Characters/PetsMarmalade/PetView.h"

#include "Runtime/GlimmetRuntimeMetrics.h"
#include "Runtime/World/GlimmetMicroSceneNotice.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace glimmets {

// The renderer's frame-ready callback is wired up here, so any injected renderer must exist at
// construction.
PetView::PetView(std::unique_ptr<PixelArtPetAnimatedRenderer> renderer)
    : GlimmetPointerContentView(GlimmetPointerGesture::Mode::gated),
      renderer_(renderer ? std::move(renderer) : std::make_unique<PixelArtPetAnimatedRenderer>()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
    // A frame that finishes decoding redraws the cat, if she is still there.
    renderer_->setOnFrameReady([view = QPointer<PetView>(this)] {
        if (view) view->update();
    });
}

PetView::~PetView() = default;

void PetView::applyBehavior(const GlimmetBehavior& behavior) {
    // A cat model gives her real state and click blink. Any other model is mapped below.
    if (const auto* cat = dynamic_cast<const PetModel*>(&behavior)) {
        apply(cat->state(), cat->facing(), cat->isClickBlinking());
        return;
    }
    PetState state = PetState::sitting;
    // Landing is tested first, so a model that is landing while airborne still reads as sitting.
    if (behavior.presentation().landing) {
        state = PetState::sitting;
    } else if (behavior.isAirborne()) {
        state = PetState::flying;
    } else if (behavior.wantsGroundMotion()) {
        state = PetState::walking;
    }
    // A model that is not a cat cannot turn her, so she keeps her current facing and never blinks.
    apply(state, facing_, false);
}

void PetView::apply(PetState state, double facing, bool clickBlink) {
    const Shown next{state, facing, clickBlink};
    // Repeating the same state, facing and blink does not re-apply the presenter, so the running
    // clip is not restarted.
    if (next == stored_) return;
    stored_ = next;
    update();
    state_ = state;
    facing_ = facing;
    presenter_.apply(state, false, clickBlink);
}

bool PetView::advanceAnimation(double deltaTime) {
    // A false result means the drawn frame is unchanged, so no repaint is scheduled.
    if (!presenter_.advance(deltaTime)) return false;
    GlimmetRuntimeMetrics::recordAnimationFrameAdvance();
    update();
    return true;
}

void PetView::prepareAnimationForHostShow() {
    // This re-applies the current state without the equality check in apply, so the presenter
    // restarts even when nothing changed.
    presenter_.apply(state_, false, false);
    update();
}

void PetView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer_->draw(painter, presenter_.presentation(), state_, facing_, QRectF(rect()));
}

void PetView::mousePressEvent(QMouseEvent* event) {
    // Only the left button notifies the micro-scene, but every press is passed on to the base
    // gesture handling.
    if (event->button() == Qt::LeftButton) GlimmetMicroSceneNotice::userTookHold(*this);
    GlimmetPointerContentView::mousePressEvent(event);
}

}  // namespace glimmets
