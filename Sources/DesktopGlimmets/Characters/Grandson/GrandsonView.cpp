#include "Characters/Grandson/GrandsonView.h"

#include "Characters/Abuela/AbuelaSandalAccessibilityCopy.h"
#include "Runtime/Accessibility/GlimmetImageAccessible.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"

#include <QPainter>

namespace glimmets {

namespace {

QString text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

}  // namespace

GrandsonView::GrandsonView(std::unique_ptr<GrandsonRenderer> renderer)
    : GlimmetPointerContentView(GlimmetPointerGesture::Mode::gated),
      renderer_(renderer ? std::move(renderer) : makeGrandsonRenderer()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
    GlimmetImageAccessible::install(*this, text(AbuelaSandalAccessibilityCopy::grandsonLabel),
                                    text(AbuelaSandalAccessibilityCopy::grandsonHelp));
}

GrandsonView::~GrandsonView() = default;

bool GrandsonView::apply(const GrandsonFigure& next) {
    if (GlimmetViewDirty::apply(*this, next, figure_)) return true;
    // His held wriggle and the sandal-hit sequence keep drawing while the value stands still.
    if (figure_.state == GrandsonState::grabbed || figure_.state == GrandsonState::surprised) {
        update();
        return true;
    }
    return false;
}

void GrandsonView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* model = dynamic_cast<const GrandsonModel*>(&behavior);
    if (!model) return;
    apply({model->state(), model->facing(), model->eyesClosed(), model->sandalHitExpression()});
}

void GrandsonView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer_->draw(painter, figure_, QRectF(rect()));
}

}  // namespace glimmets
