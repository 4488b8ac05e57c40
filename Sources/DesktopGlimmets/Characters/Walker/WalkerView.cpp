/*
 * Keeps a walker's WalkerPresentation in step with its behaviour and paints it through the
 * renderer it was given. applyBehavior reads the view's own model when ownModel recognises it, and
 * otherwise derives a state from queries every behaviour answers. Both paths go through present,
 * which settles the eyes and repaints only on a change, through GlimmetViewDirty.
 * BlinkingWalkerView steps its ambient blink each tick and presents the stored fields again, so
 * the eyes follow it.
 */
#include "Characters/Walker/WalkerView.h"

#include "Runtime/Windowing/GlimmetViewDirty.h"
#include "Runtime/World/GlimmetMicroSceneNotice.h"

#include <QMouseEvent>
#include <QPainter>

namespace glimmets {

WalkerView::WalkerView(std::unique_ptr<WalkerRenderer> renderer, WalkerViewStyle style)
    : GlimmetPointerContentView(style.press), renderer_(std::move(renderer)), style_(style) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
    if (style_.microSceneNotice == WalkerViewStyle::MicroSceneNotice::atDragStart) {
        // In atDragStart style the notice rides the pointer's drag start, and mousePressEvent
        // sends none at the press.
        pointer().setWillBeginDrag(&GlimmetMicroSceneNotice::userTookHold);
    }
}

WalkerView::~WalkerView() = default;

bool WalkerView::present(WalkerState state, double facing, int walkFrame, bool sipping, bool posing, int poseFrame) {
    // eyesClosed is settled just below. poseFrame is zeroed when not posing, so a leftover frame
    // number cannot make an unchanged look count as a change.
    WalkerPresentation next{state, facing, false, walkFrame, sipping, posing, posing ? poseFrame : 0};
    // The ambient blink shuts the eyes only in idle; the click blink whatever the state.
    next.eyesClosed = clickEyesClosed_ || (state == WalkerState::idle && !posing && ambientEyesClosed());
    return GlimmetViewDirty::apply(*this, next, shown_);
}

void WalkerView::applyBehavior(const GlimmetBehavior& behavior) {
    if (const WalkerModel* model = ownModel(behavior)) {
        const bool blinks = model->rules().clickReaction == WalkerRules::ClickReaction::blink;
        const bool sips = model->rules().clickReaction == WalkerRules::ClickReaction::sip;
        // Each reaction flag needs both the matching reaction kind and isReacting. A walker whose
        // reaction is a sip therefore never closes its eyes on a click.
        const bool poses = model->rules().clickReaction == WalkerRules::ClickReaction::pose && model->isReacting();
        // With eyesFromModel the model's ambient blink also counts as click eyes, so present shuts
        // them in every state.
        clickEyesClosed_ = (blinks && model->isReacting()) || (style_.eyesFromModel && model->ambientEyesClosed());
        present(model->state(), model->facing(), model->walkFrame(), sips && model->isReacting(), poses,
                model->reactionFrame());
        return;
    }
    // Another creature's model: a pose from what every behaviour answers, the facing kept.
    clickEyesClosed_ = false;
    WalkerState state = WalkerState::idle;
    if (behavior.presentation().landing) {
        state = WalkerState::landing;
    } else if (behavior.isAirborne()) {
        state = WalkerState::flying;
    } else if (behavior.wantsGroundMotion()) {
        state = WalkerState::walking;
    }
    // Outside walking the walk frame drops to 0, unless the style keeps it.
    const bool keepFrame = style_.foreignKeepsWalkFrame || state == WalkerState::walking;
    // sipping is false and posing defaults to false, so a foreign model never shows a sip or a
    // pose.
    present(state, shown_.facing, keepFrame ? shown_.walkFrame : 0, false);
}

void WalkerView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The whole widget rectangle is the draw bounds.
    renderer_->draw(painter, shown_, QRectF(rect()));
}

void WalkerView::mousePressEvent(QMouseEvent* event) {
    // Only a left-button press sends the notice, and only in atPress style. The base class still
    // handles every press.
    if (event->button() == Qt::LeftButton && style_.microSceneNotice == WalkerViewStyle::MicroSceneNotice::atPress) {
        GlimmetMicroSceneNotice::userTookHold(*this);
    }
    GlimmetPointerContentView::mousePressEvent(event);
}

double BlinkingWalkerView::secondsUntilAnimationChange() const {
    // The blink is told it may run only while idle and not posing, the same condition the step
    // uses.
    return blink_.secondsUntilChange(presentation().state == WalkerState::idle && !presentation().posing);
}

bool BlinkingWalkerView::advanceAnimation(double deltaTime) {
    const bool before = blink_.eyesClosed();
    blink_.step(deltaTime, presentation().state == WalkerState::idle && !presentation().posing);
    // Nothing is presented when this step left the eyes as they were.
    if (blink_.eyesClosed() == before) return false;
    const WalkerPresentation& shown = presentation();
    // Presenting the unchanged fields again reruns present's eye rule, which picks up the new
    // blink state through ambientEyesClosed.
    present(shown.state, shown.facing, shown.walkFrame, shown.sipping, shown.posing, shown.poseFrame);
    return true;
}

}  // namespace glimmets
