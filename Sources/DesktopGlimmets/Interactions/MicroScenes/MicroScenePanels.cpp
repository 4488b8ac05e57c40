/*
 * Helpers shared by the micro-scene presentations: they build click-through overlay panels for
 * views, reach a creature's own panel through its window controller, and set up painters for y-up,
 * hard-pixel drawing.
 */
#include "Interactions/MicroScenes/MicroScenePanels.h"

#include "Runtime/Core/GlimmetDisplayClock.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QPainter>
#include <QWidget>

namespace glimmets::MicroScenePanels {

// The panel starts at 1 × 1 and takes ownership of `view` through the unique_ptr, so the caller
// must not delete the view.
std::unique_ptr<GlimmetOverlayPanel> make(QWidget* view) {
    return std::make_unique<GlimmetOverlayPanel>(DesktopSize{1, 1}, std::unique_ptr<QWidget>(view),
                                                 GlimmetOverlayPanel::MouseEvents::ignored);
}

GlimmetPanel* creaturePanel(GlimmetInteractionParticipant& creature) {
    // Only a participant hosted by a window controller has a panel. Any other yields null, which
    // `alpha` treats as opaque and `setAlpha` ignores.
    auto* host = dynamic_cast<GlimmetWindowController*>(&creature);
    return host ? &host->panel() : nullptr;
}

double alpha(GlimmetInteractionParticipant& creature) {
    GlimmetPanel* panel = creaturePanel(creature);
    return panel ? panel->windowOpacity() : 1.0;
}

void setAlpha(GlimmetInteractionParticipant& creature, double alpha) {
    if (GlimmetPanel* panel = creaturePanel(creature)) panel->setWindowOpacity(alpha);
}

void flipToYUp(QPainter& painter, double height) {
    // Translating before flipping maps y to height − y, so y-up 0 lands on the bottom edge and
    // `height` on the top.
    painter.translate(0, height);
    painter.scale(1, -1);
}

void pixelExact(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

void takeDown(GlimmetDisplayClock& clock, GlimmetDisplayClockClient& scene, GlimmetPanel* panel) {
    // The scene leaves the clock even without a panel. Opacity is reset to 1 before ordering out,
    // so the panel is left opaque.
    clock.remove(scene);
    if (!panel) return;
    panel->setWindowOpacity(1);
    panel->orderOut();
}

}  // namespace glimmets::MicroScenePanels
