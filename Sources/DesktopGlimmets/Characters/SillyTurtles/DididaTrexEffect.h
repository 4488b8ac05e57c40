#pragma once

#include "Characters/SillyTurtles/DididaTrexEffectLayout.h"
#include "Foundation/DesktopGeometry.h"
#include "SillyTurtleEffectOverlay.h"
#include "Runtime/Windowing/GlimmetHostCompanion.h"

#include <string>

namespace glimmets {

class GlimmetOverlayPanel;
class GlimmetPanel;
class GlimmetScreenSource;

// Draws the T-rex: a reveal frame while it rises, a run frame while it chases (the walk sprite, then
// the last reveal frame, when run frames are missing), mirrored when Didida faces left; the vector
// skeleton stands in for a frame that is not ready.
class DididaTrexEffectView final : public SillyTurtleEffectView {
public:
    DididaTrexEffectMode mode() const { return mode_; }
    int frameIndex() const { return frameIndex_; }
    double facing() const { return facing_; }
    void set(DididaTrexEffectMode mode, int frameIndex, double facing);
    // The sprite the current mode and frame ask for; empty while hidden.
    std::string frameName() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DididaTrexEffectMode mode_ = DididaTrexEffectMode::hidden;
    int frameIndex_ = 0;
    double facing_ = 1;
};

// The T-rex's window beside Didida: shown with the runtime's admission, at the dig site while it
// emerges and behind him while it chases (free to leave the screen), stacked directly above his panel;
// it never takes the mouse. Main thread only.
class DididaTrexEffect final : public SillyTurtleEffectOverlay {
public:
    explicit DididaTrexEffect(const GlimmetScreenSource& screens,
                              GlimmetOverlayResources& resources = GlimmetOverlayResources::shared());
    ~DididaTrexEffect();

    void sync(DididaTrexEffectMode mode, int frameIndex, double facing, const DesktopRect& anchor,
              const DesktopRect& parentFrame, double scale, GlimmetPanel& parent);
    void dismiss();

    DididaTrexEffectView& view() const { return static_cast<DididaTrexEffectView&>(effectView()); }
};

// The host's side of the T-rex for a Didida: after every view sync and frame write it picks the mode,
// the anchor (a virtual dig site ahead of him, stored in the model, when a beat has none), frame and
// facing; it ends the chase once the T-rex has left the screen in his running direction, placing him
// at the opposite edge on the floor. While he flees, the screen's sides do not stop him.
class DididaTrexEffectCompanion final : public GlimmetHostCompanion {
public:
    explicit DididaTrexEffectCompanion(const GlimmetScreenSource& screens,
                                       GlimmetOverlayResources& resources = GlimmetOverlayResources::shared())
        : effect_(screens, resources) {}

    void sync(GlimmetWindowController& host);
    void completeFleeIfOffscreen(GlimmetWindowController& host);
    DididaTrexEffect& effect() { return effect_; }

    void hostDidSyncView(GlimmetWindowController& host) override;
    void hostDidApplyFrame(GlimmetWindowController& host) override { sync(host); }
    void hostDidPutAway(GlimmetWindowController&) override { effect_.dismiss(); }
    void hostDidSuppress(GlimmetWindowController&) override { effect_.dismiss(); }
    bool allowsOffscreenHorizontal(const GlimmetWindowController& host) const override;

private:
    DididaTrexEffect effect_;
};

}  // namespace glimmets
