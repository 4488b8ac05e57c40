/*
 * Keeps the Astronomer's shown presentation in step with its model and paints it through a
 * renderer fixed at construction. applyBehavior copies the model's state, facing, eyes and offset
 * into apply, where GlimmetViewDirty compares them with shown_ and stores them when they differ. A
 * change of state also refreshes the accessible value. paintEvent hands the stored presentation,
 * the animation phase and the widget rect to the renderer. The phase is the injected uptime
 * reading, or 0 while the reduce-motion reading is true.
 */
#include "Characters/Astronomer/AstronomerView.h"

#include "Runtime/Accessibility/GlimmetImageAccessible.h"
#include "Runtime/Accessibility/GlimmetReducedMotionSnapshot.h"
#include "Runtime/Core/GlimmetLocalized.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"

#include <QPainter>

namespace glimmets {

// Each empty argument is replaced by its default: a renderer chosen from the art that exists, the
// shared reduced-motion snapshot, and the pointer's uptime clock. The base gets the immediate
// gesture mode.
AstronomerView::AstronomerView(std::unique_ptr<AstronomerRenderer> renderer, ReduceMotion reduceMotion, Uptime uptime)
    : GlimmetPointerContentView(GlimmetPointerGesture::Mode::immediate),
      renderer_(renderer ? std::move(renderer) : makeAstronomerRenderer()),
      reduceMotion_(reduceMotion ? std::move(reduceMotion)
                                 : ReduceMotion([] { return GlimmetReducedMotionSnapshot::shared().isEnabled(); })),
      uptime_(uptime ? std::move(uptime) : Uptime(GlimmetViewPointer::uptime)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
    // The accessible element is installed once with its fixed label and help. Its value is set
    // from the default idle state so assistive technology has a value before the first apply.
    GlimmetImageAccessible::install(*this, labelText(), helpText());
    GlimmetImageAccessible::setValue(*this, stateText(shown_.state));
}

AstronomerView::~AstronomerView() = default;

// These five states are drawn as still poses, so apply does not repaint them on every step. Any
// other state, including one with no case here, counts as animated.
bool AstronomerView::isAnimated(AstronomerState state) {
    using S = AstronomerState;
    switch (state) {
    case S::idle:
    case S::sleepingAtTelescope:
    case S::grabbed:
    case S::flying:
    case S::landing: return false;
    default: return true;
    }
}

// Pinning the phase at 0 under reduced motion holds every loop on its first frame.
double AstronomerView::animationPhase() const { return reduceMotion_() ? 0 : uptime_(); }

// Returns true when a repaint was scheduled. A changed presentation is stored by GlimmetViewDirty.
// An unchanged one still triggers update() in an animated state, so its loop advances with the
// uptime. For example, observing with nothing changed returns true, and idle with nothing changed
// returns false.
bool AstronomerView::apply(const AstronomerPresentation& next) {
    // The old state is read first because GlimmetViewDirty::apply overwrites shown_.
    const AstronomerState before = shown_.state;
    if (GlimmetViewDirty::apply(*this, next, shown_)) {
        if (shown_.state != before) GlimmetImageAccessible::setValue(*this, stateText(shown_.state));
        return true;
    }
    // Under reduced motion the phase stays 0, so a repaint would draw the same frame; none is
    // scheduled.
    if (!isAnimated(shown_.state) || reduceMotion_()) return false;
    update();
    return true;
}

void AstronomerView::applyBehavior(const GlimmetBehavior& behavior) {
    // Any behaviour that is not an AstronomerModel leaves the view as it is.
    const auto* model = dynamic_cast<const AstronomerModel*>(&behavior);
    if (!model) return;
    apply({model->state(), model->facing(), model->eyesClosed(), model->localAstronomerOffsetX()});
}

void AstronomerView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer_->draw(painter, shown_, animationPhase(), QRectF(rect()));
}

QString AstronomerView::labelText() { return glimmetLocalized("glimmet.astronomer.accessibility.label", "Astronomer"); }

QString AstronomerView::helpText() {
    return glimmetLocalized("glimmet.astronomer.accessibility.help", "A curious astronomer with an owned telescope.");
}

QString AstronomerView::stateText(AstronomerState state) {
    using S = AstronomerState;
    switch (state) {
    case S::idle: return glimmetLocalized("glimmet.astronomer.accessibility.state.idle", "Standing by the telescope");
    case S::wandering:
        return glimmetLocalized("glimmet.astronomer.accessibility.state.wandering", "Walking near the telescope");
    case S::returningToTelescope:
        return glimmetLocalized("glimmet.astronomer.accessibility.state.returning", "Returning to the telescope");
    case S::aligningTelescope:
        return glimmetLocalized("glimmet.astronomer.accessibility.state.aligning", "Adjusting the telescope");
    case S::observing:
        return glimmetLocalized("glimmet.astronomer.accessibility.state.observing", "Observing through the telescope");
    case S::notingObservation:
        return glimmetLocalized("glimmet.astronomer.accessibility.state.noting", "Writing an observation note");
    case S::excited:
        return glimmetLocalized("glimmet.astronomer.accessibility.state.excited", "Reacting excitedly to an observation");
    case S::drowsy:
        return glimmetLocalized("glimmet.astronomer.accessibility.state.drowsy", "Getting drowsy at the telescope");
    case S::sleepingAtTelescope:
        return glimmetLocalized("glimmet.astronomer.accessibility.state.sleeping", "Sleeping beside the telescope");
    case S::waking: return glimmetLocalized("glimmet.astronomer.accessibility.state.waking", "Waking up");
    case S::grabbed: return glimmetLocalized("glimmet.astronomer.accessibility.state.grabbed", "Being held");
    case S::flying: return glimmetLocalized("glimmet.astronomer.accessibility.state.flying", "Airborne");
    case S::landing: return glimmetLocalized("glimmet.astronomer.accessibility.state.landing", "Landing");
    }
    // Reached only for a value outside the listed enumerators; the accessible value is then empty.
    return {};
}

}  // namespace glimmets
