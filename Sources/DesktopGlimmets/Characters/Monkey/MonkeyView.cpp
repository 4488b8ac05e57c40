/*
 * Keeps a snapshot of the Monkey model's drawn fields, passes state changes to the animation
 * presenter, and repaints. paintEvent draws the renderer's frame and then, while the banana is
 * falling, the banana over it. A click on an eating Monkey requests the banana interrupt on the
 * remembered model and applies it again.
 */
#include "Characters/Monkey/MonkeyView.h"

#include "Runtime/Accessibility/GlimmetImageAccessible.h"
#include "Runtime/GlimmetRuntimeMetrics.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QPainter>

namespace glimmets {

MonkeyView::MonkeyView(std::unique_ptr<MonkeyRenderer> renderer, MonkeyFallingBanana::ReadyImage bananaImage)
    : GlimmetPointerContentView(GlimmetPointerGesture::Mode::gated, GlimmetPointerGesture::AnchorTime::press),
      renderer_(renderer ? std::move(renderer) : makeMonkeyRenderer()),
      bananaImage_(bananaImage ? std::move(bananaImage) : MonkeyFallingBanana::ReadyImage([](const std::string& stem) {
          return PixelArt::readyImage(stem);
      })) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
    GlimmetImageAccessible::install(*this, QString::fromLatin1(accessibilityName), QString::fromLatin1(accessibilityHelp));
    // A click is the Monkey's own: the host's click reaction is not used.
    pointer().setClickHandler([this](GlimmetContentView&) { knockBanana(); });
}

MonkeyView::~MonkeyView() = default;

bool MonkeyView::differsFrom(const MonkeyModel& monkey) const {
    // Field by field, so that an unchanged Monkey is compared without copying its phase.
    return shown_.state != monkey.state() || shown_.huntPhase != monkey.huntPhase() ||
           shown_.hasBanana != monkey.hasBanana() || shown_.bananaPresentation != monkey.bananaPresentation() ||
           shown_.facing != monkey.facing() || shown_.eyesClosed != monkey.eyesClosed() ||
           shown_.landingProgress != monkey.landingProgress();
}

void MonkeyView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* monkey = dynamic_cast<const MonkeyModel*>(&behavior);
    if (!monkey) return;
    // The host hands its own model over as read-only; the click's request is the one change the view makes.
    model_ = const_cast<MonkeyModel*>(monkey);
    // When nothing drawn changed, the presenter is left alone, but a grabbed Monkey still repaints
    // on every apply.
    if (!differsFrom(*monkey)) {
        if (monkey->state() == MonkeyState::grabbed) update();
        return;
    }
    // The presenter hears only state, hunt phase, banana and blink. Facing, banana presentation
    // and landing progress go straight to painting.
    shown_ = {monkey->state(),    monkey->huntPhase(), monkey->hasBanana(),       monkey->bananaPresentation(),
              monkey->facing(),   monkey->eyesClosed(), monkey->landingProgress()};
    presenter_.apply(shown_.state, shown_.huntPhase, shown_.hasBanana, shown_.eyesClosed);
    update();
}

void MonkeyView::knockBanana() {
    if (!model_ || !model_->isEating()) return;
    model_->requestBananaInterrupt();
    // Applying again shows any change the request made at once.
    applyBehavior(*model_);
}

bool MonkeyView::advanceAnimation(double deltaTime) {
    // There is no repaint and no metric when the presenter's frame did not advance.
    if (!presenter_.advance(deltaTime)) return false;
    GlimmetRuntimeMetrics::recordAnimationFrameAdvance();
    update();
    return true;
}

void MonkeyView::prepareAnimationForHostShow() {
    // Applies the last snapshot again so the presenter starts from it before the host shows.
    presenter_.apply(shown_.state, shown_.huntPhase, shown_.hasBanana, shown_.eyesClosed);
    update();
}

void MonkeyView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF bounds(rect());
    renderer_->draw(painter, presenter_.presentation(), shown_.facing, shown_.landingProgress, bounds);
    // The banana is drawn after the Monkey, so it lies over it.
    if (shown_.bananaPresentation.kind == MonkeyBananaPresentation::Kind::falling) {
        MonkeyFallingBanana::draw(painter, bananaImage_, shown_.facing, shown_.bananaPresentation.progress, bounds);
    }
}

}  // namespace glimmets
