/*
 * Shows an Abuela model in a pointer-gated view. applyBehavior copies the model's pose flags into
 * a figure, apply stores that figure and asks for a repaint, and paintEvent hands the stored
 * figure to the renderer. A repaint is also requested for the held and sandal-gag poses while the
 * figure stays unchanged, so their art appears once decoded.
 */
#include "Characters/Abuela/AbuelaView.h"

#include "Characters/Abuela/AbuelaSandalAccessibilityCopy.h"
#include "Runtime/Accessibility/GlimmetImageAccessible.h"

#include <QPainter>

namespace glimmets {

namespace {

QString text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// The poses whose art may still be decoding while the figure stands still.
bool keepsDrawing(const AbuelaFigure& figure) {
    switch (figure.state) {
    case AbuelaState::grabbed: return true;
    case AbuelaState::attention: return figure.isWindUpPresentation;
    case AbuelaState::gesture: return figure.isCatchPresentation || figure.isReconcilePresentation;
    default: return false;
    }
}

}  // namespace

AbuelaView::AbuelaView(std::unique_ptr<AbuelaRenderer> renderer)
    : GlimmetPresentedPointerView(GlimmetPointerGesture::Mode::gated, std::move(renderer), &makeAbuelaRenderer) {
    GlimmetImageAccessible::install(*this, text(AbuelaSandalAccessibilityCopy::abuelaLabel),
                                    text(AbuelaSandalAccessibilityCopy::abuelaHelp));
}

bool AbuelaView::apply(const AbuelaFigure& next) {
    if (store(next)) return true;
    // When store reports no repaint, only the poses listed in keepsDrawing still request one, and
    // apply returns false for the rest so a still Abuela is not redrawn.
    if (!keepsDrawing(figure())) return false;
    update();
    return true;
}

void AbuelaView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* model = dynamic_cast<const AbuelaModel*>(&behavior);
    if (!model) return;
    apply({model->state(), model->facing(), model->eyesClosed(), model->grabbedExpression(),
           model->isCatchPresentation(), model->isReconcilePresentation(), model->isWindUpPresentation()});
}

void AbuelaView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer().draw(painter, figure(), QRectF(rect()));
}

}  // namespace glimmets
