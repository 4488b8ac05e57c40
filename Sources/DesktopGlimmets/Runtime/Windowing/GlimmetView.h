#pragma once

#include "GlimmetViewPointer.h"
#include "Hosting/GlimmetPresentation.h"
#include "Runtime/Core/GlimmetContentView.h"

namespace glimmets {

// The paratrooper's content view: 104 points wide, 144 high while the parachute is open and 80
// otherwise. A press starts the drag at once (no threshold). It repaints only when the model's
// presentation changes, and draws a simple parachutist (body, and the canopy while it is open).
class GlimmetView : public GlimmetContentView {
public:
    static constexpr double designWidth = 104;
    static constexpr double parachuteHeight = 144;
    static constexpr double bodyHeight = 80;

    GlimmetView();

    DesktopSize preferredSize() const override;
    DesktopSize restorationSize() const override { return {designWidth, parachuteHeight}; }
    void applyBehavior(const GlimmetBehavior& behavior) override;
    GlimmetEdgeInsets contactFrameInsets() const override;

    const GlimmetPresentation& presentation() const { return presentation_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    GlimmetPresentation presentation_;
    GlimmetPresentation stored_;
    GlimmetViewPointer pointer_{GlimmetPointerGesture::Mode::immediate};
};

}  // namespace glimmets
