/*
 * Turns a Grandson model into the figure his renderer draws. applyBehavior copies the model's
 * state, facing, blink and sandal-hit expression into a figure, apply stores it and schedules
 * repaints, and paintEvent passes the stored figure and the widget's whole rect to the renderer.
 */
#include "Characters/Grandson/GrandsonView.h"

#include "Characters/Abuela/AbuelaSandalAccessibilityCopy.h"
#include "Runtime/Accessibility/GlimmetImageAccessible.h"

#include <QPainter>

namespace glimmets {

namespace {

// Uses the view's byte length, so the UTF-8 text need not end in a null.
QString text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

}  // namespace

GrandsonView::GrandsonView(std::unique_ptr<GrandsonRenderer> renderer)
    : GlimmetPresentedPointerView(GlimmetPointerGesture::Mode::gated, std::move(renderer), &makeGrandsonRenderer) {
    GlimmetImageAccessible::install(*this, text(AbuelaSandalAccessibilityCopy::grandsonLabel),
                                    text(AbuelaSandalAccessibilityCopy::grandsonHelp));
}

bool GrandsonView::apply(const GrandsonFigure& next) {
    if (store(next)) return true;
    // His held wriggle and the sandal-hit sequence keep drawing while the value stands still.
    if (figure().state == GrandsonState::grabbed || figure().state == GrandsonState::surprised) {
        update();
        return true;
    }
    return false;
}

void GrandsonView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* model = dynamic_cast<const GrandsonModel*>(&behavior);
    // Any other behaviour leaves the figure and the drawing as they were.
    if (!model) return;
    apply({model->state(), model->facing(), model->eyesClosed(), model->sandalHitExpression()});
}

void GrandsonView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer().draw(painter, figure(), QRectF(rect()));
}

}  // namespace glimmets
