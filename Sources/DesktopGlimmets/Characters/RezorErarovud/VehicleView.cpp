/*
 * Implements the vehicles' shared content view. It is a translucent, click-focused widget. Each
 * mouse event goes first to an immediate-mode pointer gesture and reaches the base view only when
 * the gesture does not take it. Its pixel scale follows the settings of the hosting controller.
 */
#include "VehicleView.h"

#include "Characters/RezorErarovud/PersonalityPenguinView.h"
#include "Hosting/GlimmetSettings.h"
#include "Hosting/GlimmetViewRules.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QMouseEvent>

namespace glimmets {

VehicleContentView::VehicleContentView() {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
    // The drag begins on the press itself, so the micro-scenes hear of it then.
    pointer_.setWillBeginDrag(&PersonalityPenguinView::tellMicroScenesOfManipulation);
}

std::optional<double> VehicleContentView::uniformPixelScaleOverride() const {
    // Without a window controller as delegate, the rule is given a pixel-scale setting of 1.
    const auto* host = dynamic_cast<const GlimmetWindowController*>(glimmetDelegate());
    return GlimmetViewRules::vehiclePixelScaleOverride(host ? host->environment().settings().pixelScale() : 1);
}

void VehicleContentView::mousePressEvent(QMouseEvent* event) {
    if (!pointer_.mousePress(*this, *event)) GlimmetContentView::mousePressEvent(event);
}

void VehicleContentView::mouseMoveEvent(QMouseEvent* event) {
    if (!pointer_.mouseMove(*this, *event)) GlimmetContentView::mouseMoveEvent(event);
}

void VehicleContentView::mouseReleaseEvent(QMouseEvent* event) {
    if (!pointer_.mouseRelease(*this, *event)) GlimmetContentView::mouseReleaseEvent(event);
}

}  // namespace glimmets
