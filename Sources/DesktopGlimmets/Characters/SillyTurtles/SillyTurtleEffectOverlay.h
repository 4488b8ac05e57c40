#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Runtime/Windowing/GlimmetOverlayAdmission.h"

#include <QWidget>

#include <memory>

namespace glimmets {

class GlimmetOverlayPanel;
class GlimmetScreenSource;

// The view of a turtle's effect overlay: translucent, and repainted when it switches to or from its
// fallback drawing (while the admission grants only the degraded presentation).
class SillyTurtleEffectView : public QWidget {
public:
    SillyTurtleEffectView();

    bool useFallbackOnly() const { return useFallbackOnly_; }
    void setUseFallbackOnly(bool fallbackOnly);
    int paints() const { return paints_; }

protected:
    void countPaint() { ++paints_; }

private:
    bool useFallbackOnly_ = false;
    int paints_ = 0;
};

// What the turtles' effect overlays share: their view's panel, which never takes the mouse and shows only
// with the runtime's admission, placed inside the visible frame of the parent's screen. Main thread only.
class SillyTurtleEffectOverlay {
public:
    GlimmetOverlayPanel& panel() const { return *panel_; }
    const GlimmetOverlayAdmission& admission() const { return admission_; }

protected:
    SillyTurtleEffectOverlay(const GlimmetScreenSource& screens, GlimmetOverlayResources& resources,
                             DesktopSize panelSize, SillyTurtleEffectView* view);
    ~SillyTurtleEffectOverlay();

    SillyTurtleEffectView& effectView() const { return *view_; }
    // Whether the panel may show: it already does, or the admission lets it now (the view told whether
    // to draw its fallback only).
    bool admitted();
    // The visible frame of the parent's screen, else of the main screen; `screenless` without either.
    DesktopRect visibleFrame(const DesktopRect& parentFrame, const DesktopRect& screenless) const;
    // Hides the panel, gives the lease back and lets the next appearance ask again.
    void withdraw();

private:
    const GlimmetScreenSource& screens_;
    SillyTurtleEffectView* view_;
    std::unique_ptr<GlimmetOverlayPanel> panel_;
    GlimmetOverlayAdmission admission_;
};

}  // namespace glimmets
