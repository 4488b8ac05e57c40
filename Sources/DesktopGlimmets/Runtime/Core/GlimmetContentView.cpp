/*
 * Supplies the base content view's defaults: restoration from the preferred size, no uniform pixel
 * scale, and contact insets from the shared rule at the preferred size. Paint events run inside a
 * redraw scope.
 */
#include "Runtime/Core/GlimmetContentView.h"

#include "Runtime/Rendering/PixelArtArrivalRedraw.h"

#include <QEvent>

namespace glimmets {

GlimmetContentView::GlimmetContentView(QWidget* parent) : QWidget(parent) { resize(0, 0); }

GlimmetContentView::~GlimmetContentView() = default;

DesktopSize GlimmetContentView::restorationSize() const { return preferredSize(); }

bool GlimmetContentView::usesUniformPixelScale() const { return false; }

std::optional<double> GlimmetContentView::uniformPixelScaleOverride() const { return std::nullopt; }

bool GlimmetContentView::event(QEvent* event) {
    if (event->type() != QEvent::Paint) return QWidget::event(event);
    // The scope stays open while the base class dispatches the paint to paintEvent, and closes
    // once painting has returned.
    PixelArtArrivalRedraw::PaintScope scope(*this);
    return QWidget::event(event);
}

GlimmetEdgeInsets GlimmetContentView::contactFrameInsets() const {
    return GlimmetViewRules::defaultContactFrameInsets(preferredSize());
}

}  // namespace glimmets
