#include "Runtime/Core/GlimmetContentView.h"

namespace glimmets {

GlimmetContentView::GlimmetContentView(QWidget* parent) : QWidget(parent) { resize(0, 0); }

GlimmetContentView::~GlimmetContentView() = default;

DesktopSize GlimmetContentView::restorationSize() const { return preferredSize(); }

bool GlimmetContentView::usesUniformPixelScale() const { return false; }

std::optional<double> GlimmetContentView::uniformPixelScaleOverride() const { return std::nullopt; }

GlimmetEdgeInsets GlimmetContentView::contactFrameInsets() const {
    return GlimmetViewRules::defaultContactFrameInsets(preferredSize());
}

}  // namespace glimmets
