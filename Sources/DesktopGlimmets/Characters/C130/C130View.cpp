/*
 * The parked C130's content view. It copies facing and banking from a C130Model, draws them
 * through C130Art, and routes mouse events through a gated pointer whose click handler banks the
 * wings. toggleBank changes the host's model when the delegate is a window controller holding a
 * C130Model, then reads banked back. Otherwise it flips only the view's own flag.
 */
#include "Characters/C130/C130View.h"

#include "Characters/C130/C130Art.h"
#include "Characters/C130/C130Model.h"
#include "Hosting/GlimmetSettings.h"
#include "Hosting/GlimmetViewRules.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QMouseEvent>
#include <QPainter>

namespace glimmets {

C130View::C130View() {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
    // A click that never became a drag calls toggleBank instead of reaching the host.
    pointer_.setClickHandler([this](GlimmetContentView&) { toggleBank(); });
}

C130View::~C130View() = default;

std::optional<double> C130View::uniformPixelScaleOverride() const {
    const auto* host = dynamic_cast<const GlimmetWindowController*>(glimmetDelegate());
    // Without a window-controller delegate, a pixel scale setting of 1 is assumed.
    return GlimmetViewRules::vehiclePixelScaleOverride(host ? host->environment().settings().pixelScale() : 1);
}

void C130View::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* plane = dynamic_cast<const C130Model*>(&behavior);
    // Returns early when the behavior is no C130Model or neither value changed, which avoids a
    // needless repaint.
    if (!plane || (plane->facing() == facing_ && plane->banked() == banked_)) return;
    facing_ = plane->facing();
    banked_ = plane->banked();
    update();
}

C130Model* C130View::hostModel() const {
    const auto* host = dynamic_cast<const GlimmetWindowController*>(glimmetDelegate());
    return host ? dynamic_cast<C130Model*>(&host->behavior()) : nullptr;
}

void C130View::toggleBank() {
    if (C130Model* plane = hostModel()) {
        plane->toggleBank();
        // Reads banked back from the model rather than flipping locally, so the view shows the
        // model's value.
        banked_ = plane->banked();
    } else {
        banked_ = !banked_;
    }
    update();
}

void C130View::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    C130Art::draw(painter, banked_, facing_, QRectF(rect()));
}

void C130View::mousePressEvent(QMouseEvent* event) {
    // Events the pointer does not consume fall through to the base class; move and release do the
    // same.
    if (!pointer_.mousePress(*this, *event)) GlimmetContentView::mousePressEvent(event);
}

void C130View::mouseMoveEvent(QMouseEvent* event) {
    if (!pointer_.mouseMove(*this, *event)) GlimmetContentView::mouseMoveEvent(event);
}

void C130View::mouseReleaseEvent(QMouseEvent* event) {
    if (!pointer_.mouseRelease(*this, *event)) GlimmetContentView::mouseReleaseEvent(event);
}

}  // namespace glimmets
