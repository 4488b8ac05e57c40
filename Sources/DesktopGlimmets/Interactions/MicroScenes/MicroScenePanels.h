#pragma once

#include "Foundation/DesktopGeometry.h"

#include <QRectF>

#include <memory>

class QPainter;
class QWidget;

namespace glimmets {

class GlimmetDisplayClock;
class GlimmetDisplayClockClient;
class GlimmetInteractionParticipant;
class GlimmetOverlayPanel;
class GlimmetPanel;

// What the scene presentations share: their click-through panels, the creatures' own panels and the
// turn from the recipes' y-up drawing space to Qt's y-down one.
namespace MicroScenePanels {

// A panel for one of a scene's views: hidden until shown, floating on every workspace, letting every
// click through to what lies below.
std::unique_ptr<GlimmetOverlayPanel> make(QWidget* view);
// The creature's own panel; none for a creature without a window.
GlimmetPanel* creaturePanel(GlimmetInteractionParticipant& creature);
// 1 for a creature without a window.
double alpha(GlimmetInteractionParticipant& creature);
void setAlpha(GlimmetInteractionParticipant& creature, double alpha);
// A rectangle given from the bottom of an area `height` high, measured from its top instead.
constexpr QRectF fromBottom(double x, double y, double width, double rectHeight, double height) {
    return {x, height - y - rectHeight, width, rectHeight};
}
// Turns the painter so that recipes written with y growing upward draw upright in an area `height` high.
void flipToYUp(QPainter& painter, double height);
// Nearest-neighbour sampling and no antialiasing, so pixels stay hard.
void pixelExact(QPainter& painter);
// Takes a scene off the display clock and its panel, if any, opaque and out.
void takeDown(GlimmetDisplayClock& clock, GlimmetDisplayClockClient& scene, GlimmetPanel* panel);

}  // namespace MicroScenePanels

// One of a scene's views in its own panel (MicroScenePanels::make), which owns the view.
template <class View>
class MicroSceneViewPanel {
public:
    MicroSceneViewPanel() : view_(new View), panel_(MicroScenePanels::make(view_)) {}

    View& view() const { return *view_; }
    GlimmetOverlayPanel& panel() const { return *panel_; }

private:
    View* view_;
    std::unique_ptr<GlimmetOverlayPanel> panel_;
};

}  // namespace glimmets
