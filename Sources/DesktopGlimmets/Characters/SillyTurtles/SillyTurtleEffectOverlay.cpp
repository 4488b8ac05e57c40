/*
 * Builds the effect panel, hands it ownership of the view while view_ keeps a raw pointer to it,
 * and gates its showing on the admission. admitted asks the admission for a presentation only
 * while the panel is hidden, and switches the view to fallback drawing for a degraded grant.
 * withdraw dismisses the admission, hides the panel and resets the view. visibleFrame picks where
 * the panel may sit.
 */
#include "SillyTurtleEffectOverlay.h"

#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetScreens.h"

namespace glimmets {

SillyTurtleEffectView::SillyTurtleEffectView() {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void SillyTurtleEffectView::setUseFallbackOnly(bool fallbackOnly) {
    // Returns early when nothing changes, so repeated calls schedule no repaint.
    if (fallbackOnly == useFallbackOnly_) return;
    useFallbackOnly_ = fallbackOnly;
    update();
}

SillyTurtleEffectOverlay::SillyTurtleEffectOverlay(const GlimmetScreenSource& screens, GlimmetOverlayResources& resources,
                                                   DesktopSize panelSize, SillyTurtleEffectView* view)
    : screens_(screens),
      view_(view),
      panel_(std::make_unique<GlimmetOverlayPanel>(panelSize, std::unique_ptr<QWidget>(view),
                                                   GlimmetOverlayPanel::MouseEvents::ignored)),
      admission_(resources) {}

SillyTurtleEffectOverlay::~SillyTurtleEffectOverlay() = default;

bool SillyTurtleEffectOverlay::admitted() {
    // A panel already showing keeps its earlier grant, so activate is not asked again until
    // withdraw has dismissed it.
    if (panel_->isPanelVisible()) return true;
    const auto presentation = admission_.activate();
    // Only none refuses the panel; any other grant admits it, with full drawing or, when degraded,
    // the fallback only.
    if (presentation == GlimmetOverlayAdmission::Presentation::none) return false;
    view_->setUseFallbackOnly(presentation == GlimmetOverlayAdmission::Presentation::degraded);
    return true;
}

DesktopRect SillyTurtleEffectOverlay::visibleFrame(const DesktopRect& parentFrame, const DesktopRect& screenless) const {
    std::optional<GlimmetScreen> screen = screens_.screenOfFrame(parentFrame);
    // A parent frame on no screen falls back to the main screen; screenless is returned only when
    // neither exists.
    if (!screen) screen = screens_.mainScreen();
    return screen ? screen->visibleFrame : screenless;
}

void SillyTurtleEffectOverlay::withdraw() {
    admission_.dismiss();
    panel_->orderOut();
    // Leaves the view in full drawing while hidden; the next successful admitted sets it again
    // from its grant.
    view_->setUseFallbackOnly(false);
}

}  // namespace glimmets
